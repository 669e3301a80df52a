// Secure deletion: a file is made unreadable before it is deleted.
//
// While a SecureDeletionScope that is on is alive on this thread, every file
// the erasure primitives delete (passes, custom items, plug-ins, Search and
// Erase) goes through ShredCheckedEntry instead of being only marked for
// deletion. The walks call it at the one place where they delete a file,
// with the handle on which they checked that the file is what its listing
// says (never a link), so nothing here ever reaches through a link.
//
// What shredding does, and what it cannot: each stream of the file is
// overwritten once with random bytes through a handle Murvane holds alone,
// flushed to the disk, cut to length 0, renamed to a random name in its own
// folder and then deleted. A file someone else has open stays as it is (not
// overwritten, not deleted). A file with other hard links is only unlinked:
// its data is still another name's. On solid-state drives and copy-on-write
// file systems the old blocks may survive elsewhere (docs/secure-deletion.md).
//
// Nothing here throws; failures leave the file in place.
#pragma once

#include <string>

#include "platform/win.h"

namespace allerase {

// Switches secure deletion on (or, with false, off) for this thread for its
// lifetime. Scopes nest; the innermost decides.
class SecureDeletionScope {
 public:
  explicit SecureDeletionScope(bool on);
  ~SecureDeletionScope();
  SecureDeletionScope(const SecureDeletionScope&) = delete;
  SecureDeletionScope& operator=(const SecureDeletionScope&) = delete;

 private:
  bool previous_;
};

bool SecureDeletionOn();

enum class ShredOutcome {
  Shredded,  // overwritten, renamed and deleted
  Unlinked,  // other hard links share the data: this name removed, data kept
  Kept,      // in use by another program, or the platform refused: nothing changed
};

// Shreds the file that `checked` (opened on `path` as the entry itself, its
// final path already checked by the caller) is. `path` is opened again for
// writing, with no sharing but deletion, and must lead to the very file
// `checked` holds (same volume and file index, same final path); otherwise
// nothing happens.
ShredOutcome ShredCheckedEntry(HANDLE checked, const std::wstring& path);

// Overwrites the whole content of an open file (one stream) with random
// bytes, then flushes it. The handle needs read and write access.
bool OverwriteWithRandom(HANDLE file);

// Random bytes from the system's generator.
bool FillRandom(void* buffer, size_t size);

// The File Shredder's operations on what the user named (8-bit text in the
// program's code page). Unlike a pass they force: the user chose these very
// files, so read-only, hidden and system ones are shredded too. What they
// refuse is refused before anything changes.
enum class ShredRefusal {
  None,       // shredded as far as the platform let it (see what is left)
  Missing,    // nothing there, or not a full path
  Protected,  // a protected folder, or one that holds one (IsProtectedFolder)
  Link,       // a link, or a file whose final path is elsewhere: never followed
};
ShredRefusal ShredNamedFile(const std::string& path);
ShredRefusal ShredNamedFolder(const std::string& folder);

}  // namespace allerase
