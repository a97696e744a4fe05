#include "platform/posix/autostart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/startup.h"
#include "settings/global.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

namespace fs = std::filesystem;

TEST(AutostartEntry, ExecLineQuotesAndEscapesEveryAwkwardPath) {
  struct Case {
    std::string exe;
    std::string exec;  // the Exec line as the Desktop Entry format wants it; "" = not checked
  };
  const Case cases[] = {
      {"/usr/bin/sweepling", "Exec=/usr/bin/sweepling /Clean"},
      {"/opt/My Apps/sweepling", "Exec=\"/opt/My Apps/sweepling\" /Clean"},
      {"/opt/100%/sweepling", "Exec=/opt/100%%/sweepling /Clean"},
      {"/opt/100% sure/sweepling", "Exec=\"/opt/100%% sure/sweepling\" /Clean"},
      {"/opt/back\\slash/sweepling", "Exec=\"/opt/back\\\\\\\\slash/sweepling\" /Clean"},
      {"/opt/\"quoted\"/sweepling", "Exec=\"/opt/\\\\\"quoted\\\\\"/sweepling\" /Clean"},
      {"/opt/$HOME/sweepling", "Exec=\"/opt/\\\\$HOME/sweepling\" /Clean"},
      {"/opt/`id`/sweepling", "Exec=\"/opt/\\\\`id\\\\`/sweepling\" /Clean"},
      {"/opt/new\nline/sweepling", "Exec=\"/opt/new\\nline/sweepling\" /Clean"},
      {"/opt/tab\there/sweepling", "Exec=\"/opt/tab\\there/sweepling\" /Clean"},
      {"/opt/it's; a & b | c > d < e ~ f * g ? h # i ( j )/sweepling", ""},
      {"/opt/\"\"/\\\"/x\" /Clean", ""},  // quotes and the switch inside the path itself
      {"/home/j\xC3\xBCrgen/sweepling", "Exec=/home/j\xC3\xBCrgen/sweepling /Clean"},
      {"/home/\xFF\xFE/sweepling", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    test::Sandbox sandbox;
    const std::string command = StartupCommand(c.exe);
    ASSERT_TRUE(platform::WriteStartupCommand(command));
    const std::string text = test::ReadFileBytes(platform::posix::AutostartFilePath());
    if (!c.exec.empty()) {
      EXPECT_NE(text.find("\n" + c.exec + "\n"), std::string::npos) << text;
    }
    EXPECT_EQ(platform::ReadStartupCommand(), command);
  }
}

TEST(AutostartEntry, IsAWholeDesktopEntryAndGoesAwayOnRemove) {
  test::Sandbox sandbox;
  const std::string path = sandbox.Path("home/.config/autostart/sweepling.desktop");
  EXPECT_EQ(platform::posix::AutostartFilePath(), path);
  EXPECT_EQ(platform::ReadStartupCommand(), "");
  EXPECT_FALSE(platform::RemoveStartupCommand());

  ASSERT_TRUE(platform::WriteStartupCommand("\"/opt/sweepling\" /Clean"));
  EXPECT_EQ(test::ReadFileBytes(path),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Sweepling\n"
            "Exec=/opt/sweepling /Clean\n"
            "Terminal=false\n"
            "NoDisplay=true\n"
            "X-GNOME-Autostart-enabled=true\n");
  ASSERT_TRUE(platform::WriteStartupCommand("\"/opt/other\" /Clean"));
  EXPECT_EQ(platform::ReadStartupCommand(), "\"/opt/other\" /Clean") << "a write replaces the entry";
  EXPECT_EQ(fs::directory_iterator(fs::path(path).parent_path())->path(), path) << "a temporary file was left";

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
  const Case cases[] = {
      {"bare path, the older form", "[Desktop Entry]\nExec=/opt/sweepling /Clean\n", "\"/opt/sweepling\" /Clean"},
      {"blanks around the equals sign", "[Desktop Entry]\nExec = /opt/sweepling  /Clean \n", "\"/opt/sweepling\" /Clean"},
      {"CRLF and comments", "# mine\r\n[Desktop Entry]\r\nName=x\r\nExec=/opt/s /Clean\r\n", "\"/opt/s\" /Clean"},
      {"a bare path with a blank runs its first word",
       "[Desktop Entry]\nExec=/opt/My Apps/sweepling /Clean\n", "\"/opt/My\" Apps/sweepling /Clean"},
      {"field codes vanish", "[Desktop Entry]\nExec=/opt/s %U /Clean\n", "\"/opt/s\" /Clean"},
      {"a quoted argument with a blank", "[Desktop Entry]\nExec=/opt/s \"a b\"\n", "\"/opt/s\" \"a b\""},
      {"localised Exec and other groups are not it",
       "[Desktop Action x]\nExec=/opt/a\n[Desktop Entry]\nExec[de]=/opt/b\nExec=/opt/c\n", "\"/opt/c\""},
      {"a quote left open reads as the raw line", "[Desktop Entry]\nExec=\"/opt/s /Clean\n", "\"/opt/s /Clean"},
      {"no Exec", "[Desktop Entry]\nName=x\n", ""},
      {"Exec outside the entry", "Exec=/opt/s\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Sandbox sandbox;
    test::WriteFileBytes(platform::posix::AutostartFilePath(), c.file);
    EXPECT_EQ(platform::ReadStartupCommand(), c.command);
  }
}

}  // namespace
}  // namespace sweepling
