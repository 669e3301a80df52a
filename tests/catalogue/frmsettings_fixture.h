// The settings window loaded over a scratch program folder, driven through
// its controls as a user's clicks would, with message boxes and the common
// dialogs answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/frmsettings.h"
#include "catalogue/settings_state.h"
#include "support/scratch.h"

namespace frmsettings_tests {

using Ctl = catalogue::Frmsettings::Ctl;
using Cmd = catalogue::Frmsettings::Cmd;

// Makes the two e-mail readers look installed or not for as long as it
// lives, by their registry values, and puts the values back afterwards.
class MailReaders {
 public:
  MailReaders(bool outlookExpress, bool windowsMail);
  ~MailReaders();
  MailReaders(const MailReaders&) = delete;
  MailReaders& operator=(const MailReaders&) = delete;

 private:
  struct Saved {
    HKEY root;
    std::string key;
    std::string value;
    std::optional<std::string> data;
  };
  std::vector<Saved> saved_;
};

class FrmsettingsTest : public ::testing::Test {
 protected:
  FrmsettingsTest();
  ~FrmsettingsTest() override;

  // Loads the window (hidden) over the fixture's state.
  catalogue::Frmsettings& Open(catalogue::FrmsettingsArgs args = {});
  catalogue::Frmsettings& window() { return *window_; }

  void Click(const char* box);
  bool Checked(const char* box) const;
  bool Enabled(const char* box) const;
  void Press(Ctl button);
  void Menu(Cmd item);
  // Lets posted messages run.
  static void Pump();

  // A list view's rows, each cell joined by "|".
  std::vector<std::string> Rows(Ctl list) const;

  std::string Settings() const { return program / "prisd.dat"; }
  std::string Store() const { return program / "cusd.dat"; }
  std::string PluginFile(const std::string& name) const {
    return program / ("plus-in\\" + name + ".ppe");
  }

  testing_support::ScratchFolder program;
  catalogue::SettingsState state;
  MailReaders mail{true, true};

 private:
  std::unique_ptr<catalogue::Frmsettings> window_;
};

}  // namespace frmsettings_tests
