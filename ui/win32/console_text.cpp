#include "ui/win32/console_text.h"

#include <io.h>

#include <algorithm>

#include "ui/win32/controls.h"

namespace sweepling::ui::win32 {

namespace {

// How many bytes at the end of `text` begin a UTF-8 character whose other
// bytes are still to come (0 to 3).
std::size_t UnfinishedTail(const std::string& text) {
  const std::size_t from = text.size() > 3 ? text.size() - 3 : 0;
  for (std::size_t i = text.size(); i > from; --i) {
    const auto byte = static_cast<unsigned char>(text[i - 1]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    const std::size_t have = text.size() - (i - 1);
    return have < length ? have : 0;
  }
  return 0;
}

// WriteConsoleW of all of `text`, in pieces the oldest consoles take, none
// ending between the two halves of a surrogate pair.
bool WriteWide(HANDLE console, const std::wstring& text) {
  constexpr std::size_t kPiece = 8192;
  for (std::size_t done = 0; done < text.size();) {
    std::size_t n = std::min(kPiece, text.size() - done);
    if (n < text.size() - done && IS_HIGH_SURROGATE(text[done + n - 1])) --n;
    DWORD written = 0;
    if (!::WriteConsoleW(console, text.data() + done, static_cast<DWORD>(n), &written, nullptr) ||
        written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

HANDLE HandleOf(std::FILE* file) {
  // A window program started without standard handles has streams without
  // a descriptor: asking for the handle of one would be an invalid
  // parameter to some C runtimes.
  const int descriptor = _fileno(file);
  if (descriptor < 0) return nullptr;
  const intptr_t handle = _get_osfhandle(descriptor);
  return handle == -1 || handle == -2 ? nullptr : reinterpret_cast<HANDLE>(handle);
}

ConsoleBuffer::~ConsoleBuffer() { WriteHeld(true); }

ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  held_ += traits_type::to_char_type(c);
  return WriteHeld(false) ? c : traits_type::eof();
}

std::streamsize ConsoleBuffer::xsputn(const char* text, std::streamsize count) {
  held_.append(text, static_cast<std::size_t>(count));
  return WriteHeld(false) ? count : 0;
}

int ConsoleBuffer::sync() { return WriteHeld(false) ? 0 : -1; }

bool ConsoleBuffer::WriteHeld(bool all) {
  const std::size_t keep = all ? 0 : UnfinishedTail(held_);
  if (held_.size() == keep) return true;
  const std::string ready = held_.substr(0, held_.size() - keep);
  held_.erase(0, ready.size());
  return WriteWide(console_, ShownText(ready));
}

ConsoleStream::ConsoleStream(std::ostream& stream, std::FILE* file) : stream_(stream) {
  const HANDLE handle = HandleOf(file);
  if (!IsConsole(handle)) return;
  // What went the old way is out before anything goes the new one.
  stream_.flush();
  std::fflush(file);
  buffer_ = std::make_unique<ConsoleBuffer>(handle);
  own_ = stream_.rdbuf(buffer_.get());
}

ConsoleStream::~ConsoleStream() {
  if (buffer_ == nullptr) return;
  stream_.flush();
  stream_.rdbuf(own_);
}

}  // namespace sweepling::ui::win32
