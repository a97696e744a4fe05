// The built program in every shipped language does the same: the same
// clear, the same log line, the same stored settings and the same preview
// lines; only the words a person reads differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/tree.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

namespace sweepling {
namespace {

namespace fs = std::filesystem;

// What a run leaves that is not words for a person.
struct Outcome {
  int preview_status = -1;
  std::string preview_lines;  // the preview's standard output
  int clear_status = -1;
  std::vector<std::string> left;  // what the clear left in the folder
  std::string log_entry;          // the log line without its date and time
  std::string settings;           // the stored settings, byte for byte
  std::string summary;            // the clear's line on the terminal
};

// `text` with every `path` in it written "<sandbox>".
std::string WithoutSandbox(std::string text, const std::string& path) {
  for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at)) {
    text.replace(at, path.size(), "<sandbox>");
  }
  return text;
}

Outcome RunIn(const std::string& language) {
  test::Sandbox box;
  const std::string program = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  // The catalogs beside the program, where it looks for them first.
  fs::copy(fs::path(SWEEPLING_EXECUTABLE).parent_path() / "translations", box.Path("translations"));
  setenv("LANGUAGE", language.c_str(), 1);
  test::BuildTree(box.temp(), {test::File("a.tmp", 3000), test::File("sub/b.tmp", 10),
                               test::File("sub/deeper/c.tmp", 70000), test::Folder("empty")});
  Outcome outcome;
  const std::string lines = box.Path("preview.txt");
  test::RunOptions to_file;
  to_file.output = lines;
  outcome.preview_status = test::RunProgram(program, {"--dry-run"}, to_file).status;
  outcome.preview_lines = WithoutSandbox(test::ReadFileBytes(lines), box.path());
  // A file this test holds open stays, in use, and gives the summary a
  // reason.
  test::BuildTree(box.temp(), {test::File("held.tmp", 5)});
  std::ifstream held(box.temp() + "/held.tmp");
  test::RunOptions terminal;
  terminal.terminal = true;
  const test::ProgramRun clear = test::RunProgram(program, {"/Clean"}, terminal);
  outcome.clear_status = clear.status;
  outcome.summary = clear.terminal;
  outcome.left = test::ListTree(box.temp());
  const std::string log = test::ReadFileBytes(box.Path("sweepling.log"));
  // "MM/DD/YY HH:MMxM " leads every line.
  outcome.log_entry = log.size() > 17 ? log.substr(17) : log;
  outcome.settings = WithoutSandbox(
      test::ReadFileBytes(box.Path("home/.config/sweepling/registry.reg")), box.path());
  return outcome;
}

TEST(LanguageEntryTest, EveryLanguageClearsLogsAndStoresTheSame) {
  const Outcome english = RunIn("en");
  ASSERT_EQ(english.clear_status, 0) << english.summary;
  EXPECT_EQ(english.preview_status, 0);
  EXPECT_NE(english.preview_lines.find("delete\tfile\t3000\t-\t"), std::string::npos);
  EXPECT_EQ(english.log_entry, "Reclaimed 73,010 bytes\r\n");
  EXPECT_EQ(english.left, std::vector<std::string>{"held.tmp"});
  EXPECT_FALSE(english.settings.empty());
  EXPECT_EQ(english.summary.rfind("Reclaimed ", 0), 0u) << english.summary;
  for (const char* language : {"de", "fr", "es", "pt_BR", "ru", "ja"}) {
    SCOPED_TRACE(language);
    const Outcome translated = RunIn(language);
    EXPECT_EQ(translated.preview_status, english.preview_status);
    EXPECT_EQ(translated.preview_lines, english.preview_lines);
    EXPECT_EQ(translated.clear_status, english.clear_status);
    EXPECT_EQ(translated.left, english.left);
    EXPECT_EQ(translated.log_entry, english.log_entry);
    EXPECT_EQ(translated.settings, english.settings);
    // And the language did take: the line for a person is its own.
    EXPECT_NE(translated.summary, english.summary);
    EXPECT_FALSE(translated.summary.empty());
  }
  // Each count in the form its number takes: six deleted, one kept.
  const Outcome russian = RunIn("ru");
  EXPECT_NE(russian.summary.find("удалено 6 объектов, оставлен 1 объект (1 используется)."),
            std::string::npos)
      << russian.summary;
}

// --version names the program and its version alike in every language, and
// says in the language whether deletions are confined.
TEST(LanguageEntryTest, VersionSaysInTheLanguageWhetherDeletionsAreConfined) {
  test::Sandbox box;
  const std::string program = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  fs::copy(fs::path(SWEEPLING_EXECUTABLE).parent_path() / "translations", box.Path("translations"));
  const auto lines_in = [&](const char* language) {
    setenv("LANGUAGE", language, 1);
    test::RunOptions terminal;
    terminal.terminal = true;
    const test::ProgramRun run = test::RunProgram(program, {"--version"}, terminal);
    EXPECT_EQ(run.status, 0) << language;
    const std::size_t end = run.terminal.find("\r\n");
    return std::pair{run.terminal.substr(0, end),
                     end == std::string::npos ? std::string() : run.terminal.substr(end + 2)};
  };
  const auto english = lines_in("en");
  ASSERT_EQ(english.first, "Sweepling 1.0.0.0");
  ASSERT_EQ(english.second.rfind("Deletions: ", 0), 0u) << english.second;
  for (const char* language : {"de", "fr", "es", "pt_BR", "ru", "ja"}) {
    SCOPED_TRACE(language);
    const auto translated = lines_in(language);
    EXPECT_EQ(translated.first, english.first);
    EXPECT_FALSE(translated.second.empty());
    EXPECT_EQ(translated.second.find("Deletions"), std::string::npos) << translated.second;
  }
}

}  // namespace
}  // namespace sweepling
