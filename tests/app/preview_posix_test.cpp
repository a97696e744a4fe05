// The preview and the clear agree: on fixtures with what a clear must leave
// (a file held open, a listening socket, a mount point, an entry that cannot
// be deleted) and names that need escaping, the preview's "delete" lines are
// exactly what the following clear removes, its "keep" lines exactly what
// remains, its bytes exactly the clear's total, and the preview itself
// changes nothing.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/preview.h"
#include "engine/clear.h"
#include "engine/format.h"
#include "engine/stats.h"
#include "support/child_process.h"
#include "support/immutable.h"
#include "support/mounts.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

using test::File;
using test::Folder;
using Strings = std::vector<std::string>;

using test::kNobody;

// One parsed preview line.
struct Line {
  std::string verdict, type, size, reason, path;
};

// Undoes app::EscapePath.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char next = text[++i];
    if (next == 'n') {
      out.push_back('\n');
    } else if (next == 't') {
      out.push_back('\t');
    } else if (next == 'x' && i + 2 < text.size() + 1) {
      out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(next);
    }
  }
  return out;
}

struct Preview {
  std::vector<Line> lines;
  std::string summary;
  bool well_formed = true;
};

Preview Parse(const std::string& text) {
  Preview preview;
  std::istringstream in(text);
  std::string raw;
  std::vector<std::string> raws;
  while (std::getline(in, raw)) raws.push_back(raw);
  if (raws.empty()) {
    preview.well_formed = false;
    return preview;
  }
  preview.summary = raws.back();
  raws.pop_back();
  for (const std::string& r : raws) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
      const std::size_t tab = r.find('\t', at);
      fields.push_back(r.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    if (fields.size() != 5) {
      preview.well_formed = false;
      continue;
    }
    preview.lines.push_back(Line{fields[0], fields[1], fields[2], fields[3], Unescape(fields[4])});
  }
  return preview;
}

// Every entry below `root` (absolute paths) with what a byte-for-byte
// comparison needs; mount points are listed, never entered.
using State = std::map<std::string, std::string>;

void Collect(const std::string& folder, const std::set<std::string>& mounts, State& state) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* e = readdir(dir)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
      names.emplace_back(e->d_name);
    }
  }
  closedir(dir);
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) continue;
    std::ostringstream facts;
    facts << st.st_mode << ' ' << st.st_uid << ' ' << st.st_size << ' ' << st.st_mtim.tv_sec << '.'
          << st.st_mtim.tv_nsec << ' ' << st.st_ino;
    if (S_ISREG(st.st_mode)) facts << ' ' << test::ReadFileBytes(path);
    state[path] = facts.str();
    if (S_ISDIR(st.st_mode) && mounts.count(path) == 0) Collect(path, mounts, state);
  }
}

State StateOf(const std::string& root, const std::set<std::string>& mounts = {}) {
  State state;
  Collect(root, mounts, state);
  struct stat st {};
  if (lstat(root.c_str(), &st) == 0) {
    state[root] = std::to_string(st.st_mode) + " " + std::to_string(st.st_mtim.tv_nsec);
  }
  return state;
}

Strings Paths(const State& state, const std::string& root) {
  Strings paths;
  for (const auto& [path, facts] : state) {
    if (path != root) paths.push_back(path);
  }
  return paths;
}

// What a clear and its preview are run as: this process, or another user.
struct Runner {
  std::function<std::string(const std::string& root)> preview;  // RunPreview's output
  std::function<double(const std::string& root)> clear;         // ClearFolder's total
};

std::string PreviewText(const std::string& root, const ClearOptions& options = {}) {
  std::ostringstream out;
  std::ostringstream errors;
  app::RunPreview(root, options, out, errors);
  return out.str() + errors.str();
}

double ClearHere(const std::string& root, const ClearOptions& options = {}) {
  NullProgress progress;
  return ClearFolder(root, progress, options);
}

// Runs `work` in a child process as user and group nobody (kNobody) and returns what it
// wrote; "!" when the child could not drop its rights.
std::string AsNobody(const std::function<std::string()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return "!";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string result = "!";
    if (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0) result = work();
    const char* at = result.data();
    std::size_t left = result.size();
    while (left > 0) {
      const ssize_t n = write(fds[1], at, left);
      if (n <= 0) break;
      at += n;
      left -= static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
    result.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  return result;
}

// Lets every user search `root` and the sandbox's folders above it.
void LetTheUserThrough(const std::string& root) {
  for (std::string up = root; up.size() > 1; up = up.substr(0, up.rfind('/'))) {
    struct stat st {};
    if (stat(up.c_str(), &st) == 0 && (st.st_mode & 0001) == 0)
      chmod(up.c_str(), st.st_mode | 0001);
  }
}

// This process, with `options` for both.
Runner Here(const ClearOptions& options = {}) {
  return Runner{[options](const std::string& root) { return PreviewText(root, options); },
                [options](const std::string& root) { return ClearHere(root, options); }};
}
const Runner kHere = Here();
const Runner kNobodyRunner{
    [](const std::string& root) { return AsNobody([&] { return PreviewText(root, {}); }); },
    [](const std::string& root) {
      const std::string text = AsNobody([&] { return std::to_string(ClearHere(root, {})); });
      return text == "!" ? -1.0 : std::stod(text);
    }};

// Runs the preview, checks that it changed nothing, runs the clear, and
// checks the agreement. Returns the preview's lines by path.
std::map<std::string, Line> CheckAgreement(const std::string& root, const Runner& runner,
                                           const std::set<std::string>& mounts = {}) {
  const State before = StateOf(root, mounts);
  const Preview preview = Parse(runner.preview(root));
  EXPECT_TRUE(preview.well_formed);
  EXPECT_EQ(StateOf(root, mounts), before) << "the preview changed the folder";

  std::map<std::string, Line> by_path;
  Strings deleted;
  Strings kept;
  double bytes = 0;
  for (const Line& line : preview.lines) {
    EXPECT_TRUE(by_path.emplace(line.path, line).second) << "twice: " << line.path;
    if (line.verdict == "delete") {
      deleted.push_back(line.path);
      EXPECT_EQ(line.reason, "-") << line.path;
      bytes += std::stod(line.size);
    } else {
      EXPECT_EQ(line.verdict, "keep") << line.path;
      EXPECT_NE(line.reason, "-") << line.path;
      kept.push_back(line.path);
    }
  }
  // Every folder's line comes after the lines of everything in it.
  std::map<std::string, std::size_t> position;
  for (std::size_t i = 0; i < preview.lines.size(); ++i) position[preview.lines[i].path] = i;
  for (std::size_t i = 0; i < preview.lines.size(); ++i) {
    const std::string& path = preview.lines[i].path;
    const auto folder = position.find(path.substr(0, path.rfind('/')));
    if (folder != position.end()) {
      EXPECT_GT(folder->second, i) << folder->first << " before " << path;
    }
  }
  std::sort(deleted.begin(), deleted.end());
  std::sort(kept.begin(), kept.end());

  const double reclaimed = runner.clear(root);
  const State after = StateOf(root, mounts);
  Strings removed;
  for (const auto& [path, facts] : before) {
    if (after.count(path) == 0) removed.push_back(path);
  }
  EXPECT_EQ(deleted, removed) << "the delete lines are what the clear removed";
  EXPECT_EQ(kept, Paths(after, root)) << "the keep lines are what remains";
  EXPECT_EQ(bytes, reclaimed);
  EXPECT_NE(preview.summary.find(SpaceText(reclaimed, platform::LocaleSeparators{})),
            std::string::npos)
      << preview.summary;
  const platform::LocaleSeparators english{};
  EXPECT_NE(preview.summary.find("deleting " + app::EntriesText(deleted.size(), english) +
                                 " and keeping " + FormatCount(kept.size(), english)),
            std::string::npos)
      << preview.summary;
  return by_path;
}

TEST(PreviewPosix, AgreesWithTheClearOnWhatStaysAndWhy) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  const std::string odd = "new\nline\\back\tslash\x01";
  test::BuildTree(sandbox.path(), {File("outside/precious", 9)});
  test::BuildTree(root, {
                            File("top", 10),
                            File("a/b/c/deep", 100),
                            File("a/b/x", 20, 0444),
                            File("a/y", 30),
                            File("held/open", 50),
                            File("held/beside", 5),
                            Folder("sockets"),
                            File("fixed/stuck", 7),
                            File("fixed/free", 8),
                            Folder("mnt"),
                            File("mntfile", 4),
                            File(odd + "/" + odd, 3),
                            test::Symlink("link", "/"),
                            test::Fifo("fifo"),
                        });
  const std::string held = root + "/held/open";
  const std::string socket = root + "/sockets/listening";
  const test::HoldingChild holder([&] { return test::HoldOpen(held.c_str()); });
  const test::HoldingChild listener([&] { return test::BindUnixSocket(socket.c_str(), true); });
  ASSERT_TRUE(holder.ready());
  ASSERT_TRUE(listener.ready());
  const test::Immutable stuck(root + "/fixed/stuck");
  // Mounts only in a mount namespace of the test's own, so that none can
  // outlive the test.
  std::optional<test::BindMount> mounted;
  std::optional<test::BindMount> file_mounted;
  if (test::PrivateMountNamespace() == 0) {
    mounted.emplace(sandbox.Path("outside"), root + "/mnt");
    // A file bound over a file is a mount point too, and says it is a file.
    file_mounted.emplace(sandbox.Path("outside/precious"), root + "/mntfile");
  }
  const bool folder_bound = mounted && mounted->error() == 0;
  const bool file_bound = file_mounted && file_mounted->error() == 0;
  std::set<std::string> mounts;
  if (folder_bound) mounts.insert(root + "/mnt");

  const std::map<std::string, Line> lines = CheckAgreement(root, kHere, mounts);

  const auto reason = [&](const std::string& relative) {
    const auto found = lines.find(root + "/" + relative);
    return found == lines.end() ? std::string("(no line)") : found->second.reason;
  };
  EXPECT_EQ(reason("held/open").rfind("in use by process ", 0), 0u) << reason("held/open");
  EXPECT_EQ(reason("held"), "holds entries that stay");
  EXPECT_EQ(reason("held/beside"), "-");
  EXPECT_EQ(reason("sockets/listening"), "in use");
  EXPECT_EQ(lines.at(socket).type, "socket");
  EXPECT_EQ(lines.at(root + "/link").type, "link");
  EXPECT_EQ(lines.at(root + "/fifo").type, "other");
  EXPECT_EQ(lines.at(root + "/a/b/c/deep").size, "100");
  EXPECT_EQ(lines.at(root + "/a/b").type, "folder");
  EXPECT_EQ(reason(odd + "/" + odd), "-");
  if (folder_bound) {
    EXPECT_EQ(reason("mnt"), "mount point");
    EXPECT_EQ(lines.at(root + "/mnt").type, "folder");
    EXPECT_EQ(test::ListTree(sandbox.Path("outside")), Strings{"precious"});
  }
  if (file_bound) {
    EXPECT_EQ(reason("mntfile"), "mount point");
    EXPECT_EQ(lines.at(root + "/mntfile").type, "file");
    EXPECT_EQ(test::ReadFileBytes(sandbox.Path("outside/precious")).size(), 9u);
  }
  if (stuck.ok()) {
    EXPECT_EQ(reason("fixed/stuck"), "cannot be deleted: Operation not permitted");
    EXPECT_EQ(reason("fixed"), "holds entries that stay");
  }
  EXPECT_EQ(reason("fixed/free"), "-");
}

TEST(PreviewPosix, AgreesWithTheClearOfAnOrdinaryUser) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the tree to nobody";
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {
                            File("own/f", 1),
                            File("own/locked/g", 2),
                            File("theirs/h", 4),
                            File("theirs/sub/i", 8),
                            File("sticky/mine", 16),
                            File("sticky/not-mine", 32),
                            File("sticky/mine-too/j", 128),
                            File("back\\slash\nname", 64),
                        });
  // Everything is the user's but "theirs" (root's, not writable for others)
  // and one file in a sticky folder of root's that anyone may write.
  for (const char* path : {"", "/own", "/own/f", "/own/locked", "/own/locked/g", "/sticky/mine",
                           "/sticky/mine-too", "/sticky/mine-too/j", "/back\\slash\nname"}) {
    ASSERT_EQ(chown((root + path).c_str(), kNobody, kNobody), 0) << path;
  }
  ASSERT_EQ(chmod((root + "/own/locked").c_str(), 0500), 0);  // the clear opens it up
  ASSERT_EQ(chmod((root + "/sticky").c_str(), 01777), 0);
  LetTheUserThrough(root);

  const std::map<std::string, Line> lines = CheckAgreement(root, kNobodyRunner);
  ASSERT_TRUE(lines.count(root + "/theirs/h")) << "no preview from the ordinary user";
  EXPECT_EQ(lines.at(root + "/theirs/h").reason, "cannot be deleted: Permission denied");
  EXPECT_EQ(lines.at(root + "/theirs").reason, "holds entries that stay");
  EXPECT_EQ(lines.at(root + "/sticky/not-mine").reason, "owned by another user");
  EXPECT_EQ(lines.at(root + "/sticky/mine").reason, "-");
  // The user's own folder in a shared folder of root's goes: its owner is
  // the user's, whoever owns the shared folder.
  EXPECT_EQ(lines.at(root + "/sticky/mine-too").reason, "-");
  EXPECT_EQ(lines.at(root + "/own/locked/g").reason, "-");
}

// Root in a shared folder (the sticky bit, as on /tmp) clears only its own
// entries: another user's files and folders stay, and their folders are not
// entered, where nothing but the sticky bit's rule stops root. A folder of
// root's own without the bit is cleared as before, another user's file in it
// too.
TEST(PreviewPosix, RootLeavesOtherUsersEntriesInAStickyFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {
                            File("mine", 1),
                            File("theirs", 2),
                            File("their-folder/inside", 4),
                            File("plain/theirs-too", 8),
                            File("shared/theirs", 16),
                            File("shared/mine", 32),
                        });
  for (const char* path : {"/theirs", "/their-folder", "/plain/theirs-too", "/shared/theirs"}) {
    ASSERT_EQ(chown((root + path).c_str(), kNobody, kNobody), 0) << path;
  }
  ASSERT_EQ(chmod(root.c_str(), 01777), 0);
  ASSERT_EQ(chmod((root + "/shared").c_str(), 01777), 0);

  // Their folder is compared as a mount point is: listed, never entered.
  const std::map<std::string, Line> lines = CheckAgreement(root, kHere, {root + "/their-folder"});
  for (const char* kept : {"/theirs", "/their-folder", "/shared/theirs"}) {
    ASSERT_TRUE(lines.count(root + kept)) << kept;
    EXPECT_EQ(lines.at(root + kept).reason, "owned by another user") << kept;
  }
  EXPECT_EQ(lines.count(root + "/their-folder/inside"), 0u) << "their folder is not entered";
  EXPECT_EQ(lines.at(root + "/shared").reason, "holds entries that stay");
  for (const char* gone : {"/mine", "/plain/theirs-too", "/plain", "/shared/mine"}) {
    EXPECT_EQ(lines.at(root + gone).reason, "-") << gone;
  }
  EXPECT_EQ(test::ListTree(root), (Strings{"shared/", "shared/theirs", "their-folder/",
                                           "their-folder/inside", "theirs"}));

  std::ostringstream out;
  std::ostringstream errors;
  ASSERT_EQ(app::RunPreview(root, {}, out, errors), 0);
  EXPECT_EQ(errors.str(),
            "A clear would reclaim 0 Bytes (0 bytes), deleting 0 entries and keeping 4 (3 owned "
            "by other users, 1 holding entries that stay).\n");
}

// Enough entries for many buffers of lines on every thread: each folder's
// line still comes after everything in it, and no line is lost or doubled.
TEST(PreviewPosix, AFolderComesAfterEverythingInItInALargeTree) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  std::vector<test::TreeEntry> entries;
  for (int i = 0; i < 40; ++i) {
    for (int j = 0; j < 20; ++j) {
      const std::string folder = "folder-" + std::to_string(i) + "/sub-" + std::to_string(j);
      entries.push_back(File(folder + "/a", 1));
      entries.push_back(File(folder + "/b", 2));
    }
  }
  test::BuildTree(root, entries);
  const std::map<std::string, Line> lines = CheckAgreement(root, kHere);
  EXPECT_EQ(lines.size(), 40u + 40u * 20u * 3u);
}

// Folders of the user's own that lock their owner out, one of them inside
// another: the clear gives the owner the rights back and empties them all;
// the preview reads them as the statistics do, with the owner's rights given
// only while each is read, so it lists what they hold, agrees with the clear
// on every entry and the total, and leaves every mode as it was.
TEST(PreviewPosix, ListsWhatALockedFolderHoldsAndPutsItsModeBack) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the tree to nobody";
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {
                            File("shut/inside", 5000),
                            File("shut/inner/deep", 300),
                            File("search-only/a", 20),
                            File("read-only/b", 40),
                            File("write-only/c", 80),
                        });
  for (const char* path :
       {"", "/shut", "/shut/inside", "/shut/inner", "/shut/inner/deep", "/search-only",
        "/search-only/a", "/read-only", "/read-only/b", "/write-only", "/write-only/c"}) {
    ASSERT_EQ(chown((root + path).c_str(), kNobody, kNobody), 0) << path;
  }
  for (const auto& [path, mode] :
       std::vector<std::pair<std::string, mode_t>>{{"/shut/inner", 0},
                                                   {"/shut", 0},
                                                   {"/search-only", 0100},
                                                   {"/read-only", 0400},
                                                   {"/write-only", 0200}}) {
    ASSERT_EQ(chmod((root + path).c_str(), mode), 0) << path;
  }
  LetTheUserThrough(root);

  const std::map<std::string, Line> lines = CheckAgreement(root, kNobodyRunner);
  for (const auto& [path, size] : std::map<std::string, std::string>{{"/shut/inside", "5000"},
                                                                     {"/shut/inner/deep", "300"},
                                                                     {"/shut/inner", "0"},
                                                                     {"/shut", "0"},
                                                                     {"/search-only/a", "20"},
                                                                     {"/read-only/b", "40"},
                                                                     {"/write-only/c", "80"}}) {
    ASSERT_TRUE(lines.count(root + path)) << "no line for " << path;
    EXPECT_EQ(lines.at(root + path).verdict, "delete") << path;
    EXPECT_EQ(lines.at(root + path).size, size) << path;
  }
  EXPECT_EQ(test::ListTree(root), Strings{}) << "the clear opens them up and empties them";
}

// With "Keep Recent" the files changed within the hours stay, with their
// folders, and the preview says so; once the hours have passed they go. (A
// file's status-change time, which counts, cannot be set back, so the clear's
// moment is moved on instead.)
TEST(PreviewPosix, AgreesWithTheClearOnFilesKeptForTheirAge) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("a/b", 20), File("a/c/d", 30), File("e", 50)});
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  ClearOptions options;
  options.keep_recent = true;
  options.keep_hours = 24;
  options.now = static_cast<std::int64_t>(now.tv_sec + 60) * 1'000'000'000;

  const std::map<std::string, Line> kept = CheckAgreement(root, Here(options));
  EXPECT_EQ(kept.at(root + "/e").reason, "recent");
  EXPECT_EQ(kept.at(root + "/a/c/d").reason, "recent");
  EXPECT_EQ(kept.at(root + "/a/c").reason, "holds entries that stay");
  EXPECT_EQ(test::ListTree(root), (Strings{"a/", "a/b", "a/c/", "a/c/d", "e"}));

  options.now += 25LL * 3600 * 1'000'000'000;
  const std::map<std::string, Line> gone = CheckAgreement(root, Here(options));
  EXPECT_EQ(gone.at(root + "/e").reason, "-");
  EXPECT_EQ(test::ListTree(root), Strings{});
}

TEST(PreviewPosix, ARefusedRootGivesTheSilentClearsMessageAndNoLines) {
  test::Sandbox sandbox;
  std::ostringstream out;
  std::ostringstream errors;
  EXPECT_EQ(app::RunPreview("/", ClearOptions{}, out, errors), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(errors.str().find("Nothing was cleared."), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace sweepling
