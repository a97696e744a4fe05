// The Win32 environment, root guard, collation and walk boundaries.
#include "platform/system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/clear.h"
#include "engine/environment.h"
#include "platform/collation.h"
#include "platform/fs.h"
#include "platform/temp_root.h"
#include "support/sandbox.h"
#include "win32_fixture.h"

namespace sweepling {
namespace {

using test::win32::MakeFile;
using test::win32::MakeFolder;
using test::win32::UnderWine;

// Runs the platform layer on real Win32 folders and variables: the environment block, the guard
// that judges a folder before it is cleared, collation, the program's own path, and folder
// sessions. Most tests build a small tree in a Sandbox, call one platform function and compare the
// result or what is left on disk. TempRootProblem returns "" for a folder that may be cleared and
// otherwise the exact sentence for the user. FolderSession is tested as a second barrier, since it
// must refuse paths outside its root and deletions in read mode. Entry builds a DirEntry with just
// its name set, for asking a session to delete a file by name.
platform::DirEntry Entry(const std::string& name) {
  platform::DirEntry entry;
  entry.name = name;
  return entry;
}

TEST(Win32Environment, BlockHoldsWhatTheProcessSet) {
  test::Sandbox sandbox;
  // The value holds an equals sign and a space, so a lookup has to split the entry at the first
  // "=" and keep the rest: "a=b c".
  ASSERT_TRUE(SetEnvironmentVariableA("SWEEPLING_PROBE", "a=b c"));
  const std::vector<std::string> block = platform::EnvironmentBlock();
  // The block is already a copy, so the variable can go before the checks, and a failure leaves
  // nothing behind.
  SetEnvironmentVariableA("SWEEPLING_PROBE", nullptr);
  EXPECT_NE(std::find(block.begin(), block.end(), "SWEEPLING_PROBE=a=b c"), block.end());
  // Names match without regard to case, as Windows treats them.
  EXPECT_EQ(GetEnvVar("sweepling_probe", block), "a=b c");
  EXPECT_EQ(GetEnvVar("Temp", block), sandbox.temp());
  EXPECT_EQ(TempFolder(), sandbox.temp());
}

std::string Slashed(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

TEST(Win32TempRootProblem, RefusesWhatIsNoTemporaryFolder) {
  test::Sandbox sandbox;
  // An existing path that is not a folder, for the case that expects "is not an existing folder".
  MakeFile(sandbox.path() + "\\file", 1);
  MakeFolder(sandbox.temp() + "\\sub");
  struct Case {
    std::string root;
    std::string problem;  // "" when the root may be cleared
  };
  // Each message quotes the root as it was given, though the judgement is made on the folder it
  // leads to: "sub\..\..\home" below temp is refused as the profile folder, yet appears with its
  // dots.
  const Case cases[] = {
      {"", "No temporary folder is set."},
      {"temp", "\"temp\" is not an absolute path."},
      {"C:temp", "\"C:temp\" is not an absolute path."},
      {"\\temp", "\"\\temp\" is not an absolute path."},
      {"C:\\", "\"C:\\\" is the root of a drive."},
      {"C:\\.", "\"C:\\.\" is the root of a drive."},
      {sandbox.temp() + "\\missing",
       "\"" + sandbox.temp() + "\\missing\" is not an existing folder."},
      {sandbox.path() + "\\file", "\"" + sandbox.path() + "\\file\" is not an existing folder."},
      {sandbox.temp() + "\\" + std::string(300, 'n'),
       "\"" + sandbox.temp() + "\\" + std::string(300, 'n') +
           "\" is too long a path for the system to open."},
      {sandbox.path() + "\\home", "\"" + sandbox.path() + "\\home\" is your profile folder."},
      {sandbox.temp() + "\\sub\\..\\..\\home",
       "\"" + sandbox.temp() + "\\sub\\..\\..\\home\" is your profile folder."},
      {sandbox.temp(), ""},
      {sandbox.temp() + "\\", ""},
      {sandbox.path(), "\"" + sandbox.path() + "\" holds your profile folder."},
      {sandbox.path() + "\\home\\Documents",
       "\"" + sandbox.path() + "\\home\\Documents\" is one of your personal folders."},
      {sandbox.path() + "\\home\\Pictures",
       "\"" + sandbox.path() + "\\home\\Pictures\" is one of your personal folders."},
      {sandbox.path() + "\\home\\AppData\\Local\\Temp", ""},
      {sandbox.path() + "\\home\\tmp", ""},
      // Forward slashes, as Windows takes them.
      {Slashed(sandbox.temp()), ""},
      {"C:/", "\"C:/\" is the root of a drive."},
      {Slashed(sandbox.path() + "\\home"),
       "\"" + Slashed(sandbox.path() + "\\home") + "\" is your profile folder."},
      // The programs' settings, and what holds them.
      {sandbox.path() + "\\home\\AppData",
       "\"" + sandbox.path() + "\\home\\AppData\" is one of your application data folders."},
      {sandbox.path() + "\\home\\AppData\\Local",
       "\"" + sandbox.path() + "\\home\\AppData\\Local\" is one of your application data folders."},
      {sandbox.path() + "\\home\\.local",  // LOCALAPPDATA is home\.local\share here
       "\"" + sandbox.path() + "\\home\\.local\" holds one of your application data folders."},
      {sandbox.path() + "\\home\\AppData\\Roaming",
       "\"" + sandbox.path() +
           "\\home\\AppData\\Roaming\" is one of your application data folders."},
  };
  // The cases above are only texts, so the folders can be made here, but they must exist before
  // the loop. A missing one would be refused as "not an existing folder" before the rule under
  // test was reached.
  MakeFolder(sandbox.path() + "\\home\\Documents");
  MakeFolder(sandbox.path() + "\\home\\Pictures");
  MakeFolder(sandbox.path() + "\\home\\AppData");
  MakeFolder(sandbox.path() + "\\home\\AppData\\Local");
  MakeFolder(sandbox.path() + "\\home\\AppData\\Local\\Temp");
  MakeFolder(sandbox.path() + "\\home\\AppData\\Roaming");
  MakeFolder(sandbox.path() + "\\home\\tmp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    EXPECT_EQ(platform::TempRootProblem(c.root), c.problem);
  }
  // A clear of the folder that holds the profile leaves the profile alone.
  MakeFile(sandbox.path() + "\\home\\keep", 8);
  NullProgress progress;
  // This root holds the profile, so the whole clear is refused and frees 0 bytes.
  EXPECT_EQ(ClearFolder(sandbox.path(), progress), 0);
  EXPECT_NE(GetFileAttributesA((sandbox.path() + "\\home\\keep").c_str()), INVALID_FILE_ATTRIBUTES);
  // The file directly in the root stays as well, which shows that nothing was cleared, not merely
  // that the profile was skipped.
  EXPECT_NE(GetFileAttributesA((sandbox.path() + "\\file").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The system's folders are only judged here, never scanned or cleared.
TEST(Win32TempRootProblem, SystemFoldersAndTheirTemporaryFolder) {
  char windows[MAX_PATH] = {};
  ASSERT_NE(GetWindowsDirectoryA(windows, MAX_PATH), 0u);
  char program_files[MAX_PATH] = {};
  // Returns 0 when the variable is not set, which ends the test here instead of judging an empty
  // path.
  ASSERT_NE(GetEnvironmentVariableA("ProgramFiles", program_files, MAX_PATH), 0u);
  const std::string system = windows;
  const std::string programs = program_files;
  struct Case {
    std::string root;
    // True when TempRootProblem is expected to return an empty text.
    bool accepted;
  };
  char program_data[MAX_PATH] = {};
  ASSERT_NE(GetEnvironmentVariableA("ProgramData", program_data, MAX_PATH), 0u);
  std::vector<Case> cases = {
      {system, false},          {system + "\\system32", false},       {system + "\\Temp", true},
      {programs, false},        {programs + "\\Common Files", false}, {program_data, false},
      {Slashed(system), false},
  };
  // A short name is judged by the folder it names (Wine makes up its own
  // short names: C:\PROGRA~1 names nothing there).
  char short_name[MAX_PATH] = {};
  const DWORD n = GetShortPathNameA(program_files, short_name, MAX_PATH);
  // The call gives 0 on failure and at least MAX_PATH when the buffer is too small. A short name
  // equal to the long one would only repeat a case already listed.
  if (n > 0 && n < MAX_PATH && programs != short_name) {
    cases.push_back({short_name, false});
    cases.push_back({std::string(short_name) + "\\Common Files", false});
  }
  // Under Wine the drive Z: is the host's "/", whose system trees are
  // refused as the Linux program refuses them.
  if (UnderWine() && GetFileAttributesA("Z:\\usr") != INVALID_FILE_ATTRIBUTES) {
    for (const char* host : {"Z:\\", "Z:\\usr", "Z:\\usr\\share", "Z:\\etc", "Z:\\home"}) {
      cases.push_back({host, false});
    }
    cases.push_back({"Z:\\tmp", true});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    const std::string problem = platform::TempRootProblem(c.root);
    // Prints the message on a mismatch, so the log shows which rule refused the folder.
    EXPECT_EQ(problem.empty(), c.accepted) << problem;
  }
  // The loop checks only whether a folder is refused. These exact texts also tell a system folder
  // itself from a folder inside one.
  EXPECT_EQ(platform::TempRootProblem(program_data),
            "\"" + std::string(program_data) + "\" is a system folder.");
  if (UnderWine()) {
    EXPECT_EQ(platform::TempRootProblem("Z:\\usr\\share"),
              "\"Z:\\usr\\share\" lies inside a system folder.");
  }
}

// Names are compared without regard to case, and equal ones are then ordered by their bytes: "R\B"
// comes before "R\b" because B is 0x42 and b is 0x62.
TEST(Win32SortCollated, LocaleOrderIgnoringCaseWithTiesByBytes) {
  struct Case {
    std::vector<std::string> in;
    std::vector<std::string> sorted;
  };
  const Case cases[] = {
      {{"R\\b", "R\\B", "R\\a"}, {"R\\a", "R\\B", "R\\b"}},
      // "\" and punctuation before digits, digits before letters
      {{"R\\a", "R\\1", "R\\ab", "R\\a\\z", "R\\_"}, {"R\\_", "R\\1", "R\\a", "R\\a\\z", "R\\ab"}},
      // the case-only difference the reordering cannot mend
      {{"R\\ab\\x", "R\\AB (2)", "R\\ab"}, {"R\\ab", "R\\AB (2)", "R\\ab\\x"}},
  };
  for (const Case& c : cases) {
    // Sorting works in place and the cases are const, so each one is sorted as a copy.
    std::vector<std::string> list = c.in;
    platform::SortCollated(list);
    EXPECT_EQ(list, c.sorted);
  }
}

TEST(Win32ExecutablePath, IsThisProgramsFullPath) {
  const std::string path = platform::ExecutablePath();
  // Keeps the substr calls below within the text; a drive, a colon and a backslash alone make
  // three characters.
  ASSERT_GT(path.size(), 3u);
  EXPECT_EQ(path.substr(1, 2), ":\\");
  // The expected name is that of the test program itself, so renaming the program means changing
  // this line.
  EXPECT_EQ(path.substr(path.rfind('\\') + 1), "win32_platform_tests.exe");
}

// Tries to leave the root by folder path, by entry name and by mode, and only then makes the
// permitted deletions. Those come last because the earlier checks need the folder "a" and its file
// in place.
TEST(Win32FolderSession, StaysWithinTheRootAndItsMode) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  MakeFolder(root + "\\a");
  MakeFile(root + "\\a\\f", 1);
  MakeFile(sandbox.path() + "\\outside", 1);

  platform::FolderSession clear(root, platform::FolderSession::Mode::kClear);
  ASSERT_TRUE(clear.IsOpen());
  const auto ignore = [](const platform::DirEntry&) {};
  // Includes the parent, two ".." routes to it, a name that merely begins with the root's text
  // (root + "x"), a doubled separator and a drive root. A plain prefix comparison would let
  // several of these through.
  for (const std::string& elsewhere : {sandbox.path(), root + "\\..", root + "\\a\\..\\..",
                                       root + "x", root + "\\\\a", std::string("C:\\")}) {
    SCOPED_TRACE(elsewhere);
    EXPECT_FALSE(clear.Enumerate(elsewhere, ignore));
    EXPECT_FALSE(clear.RemoveFolder(elsewhere));
  }
  EXPECT_FALSE(clear.DeleteFile(root + "\\..", Entry("outside")));
  // The folder is permitted here, but the entry name would climb out of it. Both separators are
  // tried, as Windows accepts either.
  EXPECT_FALSE(clear.DeleteFile(root, Entry("..\\outside")));
  EXPECT_FALSE(clear.DeleteFile(root, Entry("../outside")));
  // The return values alone would not show that the file outside survived.
  EXPECT_TRUE(test::win32::Exists(sandbox.path() + "\\outside"));
  // The root itself must stay, even in a session that may clear what is inside it.
  EXPECT_FALSE(clear.RemoveFolder(root));
  EXPECT_FALSE(clear.DeleteFile(root, Entry("a")));  // a folder is no file
  EXPECT_FALSE(clear.RemoveFolder(root + "\\a"));    // not empty

  // A second session on the same root, this time for reading. It refuses to delete the very file
  // that the clearing session removes below.
  platform::FolderSession read(root, platform::FolderSession::Mode::kRead);
  EXPECT_FALSE(read.DeleteFile(root + "\\a", Entry("f")));
  EXPECT_TRUE(test::win32::Exists(root + "\\a\\f"));

  // The file goes first, since the folder could not be removed while it held something. Success
  // here also shows that the refusals above came from the rules and not from a session that fails
  // at everything.
  EXPECT_TRUE(clear.DeleteFile(root + "\\a", Entry("f")));
  EXPECT_TRUE(clear.RemoveFolder(root + "\\a"));
  EXPECT_EQ(test::win32::List(root), std::vector<std::string>{});
}

TEST(Win32FolderSession, ReportsAttributeBitsAndSizes) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  // 70000 is above 65535, so a size cut to 16 bits would come back as 4464 and fail the check.
  MakeFile(root + "\\rhs", 70000,
           FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  MakeFile(root + "\\plain", 5, FILE_ATTRIBUTE_ARCHIVE);
  MakeFolder(root + "\\dir", FILE_ATTRIBUTE_HIDDEN);

  platform::FolderSession session(root, platform::FolderSession::Mode::kRead);
  std::vector<platform::DirEntry> seen;
  ASSERT_TRUE(session.Enumerate(root, [&](const platform::DirEntry& e) {
    // The entries for the folder itself and its parent are left out, so the count below covers
    // only the three made here.
    if (e.name != "." && e.name != "..") seen.push_back(e);
  }));
  // The order of enumeration is not relied on; sorting by name gives dir, plain, rhs for the fixed
  // indexes below.
  std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].name, "dir");
  EXPECT_EQ(seen[0].attributes, platform::kAttrDirectory | platform::kAttrHidden);
  EXPECT_EQ(seen[1].name, "plain");
  EXPECT_EQ(seen[1].attributes, std::uint32_t{platform::kAttrArchive});
  EXPECT_EQ(seen[1].size, 5u);
  EXPECT_EQ(seen[2].name, "rhs");
  // The mask covers read-only (1), hidden (2) and system (4), which add up to 7. Other bits, such
  // as archive, may be set without failing the test.
  EXPECT_EQ(seen[2].attributes & 7u, 7u);
  EXPECT_EQ(seen[2].size, 70000u);
}

}  // namespace
}  // namespace sweepling
