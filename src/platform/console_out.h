// The console program's standard output and error as C++ streams that write
// whole blocks. The C runtime leaves a character device (a console window,
// NUL) unbuffered and then writes it one character per system call, which
// under Wine made a long listing into NUL thirty times slower than into a
// file. These buffers write with one WriteFile per block everywhere; into a
// console window they also write at each line end, so a user watching a
// long run sees every line as it comes.
//
// Line ends go out as CR LF, as the C runtime's text mode wrote them. Text is
// passed through byte for byte otherwise (the program's 8-bit code page).
// A handle that cannot be written (none given, closed, a full disk) swallows
// the output: nothing throws.
#pragma once

#include <array>
#include <streambuf>

#include "platform/win.h"

namespace platform {

class ConsoleOutputBuffer : public std::streambuf {
 public:
  // `eachLine` writes at every line end whatever the handle is (errors);
  // `before`, when given, is flushed before this buffer writes anything, so
  // errors on stderr come after the output that led to them.
  explicit ConsoleOutputBuffer(HANDLE handle, bool eachLine = false,
                               ConsoleOutputBuffer* before = nullptr);
  ~ConsoleOutputBuffer() override;
  ConsoleOutputBuffer(const ConsoleOutputBuffer&) = delete;
  ConsoleOutputBuffer& operator=(const ConsoleOutputBuffer&) = delete;

  // Whether it writes at every line end (a console window, or asked to).
  bool eachLine() const { return eachLine_; }
  // How many WriteFile calls this buffer has made, for tests.
  unsigned long writes() const { return writes_; }

 protected:
  int_type overflow(int_type character) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void Put(char character);
  bool Drain();

  HANDLE handle_;
  ConsoleOutputBuffer* before_;
  bool eachLine_ = false;
  unsigned long writes_ = 0;
  std::array<char, 64 * 1024> block_{};
  size_t used_ = 0;
};

// Whether `handle` is a console window rather than a file, pipe or NUL.
bool IsConsoleWindow(HANDLE handle);

}  // namespace platform
