// The command line, the usage text and the preview's line format, headless.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/preview.h"
#include "app/silent.h"
#include "app/text_escapes.h"
#include "engine/clear.h"
#include "platform/confine.h"
#include "platform/registry.h"
#include "settings/global.h"
#include "settings/options.h"
#include "support/sandbox.h"
#include "support/tree.h"

#ifndef SWEEPLING_MANUAL_PAGE
#error "SWEEPLING_MANUAL_PAGE must name the manual page's source"
#endif

namespace sweepling::app {
namespace {

// Stands in for the program's output; Out() null is a Windows start with no
// console and no redirection.
class FakeOutput final : public TextOutput {
 public:
  explicit FakeOutput(bool has_out) : has_out_(has_out) {}
  std::ostream* Out() override { return has_out_ ? &out : nullptr; }
  std::ostream& Errors() override { return errors; }
  void ShowMessage(const std::string& text, bool error) override {
    messages.push_back(text);
    errors_shown += error ? 1 : 0;
  }
  std::ostringstream out;
  std::ostringstream errors;
  std::vector<std::string> messages;
  int errors_shown = 0;

 private:
  bool has_out_;
};

struct ParseCase {
  std::vector<const char*> args;  // after the program's name
  Command posix;
  Command windows;
};

TEST(CommandLineTest, TheFirstArgumentDecidesAndDryRunWinsOverClean) {
  const ParseCase cases[] = {
      {{}, Command::kWindow, Command::kWindow},
      {{"/CLEAN"}, Command::kSilentClear, Command::kSilentClear},
      {{"/cLeAn", "/CLEAN"}, Command::kSilentClear, Command::kSilentClear},
      {{"/Clean", "--dry-run"}, Command::kPreview, Command::kPreview},
      {{"--dry-run"}, Command::kPreview, Command::kPreview},
      {{"--dry-run", "/Clean"}, Command::kPreview, Command::kPreview},
      {{"--help"}, Command::kHelp, Command::kHelp},
      {{"-h"}, Command::kHelp, Command::kHelp},
      {{"-h", "ignored"}, Command::kHelp, Command::kHelp},
      {{"/?"}, Command::kUsageError, Command::kHelp},
      {{"--version"}, Command::kVersion, Command::kVersion},
      {{"other", "--help"}, Command::kUsageError, Command::kUsageError},  // no folder taken
      {{"/CLEANER"}, Command::kUsageError, Command::kUsageError},
      {{"/some/dir"}, Command::kUsageError, Command::kUsageError},
      {{"/cleanup"}, Command::kUsageError, Command::kUsageError},
      {{"dir"}, Command::kUsageError, Command::kUsageError},
      // Mistyped switches, wherever they stand.
      {{"-clean"}, Command::kUsageError, Command::kUsageError},
      {{"--Help"}, Command::kUsageError, Command::kUsageError},
      {{"--dryrun"}, Command::kUsageError, Command::kUsageError},
      {{"-"}, Command::kUsageError, Command::kUsageError},
      {{"other", "-v"}, Command::kUsageError, Command::kUsageError},
      {{"--version", "--verbose"}, Command::kUsageError, Command::kUsageError},
      {{"/Clean", "--DRY-RUN"}, Command::kUsageError, Command::kUsageError},
      {{"/Clean2"}, Command::kUsageError, Command::kUsageError},
      // Whatever is no switch after /Clean or --dry-run: the folder comes
      // from Temp alone.
      {{"/Clean", "extra"}, Command::kUsageError, Command::kUsageError},
      {{"/Clean", "x", "--dry-run"}, Command::kUsageError, Command::kUsageError},
      {{"--dry-run", "C:\\dir"}, Command::kUsageError, Command::kUsageError},
      {{"/Clean", "--help"}, Command::kUsageError, Command::kUsageError},
      {{"/Clean", ""}, Command::kUsageError, Command::kUsageError},
  };
  for (const ParseCase& c : cases) {
    std::vector<const char*> argv{"sweepling"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string label;
    for (const char* a : c.args) label += std::string("[") + a + "]";
    SCOPED_TRACE(label);
    const int argc = static_cast<int>(argv.size());
    std::string problem;
    EXPECT_EQ(ParseCommandLine(argc, argv.data(), false, &problem), c.posix);
    EXPECT_EQ(problem.empty(), c.posix != Command::kUsageError) << problem;
    problem.clear();
    EXPECT_EQ(ParseCommandLine(argc, argv.data(), true, &problem), c.windows);
    EXPECT_EQ(problem.empty(), c.windows != Command::kUsageError) << problem;
  }
  const char* const mistyped[] = {"sweepling", "--foo"};
  std::string problem;
  ASSERT_EQ(ParseCommandLine(2, mistyped, false, &problem), Command::kUsageError);
  EXPECT_EQ(problem, "unknown option '--foo'");
  const char* const folder[] = {"sweepling", "/Clean", "C:\\Temp"};
  ASSERT_EQ(ParseCommandLine(3, folder, true, &problem), Command::kUsageError);
  EXPECT_EQ(problem,
            "unexpected argument 'C:\\Temp': the folder is chosen by Temp (set Temp=DIR, then "
            "sweepling /Clean)");
}

// A usage error goes to standard error, or without any standard output (a
// Windows start without a console) to an error box, and is status 2.
TEST(CommandLineTest, AUsageErrorSaysWhyAndGivesTheUsageLine) {
  FakeOutput console(true);
  EXPECT_EQ(RunUsageError("unknown option '--foo'", console), 2);
  EXPECT_EQ(console.errors.str(),
            "sweepling: unknown option '--foo'\n"
            "Usage: sweepling [/Clean | --dry-run | --help | --version]\n");
  EXPECT_EQ(console.out.str(), "");
  EXPECT_TRUE(console.messages.empty());

  FakeOutput none(false);
  EXPECT_EQ(RunUsageError("unknown option '-v'", none), 2);
  ASSERT_EQ(none.messages.size(), 1u);
  EXPECT_EQ(none.messages[0],
            "sweepling: unknown option '-v'\n"
            "Usage: sweepling [/Clean | --dry-run | --help | --version]\n");
  EXPECT_EQ(none.errors_shown, 1);
}

TEST(CommandLineTest, UsageNamesTheSwitchesVariablesAndThisUsersFiles) {
  const UsagePlaces places{"/home/u/.config/sweepling/registry.reg", "/opt/odd\npath/sweepling.log",
                           "/home/u/.config/autostart/sweepling.desktop"};
  const std::string text = UsageText(places, false);
  for (const char* word :
       {"/Clean", "--dry-run", "--help", "-h", "--version", "Temp",
        "/home/u/.config/sweepling/registry.reg", "/opt/odd\\npath/sweepling.log",
        "/home/u/.config/autostart/sweepling.desktop", "\\xHH"}) {
    EXPECT_NE(text.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(text.find("/?"), std::string::npos);
  EXPECT_NE(UsageText(places, true).find("/?"), std::string::npos);
  // The folder comes from Temp, never from an argument; the three exit
  // statuses; where the preview's summary goes.
  EXPECT_NE(text.find("name it there:\n  Temp=DIR sweepling /Clean\n"), std::string::npos) << text;
  EXPECT_NE(UsageText(places, true).find("name it there:\n  set Temp=DIR\n  sweepling /Clean\n"),
            std::string::npos);
  // The window without a display is status 1 where a display can be missing.
  EXPECT_NE(text.find("Exit status: 0 when the clear or the preview ran; 1 when the folder is\n"
                      "refused as no temporary folder, when this output cannot be written, or "
                      "when\nthere is no display for the window; 2 for a usage error.\n"),
            std::string::npos)
      << text;
  EXPECT_NE(UsageText(places, true)
                .find("Exit status: 0 when the clear or the preview ran; 1 when the folder is\n"
                      "refused as no temporary folder, or when this output cannot be written; 2 "
                      "for\na usage error.\n"),
            std::string::npos);
  // After /Clean or --dry-run those two may still follow (and be repeated).
  EXPECT_NE(text.find(", and any argument after /Clean or\n--dry-run but those two (a repeat "
                      "changes nothing), is an error.\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("goes to standard error, so that standard\noutput holds the entries' lines "
                      "alone."),
            std::string::npos)
      << text;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
  }
  // Where there is no place, it says why: no home folder for the settings
  // and the entry; no log kept (a program named like its own log) for the log.
  const std::string none = UsageText(UsagePlaces{"", "", ""}, false);
  EXPECT_NE(none.find("  settings      (none: no home folder)\n"), std::string::npos) << none;
  EXPECT_NE(none.find("  log           (none: no log is kept)\n"), std::string::npos) << none;
  EXPECT_NE(none.find("  log-on entry  (none: no home folder)\n"), std::string::npos) << none;
}

// The message box's text wraps in the box, in a proportional font: each
// paragraph one line, each switch and file its term, a tab and its whole
// text; the same words as the console's.
TEST(CommandLineTest, TheMessageBoxTextBreaksNoSentence) {
  const UsagePlaces places{"HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling",
                           "C:\\Tools\\sweepling.log", "HKEY_CURRENT_USER\\Run"};
  const std::string text = UsageMessageText(places, true);
  for (const char* part :
       {"\n/Clean\tclear without a window, then exit (any letter case); it takes no folder, "
        "and with --dry-run it previews. On a terminal it prints one line: what it reclaimed, "
        "the entries it deleted, those it kept and why; elsewhere (at log-on) nothing\n",
        "\n-h, --help, /?\tshow this text\n", "\n(nothing)\tshow the window\n",
        "\nsettings\tHKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling\n",
        "\nlog-on entry\tHKEY_CURRENT_USER\\Run\n",
        "\nExit status: 0 when the clear or the preview ran; 1 when the folder is refused as no "
        "temporary folder, or when this output cannot be written; 2 for a usage error.\n",
        "\nset Temp=DIR\nsweepling /Clean\n"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\nin\n" << text;
  }
  // No column of spaces, no line that a hard break cut inside a sentence.
  const std::string console = UsageText(places, true);
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const std::string line = text.substr(start, end - start);
    if (line.find("delete|keep") == std::string::npos) {
      EXPECT_EQ(line.find("  "), std::string::npos) << line;
    }
    if (!line.empty()) {
      EXPECT_NE(line[0], ' ') << "an indented line: " << line;
    }
  }
  const auto words = [](const std::string& s) {
    std::string out;
    for (const char c : s) {
      const bool blank = c == ' ' || c == '\n' || c == '\t';
      if (!blank) out += c;
      if (blank && !out.empty() && out.back() != ' ') out += ' ';
    }
    return out;
  };
  EXPECT_EQ(words(text), words(console));
}

// Everything the usage text names the manual page names too. The page is
// the Linux program's, and so is the usage text it is held against.
TEST(CommandLineTest, TheManualPageSaysWhatTheUsageTextSays) {
  if (platform::PathSeparator() != '/') GTEST_SKIP() << "the manual page describes Linux";
  std::string page = test::ReadFileBytes(SWEEPLING_MANUAL_PAGE);
  ASSERT_FALSE(page.empty());
  // Enough of roff undone for plain words to be found.
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"\\-", "-"}, {"\\e", "\\"}, {"\\fR", ""}, {"\\fB", ""}, {"\\fI", ""}}) {
    for (std::size_t at = 0; (at = page.find(from, at)) != std::string::npos; at += to.size()) {
      page.replace(at, from.size(), to);
    }
  }
  for (const char* word : {"/Clean",
                           "--dry-run",
                           "--help",
                           "-h",
                           "--version",
                           "Temp",
                           "TMPDIR",
                           "delete",
                           "keep",
                           "file",
                           "folder",
                           "link",
                           "socket",
                           "other",
                           "in use by process",
                           "recent",
                           "mount point",
                           "holds entries that stay",
                           "owned by another user",
                           "Temp=DIR sweepling /Clean",
                           "standard error",
                           "cannot be deleted:",
                           "\\\\",
                           "\\n",
                           "\\t",
                           "\\x",
                           "registry.reg",
                           "autostart/sweepling.desktop",
                           "a repeat changes nothing"}) {
    EXPECT_NE(page.find(word), std::string::npos) << word;
    EXPECT_NE(UsageText(CurrentUsagePlaces(), false).find(word), std::string::npos) << word;
  }
}

// What a sandbox holds, files and folders, outside its temporary folder.
std::vector<std::string> SandboxFiles(const test::Sandbox& box) {
  std::vector<std::string> files;
  for (const std::string& entry : test::ListTree(box.path())) {
    if (entry.rfind("temp/", 0) != 0) files.push_back(entry);
  }
  return files;
}

TEST(CommandLineTest, TheSwitchesAnswerInTextAndCreateNoSettings) {
  test::Sandbox box;
  test::BuildTree(box.temp(), {test::File("a", 5), test::File("sub/b", 7)});
  const std::vector<std::string> before = SandboxFiles(box);

  FakeOutput version(true);
  EXPECT_EQ(RunTextCommand(Command::kVersion, version, false), 0);
  // The version, then whether the system confines the clear's deletions.
  EXPECT_EQ(version.out.str(), VersionText() + "\n" + platform::ConfinementText() + "\n");
  EXPECT_EQ(platform::ConfinementText().rfind("Deletions: ", 0), 0u);
  EXPECT_EQ(VersionText().rfind("Sweepling ", 0), 0u);

  FakeOutput help(true);
  EXPECT_EQ(RunTextCommand(Command::kHelp, help, false), 0);
  EXPECT_EQ(help.out.str(), UsageText(CurrentUsagePlaces(), false));
  if (platform::PathSeparator() == '/') {
    EXPECT_NE(help.out.str().find(box.path() + "/home/.config/sweepling/registry.reg"),
              std::string::npos)
        << "this user's real paths";
  }

  FakeOutput preview(true);
  EXPECT_EQ(RunTextCommand(Command::kPreview, preview, false), 0);
  EXPECT_EQ(preview.errors.str(),
            "A clear would reclaim 12 Bytes (12 bytes), deleting 3 entries and keeping 0.\n");
  EXPECT_EQ(preview.out.str().find("A clear"), std::string::npos) << preview.out.str();
  EXPECT_EQ(test::ListTree(box.temp()), (std::vector<std::string>{"a", "sub/", "sub/b"}));
  EXPECT_TRUE(preview.messages.empty());

  EXPECT_EQ(SandboxFiles(box), before) << "no settings, log or entry created";
}

// The preview reads "Keep Recent" as the clear does, and leaves the stored
// settings as they were.
TEST(CommandLineTest, ThePreviewKeepsRecentFilesWhenTheStoredOptionSaysSo) {
  test::Sandbox box;
  test::BuildTree(box.temp(), {test::File("fresh", 5)});
  WriteOptions({.keep_recent = true, .keep_hours = 24}, OptionGroup::kMain);
  const std::string hive = platform::KeyLocation(kKeySweepling);
  const std::string stored = test::ReadFileBytes(hive);

  FakeOutput preview(true);
  EXPECT_EQ(RunTextCommand(Command::kPreview, preview, false), 0);
  EXPECT_NE(preview.out.str().find("keep\tfile\t5\trecent\t"), std::string::npos)
      << preview.out.str();
  if (platform::PathSeparator() == '/') {
    EXPECT_NE(stored, "");
    EXPECT_EQ(test::ReadFileBytes(hive), stored);
  }
  EXPECT_EQ(test::ListTree(box.temp()), std::vector<std::string>{"fresh"});
}

TEST(CommandLineTest, WithoutStandardOutputHelpShowsAMessageAndThePreviewRefuses) {
  test::Sandbox box;
  test::BuildTree(box.temp(), {test::File("a", 5)});
  FakeOutput help(false);
  EXPECT_EQ(RunTextCommand(Command::kHelp, help, true), 0);
  ASSERT_EQ(help.messages.size(), 1u);
  EXPECT_EQ(help.messages[0], UsageMessageText(CurrentUsagePlaces(), true));
  EXPECT_EQ(help.errors_shown, 0);

  FakeOutput preview(false);
  EXPECT_EQ(RunTextCommand(Command::kPreview, preview, true), 1);
  ASSERT_EQ(preview.messages.size(), 1u);
  EXPECT_NE(preview.messages[0].find("console"), std::string::npos) << preview.messages[0];
  EXPECT_EQ(preview.errors_shown, 1);
  EXPECT_EQ(test::ListTree(box.temp()), std::vector<std::string>{"a"});

  // On Linux the output was closed (">&-"): there is no console window to
  // start it from, and the message does not send the user looking for one.
  FakeOutput closed(false);
  EXPECT_EQ(RunTextCommand(Command::kPreview, closed, false), 1);
  ASSERT_EQ(closed.messages.size(), 1u);
  EXPECT_EQ(closed.messages[0],
            "sweepling --dry-run writes what a clear would delete and keep to standard output, "
            "which is closed. Give it a terminal, a file or a pipe.");
  EXPECT_EQ(test::ListTree(box.temp()), std::vector<std::string>{"a"});

  // --help and --version fail there as on a full disk, rather than pour the
  // message box's unwrapped text onto standard error.
  for (const Command command : {Command::kHelp, Command::kVersion}) {
    SCOPED_TRACE(static_cast<int>(command));
    FakeOutput output(false);
    EXPECT_EQ(RunTextCommand(command, output, false), 1);
    EXPECT_TRUE(output.messages.empty());
    EXPECT_EQ(output.errors.str(), "sweepling: could not write to standard output.\n");
  }
}

// Standard output on a full disk: every write fails, as on /dev/full.
class FullDiskOutput final : public TextOutput {
 public:
  std::ostream* Out() override { return &out_; }
  std::ostream& Errors() override { return errors; }
  void ShowMessage(const std::string& text, bool) override { messages.push_back(text); }
  std::ostringstream errors;
  std::vector<std::string> messages;

 private:
  struct RefusingBuffer final : std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
  };
  RefusingBuffer buffer_;
  std::ostream out_{&buffer_};
};

// `sweepling --dry-run > list` on a full disk must not pass for a whole list.
TEST(CommandLineTest, AnOutputThatCannotBeWrittenFailsTheSwitch) {
  test::Sandbox box;
  test::BuildTree(box.temp(), {test::File("a", 5)});
  for (const Command command : {Command::kHelp, Command::kVersion, Command::kPreview}) {
    SCOPED_TRACE(static_cast<int>(command));
    FullDiskOutput output;
    EXPECT_EQ(RunTextCommand(command, output, false), 1);
    EXPECT_NE(output.errors.str().find("standard output"), std::string::npos)
        << output.errors.str();
    EXPECT_TRUE(output.messages.empty());
  }
  EXPECT_EQ(test::ListTree(box.temp()), std::vector<std::string>{"a"});
}

TEST(PreviewFormatTest, PathsAreEscapedToOneRecoverableLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain name.txt", "plain name.txt"},
      {"new\nline", "new\\nline"},
      {"tab\there", "tab\\there"},
      {"back\\slash", "back\\\\slash"},
      {"\\n", "\\\\n"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"\x01\x1f\x7f\r", "\\x01\\x1f\\x7f\\x0d"},
      {"caf\xc3\xa9 \xff", "caf\xc3\xa9 \xff"},  // other bytes stay as they are
      {"\xc2\xa0nbsp \xc2\xbb \xc2", "\xc2\xa0nbsp \xc2\xbb \xc2"},
  };
  for (const auto& [raw, escaped] : cases) {
    EXPECT_EQ(EscapePath(raw), escaped);
  }
  // A C1 control in a UTF-8 name (here CSI, on which a terminal may act)
  // goes byte by byte; in a code page where those bytes are letters it stays.
  const std::string csi = "a\xc2\x9b[2J\xc2\x80\xc2\x9f";
  EXPECT_EQ(EscapePath(csi, true), "a\\xc2\\x9b[2J\\xc2\\x80\\xc2\\x9f");
  EXPECT_EQ(EscapePath(csi, false), csi);
  EXPECT_EQ(OneLineText(csi, true), EscapePath(csi, true));
  EXPECT_EQ(OneLineText(csi, false), csi);
}

// The refusal of /Clean and --dry-run quotes the root: a newline or an escape
// sequence in it must neither split the message nor reach the terminal.
TEST(RefusalMessage, StaysOneLineWhateverTheRootHolds) {
  const std::pair<std::string, std::string> cases[] = {
      {"\"/tmp/a\\b\" is not an existing folder.",
       "sweepling: \"/tmp/a\\b\" is not an existing folder. Nothing was cleared.\n"},
      {"\"/tmp/no\nsuch\" is not an existing folder.",
       "sweepling: \"/tmp/no\\nsuch\" is not an existing folder. Nothing was cleared.\n"},
      {"\"/tmp/\x1b[2J\\x\" is not an existing folder.",
       "sweepling: \"/tmp/\\x1b[2J\\\\x\" is not an existing folder. Nothing was cleared.\n"},
#ifndef _WIN32  // names in UTF-8
      {"\"/tmp/\xc2\x9b[2J\" is not an existing folder.",
       "sweepling: \"/tmp/\\xc2\\x9b[2J\" is not an existing folder. Nothing was cleared.\n"},
#endif
      {"\"C:\\Temp\" is not an existing folder.",
       "sweepling: \"C:\\Temp\" is not an existing folder. Nothing was cleared.\n"},
  };
  for (const auto& [problem, message] : cases) {
    EXPECT_EQ(RefusalMessage(problem), message);
  }
}

// Long paths are looked through several bytes at a time: a byte that needs
// an escape is found at any place, beside any other bytes.
TEST(PreviewFormatTest, AByteThatNeedsAnEscapeIsFoundWhereverItStands) {
  const std::pair<std::string, std::string> specials[] = {
      {"\\", "\\\\"},    {"\n", "\\n"},     {"\t", "\\t"},     {std::string(1, '\0'), "\\x00"},
      {"\x01", "\\x01"}, {"\x1f", "\\x1f"}, {"\x7f", "\\x7f"}, {"\xc2\x9b", "\\xc2\\x9b"},
  };
  for (const char filler : {'a', ' ', '\x80', '\xff', '\x5b', '\x7e', '\x21'}) {
    for (const auto& [special, escaped] : specials) {
      for (std::size_t at = 0; at + special.size() <= 24; ++at) {
        std::string raw(24, filler);
        raw.replace(at, special.size(), special);
        const std::string expected =
            std::string(at, filler) + escaped + std::string(24 - at - special.size(), filler);
        EXPECT_EQ(EscapePath(raw, true), expected)
            << "byte " << static_cast<int>(special[0]) << " at " << at << " among "
            << static_cast<int>(filler);
      }
    }
    EXPECT_EQ(EscapePath(std::string(40, filler), true), std::string(40, filler));
  }
}

TEST(PreviewFormatTest, LinesGiveVerdictTypeSizeReasonAndPath) {
  const auto line = [](platform::EntryType type, std::uint64_t size, KeepReason reason,
                       std::uint32_t holder, std::string_view name, std::string_view path) {
    EntryOutcome outcome;
    outcome.path = path;
    outcome.type = type;
    outcome.size = size;
    outcome.reason = reason;
    outcome.holder = holder;
    return OutcomeLine(outcome, name);
  };
  using platform::EntryType;
  EXPECT_EQ(line(EntryType::kFile, 1536, KeepReason::kNone, 0, "", "/t/a\tb"),
            "delete\tfile\t1536\t-\t/t/a\\tb");
  EXPECT_EQ(line(EntryType::kFile, 5, KeepReason::kInUse, 42, "vim", "/t/f"),
            "keep\tfile\t5\tin use by process 42 (vim)\t/t/f");
  EXPECT_EQ(line(EntryType::kSocket, 0, KeepReason::kInUse, 0, "", "/t/s"),
            "keep\tsocket\t0\tin use\t/t/s");
  EXPECT_EQ(line(EntryType::kFolder, 0, KeepReason::kMountPoint, 0, "", "/t/m"),
            "keep\tfolder\t0\tmount point\t/t/m");
  EXPECT_EQ(line(EntryType::kFolder, 0, KeepReason::kHoldsKept, 0, "", "/t/d"),
            "keep\tfolder\t0\tholds entries that stay\t/t/d");
  EXPECT_EQ(line(EntryType::kLink, 3, KeepReason::kNone, 0, "", "/t/l"),
            "delete\tlink\t3\t-\t/t/l");
  EXPECT_EQ(line(EntryType::kOther, 0, KeepReason::kNone, 0, "", "/t/p"),
            "delete\tother\t0\t-\t/t/p");

  EntryOutcome refused;
  refused.path = "/t/x";
  refused.reason = KeepReason::kCannotDelete;
  refused.error = 13;
  const std::string text = OutcomeLine(refused, "");
  EXPECT_EQ(text.rfind("keep\tfile\t0\tcannot be deleted: ", 0), 0u) << text;
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(PreviewFormatTest, TheSummaryUsesTheWindowsWordsAndTheLocalesSeparators) {
  ClearTotals totals;
  totals.reclaimed = 1536;
  totals.deleted = 12;
  totals.kept = 3;
  platform::LocaleSeparators german;
  german.decimal = ",";
  german.thousands = ".";
  EXPECT_EQ(SummaryLine(totals, german),
            "A clear would reclaim 1,50 KB (1.536 bytes), deleting 12 entries and keeping 3.");
  EXPECT_EQ(SummaryLine(ClearTotals{}, platform::LocaleSeparators{}),
            "A clear would reclaim 0 Bytes (0 bytes), deleting 0 entries and keeping 0.");
  totals.deleted = 1;
  EXPECT_EQ(SummaryLine(totals, platform::LocaleSeparators{}),
            "A clear would reclaim 1.50 KB (1,536 bytes), deleting 1 entry and keeping 3.");
}

// The summaries count what stayed by reason, every reason once, in counts
// grouped as the window groups them; the silent clear's line says the same
// in the past.
TEST(PreviewFormatTest, TheSummariesCountWhatStaysByReason) {
  ClearTotals totals;
  totals.reclaimed = 1073741825.0;
  totals.deleted = 200000;
  totals.kept = 1 + 2 + 1 + 1 + 1000 + 1;
  const auto because = [&](KeepReason reason, std::uint64_t n) {
    totals.kept_because[static_cast<std::size_t>(reason)] = n;
  };
  because(KeepReason::kHoldsKept, 1);
  because(KeepReason::kInUse, 2);
  because(KeepReason::kRecent, 1000);
  because(KeepReason::kMountPoint, 1);
  because(KeepReason::kCannotDelete, 1);
  because(KeepReason::kOtherUser, 1);
  const platform::LocaleSeparators english;
  const std::string kept =
      " (2 in use, 1,000 recent, 1 owned by another user, 1 mount point, 1 that cannot be "
      "deleted, 1 holding entries that stay)";
  EXPECT_EQ(KeptReasonsText(totals, english), kept);
  EXPECT_EQ(SummaryLine(totals, english),
            "A clear would reclaim 1.00 GB (1,073,741,825 bytes), deleting 200,000 entries and "
            "keeping 1,006" +
                kept + ".");
  EXPECT_EQ(ClearedLine(totals, english),
            "Reclaimed 1.00 GB (1,073,741,825 bytes), deleted 200,000 entries and kept 1,006" +
                kept + ".");
  because(KeepReason::kMountPoint, 3);
  because(KeepReason::kOtherUser, 2);
  EXPECT_NE(KeptReasonsText(totals, english).find(" 3 mount points, "), std::string::npos);
  EXPECT_NE(KeptReasonsText(totals, english).find(" 2 owned by other users, "), std::string::npos);
  EXPECT_EQ(KeptReasonsText(ClearTotals{}, english), "");
}

}  // namespace
}  // namespace sweepling::app
