// The start, clear and close sequences over plain controls, without a window
// or a toolkit: what each window shows and stores follows from these.
#include "app/shell.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#ifndef _WIN32
#include <sched.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/silent.h"
#include "app/text_escapes.h"
#include "platform/system.h"
#include "platform/temp_root.h"
#include "support/progress.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling::app {
namespace {

// The main window's controls as plain values, with every call the sequences
// make written to `calls` in order.
class FakeControls final : public MainControls {
 public:
  std::string TempText() const override { return temp; }
  void SetTempText(const std::string& text) override {
    temp = text;
    calls.push_back("SetTempText");
  }
  void SetContentsText(const std::string& text) override { contents = text; }
  void SetSpaceText(const std::string& text) override { space = text; }
  void SetTempProblem(const std::string& text) override { problem = text; }
  void SetProgressMax(std::int64_t files) override { progress_max = files; }
  ProgressSink& Progress() override { return progress; }
  void SetClearEnabled(bool enabled) override { clear_enabled = enabled; }
  void SetResultText(const std::string& text) override { result = text; }
  void SetClearRunning(bool on) override {
    running = on;
    calls.push_back(on ? "SetClearRunning(true)" : "SetClearRunning(false)");
  }
  void ShowProgress(std::uint64_t files) override { met = files; }
  bool IsClearEnabled() const override { return clear_enabled; }
  Options ShownOptions() const override {
    Options options;
    options.run_at_startup = startup;
    options.log_results = log;
    options.keep_recent = keep_recent;
    options.keep_hours = keep_hours;
    return options;
  }
  void ShowOptions(const Options& options) override {
    startup = options.run_at_startup;
    log = options.log_results;
    keep_recent = options.keep_recent;
    keep_hours = options.keep_hours;
  }
  void SetLogEnabled(bool enabled) override {
    log_enabled = enabled;
    calls.push_back(enabled ? "SetLogEnabled(true)" : "SetLogEnabled(false)");
  }
  bool IsLogEnabled() const override { return log_enabled; }
  void ShowStoreProblem(const std::string& message) override { store_problems.push_back(message); }

  using CountingProgress = test::CountingProgress;

  std::vector<std::string> calls;
  std::string temp;
  std::string contents;
  std::string space;
  std::string problem;
  std::string result = "(none)";
  bool running = false;
  std::uint64_t met = 0;
  std::int64_t progress_max = -1;
  CountingProgress progress;
  bool clear_enabled = true;
  bool startup = false;
  bool log = false;
  bool keep_recent = false;
  std::uint32_t keep_hours = 24;
  bool log_enabled = false;
  std::vector<std::string> store_problems;
};

class SpySettings final : public SettingsHooks {
 public:
  explicit SpySettings(std::vector<std::string>& calls) : calls_(calls) {}
  void FirstRun() override { calls_.push_back("FirstRun"); }
  Options LoadOptions() override {
    calls_.push_back("LoadOptions");
    Options options;
    options.run_at_startup = tick_startup;
    options.log_results = tick_log;
    options.keep_recent = tick_keep_recent;
    return options;
  }
  void StoreOptions(const Options& options, bool) override {
    calls_.push_back("StoreOptions");
    stored_startup = options.run_at_startup;
    stored_log = options.log_results;
  }
  std::string TakeStoreProblem() override { return std::exchange(store_problem, {}); }
  std::string store_problem;  // what the next TakeStoreProblem gives
  bool tick_startup = false;
  bool tick_log = false;
  bool tick_keep_recent = false;
  bool stored_startup = false;
  bool stored_log = false;

 private:
  std::vector<std::string>& calls_;
};

// A log that exists once a line has been appended, or from the start.
class SpyLog final : public LogHooks {
 public:
  explicit SpyLog(std::vector<std::string>& calls) : calls_(calls) {}
  std::string LogFileName() const override { return "spy.log"; }
  bool LogFileExists() override { return exists; }
  void AppendLogLine(double reclaimed, bool, const platform::LocaleSeparators&) override {
    calls_.push_back("AppendLogLine");
    appended.push_back(reclaimed);
    exists = true;
  }
  bool exists = false;
  std::vector<double> appended;

 private:
  std::vector<std::string>& calls_;
};

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() : settings_(controls_.calls), log_(controls_.calls) {}

  test::Sandbox box_;
  FakeControls controls_;
  SpySettings settings_;
  SpyLog log_;
  ShellServices services_{settings_, log_};
};

// 1536 + 100 + 0 bytes in three files and two folders.
const std::vector<test::TreeEntry> kFixture = {test::File("a.txt", 1536),
                                               test::File("sub/b.bin", 100),
                                               test::File("sub/zero", 0), test::Folder("empty")};

// The caption is one line that shows the whole path; a path that needs no
// escape is shown as it is, backslashes and all.
TEST(TempCaptionTest, WritesControlCharactersAsThePreviewDoes) {
  struct Case {
    std::string path;
    std::string utf8;   // the caption of a UTF-8 path
    std::string other;  // in another code page, where bytes 0x80 and up are letters
  };
  const Case cases[] = {
      {"/tmp", "/tmp", "/tmp"},
      {"C:\\Temp\\x", "C:\\Temp\\x", "C:\\Temp\\x"},
      {"/tmp/j\xC3\xBCrgen \xFF", "/tmp/j\xC3\xBCrgen \xFF", "/tmp/j\xC3\xBCrgen \xFF"},
      {"/tmp/new\nline", "/tmp/new\\nline", "/tmp/new\\nline"},
      {"/tmp/a\tb\rc\x01\x7f\x1f", "/tmp/a\\tb\\x0dc\\x01\\x7f\\x1f",
       "/tmp/a\\tb\\x0dc\\x01\\x7f\\x1f"},
      // Once anything is escaped a backslash is too, so that the caption reads one way.
      {"/tmp/back\\slash\n", "/tmp/back\\\\slash\\n", "/tmp/back\\\\slash\\n"},
      {"\n", "\\n", "\\n"},
      // NEL (U+0085), another C1 control, and the line and paragraph separators.
      {"/tmp/a\xC2\x85"
       "b\xC2\x9F",
       "/tmp/a\\xc2\\x85b\\xc2\\x9f",
       "/tmp/a\xC2\x85"
       "b\xC2\x9F"},
      {"/tmp/a\xE2\x80\xA8"
       "b\xE2\x80\xA9",
       "/tmp/a\\xe2\\x80\\xa8b\\xe2\\x80\\xa9",
       "/tmp/a\xE2\x80\xA8"
       "b\xE2\x80\xA9"},
      {"/tmp/\\\xC2\x85\n", "/tmp/\\\\\\xc2\\x85\\n", "/tmp/\\\\\xC2\x85\\n"},
      // Near misses and cut sequences stay as they are.
      {"/tmp/\xC2\xA0\xE2\x80\xA7\xE2\x80", "/tmp/\xC2\xA0\xE2\x80\xA7\xE2\x80",
       "/tmp/\xC2\xA0\xE2\x80\xA7\xE2\x80"},
      {"/tmp/\xC2", "/tmp/\xC2", "/tmp/\xC2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(TempCaption(c.path, true), c.utf8);
    EXPECT_EQ(TempCaption(c.path, false), c.other);
  }
}

TEST_F(ShellTest, StartReadsTheSettingsThenShowsTheFolderItsContentsAndItsSize) {
  test::BuildTree(box_.temp(), kFixture);
  settings_.tick_startup = true;
  MainShell shell(controls_, services_);
  shell.Start();

  EXPECT_EQ(controls_.calls, (std::vector<std::string>{"FirstRun", "LoadOptions", "SetTempText"}));
  EXPECT_EQ(controls_.temp, box_.temp());
  EXPECT_EQ(controls_.contents, "3 Files, 2 Folders");
  EXPECT_EQ(controls_.space, "1.60 KB (1,636 bytes)");
  EXPECT_EQ(controls_.progress_max, 3);
  EXPECT_TRUE(controls_.clear_enabled);
  EXPECT_TRUE(controls_.startup);
  EXPECT_FALSE(controls_.log);
  EXPECT_FALSE(controls_.log_enabled) << "no log file: \"View &Log\" stays off";
}

// A scan begun before the window takes the start's place of a scan, once,
// and only for the folder and separators it read.
TEST_F(ShellTest, StartTakesTheStartScanOfItsFolder) {
  test::BuildTree(box_.temp(), kFixture);
  StartScan scan;
  MainShell shell(controls_, ShellServices{settings_, log_, &scan});
  shell.Start();

  EXPECT_EQ(controls_.contents, "3 Files, 2 Folders");
  EXPECT_EQ(controls_.space, "1.60 KB (1,636 bytes)");
  EXPECT_EQ(controls_.progress_max, 3);
  EXPECT_TRUE(controls_.clear_enabled);
  EXPECT_FALSE(scan.Take(box_.temp(), shell.separators())) << "the start took the result";
}

TEST_F(ShellTest, StartScansItselfWhereTheStartScanReadAnotherFolder) {
  if (platform::UsableProcessors() < 2) GTEST_SKIP() << "one processor: no start scan";
  StartScan scan;  // the sandbox's temp folder, empty
  const std::string other = box_.Path("other");
  test::BuildTree(other, kFixture);
  // The sandbox puts Temp back.
#ifdef _WIN32
  ASSERT_EQ(::_putenv_s("Temp", other.c_str()), 0);
#else
  ASSERT_EQ(::setenv("Temp", other.c_str(), 1), 0);
#endif
  MainShell shell(controls_, ShellServices{settings_, log_, &scan});
  shell.Start();

  EXPECT_EQ(controls_.temp, other);
  EXPECT_EQ(controls_.contents, "3 Files, 2 Folders");
  const std::optional<FolderStats> untaken = scan.Take(box_.temp(), shell.separators());
  ASSERT_TRUE(untaken);
  EXPECT_EQ(untaken->contents_text, "0 Files, 0 Folders");
}

TEST_F(ShellTest, AStartScanIsTakenOnceAndOnlyWithTheSeparatorsItUsed) {
  if (platform::UsableProcessors() < 2) GTEST_SKIP() << "one processor: no start scan";
  test::BuildTree(box_.temp(), {test::File("big", 1536)});
  StartScan scan;
  const platform::LocaleSeparators seps = platform::ReadLocaleSeparators();
  platform::LocaleSeparators other = seps;
  other.thousands = other.thousands == "." ? "," : ".";

  EXPECT_FALSE(scan.Take(box_.temp(), other));
  EXPECT_FALSE(scan.Take(box_.Path("elsewhere"), seps));
  const std::optional<FolderStats> taken = scan.Take(box_.temp(), seps);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->files, 1);
  EXPECT_EQ(taken->space_text, SpaceText(1536, seps));
  EXPECT_FALSE(scan.Take(box_.temp(), seps)) << "taken once";
}

#ifndef _WIN32
// Confined to one processor, the start scans by itself.
TEST_F(ShellTest, OnOneProcessorTheStartScansItself) {
  test::BuildTree(box_.temp(), kFixture);
  cpu_set_t all;
  ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  StartScan scan;
  ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
  MainShell shell(controls_, ShellServices{settings_, log_, &scan});
  EXPECT_FALSE(scan.Take(box_.temp(), shell.separators())) << "it scanned nothing";

  shell.Start();
  EXPECT_EQ(controls_.contents, "3 Files, 2 Folders");
}
#endif

TEST_F(ShellTest, StartEnablesViewLogWhenTheLogFileExists) {
  log_.exists = true;
  MainShell shell(controls_, services_);
  shell.Start();
  EXPECT_TRUE(controls_.log_enabled);
}

// "&Clear" is off whenever the folder holds no bytes, however many entries
// it has.
// "&Clear" is enabled whenever there is an entry to delete, bytes or none,
// and a later scan enables it again.
TEST_F(ShellTest, ClearIsEnabledWhileTheFolderHoldsAnyEntry) {
  struct Case {
    const char* name;
    std::vector<test::TreeEntry> tree;
    bool clear_enabled;
    const char* contents;
  };
  const Case cases[] = {
      {"files", kFixture, true, "3 Files, 2 Folders"},
      {"empty", {}, false, "0 Files, 0 Folders"},
      {"zero bytes", {test::File("empty-file", 0), test::Folder("f")}, true, "1 Files, 1 Folders"},
      {"a folder alone", {test::Folder("f")}, true, "0 Files, 1 Folders"},
      {"one byte", {test::File("one", 1)}, true, "1 Files, 0 Folders"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RemoveTree(box_.temp());
    std::filesystem::create_directory(box_.temp());
    test::BuildTree(box_.temp(), c.tree);
    FakeControls controls;
    MainShell shell(controls, services_);
    shell.Start();
    EXPECT_EQ(controls.contents, c.contents);
    EXPECT_EQ(controls.clear_enabled, c.clear_enabled);
    test::BuildTree(box_.temp(), {test::File("later", 0)});
    shell.Refresh();
    EXPECT_TRUE(controls.clear_enabled) << "a file made since";
  }
}

TEST_F(ShellTest, ClearEmptiesTheFolderThenLogsAndRefreshes) {
  test::BuildTree(box_.temp(), kFixture);
  settings_.tick_log = true;
  MainShell shell(controls_, services_);
  shell.Start();
  controls_.calls.clear();

  EXPECT_EQ(shell.Clear().reclaimed, 1636.0);

  EXPECT_EQ(test::ListTree(box_.temp()), std::vector<std::string>{});
  EXPECT_EQ(controls_.progress.advances, 3);
  EXPECT_EQ(log_.appended, std::vector<double>{1636.0});
  EXPECT_EQ(controls_.calls, (std::vector<std::string>{"AppendLogLine", "SetLogEnabled(true)"}))
      << "the line first, then \"View &Log\" for the file it made";
  EXPECT_EQ(controls_.contents, "0 Files, 0 Folders");
  EXPECT_EQ(controls_.space, "0 Bytes (0 bytes)");
  EXPECT_EQ(controls_.progress_max, 0);
  EXPECT_FALSE(controls_.clear_enabled);
  EXPECT_EQ(controls_.result, "Reclaimed 1.60 KB (1,636 bytes)");
}

// The log-on clear: the start's settings, the folder, the clear and its
// line, and no statistics before or after (no window would show them).
TEST_F(ShellTest, SilentClearReadsTheSettingsClearsAndLogsWithoutStatistics) {
  test::BuildTree(box_.temp(), kFixture);
  settings_.tick_log = true;
  MainShell shell(controls_, services_);

  const ClearTotals result = shell.SilentClear();

  EXPECT_EQ(result.reclaimed, 1636.0);
  EXPECT_EQ(result.deleted, 5u);
  EXPECT_EQ(result.refusal, "");
  EXPECT_EQ(test::ListTree(box_.temp()), std::vector<std::string>{});
  EXPECT_EQ(log_.appended, std::vector<double>{1636.0});
  EXPECT_EQ(controls_.calls, (std::vector<std::string>{"FirstRun", "LoadOptions", "SetTempText",
                                                       "AppendLogLine", "SetLogEnabled(true)"}));
  EXPECT_EQ(controls_.temp, box_.temp());
  EXPECT_EQ(controls_.contents, "") << "no statistics shown";
  EXPECT_EQ(controls_.progress_max, -1) << "no scan set the bar's maximum";
  EXPECT_EQ(controls_.progress.advances, 3);
}

// Every file of the fixture was made just now, so all of them are recent.
TEST_F(ShellTest, ClearKeepingRecentFilesKeepsThemAndLogsTheZeroForm) {
  test::BuildTree(box_.temp(), kFixture);
  settings_.tick_log = true;
  settings_.tick_keep_recent = true;
  MainShell shell(controls_, services_);
  shell.Start();
  ASSERT_TRUE(controls_.keep_recent);

  EXPECT_EQ(shell.Clear().reclaimed, 0.0);
  // The files and their folder stay; the empty folder, which is no file,
  // goes as it always does.
  EXPECT_EQ(test::ListTree(box_.temp()),
            (std::vector<std::string>{"a.txt", "sub/", "sub/b.bin", "sub/zero"}));
  EXPECT_EQ(controls_.progress.advances, 3) << "kept files still advance the bar";
  EXPECT_EQ(log_.appended, std::vector<double>{0.0});
  EXPECT_EQ(controls_.contents, "3 Files, 1 Folders") << "the statistics show the whole folder";
  EXPECT_EQ(controls_.result, "Reclaimed 0 Bytes (0 bytes); 4 entries stayed, most of them recent");

  // Unticked, the next clear takes them all.
  controls_.keep_recent = false;
  EXPECT_EQ(shell.Clear().reclaimed, 1636.0);
  EXPECT_EQ(test::ListTree(box_.temp()), std::vector<std::string>{});
}

#ifndef _WIN32
// The link switches below are POSIX symbolic links (the Windows clear of a
// root switched under it is tests/platform/win32/wine_root_flip_race.sh).

// Temp a link switched, between the scan and the clear, to a folder that is
// no temporary folder: the clear refuses it as the start does, shows what
// the start shows for it, touches nothing and logs nothing (a "Reclaimed 0
// Bytes (Files In Use)" line would blame files in use).
TEST_F(ShellTest, ARootSwitchedToARefusedFolderBeforeTheClearIsRefusedAsAtStart) {
  for (const char* target : {"home", "."}) {  // the home folder, and the folder holding it
    SCOPED_TRACE(target);
    test::Sandbox box;
    test::BuildTree(box.temp(), kFixture);
    test::BuildTree(box.Path("home"), {test::File("mine.txt", 7)});
    const std::string link = box.Path("link");
    std::filesystem::create_directory_symlink(box.temp(), link);
    setenv("Temp", link.c_str(), 1);
    FakeControls controls;
    std::vector<std::string> calls;
    SpySettings settings(calls);
    settings.tick_log = true;
    SpyLog log(calls);
    MainShell shell(controls, {settings, log});
    shell.Start();
    ASSERT_EQ(controls.contents, "3 Files, 2 Folders");
    EXPECT_EQ(controls.problem, "");

    const std::vector<std::string> home = test::ListTree(box.Path("home"));
    std::filesystem::remove(link);
    std::filesystem::create_directory_symlink(box.Path(target), link);
    const ClearTotals result = shell.Clear();

    EXPECT_EQ(result.reclaimed, 0.0);
    EXPECT_EQ(result.refusal, platform::TempRootProblem(link));
    EXPECT_NE(result.refusal, "");
    EXPECT_TRUE(log.appended.empty()) << "nothing was cleared, so nothing is logged";
    EXPECT_EQ(controls.progress.resets, 1);
    EXPECT_EQ(controls.progress.advances, 0);
    EXPECT_EQ(test::ListTree(box.Path("home")), home);
    EXPECT_EQ(test::ListTree(box.temp()).size(), 5u);
    // What a start on the refused folder shows.
    FakeControls fresh;
    MainShell(fresh, {settings, log}).Start();
    EXPECT_EQ(controls.contents, fresh.contents);
    EXPECT_EQ(controls.space, fresh.space);
    EXPECT_EQ(controls.progress_max, fresh.progress_max);
    EXPECT_EQ(controls.clear_enabled, fresh.clear_enabled);
    EXPECT_FALSE(controls.clear_enabled);
    // Why, for the tip of the folder's path and the page; no result.
    EXPECT_EQ(controls.problem, result.refusal);
    EXPECT_EQ(controls.result, "");
    EXPECT_EQ(fresh.problem, result.refusal);
  }
}

// The same switch at a log-on start, once the settings are read: the
// refusal on standard error, status 1, nothing logged.
TEST_F(ShellTest, SilentClearOfARootSwitchedToARefusedFolderSaysSoAndLogsNothing) {
  // Ticks "Log Results", then switches Temp's link.
  class SwitchingSettings final : public SettingsHooks {
   public:
    explicit SwitchingSettings(std::function<void()> after_load) : after_load_(after_load) {}
    Options LoadOptions() override {
      if (after_load_) std::exchange(after_load_, nullptr)();
      Options options;
      options.log_results = true;
      return options;
    }

   private:
    std::function<void()> after_load_;
  };
  test::BuildTree(box_.temp(), kFixture);
  const std::string link = box_.Path("link");
  std::filesystem::create_directory_symlink(box_.temp(), link);
  setenv("Temp", link.c_str(), 1);
  SwitchingSettings settings([&] {
    std::filesystem::remove(link);
    std::filesystem::create_directory_symlink(box_.Path("home"), link);
  });
  std::ostringstream errors;
  EXPECT_EQ(RunSilent({settings, log_}, errors), 1);
  EXPECT_EQ(errors.str(), RefusalMessage(platform::TempRootProblem(link)));
  EXPECT_TRUE(log_.appended.empty());
  EXPECT_EQ(test::ListTree(box_.temp()).size(), 5u);
}
#endif  // _WIN32

TEST_F(ShellTest, ClearWithLogResultsUntickedWritesNoLine) {
  test::BuildTree(box_.temp(), kFixture);
  MainShell shell(controls_, services_);
  shell.Start();
  shell.Clear();
  EXPECT_TRUE(log_.appended.empty());
  EXPECT_FALSE(controls_.log_enabled);
}

TEST_F(ShellTest, CloseStoresWhatTheBoxesShowNow) {
  MainShell shell(controls_, services_);
  shell.Start();
  controls_.startup = true;
  controls_.log = true;
  controls_.calls.clear();

  shell.Close();

  EXPECT_EQ(controls_.calls, std::vector<std::string>{"StoreOptions"});
  EXPECT_TRUE(settings_.stored_startup);
  EXPECT_TRUE(settings_.stored_log);
}

// A setting that could not be stored, at start or at close, is shown once
// at close; the silent start says it on one line and clears all the same.
TEST_F(ShellTest, ASettingThatCouldNotBeStoredIsSaidOnce) {
  const std::string problem =
      StoreProblem("/home/u/.config/sweepling/registry.reg", "No space left on device");
  EXPECT_EQ(problem,
            "The settings could not be stored in \"/home/u/.config/sweepling/registry.reg\": No "
            "space left on device.");
  EXPECT_EQ(StoreProblem("HKEY_CURRENT_USER\\Software", "Access is denied."),
            "The settings could not be stored in \"HKEY_CURRENT_USER\\Software\": Access is "
            "denied.");
  EXPECT_EQ(StoreProblem("/a\nb", "x"), "The settings could not be stored in \"/a\\nb\": x.");

  MainShell shell(controls_, services_);
  shell.Start();
  settings_.store_problem = problem;
  shell.Close();
  shell.Close();
  EXPECT_EQ(controls_.store_problems, std::vector<std::string>{problem});

  test::BuildTree(box_.temp(), kFixture);
  settings_.tick_log = true;
  settings_.store_problem = problem;
  std::ostringstream errors;
  EXPECT_EQ(RunSilent(services_, errors), 0);
  EXPECT_EQ(errors.str(), "sweepling: " + problem + "\n");
  EXPECT_EQ(test::ListTree(box_.temp()), std::vector<std::string>{});
  EXPECT_EQ(log_.appended, std::vector<double>{1636});
}

// The viewer may delete the log file; "View &Log" goes off with it, and is
// left as it is while the file is still there.
TEST_F(ShellTest, AfterTheLogViewerViewLogFollowsTheLogFile) {
  log_.exists = true;
  MainShell shell(controls_, services_);
  shell.Start();
  ASSERT_TRUE(controls_.log_enabled);

  shell.LogViewerClosed();
  EXPECT_TRUE(controls_.log_enabled);

  log_.exists = false;
  shell.LogViewerClosed();
  EXPECT_FALSE(controls_.log_enabled);
}

// The page's line after a clear: the bytes in the window's units, then how
// many entries stayed and the commonest reason; a stopped clear tells only
// what it removed.
TEST(ClearResultTextTest, SaysWhatWasReclaimedAndWhyEntriesStayed) {
  const platform::LocaleSeparators seps;
  struct Case {
    const char* name;
    ClearTotals totals;
    const char* text;
  };
  const auto totals = [](double reclaimed, std::uint64_t kept, std::uint64_t in_use,
                         std::uint64_t recent, std::uint64_t cannot, std::uint64_t mounts,
                         bool stopped = false) {
    ClearTotals t;
    t.reclaimed = reclaimed;
    t.kept = kept;
    t.kept_because[static_cast<std::size_t>(KeepReason::kInUse)] = in_use;
    t.kept_because[static_cast<std::size_t>(KeepReason::kRecent)] = recent;
    t.kept_because[static_cast<std::size_t>(KeepReason::kCannotDelete)] = cannot;
    t.kept_because[static_cast<std::size_t>(KeepReason::kMountPoint)] = mounts;
    t.stopped = stopped;
    return t;
  };
  const Case cases[] = {
      {"all gone", totals(1536, 0, 0, 0, 0, 0), "Reclaimed 1.50 KB (1,536 bytes)"},
      {"nothing there", totals(0, 0, 0, 0, 0, 0), "Reclaimed 0 Bytes (0 bytes)"},
      {"one in use", totals(10, 1, 1, 0, 0, 0),
       "Reclaimed 10 Bytes (10 bytes); 1 entry stayed: in use"},
      {"folders above", totals(0, 5, 1, 2, 0, 0),
       "Reclaimed 0 Bytes (0 bytes); 5 entries stayed, most of them recent"},
      {"refused by the system", totals(0, 1234, 3, 0, 1000, 0),
       "Reclaimed 0 Bytes (0 bytes); 1,234 entries stayed, most of them cannot be deleted"},
      {"a tie goes to the first", totals(0, 2, 1, 1, 0, 0),
       "Reclaimed 0 Bytes (0 bytes); 2 entries stayed, most of them in use"},
      {"a mount point", totals(0, 1, 0, 0, 0, 1),
       "Reclaimed 0 Bytes (0 bytes); 1 entry stayed: a mount point"},
      {"stopped", totals(2048, 40, 0, 0, 0, 0, true),
       "Reclaimed 2.00 KB (2,048 bytes) before the clear was stopped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClearResultText(c.totals, seps), c.text);
  }
  ClearTotals refused;
  refused.refusal = "\"/\" is the root of the file system.";
  EXPECT_EQ(ClearResultText(refused, seps), "");
}

// Polls the shell as the window's timer does, until nothing runs off its
// thread.
void PollUntilIdle(MainShell& shell) {
  while (shell.Busy()) {
    shell.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Off the window's thread the clear does what the one on it does, with the
// controls shown as running until it has been applied.
TEST_F(ShellTest, AClearOffTheWindowsThreadLogsShowsTheResultAndRefreshes) {
  test::BuildTree(box_.temp(), kFixture);
  settings_.tick_log = true;
  MainShell shell(controls_, services_);
  shell.Start();
  controls_.calls.clear();

  shell.BeginClear();
  EXPECT_TRUE(shell.Busy());
  EXPECT_TRUE(shell.Clearing());
  EXPECT_TRUE(controls_.running);
  EXPECT_EQ(controls_.result, "") << "the last result goes as the clear starts";
  shell.BeginClear();  // a second press while it runs starts nothing
  PollUntilIdle(shell);

  EXPECT_FALSE(shell.Clearing());
  EXPECT_EQ(test::ListTree(box_.temp()), std::vector<std::string>{});
  EXPECT_EQ(log_.appended, std::vector<double>{1636.0});
  EXPECT_EQ(controls_.calls,
            (std::vector<std::string>{"SetClearRunning(true)", "SetClearRunning(false)",
                                      "AppendLogLine", "SetLogEnabled(true)"}));
  EXPECT_EQ(controls_.contents, "0 Files, 0 Folders");
  EXPECT_FALSE(controls_.clear_enabled);
  EXPECT_EQ(controls_.result, "Reclaimed 1.60 KB (1,636 bytes)");
  EXPECT_EQ(controls_.progress.resets, 1) << "the bar back at 0";
}

// A rescan runs off the window's thread, at most once a second, never during
// a clear; it shows what was made since and takes the last result away.
TEST_F(ShellTest, ARescanShowsWhatChangedAtMostOnceASecond) {
  test::BuildTree(box_.temp(), kFixture);
  MainShell shell(controls_, services_);
  shell.Start();
  shell.Clear();
  ASSERT_EQ(controls_.contents, "0 Files, 0 Folders");
  ASSERT_NE(controls_.result, "");
  test::BuildTree(box_.temp(), {test::File("new/one", 0), test::File("two", 5)});

  const auto t0 = RescanThrottle::Clock::now();
  ASSERT_TRUE(shell.BeginRescan(t0));
  EXPECT_FALSE(shell.BeginRescan(t0 + std::chrono::seconds(2))) << "one is running";
  PollUntilIdle(shell);
  EXPECT_EQ(controls_.contents, "2 Files, 1 Folders");
  EXPECT_TRUE(controls_.clear_enabled);
  EXPECT_EQ(controls_.result, "");
  EXPECT_FALSE(shell.BeginRescan(t0 + std::chrono::milliseconds(999)));
  EXPECT_TRUE(shell.BeginRescan(t0 + std::chrono::milliseconds(1000)));
  PollUntilIdle(shell);

  shell.BeginClear();
  EXPECT_FALSE(shell.BeginRescan(t0 + std::chrono::seconds(5))) << "a clear runs";
  PollUntilIdle(shell);
  EXPECT_EQ(test::ListTree(box_.temp()), std::vector<std::string>{});
}

// A clear asked for while a scan runs waits for it, and a stop before it
// starts means it never does.
TEST_F(ShellTest, AClearWaitsForTheScanThatRunsAndAStopCancelsIt) {
  test::BuildTree(box_.temp(), kFixture);
  MainShell shell(controls_, services_);
  shell.Start();

  ASSERT_TRUE(shell.BeginRescan());
  shell.BeginClear();
  EXPECT_TRUE(controls_.running);
  shell.StopClear();
  EXPECT_FALSE(controls_.running);
  PollUntilIdle(shell);
  EXPECT_EQ(test::ListTree(box_.temp()).size(), 5u) << "never started";
  EXPECT_EQ(controls_.result, "");

  ASSERT_TRUE(shell.BeginRescan(RescanThrottle::Clock::now() + std::chrono::seconds(2)));
  shell.BeginClear();
  PollUntilIdle(shell);
  EXPECT_EQ(test::ListTree(box_.temp()), std::vector<std::string>{});
  EXPECT_EQ(controls_.result, "Reclaimed 1.60 KB (1,636 bytes)");
  EXPECT_FALSE(controls_.running);
}

// "&Clear" reads "&Stop" while a clear runs or waits: one call does
// either.
TEST_F(ShellTest, ClearOrStopStopsTheClearThatRunsAndElseBeginsOne) {
  test::BuildTree(box_.temp(), kFixture);
  MainShell shell(controls_, services_);
  shell.Start();

  ASSERT_TRUE(shell.BeginRescan());
  shell.ClearOrStop();
  EXPECT_TRUE(shell.Clearing());
  shell.ClearOrStop();
  EXPECT_FALSE(shell.Clearing());
  PollUntilIdle(shell);
  EXPECT_EQ(test::ListTree(box_.temp()).size(), 5u) << "stopped before it started";

  shell.ClearOrStop();
  EXPECT_TRUE(shell.Clearing());
  PollUntilIdle(shell);
  EXPECT_EQ(test::ListTree(box_.temp()), std::vector<std::string>{});
}

// Closing the window during a clear stops it and waits: what it removed is
// logged as for a full clear, and nothing is scanned again.
TEST_F(ShellTest, StopAndWaitEndsAClearAndLogsWhatItRemoved) {
  std::vector<test::TreeEntry> tree;
  for (int i = 0; i < 2000; ++i)
    tree.push_back(test::File("d" + std::to_string(i % 20) + "/f" + std::to_string(i), 1));
  test::BuildTree(box_.temp(), tree);
  settings_.tick_log = true;
  MainShell shell(controls_, services_);
  shell.Start();
  const std::string contents = controls_.contents;

  shell.BeginClear();
  shell.StopAndWait();
  EXPECT_FALSE(shell.Busy());
  EXPECT_FALSE(controls_.running);
  ASSERT_EQ(log_.appended.size(), 1u);
  // Every file is one byte: the line logs exactly the files that went.
  const std::vector<std::string> left = test::ListTree(box_.temp());
  const auto files_left =
      std::count_if(left.begin(), left.end(), [](const std::string& p) { return p.back() != '/'; });
  EXPECT_EQ(log_.appended[0], static_cast<double>(2000 - files_left));
  EXPECT_EQ(controls_.contents, contents) << "no scan after a clear the close stopped";
  EXPECT_EQ(controls_.result.rfind("Reclaimed ", 0), 0u) << controls_.result;
}

}  // namespace
}  // namespace sweepling::app
