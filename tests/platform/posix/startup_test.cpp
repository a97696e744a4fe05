/*
 * Drives the autostart desktop entry through writing, reading, switching off and removal, using
 * real files. Constructing a test::Sandbox comes first in each test, because AutostartFilePath
 * then points below the sandbox's own home folder and the platform calls act on that file. Some
 * tests go the full circle, from a command string through WriteStartupCommand to the file text and
 * back through ReadStartupCommand. Others plant a file, a FIFO or a link at that path by hand and
 * check what the reader, writer and remover make of it. FindInPath is tested by itself and also
 * locates the outside validator that judges the written files.
 */
#include "platform/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/autostart.h"
#include "settings/global.h"
#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

namespace fs = std::filesystem;

// What desktop-file-validate (desktop-file-utils) says of a desktop file;
// empty when it finds nothing wrong.
std::string DesktopFileProblems(const test::Sandbox& sandbox, const std::string& file) {
  // getenv gives null when PATH is unset, and a std::string must not be built from null. An empty
  // search path finds nothing, so that case ends at the next check.
  const char* search = ::getenv("PATH");
  const std::string tool =
      platform::posix::FindInPath("desktop-file-validate", search != nullptr ? search : "");
  // A missing tool is returned as a problem, so the caller's comparison with "" fails instead of
  // passing with nothing validated.
  if (tool.empty()) return "desktop-file-validate (desktop-file-utils) is not installed";
  test::RunOptions options;
  options.output = sandbox.Path("validate.txt");
  const test::ProgramRun run = test::RunProgram(tool, {file}, options);
  // Both output streams are joined, so a complaint counts whichever one it was printed to.
  const std::string said = test::ReadFileBytes(options.output) + run.errors;
  // Exit status 0 is not enough: text containing "error:" still counts as a problem. Hints or
  // warnings with status 0 and no such text pass as clean.
  if (run.exited && run.status == 0 && said.find("error:") == std::string::npos) return {};
  // A failure must never come back empty, since empty means valid. A silent exit with status 1
  // becomes "exit status 1".
  return said.empty() ? "exit status " + std::to_string(run.status) : said;
}

TEST(AutostartEntry, ExecLineQuotesAndEscapesEveryAwkwardPath) {
  struct Case {
    std::string exe;
    std::string exec;      // the Exec line as the Desktop Entry format wants it; "" = not checked
    std::string try_exec;  // the TryExec line: the path with the string escapes alone
  };
  // The Exec value is escaped twice, first for quoting and then as a string, while TryExec gets
  // the string escapes alone. One backslash in the path becomes two inside the quotes and four in
  // the Exec line, but two in TryExec. Likewise $HOME turns into \$HOME and then \\$HOME. A
  // percent sign is doubled in Exec, where a single one starts a field code, and does not call for
  // quotes by itself; a blank does.
  const Case cases[] = {
      {"/usr/bin/sweepling", "Exec=/usr/bin/sweepling /Clean", "TryExec=/usr/bin/sweepling"},
      {"/opt/My Apps/sweepling", "Exec=\"/opt/My Apps/sweepling\" /Clean",
       "TryExec=/opt/My Apps/sweepling"},
      {"/opt/100%/sweepling", "Exec=/opt/100%%/sweepling /Clean", "TryExec=/opt/100%/sweepling"},
      {"/opt/100% sure/sweepling", "Exec=\"/opt/100%% sure/sweepling\" /Clean",
       "TryExec=/opt/100% sure/sweepling"},
      {"/opt/back\\slash/sweepling", "Exec=\"/opt/back\\\\\\\\slash/sweepling\" /Clean",
       "TryExec=/opt/back\\\\slash/sweepling"},
      {"/opt/\"quoted\"/sweepling", "Exec=\"/opt/\\\\\"quoted\\\\\"/sweepling\" /Clean",
       "TryExec=/opt/\"quoted\"/sweepling"},
      {"/opt/$HOME/sweepling", "Exec=\"/opt/\\\\$HOME/sweepling\" /Clean",
       "TryExec=/opt/$HOME/sweepling"},
      {"/opt/`id`/sweepling", "Exec=\"/opt/\\\\`id\\\\`/sweepling\" /Clean",
       "TryExec=/opt/`id`/sweepling"},
      {"/opt/new\nline/sweepling", "Exec=\"/opt/new\\nline/sweepling\" /Clean",
       "TryExec=/opt/new\\nline/sweepling"},
      {"/opt/tab\there/sweepling", "Exec=\"/opt/tab\\there/sweepling\" /Clean",
       "TryExec=/opt/tab\\there/sweepling"},
      {"/opt/it's; a & b | c > d < e ~ f * g ? h # i ( j )/sweepling", "",
       "TryExec=/opt/it's; a & b | c > d < e ~ f * g ? h # i ( j )/sweepling"},
      // Quotes and the switch inside the path itself.
      {"/opt/\"\"/\\\"/x\" /Clean", "", "TryExec=/opt/\"\"/\\\\\"/x\" /Clean"},
      // Blanks at the ends of the value would be taken for padding.
      {"/opt/trailing blank ", "", "TryExec=/opt/trailing blank\\s"},
      {"/home/j\xC3\xBCrgen/sweepling", "Exec=/home/j\xC3\xBCrgen/sweepling /Clean",
       "TryExec=/home/j\xC3\xBCrgen/sweepling"},
      {"/home/\xFF\xFE/sweepling", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    // A fresh sandbox for each row keeps an entry written for one path from being read back for
    // the next.
    test::Sandbox sandbox;
    const std::string command = StartupCommand(c.exe);
    ASSERT_TRUE(platform::WriteStartupCommand(command));
    const std::string file = platform::posix::AutostartFilePath();
    const std::string text = test::ReadFileBytes(file);
    if (!c.exec.empty()) {
      // The newlines on both sides pin a whole line. Without the leading one,
      // "Exec=/usr/bin/sweepling /Clean" could also be found inside a line that starts with
      // "TryExec=".
      EXPECT_NE(text.find("\n" + c.exec + "\n"), std::string::npos) << text;
    }
    // No TryExec to check for a path that is not UTF-8: no desktop file may
    // hold one, so no validator passes it.
    if (!c.try_exec.empty()) {
      EXPECT_NE(text.find("\n" + c.try_exec + "\n"), std::string::npos) << text;
      EXPECT_EQ(DesktopFileProblems(sandbox, file), "");
    }
    // The round trip is checked for every row, so paths with no expected Exec text, such as the
    // one that is not UTF-8, still have to survive writing and reading unchanged.
    EXPECT_EQ(platform::ReadStartupCommand(), command);
  }
}

TEST(AutostartEntry, IsAWholeDesktopEntryAndGoesAwayOnRemove) {
  test::Sandbox sandbox;
  const std::string path = sandbox.Path("home/.config/autostart/sweepling.desktop");
  EXPECT_EQ(platform::posix::AutostartFilePath(), path);
  // No file reads as an empty command, and removing nothing reports false rather than success.
  EXPECT_EQ(platform::ReadStartupCommand(), "");
  EXPECT_FALSE(platform::RemoveStartupCommand());

  ASSERT_TRUE(platform::WriteStartupCommand("\"/opt/sweepling\" /Clean"));
  // The comparison covers the whole file, so an added key or a changed order fails here. The
  // command's quotes are gone from Exec because /opt/sweepling has no character that needs them.
  EXPECT_EQ(test::ReadFileBytes(path),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Sweepling\n"
            "TryExec=/opt/sweepling\n"
            "Exec=/opt/sweepling /Clean\n"
            "Terminal=false\n"
            "NoDisplay=true\n"
            "X-GNOME-Autostart-enabled=true\n");
  ASSERT_TRUE(platform::WriteStartupCommand("\"/opt/other\" /Clean"));
  EXPECT_EQ(platform::ReadStartupCommand(), "\"/opt/other\" /Clean")
      << "a write replaces the entry";
  EXPECT_EQ(fs::directory_iterator(fs::path(path).parent_path())->path(), path)
      << "a temporary file was left";

  EXPECT_TRUE(platform::RemoveStartupCommand());
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(platform::ReadStartupCommand(), "");
}

TEST(AutostartEntry, ReadsEntriesWrittenByOthers) {
  struct Case {
    const char* what;
    std::string file;
    std::string command;
  };
  // The reader normalises what it finds: the program comes back in quotes, runs of blanks collapse
  // to one, and an argument is quoted when it holds a blank. So "/opt/s %U /Clean" reads as
  // "/opt/s" in quotes followed by /Clean, the field code having been dropped.
  const Case cases[] = {
      {"bare path, the older form", "[Desktop Entry]\nExec=/opt/sweepling /Clean\n",
       "\"/opt/sweepling\" /Clean"},
      {"blanks around the equals sign", "[Desktop Entry]\nExec = /opt/sweepling  /Clean \n",
       "\"/opt/sweepling\" /Clean"},
      {"CRLF and comments", "# mine\r\n[Desktop Entry]\r\nName=x\r\nExec=/opt/s /Clean\r\n",
       "\"/opt/s\" /Clean"},
      {"a bare path with a blank runs its first word",
       "[Desktop Entry]\nExec=/opt/My Apps/sweepling /Clean\n",
       "\"/opt/My\" Apps/sweepling /Clean"},
      {"field codes vanish", "[Desktop Entry]\nExec=/opt/s %U /Clean\n", "\"/opt/s\" /Clean"},
      {"a quoted argument with a blank", "[Desktop Entry]\nExec=/opt/s \"a b\"\n",
       "\"/opt/s\" \"a b\""},
      {"localised Exec and other groups are not it",
       "[Desktop Action x]\nExec=/opt/a\n[Desktop Entry]\nExec[de]=/opt/b\nExec=/opt/c\n",
       "\"/opt/c\""},
      {"a quote left open reads as the raw line", "[Desktop Entry]\nExec=\"/opt/s /Clean\n",
       "\"/opt/s /Clean"},
      {"TryExec is not what runs",
       "[Desktop Entry]\nTryExec=/opt/gone\nExec=/opt/s /Clean\nTryExec=/opt/other\n",
       "\"/opt/s\" /Clean"},
      {"no Exec", "[Desktop Entry]\nName=x\n", ""},
      {"TryExec alone runs nothing", "[Desktop Entry]\nTryExec=/opt/s\n", ""},
      {"Exec outside the entry", "Exec=/opt/s\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Sandbox sandbox;
    test::WriteFileBytes(platform::posix::AutostartFilePath(), c.file);
    EXPECT_EQ(platform::ReadStartupCommand(), c.command);
  }
}

TEST(AutostartEntry, KnowsWhenTheDesktopSwitchedItOff) {
  struct Case {
    std::string lines;  // after the Exec line of the [Desktop Entry] group
    bool off;
  };
  // Either key can switch the entry off, and one that says "enabled" does not outweigh
  // Hidden=true. A key counts only inside the [Desktop Entry] group.
  const Case cases[] = {
      {"", false},
      {"Hidden=true\n", true},
      {"Hidden = true\r\n", true},
      {"Hidden=false\n", false},
      {"X-GNOME-Autostart-enabled=false\n", true},
      {"X-GNOME-Autostart-enabled=true\n", false},
      {"X-GNOME-Autostart-enabled=true\nHidden=true\n", true},
      {"Hidden=True\n", false},  // booleans are lower-case words
      {"[Desktop Action x]\nHidden=true\n", false},
      {"#Hidden=true\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    test::Sandbox sandbox;
    test::WriteFileBytes(platform::posix::AutostartFilePath(),
                         "[Desktop Entry]\nExec=/opt/s /Clean\n" + c.lines);
    const platform::StartupEntry entry = platform::ReadStartupEntry();
    // The command is still reported for an entry that is off, which keeps "switched off" distinct
    // from "no entry".
    EXPECT_EQ(entry.command, "\"/opt/s\" /Clean");
    EXPECT_EQ(entry.switched_off, c.off);
  }
  test::Sandbox sandbox;
  ASSERT_TRUE(platform::WriteStartupCommand("\"/opt/s\" /Clean"));
  EXPECT_FALSE(platform::ReadStartupEntry().switched_off) << "what Sweepling writes is switched on";
}

TEST(AutostartEntry, AFifoInItsPlaceIsNoEntryAndIsLeftAlone) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::AutostartFilePath();
  // mkfifo does not create missing parent folders, so they have to exist first.
  fs::create_directories(fs::path(path).parent_path());
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  // If a call blocks on the FIFO, SIGALRM ends the process after 60 seconds. The alarm(0) below
  // cancels the timer, which would otherwise strike a later test in the same process.
  alarm(60);  // reading it used to wait for a writer for ever
  EXPECT_EQ(platform::ReadStartupCommand(), "");
  EXPECT_FALSE(platform::WriteStartupCommand("\"/opt/s\" /Clean"));
  EXPECT_FALSE(platform::RemoveStartupCommand());
  alarm(0);
  struct stat st {};
  // lstat looks at the path without opening it, so the check itself cannot block on the FIFO.
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(AutostartEntry, ASymbolicLinkIsWrittenThroughAndRemovedAlone) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::AutostartFilePath();
  const std::string target = sandbox.Path("dotfiles/autostart/sweepling.desktop");
  test::WriteFileBytes(target, "[Desktop Entry]\nExec=/opt/old /Clean\n");
  fs::create_directories(fs::path(path).parent_path());
  // A relative link is resolved from the folder that holds it. Three steps up from
  // home/.config/autostart is the sandbox root, where dotfiles lies.
  ASSERT_EQ(symlink("../../../dotfiles/autostart/sweepling.desktop", path.c_str()), 0);
  EXPECT_EQ(platform::ReadStartupCommand(), "\"/opt/old\" /Clean");
  ASSERT_TRUE(platform::WriteStartupCommand("\"/opt/new\" /Clean"));
  // Renaming a new file over the path would have replaced the link with a plain file. The new text
  // has to land in the target, with no temporary file left beside it.
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_NE(test::ReadFileBytes(target).find("\nExec=/opt/new /Clean\n"), std::string::npos);
  EXPECT_EQ(test::ListTree(sandbox.Path("dotfiles/autostart")),
            std::vector<std::string>{"sweepling.desktop"});
  EXPECT_TRUE(platform::RemoveStartupCommand());
  // symlink_status looks at the link itself, so a link left behind would be noticed whatever it
  // points to.
  EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
  EXPECT_TRUE(fs::exists(target)) << "the dotfile itself is the user's";
}

TEST(AutostartEntry, FindsABareProgramNameThroughPath) {
  test::Sandbox sandbox;
  // Each folder offers a different kind of candidate: a/tool lacks the execute bits, b/tool is a
  // real program, c/link leads to it, and d/tool is a folder.
  test::BuildTree(sandbox.path(), {test::File("a/tool", 1, 0644), test::File("b/tool", 1, 0755),
                                   test::Symlink("c/link", "../b/tool"), test::Folder("d/tool")});
  // FindInPath returns the resolved path, as the link lookup below shows, so the expected value is
  // made canonical too in case the sandbox path itself runs through a link.
  const std::string b = fs::canonical(sandbox.Path("b/tool")).string();
  EXPECT_EQ(platform::posix::FindInPath("tool", sandbox.Path("a") + ":" + sandbox.Path("b")), b);
  EXPECT_EQ(platform::posix::FindInPath("tool", sandbox.Path("d") + ":" + sandbox.Path("b")), b);
  EXPECT_EQ(platform::posix::FindInPath("link", sandbox.Path("c")), b);
  EXPECT_EQ(platform::posix::FindInPath("tool", sandbox.Path("a")), "");
  EXPECT_EQ(platform::posix::FindInPath("tool", ""), "");
  EXPECT_EQ(platform::posix::FindInPath("b/tool", sandbox.path()), "")
      << "a name with a folder is no PATH lookup";
}

}  // namespace
}  // namespace sweepling
