/*
 * Checks how a plug-in list is built from the .ppe files of the plug-in folder and written back.
 * Each test writes plug-in files into a fresh scratch program folder with Header, builds a
 * PluginList with AddList, and then reads its entries and MarkedNames or the files WriteBack
 * changed. Listed flattens entries to sorted "name|version|description|checked" strings so the
 * folder's enumeration order does not matter. IsPlainPluginName decides which appnames may name a
 * file, since write-back goes to the file named after the appname.
 */
#include "catalogue/plugin_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "primitives/inifun.h"
#include "support/scratch.h"

namespace {

using catalogue::PluginEntry;
using catalogue::PluginList;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// Builds a plug-in file with the four sections the list reads, one key each on its own CRLF line;
// the on value goes in verbatim, spaces included.
std::string Header(const std::string& name, const std::string& version,
                   const std::string& description, const std::string& on) {
  return "[name]\r\nappname=" + name + "\r\n[version]\r\nappver=" + version +
         "\r\n[dec]\r\ndecs=" + description + "\r\n[swich]\r\non=" + on + "\r\n";
}

class PluginListTest : public ::testing::Test {
 protected:
  std::string Folder() const { return catalogue::PluginFolder(program.path()); }
  void Plugin(const std::string& file, const std::string& text) const {
    WriteFile(Folder() + "\\" + file, text);
  }
  // Entries sorted by name, as "name|version|description|checked".
  std::vector<std::string> Listed() const {
    // A fresh list on each call, so every call rereads the folder.
    PluginList list;
    list.AddList(Folder(), "ppe");
    std::vector<std::string> rows;
    for (const PluginEntry& e : list.entries()) {
      rows.push_back(e.name + "|" + e.version + "|" + e.description + "|" +
                     (e.checked ? "1" : "0"));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  ScratchFolder program;
};

// Any letter case of the .ppe extension is listed, while other extensions and sub-folders are not,
// and each entry takes its appname, so two files may both list as Foo. The description joins name,
// version and text with spaces: Foo, 1.0 and Cleans Foo give "Foo 1.0 Cleans Foo", and the empty
// file gives just two spaces.
TEST_F(PluginListTest, ListsPpeFilesInAnyCaseUnderTheirAppname) {
  Plugin("Foo.ppe", Header("Foo", "1.0", "Cleans Foo", "1"));
  Plugin("Bar.PPE", Header("Bar", "2", "Cleans Bar", "0"));
  Plugin("Baz.Ppe", Header("Baz", "", "", " 1 "));
  Plugin("Other.ppe", Header("Foo", "9", "Listed as Foo", "1"));  // appname differs from the file
  Plugin("Empty.ppe", "");                                        // no header sections
  Plugin("Note.txt", Header("Txt", "1", "not a plug-in", "1"));
  Plugin("Archive.ppe.bak", Header("Bak", "1", "not a plug-in", "1"));
  Plugin("Sub.ppe\\Inner.ppe", Header("Inner", "1", "in a sub-folder", "1"));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Bar|2|Bar 2 Cleans Bar|0", "Baz||Baz  |1",
                                                "Foo|1.0|Foo 1.0 Cleans Foo|1",
                                                "Foo|9|Foo 9 Listed as Foo|1", "||  |0"}));
}

// Surrounding spaces are ignored but the value must then be exactly 1; unlike the settings window,
// where 01 ticks a box, 01 leaves a plug-in off.
TEST_F(PluginListTest, OnlyTheExactTextOneEnablesAPlugin) {
  const std::pair<const char*, bool> cases[] = {{"1", true},     {" 1 ", true}, {"yes", false},
                                                {"true", false}, {"01", false}, {"", false}};
  for (const auto& [value, enabled] : cases) {
    SCOPED_TRACE(value);
    // The same file is rewritten for each case, so the list always holds exactly one entry.
    Plugin("Foo.ppe", Header("Foo", "1", "x", value));
    PluginList list;
    list.AddList(Folder(), "ppe");
    ASSERT_EQ(list.entries().size(), 1u);
    EXPECT_EQ(list.entries()[0].checked, enabled);
  }
}

// A plug-in folder that does not exist yields an empty list rather than an error.
TEST_F(PluginListTest, AMissingFolderListsNothing) {
  PluginList list;
  list.AddList(Folder(), "ppe");
  EXPECT_TRUE(list.entries().empty());
  EXPECT_TRUE(list.MarkedNames().empty());
}

// WriteBack writes to the file named after each entry's appname, not the file it was read from,
// and creates that file when it is missing.
TEST_F(PluginListTest, WriteBackAddressesTheFileNamedAfterTheAppname) {
  Plugin("Foo.ppe", Header("Foo", "1", "x", "1"));
  Plugin("Bar.ppe", Header("Renamed", "1", "x", "0"));
  PluginList list;
  list.AddList(Folder(), "ppe");
  ASSERT_EQ(list.entries().size(), 2u);
  // Ticks only the entry named Renamed, so Foo is switched off.
  for (size_t i = 0; i < 2; ++i) list.SetChecked(i, list.entries()[i].name == "Renamed");
  list.WriteBack(program.path());

  EXPECT_EQ(Inifun::ReadIniValue(Folder() + "\\Foo.ppe", "swich", "on"), "0");
  // Bar.ppe keeps its flag; the entry's own file, Renamed.ppe, is created.
  EXPECT_EQ(Inifun::ReadIniValue(Folder() + "\\Bar.ppe", "swich", "on"), "0");
  EXPECT_EQ(Inifun::ReadIniValue(Folder() + "\\Renamed.ppe", "swich", "on"), "1");
  EXPECT_EQ(list.MarkedNames(), std::vector<std::string>{"Renamed"});
}

// The appname names a file; one that is not a plain file name would reach
// outside the plug-in folder (the settings file, say) or a device.
TEST_F(PluginListTest, NamesThatAreNotPlainFileNamesAreNeverWrittenOrRun) {
  // The settings file lies beside the plug-in folder; its contents must survive, and no prisd.ppe
  // may appear next to it.
  const std::string settings = program / "prisd.dat";
  WriteFile(settings, "[EXPLORER]\r\nlocation=1\r\n");
  // Rejected: parent steps with either separator, drive and colon forms, empty and dot names,
  // reserved device names in any case, and wildcard or pipe characters.
  const char* names[] = {"..\\prisd", "../prisd", "C:\\evil", "a:b",  "",      ".",   "..",
                         "CON",       "nul",      "Com1",     "lpt9", "what?", "a*b", "x|y"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(catalogue::IsPlainPluginName(name));
  }
  // Accepted: spaces, dots and non-ASCII letters, and names that only begin like a device name.
  for (const char* name : {"Foo", "Foo Bar 2.0", "con2", "lpt", "Ünïcode", "a.b"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(catalogue::IsPlainPluginName(name));
  }

  Plugin("Evil.ppe", Header("..\\prisd", "1", "x", "1"));
  PluginList list;
  list.AddList(Folder(), "ppe");
  ASSERT_EQ(list.entries().size(), 1u);
  // The entry is still listed and ticked from its file, but MarkedNames leaves it out.
  EXPECT_TRUE(list.entries()[0].checked);
  EXPECT_TRUE(list.MarkedNames().empty());
  // Unticking would have WriteBack write 0 under that name; the checks below expect no file
  // touched.
  list.SetChecked(0, false);
  list.WriteBack(program.path());
  EXPECT_EQ(ReadFile(settings), "[EXPLORER]\r\nlocation=1\r\n");
  EXPECT_FALSE(testing_support::Exists(program / "prisd.ppe"));
}

}  // namespace
