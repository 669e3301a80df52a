// The console program's output buffers: whole blocks into files, pipes and
// NUL (never a write per character), a write per line when asked, CR LF line
// ends, errors after the output before them, and nothing lost at the end.
#include "platform/console_out.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/handles.h"
#include "support/scratch.h"

namespace {

using testing_support::ReadFile;
using testing_support::ScratchFolder;

HANDLE OpenForWriting(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// 2,000 lines as a listing writes them, piece by piece.
void WriteListing(std::ostream& out) {
  for (int i = 0; i < 2000; ++i) out << "SECTION" << '\t' << "key" << i << '\t' << 1 << '\n';
}

std::string ExpectedListing() {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "SECTION\tkey" + std::to_string(i) + "\t1\r\n";
  return text;
}

TEST(ConsoleOutput, WritesWholeBlocksWithWindowsLineEnds) {
  ScratchFolder folder;
  // A file and NUL, the device the runtime wrote a character at a time.
  for (const std::string& path : {folder / "out.txt", std::string("NUL")}) {
    SCOPED_TRACE(path);
    HANDLE file = OpenForWriting(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    unsigned long writes = 0;
    {
      platform::ConsoleOutputBuffer buffer(file);
      EXPECT_FALSE(buffer.eachLine());
      std::ostream out(&buffer);
      WriteListing(out);
      out.flush();
      writes = buffer.writes();
    }
    CloseHandle(file);
    // About 45 KB: one block, where a write per character made 45,000.
    EXPECT_LE(writes, 2u);
    if (path != "NUL") {
      EXPECT_EQ(ReadFile(path), ExpectedListing());
    }
  }
}

TEST(ConsoleOutput, LineByLineWhenAskedAndErrorsAfterTheOutputBeforeThem) {
  ScratchFolder folder;
  HANDLE file = OpenForWriting(folder / "both.txt");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    platform::ConsoleOutputBuffer out(file);
    platform::ConsoleOutputBuffer err(file, true, &out);
    std::ostream outStream(&out);
    std::ostream errStream(&err);
    outStream << "first\n";
    errStream << "error one\nerror two\n";
    EXPECT_EQ(err.writes(), 2u);  // a write per line
    outStream << "last, without a line end";
  }
  CloseHandle(file);
  EXPECT_EQ(ReadFile(folder / "both.txt"),
            "first\r\nerror one\r\nerror two\r\nlast, without a line end");
}

TEST(ConsoleOutput, AHandleThatCannotBeWrittenSwallowsTheOutput) {
  for (HANDLE handle : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
    platform::ConsoleOutputBuffer buffer(handle);
    std::ostream out(&buffer);
    WriteListing(out);
    out.flush();
    // Said on the stream, as a failed write of the runtime's would be.
    EXPECT_TRUE(out.bad());
  }
}

}  // namespace
