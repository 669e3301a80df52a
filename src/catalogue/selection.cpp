/*
 * Keeps the checked and enabled state of every track box and every group's select-all box in four
 * parallel char vectors, sized from Tracks() and Groups(), and moves them to and from the settings
 * file. Reset sizes and clears the vectors, and both the constructor and Load call it first so
 * every later index is in range. Load then disables the mail-reader groups whose registry value
 * cannot be read and reads the flags of all other tracks; Save writes every written track's flag
 * in one call. SelectAll_Click passes a select-all state on to its group's tracks and asks through
 * Confirm before checking any track listed in kQuestions.
 */
#include "catalogue/selection.h"

#include "catalogue/catalogue.h"
#include "platform/text.h"
#include "primitives/inifun.h"
#include "primitives/regfun.h"

namespace catalogue {
namespace {

// The two mail readers whose boxes are offered only when the program is
// installed: the group is available when the value can be read.
struct MailReader {
  // group is matched against Groups()[g].caption; key is the full registry path, and value is the
  // value name read under it.
  const char* group;
  const char* key;
  const char* value;
};

constexpr MailReader kMailReaders[] = {
    {"Outlook Express", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Outlook Express", "InstallRoot"},
    {"Windows Mail", "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows Mail", "Store Root"},
};

struct Question {
  const char* box;
  const char* text;
};

// box is matched case-sensitively against Track::box; a track without an entry here is checked by
// select-all without asking.
constexpr Question kQuestions[] = {
    {"Check5", "Are you sure delete IE Favorites?"},
    {"Check7", "Are you sure delete Downloaded Files?"},
    // What users keep: bookmarks, saved passwords, mail and address books.
    {"Check55", "Are you sure delete Firefox Bookmarks?"},
    {"Check56", "Are you sure delete Firefox Saved Passwords?"},
    {"Check60", "Are you sure delete Opera Bookmarks?"},
    {"Check61", "Are you sure delete Opera Saved Passwords?"},
    {"Check63", "Are you sure delete Netscape Bookmarks?"},
    {"Check62", "Are you sure delete Netscape Saved Passwords?"},
    {"Check141", "Are you sure delete Chrome Forms Data and Saved passwords?"},
    {"Check34", "Are you sure delete Windows Passwords?"},
    {"Check83", "Are you sure delete the Aol Messenger user password?"},
    {"Check110", "Are you sure delete the Outlook Express Address Book?"},
    {"Check112", "Are you sure delete Outlook Express Deleted Email?"},
    {"Check113", "Are you sure delete Outlook Express Sent Email?"},
    {"Check114", "Are you sure delete Outlook Express Outbox Email?"},
    {"Check116", "Are you sure delete the Outlook Express Folders You Created?"},
    {"Check126", "Are you sure delete Windows mail accounts?"},
};

bool MailReaderInstalled(const MailReader& reader) {
  const std::optional<std::string> value = regfun::ReadRegString(reader.key, reader.value);
  // Installed only when the read yields a string and that string is not the kReadFailed marker.
  return value && *value != regfun::kReadFailed;
}

}  // namespace

Selection::Selection() {
  Reset();
}

void Selection::Reset() {
  checked_.assign(Tracks().size(), 0);
  enabled_.assign(Tracks().size(), 1);
  selectAllChecked_.assign(Groups().size(), 0);
  selectAllEnabled_.assign(Groups().size(), 1);
}

void Selection::SelectAll_Click(size_t group, bool checked, const Confirm& confirm) {
  if (group >= Groups().size()) return;
  // The select-all box takes the new state even when every question is declined.
  selectAllChecked_[group] = checked;
  const std::span<const Track> tracks = Tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (static_cast<size_t>(tracks[i].group) != group) continue;
    const char* question = checked ? QuestionFor(i) : nullptr;
    // Unchecking clears every member. Checking sets members that have no question; a member with a
    // question is set only if confirm is non-empty and returns true, so an empty Confirm leaves
    // those members unchecked.
    checked_[i] = question ? (confirm && confirm(question)) : checked;
  }
}

void Selection::SetGroupAvailable(size_t group, bool available) {
  selectAllEnabled_[group] = available;
  // Disabling also clears the group's select-all box and every member box.
  if (!available) selectAllChecked_[group] = 0;
  const std::span<const Track> tracks = Tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (static_cast<size_t>(tracks[i].group) != group) continue;
    enabled_[i] = available;
    if (!available) checked_[i] = 0;
  }
}

void Selection::Load(const std::string& settingsFile) {
  Reset();
  // Kept separately because the flag loop below would otherwise check the boxes of a disabled
  // group again.
  std::vector<char> unavailable(Groups().size(), 0);
  for (const MailReader& reader : kMailReaders) {
    for (size_t g = 0; g < Groups().size(); ++g) {
      if (std::string_view(Groups()[g].caption) != reader.group) continue;
      if (!MailReaderInstalled(reader)) {
        unavailable[g] = 1;
        SetGroupAvailable(g, false);
      }
    }
  }
  const std::span<const Track> tracks = Tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (unavailable[static_cast<size_t>(tracks[i].group)]) continue;
    checked_[i] = ReadsAsOne(Inifun::ReadIniValue(settingsFile, tracks[i].section, tracks[i].key));
  }
}

void Selection::Save(const std::string& settingsFile) const {
  const std::span<const Track> tracks = Tracks();
  std::vector<Inifun::IniValue> flags;
  // Sections go in fresh-file order, with tracks in catalogue order within each; a track whose
  // section is not in that order is not written. Disabled tracks write "0", since Load cleared
  // them.
  for (const char* section : FreshFileSectionOrder()) {
    for (size_t i = 0; i < tracks.size(); ++i) {
      if (!platform::EqualsNoCase(tracks[i].section, section)) continue;
      flags.push_back({tracks[i].section, tracks[i].key, checked_[i] ? kFlagOn : kFlagOff});
    }
  }
  // One rewrite for the whole selection: a program ended in the middle
  // leaves the old selection or the new one, never half of each.
  Inifun::WriteIniValues(settingsFile, flags);
}

const char* Selection::QuestionFor(size_t track) {
  if (track >= Tracks().size()) return nullptr;
  for (const Question& question : kQuestions) {
    if (std::string_view(Tracks()[track].box) == question.box) return question.text;
  }
  return nullptr;
}

int Selection::TrackIndex(std::string_view box) {
  const std::span<const Track> tracks = Tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (box == tracks[i].box) return static_cast<int>(i);
  }
  return -1;
}

int Selection::SelectAllGroup(std::string_view box) {
  const std::span<const Group> groups = Groups();
  for (size_t g = 0; g < groups.size(); ++g) {
    // Groups with an empty selectAllBox are skipped, so no box name maps to a group that has no
    // select-all box.
    if (*groups[g].selectAllBox && box == groups[g].selectAllBox) return static_cast<int>(g);
  }
  return -1;
}

}  // namespace catalogue
