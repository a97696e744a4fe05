/*
 * Checks the log from choosing its path to deleting it, on whatever platform the tests are built
 * for. The pure steps (deriving the path beside an executable, composing a line, splitting text
 * into lines) run from tables of inputs and exact results. The steps that touch the disk run in a
 * sandbox of their own, so no test depends on what another left behind. Composing and parsing must
 * agree: a line is stamp, one space, then details starting with "R", and reading cuts at the first
 * "R". Appending also has to cope with whatever a person or an editor left at the end of the file.
 */
#include "log/log_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_test_util.h"
#include "support/locale.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

using test::kEnglish;
using test::kGerman;
using test::LocalAt;
using test::MakeFolder;
using test::Native;
using test::ReadFileBytes;
using test::TimeAt;
using test::WriteFileBytes;

TEST(LogPathBeside, ReplacesOnlyTheLastExtensionOfTheName) {
  // The extension is sought in the last path component only, and just its final dot counts:
  // prog.tar.gz loses .gz and keeps .tar. A trailing dot is an empty extension, so "prog." becomes
  // prog.log and not prog..log. A name without a dot simply gains .log. No file is needed for
  // these rows, as the result is worked out from the text.
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/app/prog.exe", "/opt/app/prog.log"},
      {"/opt/app/sweepling", "/opt/app/sweepling.log"},
      {"/opt/my.apps/sweepling", "/opt/my.apps/sweepling.log"},  // a dot in a folder stays
      {"/opt/app/prog.tar.gz", "/opt/app/prog.tar.log"},
      {"/opt/app/prog.", "/opt/app/prog.log"},
      {"prog", "prog.log"},
      {"/sweepling", "/sweepling.log"},
  };
  for (const auto& [exe, log] : cases) {
    SCOPED_TRACE(exe);
    EXPECT_EQ(LogPathBeside(Native(exe)), Native(log));
  }
}

TEST(LogFileNameFor, StaysBesideAWritableExecutable) {
  test::Sandbox box;
  MakeFolder(box.Path("portable"));
  // Only the folder exists here, not the executable, so the answer depends on whether the folder
  // takes files.
  EXPECT_EQ(LogFileNameFor(Native(box.Path("portable/sweepling"))),
            Native(box.Path("portable/sweepling.log")));
  EXPECT_TRUE(test::ListTree(Native(box.Path("portable"))).empty())
      << "asking whether the folder takes files leaves nothing in it";
  EXPECT_EQ(LogFileNameFor(""), "")
      << "an unknown executable gives no log, not one in the working folder";
}

// A program installed where this user may add no files (%ProgramFiles% for
// anyone not elevated, /usr/local/bin) logs in the user's own folder for
// such state instead of losing every line. A folder that does not exist
// stands in for one without the right, which Wine cannot withhold.
TEST(LogFileNameFor, GoesToTheUsersOwnFolderWhereTheProgramsFolderTakesNoFiles) {
  test::Sandbox box;
#ifdef _WIN32
  const std::string expected = Native(box.Path("home/.local/share/Sweepling/sweepling.log"));
#else
  const std::string expected = box.Path("home/.local/state/sweepling/sweepling.log");
#endif
  const std::string log = LogFileNameFor(Native(box.Path("installed/sweepling.exe")));
  EXPECT_EQ(log, expected);
  AppendLogLine(log, 1536, kEnglish, TimeAt(2024, 1, 2, 3, 4));
  EXPECT_EQ(ReadFileBytes(expected), "01/02/24 03:04AM Reclaimed 1,536 bytes\r\n")
      << "the first line creates the folder";
}

TEST(LogFileNameFor, AProgramNamedLikeItsLogHasNone) {
  test::Sandbox box;
  const std::string exe = Native(box.Path("tool.log"));
  WriteFileBytes(exe, "MZ");
  // Replacing .log with .log gives the executable's own path back, so the result is the empty
  // string, which callers must take as having no log.
  EXPECT_EQ(LogFileNameFor(exe), "") << "the program would list, append to and delete itself";
  WriteFileBytes(Native(box.Path("other.exe")), "MZ");
  // An existing log, even an empty one, is no reason for refusal: only being the program itself
  // is.
  WriteFileBytes(Native(box.Path("other.log")), "");
  EXPECT_EQ(LogFileNameFor(Native(box.Path("other.exe"))), Native(box.Path("other.log")));
}

// In every locale (test::InEachLocale): the line takes the separators it is
// given, never the global locale's.
void StampsTwelveHourLocalTimeWithTheLocalesSeparators() {
  // The first field is broken-down local time, so no time zone conversion can blur what these rows
  // expect.
  struct Case {
    std::tm local;
    double total;
    LocaleSeparators seps;
    const char* expected;
    bool kept = false;  // an entry stayed
  };
  // The hour wraps at twelve: 0 prints as 12 AM, 12 as 12 PM and 13 as 01 PM, always with two
  // digits. The kept flag matters only for a total of zero: the first two rows differ in it alone
  // and expect the same text, while the zero rows change wording with it. In the last row the
  // second separator groups the digits, the third splits the date and the fourth the time; the
  // first does not appear in the line. Its literals are cut after the hex escapes because a
  // following digit would otherwise be read as part of the escape.
  const Case cases[] = {
      {LocalAt(1999, 6, 19, 22, 22), 1234567, kEnglish,
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes"},
      {LocalAt(1999, 6, 19, 22, 22), 1234567, kEnglish,
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes", true},
      {LocalAt(1999, 6, 19, 9, 5), 0, kEnglish, "06/19/99 09:05AM Reclaimed 0 Bytes (Files In Use)",
       true},
      // Nothing reclaimed and nothing stayed (an empty folder, or empty
      // files only): nothing was in use.
      {LocalAt(1999, 6, 19, 9, 5), 0, kEnglish, "06/19/99 09:05AM Reclaimed 0 bytes"},
      {LocalAt(2000, 1, 1, 0, 0), 1, kEnglish, "01/01/00 12:00AM Reclaimed 1 bytes"},  // midnight
      {LocalAt(2009, 12, 31, 0, 59), 999, kEnglish, "12/31/09 12:59AM Reclaimed 999 bytes"},
      {LocalAt(2024, 7, 4, 12, 0), 1000, kEnglish,
       "07/04/24 12:00PM Reclaimed 1,000 bytes"},  // noon
      {LocalAt(2024, 7, 4, 11, 59), 5, kEnglish, "07/04/24 11:59AM Reclaimed 5 bytes"},
      {LocalAt(2024, 7, 4, 13, 1), 5, kEnglish, "07/04/24 01:01PM Reclaimed 5 bytes"},
      {LocalAt(2024, 7, 4, 23, 59), 5368709120.0, kGerman,
       "07.04.24 11:59PM Reclaimed 5.368.709.120 bytes"},
      {LocalAt(2024, 7, 4, 8, 30), 1234, LocaleSeparators{",", "\xC2\xA0", "-", "\xE2\x88\xB6"},
       "07-04-24 08\xE2\x88\xB6"
       "30AM Reclaimed 1\xC2\xA0"
       "234 bytes"},  // whole UTF-8 separators
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(ComposeLogLine(c.total, c.seps, c.local, c.kept), c.expected);
  }
}
TEST(ComposeLogLine, StampsTwelveHourLocalTimeWithTheLocalesSeparators) {
  test::InEachLocale(StampsTwelveHourLocalTimeWithTheLocalesSeparators);
}

TEST(ParseLogText, SplitsLinesAndDetails) {
  using Lines = std::vector<LogLine>;
  // The space before "R" belongs to date_time, so joining the two fields gives back the whole
  // line.
  const LogLine a{"06/19/99 10:22PM ", "Reclaimed 1,234,567 bytes"};
  const LogLine b{"06/20/99 08:01AM ", "Reclaimed 0 Bytes (Files In Use)"};
  struct Case {
    const char* name;
    std::string text;
    Lines expected;
  };
  // CR and LF each end a line in whatever mix they come, and empty lines vanish, so a doubled end
  // adds no entry. A line without "R", or with "R" as its first character, goes whole into details
  // with an empty date_time. One Ctrl-Z is dropped if it is the last byte of the text: of two at
  // the end, the first survives as a line of its own.
  const Case cases[] = {
      {"CR LF",
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n06/20/99 08:01AM Reclaimed 0 Bytes (Files In "
       "Use)\r\n",
       {a, b}},
      {"CR alone",
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r06/20/99 08:01AM Reclaimed 0 Bytes (Files In "
       "Use)\r",
       {a, b}},
      {"LF alone",
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes\n06/20/99 08:01AM Reclaimed 0 Bytes (Files In "
       "Use)\n",
       {a, b}},
      {"LF alone, then CR LF", "x\ny Reclaimed\r\n", {{"", "x"}, {"y ", "Reclaimed"}}},
      {"LF CR is two ends",
       "a Reclaimed\n\rb Reclaimed",
       {{"a ", "Reclaimed"}, {"b ", "Reclaimed"}}},
      {"last line without an end after LF",
       "a Reclaimed\nb Reclaimed",
       {{"a ", "Reclaimed"}, {"b ", "Reclaimed"}}},
      {"last line without an end",
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n06/20/99 08:01AM Reclaimed 0 Bytes (Files In "
       "Use)",
       {a, b}},
      {"Ctrl-Z inside is part of its line",
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n06/20\x1a/99 Reclaimed\r\nmore Reclaimed\r\n",
       {a, {"06/20\x1a/99 ", "Reclaimed"}, {"more ", "Reclaimed"}}},
      {"Ctrl-Z as the last byte is an end mark",
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n\x1a",
       {a}},
      {"only the last byte is the mark",
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n\x1a\x1a",
       {a, {"", "\x1a"}}},
      {"Ctrl-Z first",
       std::string("\x1a") + "06/19/99 Reclaimed\r\n",
       {{"\x1a"
         "06/19/99 ",
         "Reclaimed"}}},
      {"no R", "edited by hand\r\n", {{"", "edited by hand"}}},
      {"lower-case r only", "06/19/99 10:22PM reclaimed\r\n", {{"", "06/19/99 10:22PM reclaimed"}}},
      {"R first", "Reclaimed 5 bytes\r\n", {{"", "Reclaimed 5 bytes"}}},
      {"split at the first R", "a RR b R\r\n", {{"a ", "RR b R"}}},
      {"empty lines skipped",
       "\r\n\r\n06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\r\n\r\r\r\n",
       {a}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines got = ParseLogText(c.text);
    // Must stop the test on a mismatch, since the loop below indexes the expected lines by the
    // size of the result.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].date_time, c.expected[i].date_time) << i;
      EXPECT_EQ(got[i].details, c.expected[i].details) << i;
    }
  }
}

TEST(ReadLogLines, MissingFileOrFolderReadsAsEmpty) {
  test::Sandbox box;
  EXPECT_TRUE(ReadLogLines(Native(box.Path("missing.log"))).empty());
  MakeFolder(box.Path("folder.log"));
  EXPECT_TRUE(ReadLogLines(Native(box.Path("folder.log"))).empty());
  // A folder under the log's name counts as no log, in agreement with the empty read above.
  EXPECT_FALSE(LogFileExists(Native(box.Path("folder.log"))));
}

TEST(ReadLogLines, ReadsLinesOfAnyLength) {
  test::Sandbox box;
  // 3 << 20 is 3,145,728 digits, far past any ordinary line buffer. The short line after it shows
  // that reading goes on at the right place.
  const std::string details = "Reclaimed " + std::string(3 << 20, '7');
  WriteFileBytes(box.Path("long.log"), "x " + details + "\r\nshort Reclaimed\r\n");
  const std::vector<LogLine> lines = ReadLogLines(Native(box.Path("long.log")));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].details, details);
  EXPECT_EQ(lines[1].date_time, "short ");
}

TEST(AppendLogLine, CreatesTheFileThenAddsUnderTheLastLine) {
  test::Sandbox box;
  const std::string log = Native(box.Path("sweepling.log"));
  AppendLogLine(log, 1234567, kEnglish, TimeAt(1999, 6, 19, 22, 22));
  EXPECT_EQ(ReadFileBytes(log), "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n");
  // Both appends reclaim zero bytes and differ only in the last argument, which selects the
  // "(Files In Use)" wording.
  AppendLogLine(log, 0, kEnglish, TimeAt(1999, 6, 20, 0, 3), true);
  AppendLogLine(log, 0, kEnglish, TimeAt(1999, 6, 20, 0, 4), false);
  EXPECT_EQ(ReadFileBytes(log),
            "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n"
            "06/20/99 12:03AM Reclaimed 0 Bytes (Files In Use)\r\n"
            "06/20/99 12:04AM Reclaimed 0 bytes\r\n");
  EXPECT_TRUE(LogFileExists(log));
  // The viewer splits every form at its "R" alike.
  const std::vector<LogLine> lines = ReadLogLines(log);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].date_time, "06/20/99 12:03AM ");
  EXPECT_EQ(lines[1].details, "Reclaimed 0 Bytes (Files In Use)");
  EXPECT_EQ(lines[2].date_time, "06/20/99 12:04AM ");
  EXPECT_EQ(lines[2].details, "Reclaimed 0 bytes");
}

// Only a Ctrl-Z that is the file's very last byte (an old editor's end
// mark) goes; every other byte, a Ctrl-Z among them, stays as it was.
TEST(AppendLogLine, DropsOnlyACtrlZThatIsTheLastByte) {
  const std::string line = "01/02/03 04:05AM Reclaimed 6 bytes\r\n";
  // Long enough to put the early Ctrl-Z more than 200 bytes before the end, so that a search
  // reaching back too far would show.
  const std::string pad(200, 'x');
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  // The mark is cut first, and the byte then left at the end decides whether a line end is needed.
  // With two marks, one goes, the other is now last and ends no line, so CR LF is added before the
  // new line. With a mark alone the file becomes empty, and an empty file gets no leading line
  // end. In the "near the end" row the Ctrl-Z is the 128th byte from the end and must stay.
  const Case cases[] = {
      {"no Ctrl-Z", "a\r\n", "a\r\n" + line},
      {"Ctrl-Z at the end", "a\r\n\x1a", "a\r\n" + line},
      {"Ctrl-Z alone", "\x1a", line},
      {"two at the end: one goes", "a\r\n\x1a\x1a", "a\r\n\x1a\r\n" + line},
      {"inside the second of three lines",
       "l1\r\nl\x1a"
       "2\r\nl3\r\n",
       "l1\r\nl\x1a"
       "2\r\nl3\r\n" +
           line},
      {"before the last line end", "a\r\n\x1a junk \x1a\r\n", "a\r\n\x1a junk \x1a\r\n" + line},
      {"near the end", "b" + std::string("\x1a") + std::string(127, 'y'),
       "b" + std::string("\x1a") + std::string(127, 'y') + "\r\n" + line},
      {"early and at the end", "c\x1a" + pad + "\x1a", "c\x1a" + pad + "\r\n" + line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Sandbox box;
    const std::string log = Native(box.Path("sweepling.log"));
    WriteFileBytes(log, c.before);
    AppendLogLine(log, 6, kEnglish, TimeAt(2003, 1, 2, 4, 5));
    EXPECT_EQ(ReadFileBytes(log), c.after);
  }
}

// A last line without a line end (a log edited by hand) stays a line of its
// own; the new line goes under it, never onto it.
TEST(AppendLogLine, AddsUnderALastLineThatHasNoLineEnd) {
  const std::string line = "01/02/03 04:05AM Reclaimed 6 bytes\r\n";
  // A final CR or CR LF counts as a line end here, but a lone LF does not, although ParseLogText
  // splits at it. That row therefore gains CR LF after its LF, and the empty line this makes is
  // skipped on reading. In the Ctrl-Z row the mark goes before the check, which then sees the "e"
  // of "note" and adds the line end.
  const std::pair<std::string, std::string> cases[] = {
      {"my note", "my note\r\n" + line},
      {"a\r\nmy note", "a\r\nmy note\r\n" + line},
      {"ends with CR alone\r", "ends with CR alone\r" + line},
      {"a line feed alone ends no line\n", "a line feed alone ends no line\n\r\n" + line},
      {"my note\x1a", "my note\r\n" + line},
      {std::string(300, 'n'), std::string(300, 'n') + "\r\n" + line},
  };
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before.substr(0, 20));
    test::Sandbox box;
    const std::string log = Native(box.Path("sweepling.log"));
    WriteFileBytes(log, before);
    AppendLogLine(log, 6, kEnglish, TimeAt(2003, 1, 2, 4, 5));
    EXPECT_EQ(ReadFileBytes(log), after);
    const std::vector<LogLine> lines = ReadLogLines(log);
    ASSERT_FALSE(lines.empty());
    // The exact stamp proves the separation: glued to the first case's text, it would read "my
    // note01/02/03 04:05AM ".
    EXPECT_EQ(lines.back().date_time, "01/02/03 04:05AM ");
  }
}

TEST(AppendLogLine, LosesTheLineSilentlyWhenTheFileCannotBeWritten) {
  test::Sandbox box;
  // A regular file stands where the log's folder should be, so creating the log fails whatever
  // rights the user has. The append reports nothing, so the test can only check that the file in
  // the way is untouched.
  WriteFileBytes(box.Path("file"), "");
  AppendLogLine(Native(box.Path("file/sweepling.log")), 5, kEnglish, TimeAt(2003, 1, 2, 4, 5));
  EXPECT_EQ(ReadFileBytes(box.Path("file")), "");

  // Here the folder exists but the log's own name is taken by another folder.
  MakeFolder(box.Path("folder.log"));
  AppendLogLine(Native(box.Path("folder.log")), 5, kEnglish, TimeAt(2003, 1, 2, 4, 5));
  EXPECT_FALSE(LogFileExists(Native(box.Path("folder.log"))));
}

TEST(DeleteLog, RemovesTheFile) {
  test::Sandbox box;
  const std::string log = Native(box.Path("sweepling.log"));
  EXPECT_FALSE(LogFileExists(log));
  AppendLogLine(log, 5, kEnglish, TimeAt(2003, 1, 2, 4, 5));
  ASSERT_TRUE(LogFileExists(log));
  EXPECT_TRUE(DeleteLog(log));
  EXPECT_FALSE(LogFileExists(log));
  EXPECT_TRUE(ReadLogLines(log).empty());
  // Appending after a deletion starts a new file: the line with 5 bytes must not come back.
  AppendLogLine(log, 7, kEnglish, TimeAt(2003, 1, 2, 4, 5));
  EXPECT_EQ(ReadFileBytes(log), "01/02/03 04:05AM Reclaimed 7 bytes\r\n");
}

}  // namespace
}  // namespace sweepling
