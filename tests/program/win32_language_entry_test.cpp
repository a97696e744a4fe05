// The built sweepling.exe in every shipped language does the same under
// Wine: the same clear, the same log line, the same stored settings, the
// same preview lines and the same exit statuses; only the words a person
// reads differ. The program runs against the prefix's real
// HKEY_CURRENT_USER, a throwaway, which each run starts from empty.
#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32/win32_fixture.h"
#include "settings/global.h"
#include "support/program_run.h"
#include "support/sandbox.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

namespace sweepling {
namespace {

namespace fs = std::filesystem;
using test::win32::List;
using test::win32::MakeFile;
using test::win32::MakeFolder;
using test::win32::ReadText;
using test::win32::UnderWine;

// `text` with every `path` in it written "<sandbox>".
std::string WithoutSandbox(std::string text, const std::string& path) {
  for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at)) {
    text.replace(at, path.size(), "<sandbox>");
  }
  return text;
}

// Every value under `path` of HKEY_CURRENT_USER and its sub-keys, one
// "key\name=type:bytes" line each, in the registry's order.
void DumpKey(const std::string& path, std::string& out) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD name_size = sizeof name;
    BYTE data[2048];
    DWORD data_size = sizeof data;
    DWORD type = 0;
    if (RegEnumValueA(key, i, name, &name_size, nullptr, &type, data, &data_size) != ERROR_SUCCESS)
      break;
    out += path + "\\" + name + "=" + std::to_string(type) + ":" +
           std::string(reinterpret_cast<const char*>(data), data_size) + "\n";
  }
  std::vector<std::string> subkeys;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD name_size = sizeof name;
    if (RegEnumKeyExA(key, i, name, &name_size, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    subkeys.emplace_back(name);
  }
  RegCloseKey(key);
  for (const std::string& sub : subkeys) DumpKey(path + "\\" + sub, out);
}

// What a run leaves and says.
struct Outcome {
  int preview_status = -1;
  std::string preview_lines;  // the preview's standard output
  int clear_status = -1;
  std::vector<std::string> left;  // what the clear left in the folder
  std::string log_entry;          // the log line without its date and time
  std::string settings;           // the stored settings and the Run value
  int refused_status = -1;
  std::string refusal;  // why the profile folder is no temporary folder
  int usage_status = -1;
  std::string usage;  // the answer to an unknown switch
  int help_status = -1;
  std::string help;  // --help
};

Outcome RunIn(const char* language) {
  test::Sandbox box;
  const std::string program = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  // The catalogs beside the program, where it looks for them.
  fs::copy(fs::path(SWEEPLING_EXECUTABLE).parent_path() / "translations", box.Path("translations"));
  SetEnvironmentVariableA("LANGUAGE", language);
  // The child sees the real HKEY_CURRENT_USER; from here on, so does this
  // test. Each language's run is a first run.
  EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, nullptr), ERROR_SUCCESS);
  RegDeleteTreeA(HKEY_CURRENT_USER, kKeySweepling);

  MakeFile(box.temp() + "\\a.tmp", 3000);
  MakeFolder(box.temp() + "\\sub");
  MakeFile(box.temp() + "\\sub\\b.tmp", 10);
  MakeFolder(box.temp() + "\\sub\\deeper");
  MakeFile(box.temp() + "\\sub\\deeper\\c.tmp", 70000);
  MakeFolder(box.temp() + "\\empty");

  Outcome outcome;
  const std::string lines = box.path() + "\\preview.txt";
  test::RunOptions to_file;
  to_file.output = lines;
  outcome.preview_status = test::RunProgram(program, {"--dry-run"}, to_file).status;
  outcome.preview_lines = WithoutSandbox(ReadText(lines), box.path());

  // A file held open without leave to delete it stays, in use.
  MakeFile(box.temp() + "\\held.tmp", 5);
  const HANDLE held = CreateFileA((box.temp() + "\\held.tmp").c_str(), GENERIC_READ,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(held, INVALID_HANDLE_VALUE);
  outcome.clear_status = test::RunProgram(program, {"/Clean"}).status;
  CloseHandle(held);
  outcome.left = List(box.temp());
  const std::string log = ReadText(box.path() + "\\sweepling.log");
  // "MM/DD/YY HH:MMxM " leads every line.
  outcome.log_entry = log.size() > 17 ? log.substr(17) : log;
  DumpKey(kKeySweepling, outcome.settings);
  DumpKey(kKeyRun, outcome.settings);
  outcome.settings = WithoutSandbox(outcome.settings, box.path());

  SetEnvironmentVariableA("Temp", (box.path() + "\\home").c_str());
  const test::ProgramRun refused = test::RunProgram(program, {"/Clean"});
  outcome.refused_status = refused.status;
  outcome.refusal = WithoutSandbox(refused.errors, box.path());
  const test::ProgramRun usage = test::RunProgram(program, {"/Bogus"});
  outcome.usage_status = usage.status;
  outcome.usage = usage.errors;
  const test::ProgramRun help = test::RunProgram(program, {"--help"});
  outcome.help_status = help.status;
  outcome.help = WithoutSandbox(help.errors, box.path());

  RegDeleteTreeA(HKEY_CURRENT_USER, kKeySweepling);
  return outcome;
}

TEST(Win32LanguageEntry, EveryLanguageClearsLogsStoresAndExitsTheSame) {
  if (!UnderWine())
    GTEST_SKIP() << "runs only under Wine, where the registry it reads is a throwaway";
  const Outcome english = RunIn("en");
  ASSERT_EQ(english.clear_status, 0);
  EXPECT_EQ(english.preview_status, 0);
  EXPECT_NE(english.preview_lines.find("delete\tfile\t3000\t-\t"), std::string::npos)
      << english.preview_lines;
  EXPECT_EQ(english.log_entry, "Reclaimed 73,010 bytes\r\n");
  EXPECT_EQ(english.left, std::vector<std::string>{"held.tmp"});
  EXPECT_NE(english.settings.find("Log Results"), std::string::npos) << english.settings;
  EXPECT_EQ(english.refused_status, 1);
  EXPECT_NE(english.refusal.find("\"<sandbox>\\home\" is your profile folder."), std::string::npos)
      << english.refusal;
  EXPECT_EQ(english.usage_status, 2);
  EXPECT_EQ(english.help_status, 0);
  EXPECT_EQ(english.help.rfind("Usage: ", 0), 0u) << english.help;

  for (const char* language : {"de", "fr", "es", "pt_BR", "ru", "ja"}) {
    SCOPED_TRACE(language);
    const Outcome translated = RunIn(language);
    EXPECT_EQ(translated.preview_status, english.preview_status);
    EXPECT_EQ(translated.preview_lines, english.preview_lines);
    EXPECT_EQ(translated.clear_status, english.clear_status);
    EXPECT_EQ(translated.left, english.left);
    EXPECT_EQ(translated.log_entry, english.log_entry);
    EXPECT_EQ(translated.settings, english.settings);
    EXPECT_EQ(translated.refused_status, english.refused_status);
    EXPECT_EQ(translated.usage_status, english.usage_status);
    EXPECT_EQ(translated.help_status, english.help_status);
    // And the language did take: what a person reads is its own, and
    // still names the folder and the switches.
    EXPECT_NE(translated.refusal, english.refusal);
    EXPECT_NE(translated.refusal.find("\"<sandbox>\\home\""), std::string::npos)
        << translated.refusal;
    EXPECT_NE(translated.usage, english.usage);
    EXPECT_NE(translated.usage.find("/Bogus"), std::string::npos) << translated.usage;
    EXPECT_NE(translated.help, english.help);
    EXPECT_NE(translated.help.find("  /Clean "), std::string::npos) << translated.help;
  }

  // German as a German reads it.
  const Outcome german = RunIn("de");
  EXPECT_NE(german.refusal.find("\"<sandbox>\\home\" ist Ihr Profilordner."), std::string::npos)
      << german.refusal;
  EXPECT_EQ(german.help.rfind("Aufruf: sweepling [/Clean | --dry-run | --help | --version]", 0), 0u)
      << german.help;
  EXPECT_NE(german.help.find("diesen Text zeigen"), std::string::npos) << german.help;
}

// Without LANGUAGE the program speaks the display language Windows gives
// it (ctest runs this again in Wine prefixes' German and European
// Portuguese, which Wine takes from LC_ALL): German in German, English for
// a language it has no catalog of.
TEST(Win32LanguageEntry, TheDisplayLanguageChoosesTheTexts) {
  const LANGID display = GetUserDefaultUILanguage();
  const char* expected = nullptr;
  if (PRIMARYLANGID(display) == LANG_GERMAN) expected = "Aufruf: ";
  if (PRIMARYLANGID(display) == LANG_ENGLISH) expected = "Usage: ";
  if (display == MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE)) expected = "Usage: ";
  if (expected == nullptr) GTEST_SKIP() << "no expectation for display language " << display;
  test::Sandbox box;
  const std::string program = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  fs::copy(fs::path(SWEEPLING_EXECUTABLE).parent_path() / "translations", box.Path("translations"));
  SetEnvironmentVariableA("LANGUAGE", nullptr);
  const test::ProgramRun help = test::RunProgram(program, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.errors.rfind(expected, 0), 0u) << help.errors;
}

}  // namespace
}  // namespace sweepling
