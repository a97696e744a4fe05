#pragma once

// Text for a console. Sweepling's texts are UTF-8, but a console shows the
// bytes written to it in its own code page, the OEM one (437, 850, 866,
// 932, ...), where every translated letter beyond ASCII turns into other
// signs. Written as UTF-16 with WriteConsoleW they read right whatever the
// code page. A file or a pipe still gets the bytes: the tools that read
// them, and the preview's line format, rely on them.

#include <windows.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace sweepling::ui::win32 {

// Whether `handle` is a console's (its console mode can be read). A file, a
// pipe and the null device are not.
bool IsConsole(HANDLE handle);

// The handle a C stream writes to (stdout after a freopen of "CONOUT$" too,
// which a window program's standard handles do not follow); null when it has
// none.
HANDLE HandleOf(std::FILE* file);

// Writes what it is given to the console `console` at once, as WriteConsoleW:
// each piece as UTF-8 where it is valid, else in the ANSI code page (a path
// on a system without the UTF-8 code page), as the windows read text
// (ShownText). A character split between two writes waits for its end.
class ConsoleBuffer final : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}
  ~ConsoleBuffer() override;
  ConsoleBuffer(const ConsoleBuffer&) = delete;
  ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  // Writes what is held; without `all`, a trailing character whose bytes
  // have not all come yet stays held. False when the console refused.
  bool WriteHeld(bool all);

  HANDLE console_;
  std::string held_;
};

// While it lives, `stream` writes through a ConsoleBuffer when the handle
// behind `file` (std::cout and stdout, std::cerr and stderr) is a console,
// and is left as it is otherwise. Ending flushes it and gives the stream its
// own buffer back.
class ConsoleStream {
 public:
  ConsoleStream(std::ostream& stream, std::FILE* file);
  ~ConsoleStream();
  ConsoleStream(const ConsoleStream&) = delete;
  ConsoleStream& operator=(const ConsoleStream&) = delete;

  bool ToConsole() const { return buffer_ != nullptr; }

 private:
  std::ostream& stream_;
  std::unique_ptr<ConsoleBuffer> buffer_;
  std::streambuf* own_ = nullptr;
};

}  // namespace sweepling::ui::win32
