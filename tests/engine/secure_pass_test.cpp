// "Enable Securely Cleaning" in a pass: the option is read when the pass
// starts and shreds every file the pass deletes; a preview shreds nothing.
#include <gtest/gtest.h>

#include "engine/cleaning_pass.h"
#include "platform/handles.h"
#include "primitives/inifun.h"
#include "primitives/secure_erase.h"
#include "support/recording_view.h"
#include "support/scratch.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::RecordingView;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// What a test can see of shredding from outside: a second hard link keeps
// its data, and a file someone else has open is left whole instead of being
// marked for deletion.
TEST(SecurePass, TheOptionShredsWhatThePassDeletesAndNothingElse) {
  for (const char* securely : {"1", "0", ""}) {
    SCOPED_TRACE(securely);
    ScratchFolder program;
    ScratchFolder items;
    engine::PassEnvironment environment;
    environment.programFolder = program.path();
    environment.markedPlugins = [] { return std::vector<std::string>{}; };
    environment.officeProduct = [] { return std::string("NoOffice"); };
    Inifun::WriteIniValue(program / "prisd.dat", "Custom", "Custom", "1");
    if (*securely) Inifun::WriteIniValue(program / "prisd.dat", "Options", "securely", securely);
    WriteFile(items / "folder\\trace.txt", std::string(3000, 't'));
    WriteFile(items / "single.txt", "SINGLE");
    WriteFile(items / "beside.txt", "BESIDE");
    ASSERT_TRUE(CreateHardLinkA((items / "other-name.txt").c_str(),
                                (items / "folder\\trace.txt").c_str(), nullptr));
    WriteFile(items / "in-use.txt", "IN USE");
    WriteFile(program / "cusd.dat", items / "folder\tFolder\r\n" + items / "single.txt\tFile\r\n" +
                                        items / "in-use.txt\tFile\r\n");
    // Open as an editor keeps a file: a plain deletion lets it go when the
    // editor closes it; shredding cannot hold it alone and leaves it whole.
    platform::FileHandle editor(CreateFileA((items / "in-use.txt").c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(editor);
    RecordingView view;
    const engine::PassOutcome outcome = engine::CleanNow(environment, view);
    editor.Reset();
    const bool secure = std::string(securely) == "1";
    EXPECT_EQ(Exists(items / "in-use.txt"), secure);
    if (secure) {
      EXPECT_EQ(ReadFile(items / "in-use.txt"), "IN USE");
    }
    EXPECT_FALSE(allerase::SecureDeletionOn()) << "the pass left secure deletion on";
    // Only what went counts: shredding leaves the file in use, and so its bytes.
    EXPECT_EQ(outcome.totals.bytes, secure ? 3000 + 6 : 3000 + 6 + 6);
    EXPECT_FALSE(Exists(items / "folder"));
    EXPECT_FALSE(Exists(items / "single.txt"));
    EXPECT_EQ(ReadFile(items / "other-name.txt"), std::string(3000, 't'));
    EXPECT_EQ(ReadFile(items / "beside.txt"), "BESIDE");
  }
}

}  // namespace
