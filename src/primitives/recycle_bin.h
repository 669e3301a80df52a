// The recycle bin where the platform keeps it as a plain folder (Wine's XDG
// trash: the items in "files", a ".trashinfo" record for each in "info").
// The platform's own emptying deletes through a link lying there, so where
// one lies, the bin is emptied here instead: every entry that is really in
// the bin goes, with its record, and every link stays, with its record.
#pragma once

#include <string>

namespace allerase {

// Whether an entry of `trash`'s "files" folder is a link: a folder link, or
// an entry whose final path is not its own place.
bool BinHoldsLinks(const std::wstring& trash);

// Erases the entries of `trash`'s "files" folder that are really there (a
// file; a folder with its contents, never entering a link) and their
// records; links and their records stay. Returns the bytes of the files
// erased. In a preview it lists the entries and names each link it leaves.
double EraseBinEntries(const std::wstring& trash);

}  // namespace allerase
