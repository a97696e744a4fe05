// Clearing on Windows: attributes, files in use, links, sizes beyond 4 GB and
// paths beyond MAX_PATH, through the real engine and the real file system.
#include "engine/clear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/preview.h"
#include "app/text_escapes.h"
#include "engine/decision.h"
#include "engine/stats.h"
#include "platform/in_use.h"
#include "platform/system.h"
#include "platform/win32/restart_manager.h"
#include "support/file_holder.h"
#include "support/sandbox.h"
// <windows.h> (through the fixture) must come before <winioctl.h>.
// clang-format off
#include "win32_fixture.h"
#include <winioctl.h>
// clang-format on

namespace sweepling {
namespace {

using test::win32::Attributes;
using test::win32::Exists;
using test::win32::List;
using test::win32::MakeFile;
using test::win32::MakeFolder;
using test::win32::Native;

using Listing = std::vector<std::string>;

// Gives each test a sandbox of its own, whose temp folder is the root under test. Stats() and
// Clear() both work on that same Root(), so a count taken before a clear describes what the clear
// then meets. At() and Outside() take relative paths with forward slashes and pass them through
// Native().
class Win32Clear : public ::testing::Test {
 protected:
  std::string Root() const { return sandbox_.temp(); }
  std::string At(const std::string& relative) const { return Root() + "\\" + Native(relative); }
  // Builds on the sandbox's path instead of Root(), so that link tests can put a target where the
  // clear is not pointed.
  std::string Outside(const std::string& relative) const {
    return sandbox_.path() + "\\" + Native(relative);
  }
  FolderStats Stats() const { return RefreshStats(Root(), platform::LocaleSeparators{}); }
  double Clear() const {
    NullProgress progress;
    return ClearFolder(Root(), progress);
  }

  test::Sandbox sandbox_;
};

TEST_F(Win32Clear, ReadOnlyFilesAndHiddenSystemFoldersGo) {
  MakeFile(At("ro.txt"), 5, FILE_ATTRIBUTE_READONLY);
  MakeFolder(At("hs"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  MakeFile(At("hs/inner.txt"), 7,
           FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  MakeFolder(At("hs/ro"), FILE_ATTRIBUTE_READONLY);
  MakeFile(At("hs/ro/f"), 3);
  // Taken before the clear, so that the last check can show that the root itself is kept with its
  // attributes unchanged.
  const DWORD root_attributes = Attributes(Root());

  // The root is not counted: the folders are hs and hs/ro, and the bytes below are 5 + 7 + 3 = 15.
  EXPECT_EQ(Stats().contents_text, "3 Files, 2 Folders");
  EXPECT_EQ(Clear(), 15.0);
  EXPECT_EQ(List(Root()), Listing{});
  EXPECT_EQ(Attributes(Root()), root_attributes);
}

// The helper process of FileHeldByAnotherProcessStays: holds one file open
// without delete sharing until told to let go. Run only as that helper.
TEST(Win32ClearHelper, DISABLED_HoldFile) { test::HoldFileUntilReleased(60000); }

using test::FileHolder;
constexpr const char* kHoldFileHelper = "Win32ClearHelper.DISABLED_HoldFile";

TEST_F(Win32Clear, FileHeldByAnotherProcessStaysWithItsFolders) {
  MakeFolder(At("a"));
  MakeFolder(At("a/b"));
  MakeFile(At("a/b/held.txt"), 10);
  MakeFile(At("a/other.txt"), 4);
  MakeFolder(At("c"));
  MakeFile(At("c/x.txt"), 6);
  MakeFile(At("top.txt"), 1);

  FileHolder holder(At("a/b/held.txt"), kHoldFileHelper);
  ASSERT_TRUE(holder.holding()) << "the helper process did not open the file";
  EXPECT_EQ(Clear(), 11.0);
  EXPECT_EQ(List(Root()), (Listing{"a\\", "a\\b\\", "a\\b\\held.txt"}));
  EXPECT_EQ(holder.Finish(), 0u);

  // Once let go, the next clear takes the rest.
  EXPECT_EQ(Clear(), 10.0);
  EXPECT_EQ(List(Root()), Listing{});
}

// Every outcome as "delete|keep reason-code path", sorted.
class Outcomes final : public OutcomeSink {
 public:
  // The line is built and added under the lock, as push_back on a shared vector is not
  // thread-safe. The reason's number goes in too, so two runs match only if they also agree on
  // why.
  void Report(const EntryOutcome& outcome) override {
    const std::lock_guard<std::mutex> guard(lock);
    lines.push_back(std::string(outcome.deleted() ? "delete " : "keep ") +
                    std::to_string(static_cast<int>(outcome.reason)) + " " +
                    std::string(outcome.path));
  }
  // Sorting removes the order in which the threads happened to report. It reads without the lock,
  // so it is for use after the walk has returned.
  Listing Sorted() const {
    Listing sorted = lines;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
  std::mutex lock;  // the walk's threads report at once
  Listing lines;
};

// The preview decides as the clear then does: the held file stays with its
// folders, for the same reason, and nothing else does; the preview itself
// leaves everything (attributes too) as it was.
TEST_F(Win32Clear, ThePreviewAgreesWithTheClearOnAHeldFile) {
  MakeFolder(At("a"));
  MakeFolder(At("a/b"));
  MakeFile(At("a/b/held.txt"), 10);
  MakeFile(At("a/ro.txt"), 4, FILE_ATTRIBUTE_READONLY);
  MakeFolder(At("c"), FILE_ATTRIBUTE_HIDDEN);
  MakeFile(At("c/x.txt"), 6);
  FileHolder holder(At("a/b/held.txt"), kHoldFileHelper);
  ASSERT_TRUE(holder.holding()) << "the helper process did not open the file";

  const Listing before = List(Root());
  const DWORD ro = Attributes(At("a/ro.txt"));
  const platform::InUseSnapshot none;
  Outcomes preview;
  const ClearTotals would = PreviewClear(Root(), none, ClearOptions{}, preview);
  EXPECT_EQ(List(Root()), before);
  EXPECT_EQ(Attributes(At("a/ro.txt")), ro);

  Outcomes clear;
  NullProgress progress;
  const ClearTotals did = ClearFolderReporting(Root(), progress, none, ClearOptions{}, clear);
  EXPECT_EQ(preview.Sorted(), clear.Sorted());
  EXPECT_EQ(would.reclaimed, 10.0);
  EXPECT_EQ(did.reclaimed, would.reclaimed);
  EXPECT_EQ(did.deleted, would.deleted);
  EXPECT_EQ(did.kept, 3u);
  EXPECT_EQ(List(Root()), (Listing{"a\\", "a\\b\\", "a\\b\\held.txt"}));
  EXPECT_EQ(holder.Finish(), 0u);
}

// A Restart Manager that names `pid` as the holder of whatever it is asked
// about (none when 0), and counts the files asked about and the sessions.
struct FakeRestartManager {
  static inline DWORD pid = 0;
  static inline std::vector<std::wstring> asked;
  static inline int open_sessions = 0;

  static DWORD WINAPI Start(DWORD* session, DWORD, WCHAR[]) {
    *session = 7;
    ++open_sessions;
    return ERROR_SUCCESS;
  }
  static DWORD WINAPI Register(DWORD, UINT files, LPCWSTR names[], UINT, RM_UNIQUE_PROCESS[], UINT,
                               LPCWSTR[]) {
    for (UINT i = 0; i < files; ++i) asked.emplace_back(names[i]);
    return ERROR_SUCCESS;
  }
  static DWORD WINAPI GetList(DWORD, UINT* needed, UINT* count, RM_PROCESS_INFO processes[],
                              LPDWORD reasons) {
    *reasons = 0;
    *needed = pid == 0 ? 0 : 1;
    if (*count < *needed) return ERROR_MORE_DATA;
    *count = *needed;
    if (pid != 0) {
      processes[0] = RM_PROCESS_INFO{};
      processes[0].Process.dwProcessId = pid;
    }
    return ERROR_SUCCESS;
  }
  static DWORD WINAPI End(DWORD) {
    --open_sessions;
    return ERROR_SUCCESS;
  }
};

// The preview line of the file at `path` in the preview of `root`; the
// summary in `summary`.
std::string PreviewLineOf(const std::string& root, const std::string& path,
                          std::string* summary = nullptr) {
  std::ostringstream out, errors;
  EXPECT_EQ(app::RunPreview(root, ClearOptions{}, out, errors), 0) << errors.str();
  if (summary != nullptr) *summary = errors.str();
  std::istringstream lines(out.str());
  const std::string tail = "\t" + app::EscapePath(path);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() >= tail.size() &&
        line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
      return line;
  }
  return "<no line for " + path + ">";
}

// The preview names the process that holds a file, as the Restart Manager
// names it, asked once for that file alone; where it names none the
// system's reason stays. Wine's Restart Manager names no process, so the
// naming is shown with a stand-in for it.
TEST_F(Win32Clear, ThePreviewNamesTheProcessHoldingAFile) {
  MakeFolder(At("a"));
  MakeFile(At("a/held.txt"), 10);
  MakeFile(At("a/free.txt"), 4);
  FileHolder holder(At("a/held.txt"), kHoldFileHelper);
  ASSERT_TRUE(holder.holding()) << "the helper process did not open the file";
  const std::string named = "keep\tfile\t10\tin use by process " + std::to_string(holder.pid()) +
                            " (win32_platform_tests.exe)";
  const std::string unnamed =
      "keep\tfile\t10\tcannot be deleted: " + platform::SystemErrorText(ERROR_SHARING_VIOLATION);

  const std::string system = PreviewLineOf(Root(), At("a/held.txt"));
  EXPECT_TRUE(system.rfind(named, 0) == 0 || system.rfind(unnamed, 0) == 0) << system;

  platform::win32::RestartManagerCalls fake;
  fake.start_session = FakeRestartManager::Start;
  fake.register_resources = FakeRestartManager::Register;
  fake.get_list = FakeRestartManager::GetList;
  fake.end_session = FakeRestartManager::End;
  platform::win32::UseRestartManager(&fake);
  struct PutBack {
    ~PutBack() { platform::win32::UseRestartManager(nullptr); }
  } put_back;
  for (const DWORD pid : {holder.pid(), DWORD{0}}) {
    SCOPED_TRACE(pid == 0 ? "names none" : "names the holder");
    FakeRestartManager::pid = pid;
    FakeRestartManager::asked.clear();
    std::string summary;
    const std::string line = PreviewLineOf(Root(), At("a/held.txt"), &summary);
    EXPECT_EQ(line.rfind(pid == 0 ? unnamed : named, 0), 0u) << line;
    // The summary counts it as its line says.
    EXPECT_NE(summary.find(pid == 0 ? "1 that cannot be deleted" : "1 in use"), std::string::npos)
        << summary;
    const std::string held = At("a/held.txt");
    const std::vector<std::wstring> just_held{std::wstring(held.begin(), held.end())};
    EXPECT_EQ(FakeRestartManager::asked, just_held) << "asked for another file, or more than once";
    EXPECT_EQ(FakeRestartManager::open_sessions, 0);
  }
  // The clear itself never asks.
  FakeRestartManager::asked.clear();
  Clear();
  EXPECT_TRUE(FakeRestartManager::asked.empty());
  EXPECT_EQ(holder.Finish(), 0u);
}

// Reparse data of a junction (mount point) that leads to `target`.
bool MakeJunction(const std::string& link, const std::string& target) {
  if (!CreateDirectoryA(link.c_str(), nullptr)) return false;
  // CreateFileA opens a directory only with FILE_FLAG_BACKUP_SEMANTICS;
  // FILE_FLAG_OPEN_REPARSE_POINT addresses the directory itself rather than whatever it may lead
  // to.
  HANDLE h = CreateFileA(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const std::wstring print(target.begin(), target.end());
  // The substitute name is the one the system follows and needs the NT prefix; the print name is
  // the plain path for display.
  const std::wstring substitute = L"\\??\\" + print;
  // Zero-filled, so the reserved field at byte 6 and the terminators after both names need no
  // writing of their own.
  std::vector<char> data(4096, 0);
  auto put16 = [&](std::size_t at, std::size_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    std::memcpy(data.data() + at, &v, 2);
  };
  const std::uint32_t tag = IO_REPARSE_TAG_MOUNT_POINT;
  std::memcpy(data.data(), &tag, 4);
  const std::size_t sub_bytes = substitute.size() * 2;
  const std::size_t print_bytes = print.size() * 2;
  // The name offsets count from byte 16, where the path text starts, and all lengths are in bytes
  // without the terminator.
  put16(8, 0);               // SubstituteNameOffset
  put16(10, sub_bytes);      // SubstituteNameLength
  put16(12, sub_bytes + 2);  // PrintNameOffset
  put16(14, print_bytes);    // PrintNameLength
  std::memcpy(data.data() + 16, substitute.data(), sub_bytes);
  std::memcpy(data.data() + 16 + sub_bytes + 2, print.data(), print_bytes);
  // Covers what follows the 8-byte header: four 16-bit fields and both names with their
  // terminators. For the target C:\t, the print name takes 8 bytes and the substitute 16, giving 8
  // + 16 + 2 + 8 + 2 = 36, and 44 bytes go to the call.
  const std::size_t reparse_length = 8 + sub_bytes + 2 + print_bytes + 2;
  put16(4, reparse_length);  // ReparseDataLength
  DWORD returned = 0;
  const BOOL ok =
      DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, data.data(),
                      static_cast<DWORD>(8 + reparse_length), nullptr, 0, &returned, nullptr);
  CloseHandle(h);
  if (!ok) RemoveDirectoryA(link.c_str());
  return ok != 0;
}

// True when `path` exists as a reparse point (Wine's CreateSymbolicLinkA
// reports success without making anything).
bool IsReparsePoint(const std::string& path) {
  const DWORD a = Attributes(path);
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
  // as a reparse point.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// SetUp() prepares the target outside and a real folder with 3 bytes inside the root. A test then
// adds exactly one link and calls ExpectRemovedAsLink(), whose counts rely on that.
class Win32Links : public Win32Clear {
 protected:
  void SetUp() override {
    outside_ = Outside("outside");
    MakeFolder(outside_);
    MakeFile(outside_ + "\\keep.txt", 8);
    MakeFolder(outside_ + "\\sub");
    MakeFile(outside_ + "\\sub\\deep.txt", 2);
    MakeFolder(At("real"));
    MakeFile(At("real/f"), 3);
  }
  // A clear of a root holding one link to the outside folder beside a real
  // folder: the link counts as a file of 0 bytes and goes as a link; the
  // outside folder keeps everything.
  void ExpectRemovedAsLink() {
    const FolderStats stats = Stats();
    // The two files are real\f and the link. Following a link to the folder would add keep.txt and
    // deep.txt and give 3 + 8 + 2 = 13 bytes.
    EXPECT_EQ(stats.contents_text, "2 Files, 1 Folders");
    EXPECT_EQ(stats.bytes, 3.0);
    EXPECT_EQ(Clear(), 3.0);
    EXPECT_EQ(List(Root()), Listing{});
    EXPECT_EQ(List(outside_), (Listing{"keep.txt", "sub\\", "sub\\deep.txt"}));
  }
  std::string outside_;
};

TEST_F(Win32Links, JunctionToOutsideIsRemovedAsALink) {
  if (!MakeJunction(At("junction"), outside_) || !IsReparsePoint(At("junction"))) {
    GTEST_SKIP() << "this system cannot create junctions (Wine has no FSCTL_SET_REPARSE_POINT)";
  }
  ExpectRemovedAsLink();
}

TEST_F(Win32Links, DirectorySymbolicLinkToOutsideIsRemovedAsALink) {
  // The result is not looked at, because success here does not prove that a link exists;
  // IsReparsePoint() decides whether the test can go on.
  CreateSymbolicLinkA(At("dirlink").c_str(), outside_.c_str(),
                      SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  if (!IsReparsePoint(At("dirlink"))) {
    GTEST_SKIP() << "this system cannot create directory symbolic links (Wine's "
                    "CreateSymbolicLinkA is a stub)";
  }
  ExpectRemovedAsLink();
}

TEST_F(Win32Links, FileSymbolicLinkIsDeletedNotItsTarget) {
  CreateSymbolicLinkA(At("filelink").c_str(), (outside_ + "\\keep.txt").c_str(),
                      SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  if (!IsReparsePoint(At("filelink"))) {
    GTEST_SKIP()
        << "this system cannot create file symbolic links (Wine's CreateSymbolicLinkA is a stub)";
  }
  ExpectRemovedAsLink();
}

TEST_F(Win32Clear, ARootWithATrailingBackslashIsClearedLikeAnyOther) {
  MakeFolder(At("a"));
  MakeFile(At("a/f"), 2);
  MakeFile(At("g"), 3);
  NullProgress progress;
  EXPECT_EQ(RefreshStats(Root() + "\\", platform::LocaleSeparators{}).contents_text,
            "2 Files, 1 Folders");
  // The same extra separator goes to the count and to the clear, and the result is listed through
  // the plain root.
  EXPECT_EQ(ClearFolder(Root() + "\\", progress), 5.0);
  EXPECT_EQ(List(Root()), Listing{});
}

TEST_F(Win32Clear, SizesBeyondFourGigabytesAddUpExactly) {
  const std::uint64_t big = (std::uint64_t{1} << 32) + 1;  // sparse where the file system allows
  MakeFile(At("big"), big);
  MakeFile(At("small"), 1023);
  const FolderStats stats = Stats();
  EXPECT_EQ(stats.space_text, "4.00 GB (4,294,968,320 bytes)");
  EXPECT_EQ(Clear(), 4294968320.0);
  EXPECT_EQ(List(Root()), Listing{});
}

TEST_F(Win32Clear, PathsBeyondMaxPathAreClearedToo) {
  std::string relative;
  for (int level = 0; level < 12; ++level) {
    // Twelve names of 40 characters and 11 separators make 491 characters, beyond MAX_PATH even
    // without the root. Each level is created before the next, so the parent exists.
    relative += (level == 0 ? "" : "\\") + std::string(40, static_cast<char>('a' + level));
    MakeFolder(At(relative));
    MakeFile(At(relative) + "\\f", 1);
  }
  ASSERT_GT(At(relative).size(), std::size_t{MAX_PATH});
  EXPECT_EQ(Stats().contents_text, "12 Files, 12 Folders");
  EXPECT_EQ(Clear(), 12.0);
  EXPECT_EQ(List(Root()), Listing{});
}

}  // namespace
}  // namespace sweepling
