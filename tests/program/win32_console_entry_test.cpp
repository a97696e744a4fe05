// The built sweepling.exe writing to a real console, in the OEM code page of
// a Western European Windows (850), against the same run with its output in
// a pipe and in a file: a translated text must reach the console as the
// characters meant, and the pipe and the file the program's own bytes.
//
// This suite needs a console of its own: under Wine it runs in a
// pseudo-terminal (util-linux "script"), which Wine turns into one.
#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/catalog.h"
#include "app/silent.h"
#include "platform/locale.h"
#include "platform/translate.h"
#include "platform/win32/win32_fixture.h"
#include "support/program_run.h"
#include "support/sandbox.h"
#include "ui/win32/console_text.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

namespace sweepling {
namespace {

namespace fs = std::filesystem;
using test::win32::MakeFile;
using test::win32::ReadText;

// A console screen buffer the program is given as its standard output and
// error, wide enough that no line of the program's wraps, and read back as
// the characters it holds.
class ScreenBuffer {
 public:
  ScreenBuffer() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    handle_ = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                          CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) handle_ = nullptr;
    if (handle_ != nullptr) ::SetConsoleScreenBufferSize(handle_, COORD{kWidth, 400});
  }
  ~ScreenBuffer() {
    if (handle_ != nullptr) ::CloseHandle(handle_);
  }
  ScreenBuffer(const ScreenBuffer&) = delete;
  ScreenBuffer& operator=(const ScreenBuffer&) = delete;

  HANDLE handle() const { return handle_; }

  // Every row written, without its trailing blanks, each ended by "\n".
  std::wstring Text() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(handle_, &info)) return L"<unreadable>";
    std::wstring text;
    const SHORT rows =
        info.dwCursorPosition.X > 0 ? info.dwCursorPosition.Y + 1 : info.dwCursorPosition.Y;
    for (SHORT y = 0; y < rows; ++y) {
      std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
      DWORD got = 0;
      ::ReadConsoleOutputCharacterW(handle_, row.data(), static_cast<DWORD>(row.size()),
                                    COORD{0, y}, &got);
      row.resize(got);
      row.erase(row.find_last_not_of(L' ') + 1);
      text += row + L"\n";
    }
    return text;
  }

 private:
  static constexpr SHORT kWidth = 300;
  HANDLE handle_ = nullptr;
};

// While it lives, the console's output code page is `code_page`.
class OutputCodePage {
 public:
  explicit OutputCodePage(UINT code_page) : saved_(::GetConsoleOutputCP()) {
    set_ = ::SetConsoleOutputCP(code_page) != 0;
  }
  ~OutputCodePage() { ::SetConsoleOutputCP(saved_); }
  OutputCodePage(const OutputCodePage&) = delete;
  OutputCodePage& operator=(const OutputCodePage&) = delete;
  bool set() const { return set_; }

 private:
  UINT saved_;
  bool set_ = false;
};

// While it lives, the environment variable `name` is `value`.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* name, const char* value) : name_(name) {
    char old[256];
    const DWORD n = ::GetEnvironmentVariableA(name, old, sizeof old);
    had_ = n > 0 && n < sizeof old;
    if (had_) old_.assign(old, n);
    ::SetEnvironmentVariableA(name, value);
  }
  ~EnvironmentValue() { ::SetEnvironmentVariableA(name_, had_ ? old_.c_str() : nullptr); }
  EnvironmentValue(const EnvironmentValue&) = delete;
  EnvironmentValue& operator=(const EnvironmentValue&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// Bytes the program wrote as the console shows them: UTF-8 read as UTF-16,
// each "\r\n" a row's end, a tab as the blanks to the next of the console's
// tab stops (every eight columns), no row's trailing blanks.
std::wstring AsConsoleShows(const std::string& bytes) {
  std::wstring wide(bytes.size(), L'\0');
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                      static_cast<int>(bytes.size()), wide.data(),
                                      static_cast<int>(wide.size()));
  if (n <= 0 && !bytes.empty()) return L"<not UTF-8>";
  wide.resize(static_cast<std::size_t>(n));
  std::wstring shown;
  std::wstring row;
  for (const wchar_t c : wide) {
    if (c == L'\r') continue;
    if (c == L'\n') {
      row.erase(row.find_last_not_of(L' ') + 1);
      shown += row + L"\n";
      row.clear();
    } else if (c == L'\t') {
      row.append(8 - row.size() % 8, L' ');
    } else {
      row += c;
    }
  }
  return shown + row;
}

bool HoldsNonAscii(const std::wstring& text) {
  for (const wchar_t c : text) {
    if (c > 0x7F) return true;
  }
  return false;
}

// What a console shows as UTF-8, for the failure messages.
std::string Utf8(const std::wstring& text) {
  std::string out(text.size() * 3, '\0');
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      out.data(), static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return out;
}

class Win32Console : public ::testing::Test {
 protected:
  void SetUp() override {
    DWORD mode = 0;
    ASSERT_TRUE(::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode))
        << "the suite runs without a console (under Wine, run it in a pseudo-terminal)";
    ASSERT_TRUE(code_page_.set()) << "the console refused code page 850";
    // Beside its catalogs, and what it keeps beside itself in the sandbox.
    program_ = test::InstallProgram(sandbox_, SWEEPLING_EXECUTABLE);
    fs::copy(fs::path(SWEEPLING_EXECUTABLE).parent_path() / "translations",
             sandbox_.Path("translations"));
  }

  test::ProgramRun RunInConsole(const std::vector<std::string>& args, std::wstring& shown) {
    ScreenBuffer console;
    EXPECT_NE(console.handle(), nullptr) << "no console screen buffer";
    test::RunOptions options;
    options.console = console.handle();
    test::ProgramRun run = test::RunProgram(program_, args, options);
    shown = console.Text();
    return run;
  }

  test::Sandbox sandbox_;
  OutputCodePage code_page_{850};
  std::string program_;
};

// Each switch that answers in text, in a language with a few letters beyond
// ASCII (German) and in another script (Russian), whose UTF-8 bytes code
// page 850 would show as signs of their own: the console shows what the pipe
// and the file get as UTF-8, and the pipe and the file get the same bytes.
TEST_F(Win32Console, TranslatedTextReachesTheConsoleAsThePipeAndTheFileGetIt) {
  struct Case {
    const char* language;
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {"de", {"--help"}, 0},  {"ru", {"--help"}, 0},    {"ru", {"--version"}, 0},
      {"de", {"--bogus"}, 2}, {"ru", {"--dry-run"}, 0},
  };
  MakeFile(sandbox_.temp() + "\\one.tmp", 1200);
  for (const Case& each : cases) {
    SCOPED_TRACE(std::string(each.language) + " " + each.args[0]);
    EnvironmentValue language("LANGUAGE", each.language);
    std::wstring shown;
    const test::ProgramRun console = RunInConsole(each.args, shown);
    const test::ProgramRun pipe = test::RunProgram(program_, each.args);
    ASSERT_TRUE(console.exited && pipe.exited);
    EXPECT_EQ(console.status, each.status);
    EXPECT_EQ(pipe.status, each.status);
    EXPECT_TRUE(HoldsNonAscii(shown)) << "untranslated? " << Utf8(shown);
    EXPECT_EQ(Utf8(shown), Utf8(AsConsoleShows(pipe.errors)));
    test::RunOptions to_file;
    to_file.output = sandbox_.Path("output.txt");
    ::DeleteFileA(to_file.output.c_str());
    const test::ProgramRun file = test::RunProgram(program_, each.args, to_file);
    EXPECT_EQ(file.status, each.status);
    // Standard output first, then standard error, as the pipe got them.
    EXPECT_EQ(ReadText(to_file.output) + file.errors, pipe.errors)
        << "a file gets what a pipe gets";
  }
  EXPECT_EQ(test::win32::List(sandbox_.temp()), std::vector<std::string>{"one.tmp"});
}

// A clear typed at a console says what it did there, in the user's language.
TEST_F(Win32Console, ACleanSaysWhatItDidInTheUsersLanguage) {
  MakeFile(sandbox_.temp() + "\\one.tmp", 1500);
  MakeFile(sandbox_.temp() + "\\two.tmp", 500);
  EnvironmentValue language("LANGUAGE", "ru");
  std::wstring shown;
  const test::ProgramRun run = RunInConsole({"/Clean"}, shown);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0) << Utf8(shown);
  EXPECT_TRUE(test::win32::List(sandbox_.temp()).empty());
  // The line the program means, in Russian: its own catalog, read here.
  ASSERT_FALSE(app::InstallCatalog(program_).empty()) << "no Russian catalog";
  ClearTotals totals;
  totals.reclaimed = 2000;
  totals.deleted = 2;
  const std::string line = app::ClearedLine(totals, platform::ReadLocaleSeparators());
  platform::SetTranslator(nullptr);
  EXPECT_EQ(Utf8(shown), line + "\n");
}

// The console's stream buffer itself: a character whose bytes come in two
// writes arrives whole, and a piece that is no UTF-8 (a path in the ANSI
// code page, Windows Latin 1 under Wine here) is read in that code page.
TEST_F(Win32Console, ACharacterSplitBetweenWritesAndAnAnsiPathArriveWhole) {
  ScreenBuffer console;
  ASSERT_NE(console.handle(), nullptr);
  if (::GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is not Windows Latin 1";
  {
    ui::win32::ConsoleBuffer buffer(console.handle());
    std::ostream out(&buffer);
    out << "tempor\xC3" << std::flush << "\xA4r\n";
    out << "C:\\caf\xE9" << std::flush << "\n";
    EXPECT_TRUE(out.good());
  }
  EXPECT_EQ(console.Text(), L"tempor\u00E4r\nC:\\caf\u00E9\n");
}

}  // namespace
}  // namespace sweepling
