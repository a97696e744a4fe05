/*
 * Pins down how stored settings become options at start-up and how options are written back at
 * close. The tests put raw values or a start-up entry in place, go through LoadStartOptions,
 * StoreCloseOptions or the viewer-size functions, then read the raw store again to see what
 * changed and what was left alone. State lives in a test::Sandbox, which has to exist before
 * anything is stored and is rebuilt for each table case so that cases cannot affect one another.
 * Failed writes are held apart from that store until TakeStoreFailure collects them, so the
 * failure tests also depend on nothing being pending when they begin.
 */
#include "settings/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/ascii.h"
#include "platform/startup.h"
#include "platform/system.h"
#include "settings/global.h"
#include "support/sandbox.h"
#include "support/tree.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#include <unistd.h>

#include "platform/posix/autostart.h"
#endif

namespace sweepling {
namespace {

// The two ticks come from separate sources: run_at_startup from whose entry is stored, log_results
// from the stored value. Log Results counts as ticked for the integer 1 or when the value is
// absent; 2, -1 and a string all read as unticked.
TEST(StartOptions, FirstRunStartupEntryAndLogResults) {
  const std::string exe = platform::ExecutablePath();
  // The entry comparisons below are built from this path, so without one they would prove nothing.
  ASSERT_FALSE(exe.empty());
  struct Case {
    const char* what;
    std::function<void()> setup;
    bool run_at_startup;
    bool log_results;
    // "*" stands for an entry that is still recognised as ours, whatever its letter case or
    // quoting; other text must match exactly.
    std::string entry_after;  // the start-up command left in place ("" = none)
  };
  // Makes the profile look used, so the load finds a stored Log Results instead of writing the
  // first-run default of 1.
  const auto existing = [](std::int32_t log) {
    RegKeyPresent(kKeySweepling, true);
    RegPutInteger(kKeyOptions, kValueLogResults, log);
  };
  // The setups capture by reference and only run inside the loop, once that case's sandbox is in
  // place; calling one while building the table would write outside it.
  const Case cases[] = {
      {"empty profile", [] {}, false, true, ""},
      {"our own entry",
       [&] {
         // Log Results is 0 here while the entry is ours, which shows that one tick does not
         // follow the other.
         existing(0);
         platform::WriteStartupCommand(StartupCommand(exe));
       },
       true, false, StartupCommand(exe)},
      {"our entry, other letter case",
       [&] {
         // Upper-cases the path as well as the switch, so the match has to ignore ASCII case over
         // the whole command.
         existing(1);
         platform::WriteStartupCommand(platform::UpperAscii(StartupCommand(exe)));
       },
       true, true, "*"},
      {"our entry in the older form without quotes",
       [&] {
         existing(1);
         platform::WriteStartupCommand(exe + " /Clean");
       },
       true, true, "*"},
      // Another copy's or program's entry is theirs: it stays.
      {"an entry naming another path",
       [&] {
         existing(1);
         platform::WriteStartupCommand("\"/opt/other copy/sweepling\" /Clean");
       },
       false, true, "\"/opt/other copy/sweepling\" /Clean"},
      {"our path without the switch",
       [&] {
         existing(1);
         platform::WriteStartupCommand("\"" + exe + "\"");
       },
       false, true, "\"" + exe + "\""},
      {"Log Results stored as 2", [&] { existing(2); }, false, false, ""},
      {"Log Results stored as -1", [&] { existing(-1); }, false, false, ""},
      {"Log Results stored as a string",
       [&] {
         // The string then replaces this integer under the same name. Its text is "1", yet the
         // expected result is unticked, because the type counts and not just the content.
         existing(0);
         RegPutString(kKeyOptions, kValueLogResults, "1");
       },
       false, false, ""},
      // A first run cut short between making the key and writing the value.
      {"the key without Log Results", [&] { RegKeyPresent(kKeyOptions, true); }, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Sandbox sandbox;
    c.setup();
    const Options options = LoadStartOptions(exe);
    EXPECT_EQ(options.run_at_startup, c.run_at_startup);
    EXPECT_EQ(options.log_results, c.log_results);
    // Read after the load on purpose: the start check may look at the entry but must neither
    // remove nor replace it.
    const std::string entry = platform::ReadStartupCommand();
    if (c.entry_after == "*") {
      EXPECT_TRUE(IsOwnStartupCommand(entry, exe)) << entry;  // kept as it was
    } else {
      EXPECT_EQ(entry, c.entry_after);
    }
  }
}

TEST(StartOptions, FirstRunCreatesTheKeysAndValuesOnce) {
  test::Sandbox sandbox;
  const std::string exe = platform::ExecutablePath();
  // Without this check a store that already held the keys would let the rest pass with nothing
  // created.
  ASSERT_FALSE(RegKeyPresent(kKeySweepling, false));
  LoadStartOptions(exe);
  for (const char* key : {kKeySweepling, kKeyProgramInfo, kKeyOptions}) {
    EXPECT_TRUE(RegKeyPresent(key, false)) << key;
  }
  // The fallbacks "-" and -1 are values the program does not store here, so a missing value cannot
  // pass for a stored one.
  EXPECT_EQ(RegGetString(kKeyProgramInfo, kValuePath, "-"), exe);
  EXPECT_EQ(RegGetString(kKeyProgramInfo, kValueVersion, "-"), "1.0.0.0");
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, -1), 1);

  // A later start finds the values and leaves what is stored alone; one that
  // lacks a value (a first run cut short) writes it, and only it.
  RegPutString(kKeyProgramInfo, kValuePath, "/elsewhere/sweepling");
  // 0 is the opposite of the first-run default, so a load that wrote its defaults again would be
  // caught by the checks below.
  RegPutInteger(kKeyOptions, kValueLogResults, 0);
  const Options again = LoadStartOptions(exe);
  EXPECT_FALSE(again.log_results);
  EXPECT_EQ(RegGetString(kKeyProgramInfo, kValuePath, "-"), "/elsewhere/sweepling");

  // Leaves the key and Log Results in place but takes both Program Info values away. The next load
  // must fill in these two and still keep the 0.
  ASSERT_TRUE(RegRemoveValue(kKeyProgramInfo, kValuePath));
  ASSERT_TRUE(RegRemoveValue(kKeyProgramInfo, kValueVersion));
  EXPECT_FALSE(LoadStartOptions(exe).log_results);
  EXPECT_EQ(RegGetString(kKeyProgramInfo, kValuePath, "-"), exe);
  EXPECT_EQ(RegGetString(kKeyProgramInfo, kValueVersion, "-"), "1.0.0.0");
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, -1), 0);
}

TEST(CloseOptions, StoresVersionStartupEntryAndLogResults) {
  test::Sandbox sandbox;
  const std::string exe = platform::ExecutablePath();
  LoadStartOptions(exe);
  RegPutString(kKeyProgramInfo, kValueVersion, "0.9");

  // The third argument is left out here, so this is a close without word that the user took the
  // tick away.
  StoreCloseOptions(exe, {.run_at_startup = true, .log_results = false});
  EXPECT_EQ(RegGetString(kKeyProgramInfo, kValueVersion, "-"), "1.0.0.0");
  EXPECT_EQ(platform::ReadStartupCommand(), StartupCommand(exe));
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, -1), 0);
  EXPECT_EQ(LoadStartOptions(exe).run_at_startup, true);

  // Turns both options round, so the entry written above has to go and the 0 has to become 1.
  // Removal needs no third argument because the entry is our own.
  StoreCloseOptions(exe, {.run_at_startup = false, .log_results = true});
  EXPECT_EQ(platform::ReadStartupCommand(), "");
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, -1), 1);
  const Options next = LoadStartOptions(exe);
  EXPECT_FALSE(next.run_at_startup);
  EXPECT_TRUE(next.log_results);
}

// Closing unticked removes our own entry; another copy's only when the user
// took the tick away in this session.
TEST(CloseOptions, AnotherCopysEntryStaysUnlessTheUserUnticked) {
  const std::string exe = platform::ExecutablePath();
  const std::string other = "\"/opt/other copy/sweepling\" /Clean";
  struct Case {
    std::string stored;
    // Passed as the third argument of StoreCloseOptions; it matters only for an entry that is not
    // ours.
    bool unticked_by_user;
    std::string after;
  };
  const Case cases[] = {
      {StartupCommand(exe), false, ""},
      {StartupCommand(exe), true, ""},
      {other, false, other},
      {other, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored + (c.unticked_by_user ? ", unticked by the user" : ", untouched"));
    test::Sandbox sandbox;
    // The first load creates the keys, so the one after the entry is written is an ordinary later
    // start.
    LoadStartOptions(exe);
    ASSERT_TRUE(platform::WriteStartupCommand(c.stored));
    // The box starts ticked only for our own entry. Another copy's entry therefore shows as
    // unticked without the user having done anything, which is why the options alone cannot decide
    // its removal.
    EXPECT_EQ(LoadStartOptions(exe).run_at_startup, c.stored != other);
    StoreCloseOptions(exe, {.run_at_startup = false, .log_results = true}, c.unticked_by_user);
    EXPECT_EQ(platform::ReadStartupCommand(), c.after);
  }
}

// Hours count only as an integer from 1 to 8760; anything else reads as 24 and is not moved to the
// nearest limit, so 8761 gives 24, not 8760. The hours are read whether or not Keep Recent is
// ticked, and Keep Recent itself is ticked only by the integer 1.
TEST(StartOptions, KeepRecentAndKeepHoursFollowTheirTypeRules) {
  const std::string exe = platform::ExecutablePath();
  struct Case {
    const char* what;
    std::function<void()> setup;
    bool keep_recent;
    std::uint32_t keep_hours;
  };
  const Case cases[] = {
      {"neither stored", [] {}, false, 24},
      {"ticked, 1 hour",
       [] {
         RegPutInteger(kKeyOptions, kValueKeepRecent, 1);
         RegPutInteger(kKeyOptions, kValueKeepHours, 1);
       },
       true, 1},
      {"8,760 hours", [] { RegPutInteger(kKeyOptions, kValueKeepHours, 8760); }, false, 8760},
      {"0 hours", [] { RegPutInteger(kKeyOptions, kValueKeepHours, 0); }, false, 24},
      {"8,761 hours", [] { RegPutInteger(kKeyOptions, kValueKeepHours, 8761); }, false, 24},
      {"-5 hours", [] { RegPutInteger(kKeyOptions, kValueKeepHours, -5); }, false, 24},
      {"hours as a string", [] { RegPutString(kKeyOptions, kValueKeepHours, "48"); }, false, 24},
      {"Keep Recent stored as 2", [] { RegPutInteger(kKeyOptions, kValueKeepRecent, 2); }, false,
       24},
      {"Keep Recent as a string", [] { RegPutString(kKeyOptions, kValueKeepRecent, "1"); }, false,
       24},
      {"Keep Recent stored as 0", [] { RegPutInteger(kKeyOptions, kValueKeepRecent, 0); }, false,
       24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Sandbox sandbox;
    c.setup();
    const Options options = LoadStartOptions(exe);
    EXPECT_EQ(options.keep_recent, c.keep_recent);
    EXPECT_EQ(options.keep_hours, c.keep_hours);
  }
}

TEST(CloseOptions, StoresKeepRecentAndKeepHoursAsDoubleWords) {
  test::Sandbox sandbox;
  const std::string exe = platform::ExecutablePath();
  LoadStartOptions(exe);
  // The first run writes neither: a profile from before the option reads as
  // unticked with the default hours.
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepRecent, -1), -1);
  // The fallback -1 coming back means the value is absent, which a stored 0 would not show.
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepHours, -1), -1);

  WriteOptions({.keep_recent = true, .keep_hours = 72}, OptionGroup::kMain);
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepRecent, -1), 1);
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepHours, -1), 72);
  Options next = LoadStartOptions(exe);
  EXPECT_TRUE(next.keep_recent);
  EXPECT_EQ(next.keep_hours, 72u);

  // Writing limits where reading falls back: 100000 hours is stored as 8760, and the next load
  // accepts that as in range. Had 100000 been stored as it is, the load would have turned it into
  // 24.
  WriteOptions({.keep_recent = false, .keep_hours = 100000},
               OptionGroup::kMain);  // never stored out of range
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepRecent, -1), 0);
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepHours, -1), 8760);
  next = LoadStartOptions(exe);
  EXPECT_FALSE(next.keep_recent);
  EXPECT_EQ(next.keep_hours, 8760u);
}

// The log viewer's size is a pair: both values above 0, or none; the close
// of the main window leaves it alone.
TEST(LogViewerSize, IsReadAndStoredAsAPair) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    // An empty ViewerSize is expected as soon as either half is missing, not above 0 or of the
    // wrong type; the good half is not used by itself.
    ViewerSize read;
  };
  const Case cases[] = {
      {"neither stored", [] {}, {}},
      {"both",
       [] {
         RegPutInteger(kKeyOptions, kValueLogWidth, 640);
         RegPutInteger(kKeyOptions, kValueLogHeight, 480);
       },
       {640, 480}},
      {"the width alone", [] { RegPutInteger(kKeyOptions, kValueLogWidth, 640); }, {}},
      {"a height of 0",
       [] {
         RegPutInteger(kKeyOptions, kValueLogWidth, 640);
         RegPutInteger(kKeyOptions, kValueLogHeight, 0);
       },
       {}},
      {"a negative width",
       [] {
         RegPutInteger(kKeyOptions, kValueLogWidth, -640);
         RegPutInteger(kKeyOptions, kValueLogHeight, 480);
       },
       {}},
      {"the height as a string",
       [] {
         RegPutInteger(kKeyOptions, kValueLogWidth, 640);
         RegPutString(kKeyOptions, kValueLogHeight, "480");
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Sandbox sandbox;
    c.setup();
    EXPECT_EQ(StoredLogViewerSize(), c.read);
  }

  test::Sandbox sandbox;
  const std::string exe = platform::ExecutablePath();
  // Each size has one good half and one bad one. Neither half may be written, or the store would
  // hold half a pair.
  for (const ViewerSize unstored : {ViewerSize{0, 480}, ViewerSize{640, -1}}) {
    StoreLogViewerSize(unstored);
    // -7 is stored nowhere in this test, so getting it back proves that the value is absent.
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogWidth, -7), -7);
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogHeight, -7), -7);
  }
  StoreLogViewerSize({800, 600});
  EXPECT_EQ(StoredLogViewerSize(), (ViewerSize{800, 600}));
  // 800 by 600 is in the store at this point, yet the loaded options carry an empty size; the
  // viewer's size is read through StoredLogViewerSize.
  Options options = LoadStartOptions(exe);
  EXPECT_EQ(options.log_viewer, ViewerSize{}) << "the start reads the main window's options";
  // 1 by 1 is a pair that StoreLogViewerSize's rule would accept, so if the close passed it on,
  // the 800 by 600 would be overwritten and the check below would fail.
  options.log_viewer = {1, 1};
  StoreCloseOptions(exe, options);
  EXPECT_EQ(StoredLogViewerSize(), (ViewerSize{800, 600})) << "the close stored the size";
}

// Switches the stored entry off as the desktop's own settings do: on Linux
// with `line` added to the entry, on Windows as the Task Manager's "Disable".
void SwitchOff([[maybe_unused]] const std::string& line) {
#ifdef _WIN32
  HKEY key = nullptr;
  // A failed ASSERT leaves only this helper, not the calling test; the caller's own check of
  // switched_off then shows that the entry was not switched off.
  ASSERT_EQ(RegCreateKeyExA(
                HKEY_CURRENT_USER,
                "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run", 0,
                nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const BYTE off[12] = {0x03, 0, 0, 0, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x01};
  EXPECT_EQ(RegSetValueExA(key, kValueStartup, 0, REG_BINARY, off, sizeof off), ERROR_SUCCESS);
  RegCloseKey(key);
#else
  // Rewrites the whole file with the line added at its end, so the entry must have been written
  // before this is called.
  const std::string path = platform::posix::AutostartFilePath();
  test::WriteFileBytes(path, test::ReadFileBytes(path) + line + "\n");
#endif
}

// A switched-off entry is left alone by the start and by an unticked close, even when it is ours.
// That differs from a switched-on entry of our own, which an unticked close removes.
TEST(StartOptions, ASwitchedOffEntryStartsUntickedAndIsLeftAsItIs) {
  const std::string exe = platform::ExecutablePath();
  // Windows ignores the line, so there both rounds do the same; on Linux they cover two separate
  // ways of switching an entry off.
  for (const char* line : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
    for (const bool other_path : {false, true}) {
      SCOPED_TRACE(std::string(line) + (other_path ? ", another copy's entry" : ", our entry"));
      test::Sandbox sandbox;
      LoadStartOptions(exe);
      const std::string command =
          other_path ? "\"/opt/other copy/sweepling\" /Clean" : StartupCommand(exe);
      ASSERT_TRUE(platform::WriteStartupCommand(command));
      SwitchOff(line);
      // Confirms that the setup took effect; with an entry still switched on, the checks below
      // would test another case.
      EXPECT_TRUE(platform::ReadStartupEntry().switched_off);

      EXPECT_FALSE(LoadStartOptions(exe).run_at_startup);
      EXPECT_EQ(platform::ReadStartupCommand(), command) << "the start check removed it";
      StoreCloseOptions(exe, {.run_at_startup = false, .log_results = true});
      EXPECT_EQ(platform::ReadStartupCommand(), command) << "closing unticked removed it";
      EXPECT_TRUE(platform::ReadStartupEntry().switched_off)
          << "closing unticked switched it back on";
      EXPECT_FALSE(LoadStartOptions(exe).run_at_startup);

      // Ticking the box and closing writes our entry, switched on.
      StoreCloseOptions(exe, {.run_at_startup = true, .log_results = true});
      // This holds for the other copy's entry too: ticking the box replaces it with our command,
      // where the unticked close above had kept it.
      EXPECT_EQ(platform::ReadStartupCommand(), StartupCommand(exe));
      EXPECT_FALSE(platform::ReadStartupEntry().switched_off);
      EXPECT_TRUE(LoadStartOptions(exe).run_at_startup);
    }
  }
}

#ifndef _WIN32
TEST(StartOptions, AnEntryThatNamesUsThroughPathIsOurs) {
  const std::string exe = platform::ExecutablePath();
  // PATH as it was, whatever happens below.
  struct PathGuard {
    // Saved before the loop changes PATH; the destructor puts it back even if an ASSERT ends the
    // test early.
    std::string saved = getenv("PATH") != nullptr ? getenv("PATH") : "";
    ~PathGuard() { setenv("PATH", saved.c_str(), 1); }
  } guard;
  struct Case {
    const char* what;
    // A complete line of the desktop file, written directly, so that the command can be a bare
    // name without path or quotes.
    std::string exec;
    bool ours;
  };
  const Case cases[] = {
      {"through a link in a folder on PATH", "Exec=sweepling-under-test /Clean", true},
      {"letter case of the switch", "Exec=sweepling-under-test /CLEAN", true},
      {"a name PATH does not know", "Exec=sweepling-nowhere /Clean", false},
      {"a file on PATH that may not be run", "Exec=not-executable /Clean", false},
      {"another program on PATH", "Exec=other-program /Clean", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Sandbox sandbox;
    // The link has a different name from the program, so the entry can only be known as ours by
    // following it to exe. The other two files differ in mode: 0644 may not be run, 0755 may but
    // is another program.
    test::BuildTree(
        sandbox.path(),
        {test::Folder("empty"), test::Symlink("bin/sweepling-under-test", exe),
         test::File("bin/not-executable", 1, 0644), test::File("bin/other-program", 1, 0755)});
    // The search has to pass a folder without the name and an empty element, the gap between the
    // two colons, before it reaches bin.
    setenv("PATH", (sandbox.Path("empty") + "::" + sandbox.Path("bin")).c_str(), 1);
    LoadStartOptions(exe);
    test::WriteFileBytes(platform::posix::AutostartFilePath(),
                         "[Desktop Entry]\nType=Application\n" + c.exec + "\n");
    EXPECT_EQ(LoadStartOptions(exe).run_at_startup, c.ours);
    EXPECT_FALSE(platform::ReadStartupCommand().empty()) << "the start check removed the entry";
    // Closing unticked removes ours and leaves someone else's.
    StoreCloseOptions(exe, {.run_at_startup = false, .log_results = true});
    // The entry is gone exactly when it was ours: the link's entry is removed, while the one for
    // other-program stays.
    EXPECT_EQ(platform::ReadStartupCommand().empty(), c.ours);
  }
}
#endif

#ifndef _WIN32
// A write that fails is kept with its file and the system's reason, the
// first of several only, until it is taken; the start-up entry's too.
TEST(StoreFailure, TheFirstFailedWriteIsKeptWithItsFileAndReason) {
  test::Sandbox sandbox;
  // A failure stays pending until it is taken, so one left by an earlier test would be mistaken
  // for the first failure here.
  ASSERT_FALSE(TakeStoreFailure().has_value());
  const std::string config = sandbox.Path("config-is-a-file");
  // A plain file stands where the configuration folder should be, so no folder can be made below
  // it and the write fails with "Not a directory".
  test::WriteFileBytes(config, "");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);

  EXPECT_FALSE(RegPutInteger(kKeyOptions, kValueLogResults, 1));
  // The second write fails under another path, so the path reported below tells which of the two
  // failures was kept.
  setenv("XDG_CONFIG_HOME", (sandbox.Path("other")).c_str(), 1);
  test::WriteFileBytes(sandbox.Path("other"), "");
  EXPECT_FALSE(RegPutString(kKeyProgramInfo, kValuePath, "/x"));
  std::optional<StoreFailure> failure = TakeStoreFailure();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->where, config + "/sweepling/registry.reg");
  EXPECT_EQ(failure->reason, "Not a directory");
  EXPECT_FALSE(TakeStoreFailure().has_value()) << "taken once";

  // Only the entry cannot be written: its folder's name is a file.
  test::Sandbox fresh;
  const std::string autostart = fresh.Path("home/.config/autostart");
  // The parent folder is real and only autostart is a file, so the settings can be stored while
  // the entry cannot.
  std::filesystem::create_directories(fresh.Path("home/.config"));
  test::WriteFileBytes(autostart, "");
  StoreCloseOptions(platform::ExecutablePath(), {.run_at_startup = true, .log_results = true});
  failure = TakeStoreFailure();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->where, autostart + "/sweepling.desktop");
  EXPECT_EQ(failure->reason, "Not a directory");
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, -1), 1)
      << "the other settings were stored";
  EXPECT_FALSE(TakeStoreFailure().has_value());
}
#else
// The registry refuses a key name longer than 255 characters: the failure is
// kept with the key's full name and the system's words for it.
TEST(StoreFailure, TheFirstFailedWriteIsKeptWithItsKeyAndReason) {
  test::Sandbox sandbox;
  ASSERT_FALSE(TakeStoreFailure().has_value());
  // The limit applies to a single name in the path, and the 300 letters form one such name.
  const std::string key = "Software\\Tarnix Software\\" + std::string(300, 'k');
  EXPECT_FALSE(RegPutInteger(key, kValueLogResults, 1));
  // This fails as well, under the same overlong name. The missing "\other" in the reported key
  // shows that the first failure was kept.
  EXPECT_FALSE(RegPutString(key + "\\other", kValuePath, "x"));
  const std::optional<StoreFailure> failure = TakeStoreFailure();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->where, "HKEY_CURRENT_USER\\" + key);
  // The wording depends on the system and its language, so only its presence is checked.
  EXPECT_FALSE(failure->reason.empty());
  EXPECT_FALSE(TakeStoreFailure().has_value()) << "taken once";
}
#endif

TEST(StartupCommand, QuotesThePathAndKnowsTheOlderForm) {
  EXPECT_EQ(StartupCommand("C:\\Program Files\\Sweepling\\sweepling.exe"),
            "\"C:\\Program Files\\Sweepling\\sweepling.exe\" /Clean");
  // The blank in the path matters for the older form, where no quotes mark the end of the path and
  // the start of the switch.
  const std::string exe = "/opt/My Apps/sweepling";
  struct Case {
    std::string stored;
    bool own;
  };
  const Case cases[] = {
      {"\"/opt/My Apps/sweepling\" /Clean", true},
      {"\"/OPT/MY APPS/SWEEPLING\" /CLEAN", true},
      {"/opt/My Apps/sweepling /clean", true},
      {"\"/opt/My Apps/sweepling\"  /Clean", false},  // compared exactly after upper-casing
      {"\"/opt/My Apps/sweepling\" /Clean ", false},
      {"\"/opt/My Apps/sweepling\"", false},
      {"\"/opt/My Apps/sweeplinG2\" /Clean", false},
      {"\"/opt/My Apps/sweepling\xC3\xA4\" /Clean", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Both sides are compared as whole strings: "/opt/My Apps/sweepling /clean" matches the
    // unquoted form once upper-cased, while one extra blank or a longer file name makes the entry
    // someone else's.
    EXPECT_EQ(IsOwnStartupCommand(c.stored, exe), c.own);
  }
  // Only ASCII letters fold: a non-ASCII byte of the path must match exactly.
  EXPECT_FALSE(IsOwnStartupCommand("\"/opt/\xC3\x84\" /Clean", "/opt/\xC3\xA4"));
}

}  // namespace
}  // namespace sweepling
