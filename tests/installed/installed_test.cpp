// The program as the installer leaves it (for all users, in %ProgramFiles%),
// run as a user or the log-on runs it: what the Linux side proves end to end
// with the installed package, here under Wine. The suite's setup test runs
// the build's installer silently in the test prefix; the tests share the one
// installed program, its log and the prefix's real HKEY_CURRENT_USER, so
// they run one at a time.
#include <windows.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "settings/global.h"
#include "settings/options.h"
#include "support/file_holder.h"
#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/tree.h"
#include "ui/win32/resource.h"

namespace sweepling {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sweepling";

// The folder the installer registered the program in, empty when none.
std::string InstallLocation() {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return {};
  char value[MAX_PATH] = {};
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  const LONG read = ::RegQueryValueExA(key, "InstallLocation", nullptr, &type,
                                       reinterpret_cast<BYTE*>(value), &size);
  ::RegCloseKey(key);
  return read == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            static_cast<int>(wide.size()))));
  return wide;
}

// A file written through the wide calls, so that any name can be made.
void WriteWide(const std::wstring& path, std::size_t size) {
  const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  const std::string bytes(size, 'x');
  DWORD written = 0;
  ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(h);
  ASSERT_EQ(written, size);
}

// Every entry below `folder` (wide names, "/" between them, folders ending
// in "/"), read with the wide calls.
void ListWide(const std::wstring& folder, const std::wstring& prefix, std::set<std::wstring>& out) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      out.insert(prefix + name + L"/");
      ListWide(folder + L"\\" + name, prefix + name + L"/", out);
    } else {
      out.insert(prefix + name);
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

std::set<std::wstring> ListWide(const std::string& folder) {
  std::set<std::wstring> out;
  ListWide(L"\\\\?\\" + Wide(folder), L"", out);
  return out;
}

// Sets the creation, access and write times of `path` `hours` from now.
void ShiftTimes(const std::string& path, int hours) {
  const HANDLE h = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER at{{now.dwLowDateTime, now.dwHighDateTime}};
  at.QuadPart += static_cast<ULONGLONG>(static_cast<LONGLONG>(hours) * 36'000'000'000LL);
  const FILETIME shifted{at.LowPart, at.HighPart};
  EXPECT_TRUE(::SetFileTime(h, &shifted, &shifted, &shifted));
  ::CloseHandle(h);
}

// Holds a file open as another program would, without delete sharing: this
// suite started once more as the helper below, in a process of its own.
TEST(InstalledHelper, DISABLED_HoldFile) { test::HoldFileUntilReleased(120000); }

using test::FileHolder;
constexpr const char* kHoldFileHelper = "InstalledHelper.DISABLED_HoldFile";

// The main window's controls that show a refused folder.
struct Controls {
  HWND contents = nullptr;
  HWND clear = nullptr;
};

BOOL CALLBACK FindControls(HWND child, LPARAM found) {
  auto& each = *reinterpret_cast<Controls*>(found);
  if (::GetDlgCtrlID(child) == IDC_LBL_CONTENTS_DATA) each.contents = child;
  if (::GetDlgCtrlID(child) == IDC_BTN_CLEAR) each.clear = child;
  return TRUE;
}

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sandbox stands its own key in for HKEY_CURRENT_USER in this
    // process alone; the installed program sees the prefix's real one, and
    // so must these tests.
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    // Under Wine the first program of a session to need the desktop starts
    // its process (explorer.exe /desktop), which would inherit the output
    // pipe of a run and keep it open for ever: this process starts it first.
    ::GetDesktopWindow();
    const std::string folder = InstallLocation();
    ASSERT_FALSE(folder.empty()) << "the installer registered no InstallLocation under HKLM";
    program_ = folder + "\\sweepling.exe";
    log_ = folder + "\\sweepling.log";
    ASSERT_NE(::GetFileAttributesA(program_.c_str()), INVALID_FILE_ATTRIBUTES) << program_;
    ::DeleteFileA(log_.c_str());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kKeySweepling);  // every test is a first run
    RegRemoveValue(kKeyRun, kValueStartup);
  }
  void TearDown() override {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kKeySweepling);
    RegRemoveValue(kKeyRun, kValueStartup);
  }

  test::ProgramRun Run(const Strings& args) const { return test::RunProgram(program_, args); }
  std::string Log() const { return test::ReadFileBytes(log_); }
  // The one line a clear of `bytes` leaves in the log emptied by SetUp.
  void ExpectLoggedOnce(const std::string& bytes) const {
    const std::string log = Log();
    EXPECT_TRUE(std::regex_match(
        log, std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d[AP]M Reclaimed )" + bytes + "\r\n")))
        << log;
  }

  test::Sandbox sandbox_;
  std::string program_;
  std::string log_;
};

TEST_F(Installed, AFileHeldOpenWithoutDeleteSharingStaysWithItsFolders) {
  const std::string root = sandbox_.temp();
  test::BuildTree(
      root, {test::File("a/b/held.bin", 1000), test::File("a/b/gone.bin", 2000),
             test::File("a/c/x.tmp", 300), test::File("top.tmp", 40), test::Folder("empty/inner")});
  FileHolder holder(root + "\\a\\b\\held.bin", kHoldFileHelper);
  ASSERT_TRUE(holder.holding());
  const test::ProgramRun run = Run({"/Clean"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(test::ListTree(root), (Strings{"a/", "a/b/", "a/b/held.bin"}));
  ExpectLoggedOnce("2,340 bytes");
}

// Each refused folder, as Temp: /Clean says why and ends with status 1, and
// the window shows it as refused (0 Files, 0 Folders, "Clear" disabled).
// The window's tip, which gives the same reason, lives in the program's own
// process, out of this test's reach.
TEST_F(Installed, TheRootGuardRefusesTheSystemsAndTheUsersFolders) {
  char windows[MAX_PATH] = {};
  ::GetWindowsDirectoryA(windows, MAX_PATH);
  char program_files[MAX_PATH] = {};
  ::GetEnvironmentVariableA("ProgramFiles", program_files, MAX_PATH);
  char documents[MAX_PATH] = {};
  ASSERT_EQ(::SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, documents), S_OK);
  // The profile the program is given is the sandbox's; the Documents folder
  // the system names is the prefix user's.
  const std::string profile = sandbox_.path() + "\\home";
  const std::string profile_documents = profile + "\\Documents";
  ::CreateDirectoryA(profile_documents.c_str(), nullptr);
  // Wine links the profile's folders to the real home; the suite's setup
  // made them the prefix's own. A run that clears the parent of one must
  // never reach the real home should the guard fail.
  {
    const HANDLE opened = ::CreateFileA(documents, FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(opened, INVALID_HANDLE_VALUE) << documents;
    char final_path[MAX_PATH] = {};
    ::GetFinalPathNameByHandleA(opened, final_path, MAX_PATH, 0);
    ::CloseHandle(opened);
    ASSERT_EQ(std::string(final_path).rfind("\\\\?\\C:\\", 0), 0u)
        << documents << " leads to " << final_path << ", outside the prefix";
  }
  const std::string documents_parent =
      std::string(documents).substr(0, std::string(documents).rfind('\\'));
  struct Case {
    std::string root;
    std::string reason;  // after the quoted root
  };
  const Case cases[] = {
      {"C:\\", "is the root of a drive."},
      {windows, "is a system folder."},
      {std::string(windows) + "\\System32", "lies inside a system folder."},
      {program_files, "is a system folder."},
      {program_files + std::string("\\Sweepling"), "lies inside a system folder."},
      {profile, "is your profile folder."},
      {sandbox_.path(), "holds your profile folder."},
      {profile_documents, "is one of your personal folders."},
      {documents, "is one of your personal folders."},
      {documents_parent, "holds one of your personal folders."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    ::SetEnvironmentVariableA("Temp", c.root.c_str());
    const test::ProgramRun run = Run({"/Clean"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("\"" + c.root + "\" " + c.reason), std::string::npos) << run.errors;

    test::StartedProgram window_program(program_, {});
    // Shown once the start sequence has filled it.
    HWND window = nullptr;
    for (int waited = 0; window == nullptr && waited < 400; ++waited) {
      window = ::FindWindowA(nullptr, "Sweepling");
      DWORD owner = 0;
      if (window != nullptr) ::GetWindowThreadProcessId(window, &owner);
      if (owner != window_program.ProcessId() || !::IsWindowVisible(window)) window = nullptr;
      if (window == nullptr) ::Sleep(50);
    }
    ASSERT_NE(window, nullptr) << "no main window appeared";
    Controls controls;
    ::EnumChildWindows(window, FindControls, reinterpret_cast<LPARAM>(&controls));
    wchar_t text[64] = {};
    ::SendMessageTimeoutW(controls.contents, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text),
                          SMTO_ABORTIFHUNG, 5000, nullptr);
    EXPECT_EQ(std::wstring(text), L"0 Files, 0 Folders");
    EXPECT_FALSE(::IsWindowEnabled(controls.clear));
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(window_program.Wait(20000), 0);
  }
}

// The program's code page is UTF-8 (its manifest): names that Windows
// Latin 1 cannot spell are cleared as any other.
TEST_F(Installed, NamesOutsideTheAnsiCodePageAreClearedAndCounted) {
  const std::wstring root = L"\\\\?\\" + Wide(sandbox_.temp());
  ASSERT_TRUE(::CreateDirectoryW((root + L"\\\u65E5\u672C").c_str(), nullptr));
  WriteWide(root + L"\\\u65E5\u672C\\\u03A9\u2603.txt", 17);
  WriteWide(root + L"\\\u0416.bin", 5);
  const test::ProgramRun preview = Run({"--dry-run"});
  EXPECT_EQ(preview.status, 0);
  EXPECT_NE(preview.errors.find("delete\tfile\t17\t-\t"), std::string::npos) << preview.errors;
  EXPECT_NE(preview.errors.find("\\\\\xE6\x97\xA5\xE6\x9C\xAC\\\\\xCE\xA9\xE2\x98\x83.txt\r\n"),
            std::string::npos)
      << "the path in UTF-8: " << preview.errors;
  const test::ProgramRun run = Run({"/Clean"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(ListWide(sandbox_.temp()).empty());
  ExpectLoggedOnce("22 bytes");
}

// The first run's settings, the log line, and nothing else written: the
// silent clear never runs the close sequence, the window's close does.
TEST_F(Installed, TheLogAndTheSettingsAfterAClear) {
  test::BuildTree(sandbox_.temp(), {test::File("one.tmp", 1234)});
  const test::ProgramRun run = Run({"/Clean"});
  EXPECT_EQ(run.status, 0) << run.errors;
  ExpectLoggedOnce("1,234 bytes");
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 0), 1);
  EXPECT_EQ(RegGetString(kKeyProgramInfo, kValuePath, ""), program_);
  EXPECT_EQ(RegGetString(kKeyProgramInfo, kValueVersion, ""), "1.0.0.0");
  EXPECT_EQ(RegGetString(kKeyRun, kValueStartup, "none"), "none");

  // "Log Results" unticked: the next clear logs nothing.
  RegPutInteger(kKeyOptions, kValueLogResults, 0);
  test::BuildTree(sandbox_.temp(), {test::File("two.tmp", 10)});
  EXPECT_EQ(Run({"/Clean"}).status, 0);
  EXPECT_TRUE(test::ListTree(sandbox_.temp()).empty());
  ExpectLoggedOnce("1,234 bytes");
}

// "Keep files changed in the last 24 hours" with the clock moved: a file
// dated two days back (as an unpacked archive's files are) and one dated a
// year ahead. Under Wine a file's change time is the Unix status change,
// which no call sets back: the old file stays too, as a file unpacked a
// moment ago should. A file old by all three times cannot be made here; the
// engine's tests move the clear's clock instead.
TEST_F(Installed, KeepRecentWithTheClockMoved) {
  const std::string root = sandbox_.temp();
  test::BuildTree(root, {test::File("unpacked/old.dll", 100), test::File("future.tmp", 20)});
  ShiftTimes(root + "\\unpacked\\old.dll", -48);
  ShiftTimes(root + "\\future.tmp", 24 * 365);
  RegPutInteger(kKeyOptions, kValueLogResults, 1);
  RegPutInteger(kKeyOptions, kValueKeepRecent, 1);
  RegPutInteger(kKeyOptions, kValueKeepHours, 24);

  const test::ProgramRun preview = Run({"--dry-run"});
  std::string escaped_root;
  for (const char c : root) escaped_root += c == '\\' ? std::string("\\\\") : std::string(1, c);
  EXPECT_NE(preview.errors.find("keep\tfile\t20\trecent\t" + escaped_root + "\\\\future.tmp"),
            std::string::npos)
      << preview.errors;
  EXPECT_NE(preview.errors.find("keep\tfile\t100\trecent\t"), std::string::npos) << preview.errors;
  EXPECT_EQ(Run({"/Clean"}).status, 0);
  EXPECT_EQ(test::ListTree(root), (Strings{"future.tmp", "unpacked/", "unpacked/old.dll"}));
  ExpectLoggedOnce("0 Bytes \\(Files In Use\\)");

  RegPutInteger(kKeyOptions, kValueKeepRecent, 0);
  EXPECT_EQ(Run({"/Clean"}).status, 0);
  EXPECT_TRUE(test::ListTree(root).empty()) << "unticked, the same files go";
}

// What the preview says it would delete and keep is what the clear then
// deletes and keeps, and its total is the one logged.
TEST_F(Installed, TheDryRunAgreesWithTheClearThatFollows) {
  const std::string root = sandbox_.temp();
  test::BuildTree(root,
                  {test::File("a/held.bin", 64), test::File("a/b/c.tmp", 1500),
                   test::File("d e/f.tmp", 250), test::File("top.tmp", 7), test::Folder("empty")});
  FileHolder holder(root + "\\a\\held.bin", kHoldFileHelper);
  ASSERT_TRUE(holder.holding());
  const test::ProgramRun preview = Run({"--dry-run"});
  ASSERT_EQ(preview.status, 0);
  std::set<std::string> deleted;
  std::set<std::string> kept;
  std::string summary;
  std::istringstream lines(preview.errors);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (fields.size() == 5) {
      std::string path;  // the backslashes unescaped, relative to the root
      for (std::size_t i = 0; i < fields[4].size(); ++i) {
        path += fields[4][i];
        if (fields[4][i] == '\\') ++i;
      }
      (fields[0] == "delete" ? deleted : kept).insert(path.substr(root.size() + 1));
    } else if (line.starts_with("A clear would reclaim")) {
      summary = line;
    }
  }
  EXPECT_EQ(deleted, (std::set<std::string>{"a\\b\\c.tmp", "a\\b", "d e\\f.tmp", "d e", "top.tmp",
                                            "empty"}));
  EXPECT_EQ(kept, (std::set<std::string>{"a\\held.bin", "a"}));
  EXPECT_NE(summary.find("(1,757 bytes), deleting 6 entries and keeping 2"), std::string::npos)
      << summary;

  EXPECT_EQ(Run({"/Clean"}).status, 0);
  EXPECT_EQ(test::ListTree(root), (Strings{"a/", "a/held.bin"}));
  ExpectLoggedOnce("1,757 bytes");
}

// From a console: cmd.exe waits for it, hands its status on, and shows the
// reason of a refusal.
TEST_F(Installed, CleanFromAConsole) {
  char cmd[MAX_PATH] = {};
  ::GetSystemDirectoryA(cmd, MAX_PATH);
  const std::string shell = std::string(cmd) + "\\cmd.exe";
  // Quoted whole once more, as cmd.exe wants a command whose path holds
  // blanks or brackets ("Program Files (x86)"): it strips the outer quotes.
  const std::string command = "\"" + program_ + "\" /Clean";
  test::BuildTree(sandbox_.temp(), {test::File("sub/a.tmp", 30)});
  const test::ProgramRun run = test::RunProgram(shell, {"/c", command});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(test::ListTree(sandbox_.temp()).empty());
  ExpectLoggedOnce("30 bytes");

  ::SetEnvironmentVariableA("Temp", "C:\\");
  const test::ProgramRun refused = test::RunProgram(shell, {"/c", command});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.errors.find("\"C:\\\" is the root of a drive."), std::string::npos)
      << refused.errors;
}

// The log-on start: Wine's wineboot, at a (re)start of the session, runs the
// current user's Run entries as Windows' log-on does, with the session's
// environment, without waiting for them.
TEST_F(Installed, CleanFromTheRunKey) {
  test::BuildTree(sandbox_.temp(), {test::File("logon/a.tmp", 44)});
  ASSERT_TRUE(RegPutString(kKeyRun, kValueStartup, "\"" + program_ + "\" /Clean"));
  char system[MAX_PATH] = {};
  ::GetSystemDirectoryA(system, MAX_PATH);
  const test::ProgramRun boot = test::RunProgram(std::string(system) + "\\wineboot.exe", {});
  EXPECT_EQ(boot.status, 0) << boot.errors;
  for (int waited = 0; waited < 600 && !test::ListTree(sandbox_.temp()).empty(); ++waited) {
    ::Sleep(100);
  }
  EXPECT_TRUE(test::ListTree(sandbox_.temp()).empty());
  for (int waited = 0; waited < 100 && Log().empty(); ++waited) ::Sleep(100);
  ExpectLoggedOnce("44 bytes");
}

// Deeper than MAX_PATH: the manifest's long-path awareness and the walk's
// handle-relative calls clear it whole.
TEST_F(Installed, ATreeDeeperThanMaxPathIsCleared) {
  const std::wstring name(60, L'd');
  std::wstring folder = L"\\\\?\\" + Wide(sandbox_.temp());
  for (int level = 0; level < 6; ++level) {
    folder += L"\\" + name;
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr)) << level;
    WriteWide(folder + L"\\f.tmp", 10);
  }
  ASSERT_GT(folder.size(), 4u + 300);
  const test::ProgramRun preview = Run({"--dry-run"});
  EXPECT_NE(preview.errors.find("deleting 12 entries and keeping 0"), std::string::npos)
      << preview.errors;
  const test::ProgramRun run = Run({"/Clean"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(ListWide(sandbox_.temp()).empty());
  ExpectLoggedOnce("60 bytes");
}

}  // namespace
}  // namespace sweepling
