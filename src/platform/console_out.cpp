#include "platform/console_out.h"

namespace platform {

bool IsConsoleWindow(HANDLE handle) {
  DWORD mode = 0;
  return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR &&
         GetConsoleMode(handle, &mode);
}

ConsoleOutputBuffer::ConsoleOutputBuffer(HANDLE handle, bool eachLine,
                                         ConsoleOutputBuffer* before)
    : handle_(handle), before_(before), eachLine_(eachLine || IsConsoleWindow(handle)) {}

ConsoleOutputBuffer::~ConsoleOutputBuffer() {
  Drain();
}

void ConsoleOutputBuffer::Put(char character) {
  // Room for CR LF, so a line end never straddles two writes.
  if (used_ + 2 > block_.size()) Drain();
  if (character == '\n') block_[used_++] = '\r';
  block_[used_++] = character;
  if (character == '\n' && eachLine_) Drain();
}

ConsoleOutputBuffer::int_type ConsoleOutputBuffer::overflow(int_type character) {
  if (!traits_type::eq_int_type(character, traits_type::eof())) {
    Put(traits_type::to_char_type(character));
  }
  return traits_type::not_eof(character);
}

std::streamsize ConsoleOutputBuffer::xsputn(const char* text, std::streamsize count) {
  for (std::streamsize i = 0; i < count; ++i) Put(text[i]);
  return count;
}

int ConsoleOutputBuffer::sync() {
  return Drain() ? 0 : -1;
}

bool ConsoleOutputBuffer::Drain() {
  if (used_ == 0) return true;
  if (before_) before_->Drain();
  bool ok = handle_ && handle_ != INVALID_HANDLE_VALUE;
  size_t done = 0;
  while (ok && done < used_) {
    DWORD written = 0;
    ++writes_;
    ok = WriteFile(handle_, block_.data() + done, static_cast<DWORD>(used_ - done), &written,
                   nullptr) &&
         written > 0;
    done += written;
  }
  // What could not be written is dropped: the program goes on, as it did
  // when the runtime failed to write.
  used_ = 0;
  return ok;
}

}  // namespace platform
