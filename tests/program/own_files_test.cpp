// The built program's own files inside the temporary folder, as an ordinary
// user whose settings and state folders lie there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "log/log_file.h"
#include "platform/posix/hive_file.h"
#include "support/child_process.h"
#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/tree.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

namespace sweepling {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

using test::kNobody;

void GiveToNobody(const std::string& path) {
  ASSERT_EQ(lchown(path.c_str(), kNobody, kNobody), 0) << path;
  for (const auto& entry : fs::recursive_directory_iterator(path)) {
    ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
  }
}

// The settings, their lock, the record of them and the log stay through
// every clear, with the folders that lead to them, while everything else
// there goes; the preview says why they stay.
TEST(OwnFiles, SettingsAndLogBelowTheTemporaryFolderStay) {
  test::Sandbox box;
  const std::string exe = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  ::setenv("XDG_CONFIG_HOME", (box.temp() + "/cfg").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (box.temp() + "/state").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (box.temp() + "/cache").c_str(), 1);
  test::BuildTree(box.temp(), {test::File("junk", 100), test::File("cfg/other.conf", 5),
                               test::File("cache/other.cache", 9)});
  GiveToNobody(box.Path("home"));
  GiveToNobody(box.temp());

  // The first run stores the settings; the program's folder is root's, so
  // the log goes to the state folder.
  ASSERT_EQ(test::RunProgram(exe, {"/Clean"}, {.uid = kNobody}).status, 0);
  // The next start finds the settings settled and keeps a record of them.
  std::this_thread::sleep_for(std::chrono::seconds(platform::posix::kHiveSettleSeconds + 1));
  test::WriteFileBytes(box.temp() + "/more", std::string(7, 'm'));
  ASSERT_EQ(lchown((box.temp() + "/more").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(test::RunProgram(exe, {"/Clean"}, {.uid = kNobody}).status, 0);

  const Strings kept = {"cache/",
                        "cache/sweepling/",
                        "cache/sweepling/registry.record",
                        "cfg/",
                        "cfg/sweepling/",
                        "cfg/sweepling/registry.reg",
                        "cfg/sweepling/registry.reg.lock",
                        "state/",
                        "state/sweepling/",
                        "state/sweepling/sweepling.log"};
  EXPECT_EQ(test::ListTree(box.temp()), kept);
  const LogLines lines = LogLines::Read(box.temp() + "/state/sweepling/sweepling.log");
  ASSERT_EQ(lines.size(), 2u) << "the second clear is no first run and adds to the log";
  EXPECT_EQ(lines.Details(0), "Reclaimed 114 bytes");
  EXPECT_EQ(lines.Details(1), "Reclaimed 7 bytes");

  test::RunOptions preview{.uid = kNobody};
  preview.output = box.Path("preview.txt");
  test::WriteFileBytes(preview.output, "");
  ASSERT_EQ(lchown(preview.output.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(test::RunProgram(exe, {"--dry-run"}, preview).status, 0);
  const std::string text = test::ReadFileBytes(box.Path("preview.txt"));
  for (const char* own : {"/cfg/sweepling/registry.reg", "/cfg/sweepling/registry.reg.lock",
                          "/cache/sweepling/registry.record", "/state/sweepling/sweepling.log"}) {
    EXPECT_NE(text.find("\tSweepling's own file\t" + box.temp() + own + "\n"), std::string::npos)
        << own << " in:\n"
        << text;
  }
  EXPECT_NE(text.find("\tholds entries that stay\t" + box.temp() + "/cfg/sweepling\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace sweepling
