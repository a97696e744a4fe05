/*
 * Checks how a folder session lists, examines, deletes and removes entries, using real trees that
 * each test builds in its own sandbox. A session is opened on a root in read or clear mode, is
 * asked for folders by full path, and hands entries to a callback; those entries are then passed
 * back to examine or delete what they name. Several tests change the tree between two such calls,
 * so that cached descriptors and stale entries meet a folder that has moved on. The last two tests
 * go below the session, to the call that opens one folder beneath another and to the parser of the
 * mount table.
 */
#include "platform/posix/walker.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "platform/in_use.h"
#include "platform/posix/mount_table.h"
#include "support/child_process.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling::platform {
namespace {

using test::Fifo;
using test::File;
using test::Folder;
using test::Symlink;
using Mode = FolderSession::Mode;
using Strings = std::vector<std::string>;

// Collects a listing by name for lookups. The result of Enumerate is dropped, so a refused folder
// gives an empty map, and a name reported twice would show only once; tests that care about either
// call Enumerate themselves.
std::map<std::string, DirEntry> Listing(FolderSession& session, const std::string& folder) {
  std::map<std::string, DirEntry> out;
  session.Enumerate(folder, [&](const DirEntry& e) { out[e.name] = e; });
  return out;
}

// Identity by device and inode, taken with lstat so that a link gives its own identity and not its
// target's. A path that cannot be read gives {0, 0}.
FileId StatId(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The mask keeps the setuid, setgid and sticky bits beside the nine permission bits, so a setgid
// folder reads 02750 and not 0750. A missing path gives 0, the same as a folder of mode 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(FolderSession, ReportsAttributesSizesAndIdentities) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("plain", 5), File("readonly", 3, 0444), File(".hidden", 2),
                         Folder("dir"), Folder("rodir", 0555), Symlink("link", "plain-target"),
                         Symlink("dirlink", "dir"), Fifo("fifo")});
  {
    // Binding is what creates the socket's name in the folder; closing the descriptor afterwards
    // leaves that name in place to be listed.
    const std::string sock = root + "/sock";
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Strictly less, because the copy below takes the terminating zero too: a path of n bytes
    // needs n + 1 bytes in sun_path.
    ASSERT_LT(sock.size(), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, sock.c_str(), sock.size() + 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(fd);
  }
  struct Expected {
    std::uint32_t attributes;
    std::uint64_t size;
  };
  // The link sizes are the lengths of the stored targets: "plain-target" has 12 characters and
  // "dir" has 3. That the second target is a folder does not make the link one.
  const std::map<std::string, Expected> expected = {
      {"plain", {kAttrArchive, 5}},
      {"readonly", {kAttrArchive | kAttrReadOnly, 3}},
      {".hidden", {kAttrArchive | kAttrHidden, 2}},
      {"dir", {kAttrDirectory, 0}},
      {"rodir", {kAttrDirectory | kAttrReadOnly, 0}},
      {"link", {0, 12}},  // a link is a file, sized by the text it holds
      {"dirlink", {0, 3}},
      {"fifo", {kAttrSystem, 0}},
      {"sock", {kAttrSystem, 0}},
  };
  FolderSession session(root, Mode::kRead);
  ASSERT_TRUE(session.IsOpen());
  const auto listing = Listing(session, root);
  // With the sizes equal, finding each expected name below proves that nothing else was reported.
  ASSERT_EQ(listing.size(), expected.size());  // "." and ".." are not reported
  for (const auto& [name, want] : expected) {
    SCOPED_TRACE(name);
    ASSERT_EQ(listing.count(name), 1u);
    const DirEntry& e = listing.at(name);
    EXPECT_EQ(e.attributes, want.attributes);
    EXPECT_EQ(e.size, want.size);
    EXPECT_EQ(e.id, StatId(root + "/" + name));
  }
}

TEST(FolderSession, ReportingFoldersOnlyStillReportsEveryFolder) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {Folder("a"), Folder(".hidden"), Folder("locked", 0), File("f", 1),
                         Symlink("link", "a"), Fifo("fifo")});
  FolderSession session(root, Mode::kRead);
  std::map<std::string, DirEntry> folders;
  session.Enumerate(
      root,
      [&](const DirEntry& e) {
        // This kind of report may hand over entries that are no folders, so the caller has to
        // filter by attribute.
        if (e.attributes & kAttrDirectory) folders[e.name] = e;
      },
      FolderSession::Report::kFolders);
  // "a", ".hidden" and "locked". The folder of mode 0 counts because reporting it does not require
  // opening it, and the link to "a" does not count.
  EXPECT_EQ(folders.size(), 3u);
  // The full listing is the reference: the shorter report must give a folder the same attributes
  // and identity.
  for (const auto& [name, e] : Listing(session, root)) {
    if ((e.attributes & kAttrDirectory) == 0) continue;
    SCOPED_TRACE(name);
    ASSERT_EQ(folders.count(name), 1u);
    EXPECT_EQ(folders.at(name).attributes, e.attributes);
    EXPECT_EQ(folders.at(name).id, e.id);
  }
}

// A clear's listing leaves its files unexamined, its folders not; examined
// later, on another session of the walk, each file is what a listing that
// examines would have reported (another user's in a shared folder marked so),
// one that vanished since is left out and one swapped for a folder shows
// as a folder. A preview examines everything as it lists.
TEST(FolderSession, FilesListedUnexaminedAreExaminedLaterAsAListingWould) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(
      root, {Folder("shared", 01777), File("shared/plain", 5), File("shared/readonly", 3, 0444),
             File("shared/.hidden", 2), File("shared/theirs", 7), Folder("shared/dir"),
             Symlink("shared/link", "plain"), Fifo("shared/fifo"), File("shared/goes", 1),
             File("shared/turns", 1)});
  // Giving a file to another owner takes privilege; without it the test stops here, since the mark
  // for other users' files could not be checked.
  ASSERT_EQ(lchown((root + "/shared/theirs").c_str(), 4321, 4321), 0);
  const std::string shared = root + "/shared";
  std::map<std::string, DirEntry> examined;
  {
    FolderSession reader(root, Mode::kRead);
    // This is the reference for later: what a reading session reports when it examines entries as
    // it lists them.
    reader.Enumerate(
        shared, [&](const DirEntry& e) { examined[e.name] = e; },
        FolderSession::Report::kAllAndMountPoints);
    std::map<std::string, DirEntry> unexamined_report;
    reader.Enumerate(
        shared, [&](const DirEntry& e) { unexamined_report[e.name] = e; },
        FolderSession::Report::kAllUnexamined);
    // In read mode the request to leave files unexamined has no effect on the entries.
    for (const auto& [name, e] : unexamined_report) EXPECT_TRUE(e.examined) << name;
  }
  ASSERT_TRUE(examined.at("theirs").others);

  FolderSession lister(root, Mode::kClear);
  std::map<std::string, DirEntry> listed;
  lister.Enumerate(
      shared, [&](const DirEntry& e) { listed[e.name] = e; },
      FolderSession::Report::kAllUnexamined);
  // Leaving files unexamined must not drop any of them: both listings hold the same nine names.
  ASSERT_EQ(listed.size(), examined.size());
  EXPECT_TRUE(listed.at("dir").examined);
  EXPECT_EQ(listed.at("dir").attributes & kAttrDirectory, kAttrDirectory);
  EXPECT_FALSE(listed.at("plain").examined);
  // The type is already known for an unexamined entry, so files, links and other kinds can be told
  // apart before anything looks at them.
  EXPECT_EQ(listed.at("plain").type, EntryType::kFile);
  EXPECT_EQ(listed.at("link").type, EntryType::kLink);
  EXPECT_EQ(listed.at("fifo").type, EntryType::kOther);

  // The listing in hand is now out of date in two ways: one file is gone, and another name leads
  // to a folder.
  ASSERT_EQ(unlink((shared + "/goes").c_str()), 0);
  ASSERT_EQ(unlink((shared + "/turns").c_str()), 0);
  ASSERT_EQ(mkdir((shared + "/turns").c_str(), 0700), 0);
  // The entries were listed by one session and are examined by another that shares its walk, so an
  // entry must carry all that is needed to find it again.
  const std::unique_ptr<FolderSession> helper = lister.Share();
  ASSERT_TRUE(helper->IsOpen());
  // Taken by non-const reference because examining fills in the entry in place. The folder "dir",
  // examined while listing, goes through the same call and must still match.
  for (auto& [name, e] : listed) {
    SCOPED_TRACE(name);
    if (name == "goes") {
      EXPECT_FALSE(helper->ExamineEntry(shared, e));
      continue;
    }
    ASSERT_TRUE(helper->ExamineEntry(shared, e));
    EXPECT_TRUE(e.examined);
    // The reference describes the file that had this name before, so only the new kind is checked.
    if (name == "turns") {
      EXPECT_EQ(e.attributes & kAttrDirectory, kAttrDirectory);
      continue;
    }
    const DirEntry& want = examined.at(name);
    EXPECT_EQ(e.attributes, want.attributes);
    EXPECT_EQ(e.size, want.size);
    EXPECT_EQ(e.id, want.id);
    EXPECT_EQ(e.type, want.type);
    EXPECT_EQ(e.others, want.others);
    EXPECT_EQ(e.changed, want.changed);
    EXPECT_FALSE(e.mount_point);
  }
}

// A scan lists each folder for its sub-folders, then for its files.
TEST(FolderSession, ReportsEachEntryOnceWhenReadForFoldersThenForAll) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root,
                  {File("a", 1), File("b", 2), Folder("c"), File("c/d", 3), Symlink("e", "c")});
  FolderSession session(root, Mode::kRead);
  int folders = 0;
  session.Enumerate(
      root, [&](const DirEntry&) { ++folders; }, FolderSession::Report::kFolders);
  // A lower bound, not an exact count: "c" has to be reported, but entries that are no folders may
  // be reported as well.
  EXPECT_GE(folders, 1);
  // The first read has already seen this name. The later reads must not report it from anything
  // kept since then.
  ASSERT_EQ(unlink((root + "/b").c_str()), 0);  // vanishes between the two reads

  for (int read = 0; read < 2; ++read) {
    SCOPED_TRACE(read);
    // A multiset, so that an entry reported twice fails the comparison; the map built by Listing
    // would hide it.
    std::multiset<std::string> names;
    session.Enumerate(root, [&](const DirEntry& e) { names.insert(e.name); });
    EXPECT_EQ(names, (std::multiset<std::string>{"a", "c", "e"}));
  }
}

TEST(FolderSession, ReadsTheSameFolderAgainAndReachesOnlyPathsBelowTheRoot) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("a/b/f"), File("a/g"), File("c/h")});
  test::BuildTree(sandbox.path(), {File("outside/sub/secret")});
  test::BuildTree(root, {Symlink("out", sandbox.Path("outside"))});

  FolderSession session(root, Mode::kRead);
  // In list order and back again: cached descriptors are read from the start.
  for (const char* folder : {"/a", "/a/b", "/c", "/a/b", "/a", "/a/b"}) {
    SCOPED_TRACE(folder);
    // "/a" holds "b" and "g", so 1 + 1 = 2 entries; "/a/b" and "/c" hold one each. A descriptor
    // left at its end by an earlier read would give 0.
    EXPECT_EQ(Listing(session, root + folder).size(), 1u + (std::string(folder) == "/a"));
  }
  EXPECT_EQ(Listing(session, root).size(), 3u);

  // Never through a link, never outside the root, never a made-up path.
  for (const std::string& folder :
       {root + "/out", root + "/out/sub", sandbox.Path("outside"), root + "/a/../c", root + "/a/",
        root + "//a", root + "/missing", root + "/a/g", root.substr(0, root.size() - 1)}) {
    SCOPED_TRACE(folder);
    // The callback fails the test if it is called at all, so a refusal has to come before the
    // first entry is reported.
    EXPECT_FALSE(session.Enumerate(folder, [](const DirEntry&) { ADD_FAILURE(); }));
  }
  // Through a root whose path ends with "/", paths carry it as given.
  FolderSession slashed(root + "/", Mode::kRead);
  // The same path was refused above for the root without the slash. Here the root already ends
  // with one, and the separator adds the second, so it names "a" with its two entries.
  EXPECT_EQ(Listing(slashed, root + "//a").size(), 2u);
}

TEST(FolderSession, ARootThatIsALinkIsResolvedOnce) {
  test::Sandbox sandbox;
  test::BuildTree(sandbox.path(), {File("real/f", 4), Symlink("alias", "real")});
  FolderSession session(sandbox.Path("alias"), Mode::kRead);
  ASSERT_TRUE(session.IsOpen());
  // Folders are still asked for under the link's path as it was given, not under the path it
  // resolves to.
  EXPECT_EQ(Listing(session, sandbox.Path("alias")).count("f"), 1u);
  EXPECT_FALSE(FolderSession(sandbox.Path("missing"), Mode::kRead).IsOpen());
  EXPECT_FALSE(FolderSession(sandbox.Path("real/f"), Mode::kRead).IsOpen());
}

TEST(FolderSession, ReadModeChangesNothing) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("f"), Folder("empty"), Folder("locked", 0)});
  FolderSession session(root, Mode::kRead);
  const auto listing = Listing(session, root);
  EXPECT_FALSE(session.DeleteFile(root, listing.at("f")));
  EXPECT_FALSE(session.RemoveFolder(root + "/empty"));
  // The outcome is not checked, because the point is the mode afterwards: a clear would open this
  // folder up to 0700, a read must leave it at 0.
  session.Enumerate(root + "/locked", [](const DirEntry&) {});
  EXPECT_EQ(ModeOf(root + "/locked"), 0u);
  EXPECT_EQ(test::ListTree(root), (Strings{"empty/", "f", "locked/"}));
}

TEST(FolderSession, ClearModeOpensTheUsersOwnFoldersButNeverChangesTheRoot) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(
      root, {Folder("none", 0), Folder("rx", 0555), Folder("setgid", 02550), Folder("full", 0755)});
  // The root lacks the owner's write bit too, so it would be changed like "rx" if it were treated
  // as one of the folders below it.
  chmod(root.c_str(), 0555);
  FolderSession session(root, Mode::kClear);
  for (const char* name : {"none", "rx", "setgid", "full"}) {
    session.Enumerate(root + "/" + name, [](const DirEntry&) {});
  }
  session.Enumerate(root, [](const DirEntry&) {});
  // The owner's bits 0700 are added and the rest is kept: 0 becomes 0700, 0555 becomes 0755, 02550
  // becomes 02750 with its setgid bit, and 0755 stays as it is.
  EXPECT_EQ(ModeOf(root + "/none"), 0700u);
  EXPECT_EQ(ModeOf(root + "/rx"), 0755u);
  EXPECT_EQ(ModeOf(root + "/setgid"), 02750u);
  EXPECT_EQ(ModeOf(root + "/full"), 0755u);
  EXPECT_EQ(ModeOf(root), 0555u);
}

TEST(FolderSession, DeletesAndRemovesOnlyWhatItMay) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("held"), File("free"), File("became-folder"), Folder("dir"),
                         Folder("in-use-dir"), Folder("full"), File("full/f"), Folder("swapped")});
  test::BuildTree(sandbox.path(), {Folder("outside")});
  FolderSession session(root, Mode::kClear);  // no snapshot
  // This listing supplies the identities for the snapshot and the entries for the deletions. It is
  // not refreshed, so further down its entries describe names that have changed.
  const auto listing = Listing(session, root);

  // Entries are held by identity, not by name. The snapshot is passed by pointer and declared
  // before the session that uses it, so it outlives that session.
  InUseSnapshot in_use;
  in_use.Add(listing.at("held").id);
  in_use.Add(listing.at("in-use-dir").id);
  FolderSession guarded(root, Mode::kClear, &in_use);

  EXPECT_FALSE(guarded.DeleteFile(root, listing.at("held")));
  EXPECT_TRUE(guarded.DeleteFile(root, listing.at("free")));
  EXPECT_FALSE(guarded.DeleteFile(root, listing.at("free")));  // gone already
  // A name that became a folder is left alone.
  ASSERT_EQ(unlink((root + "/became-folder").c_str()), 0);
  ASSERT_EQ(mkdir((root + "/became-folder").c_str(), 0755), 0);
  // The entry still says it is a file, so the refusal has to come from what the name is now, not
  // from the attributes passed in.
  EXPECT_FALSE(guarded.DeleteFile(root, listing.at("became-folder")));
  // A made-up name never reaches past the folder.
  DirEntry sneaky = listing.at("free");
  sneaky.name = "full/f";
  EXPECT_FALSE(guarded.DeleteFile(root, sneaky));
  // Here the name is a real one and the entry itself says it is a folder; deleting files must not
  // become a way to remove folders.
  sneaky.name = "dir";
  sneaky.attributes = kAttrDirectory;
  EXPECT_FALSE(guarded.DeleteFile(root, sneaky));

  // The root itself is never removed, whether its path is spelled with or without a final slash.
  EXPECT_FALSE(guarded.RemoveFolder(root));
  EXPECT_FALSE(guarded.RemoveFolder(root + "/"));
  EXPECT_FALSE(guarded.RemoveFolder(root + "/in-use-dir"));
  EXPECT_FALSE(guarded.RemoveFolder(root + "/full"));
  EXPECT_TRUE(guarded.RemoveFolder(root + "/dir"));
  // A folder swapped for a link: the link is not a folder to remove.
  ASSERT_EQ(rmdir((root + "/swapped").c_str()), 0);
  ASSERT_EQ(symlink(sandbox.Path("outside").c_str(), (root + "/swapped").c_str()), 0);
  EXPECT_FALSE(guarded.RemoveFolder(root + "/swapped"));

  // The tree confirms the return values: "free" and "dir" are gone, while what was refused is
  // still there, including the file in "full".
  EXPECT_EQ(test::ListTree(root),
            (Strings{"became-folder/", "full/", "full/f", "held", "in-use-dir/", "swapped"}));
  EXPECT_EQ(test::ListTree(sandbox.Path("outside")), Strings{});
}

// At a low descriptor limit a folder whose descriptor was closed for room
// is reopened from a sub-folder still open, but only as the folder it
// was: here its sub-folder was moved elsewhere, and the walk reaches the
// folder by its path again, never the one ".." now leads to.
TEST(FolderSession, AFolderReopenedFromBelowIsTheSameFolder) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("a/b/f", 1), File("a/b/c/d/e/f/g", 1), File("x/f", 2)});
  // Run in a child process because the lowered limit applies to the whole process, and a lowered
  // hard limit cannot be raised again without privilege. The child answers with a string that
  // names the step that failed.
  const std::string result = test::InChild([&]() -> std::string {
    rlimit limit{12, 12};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return "no limit";
    FolderSession session(root, Mode::kClear);
    if (!session.IsOpen()) return "not open";
    // Four descriptors at most: a and b are closed on the way down to f.
    for (const char* folder : {"/a", "/a/b", "/a/b/c", "/a/b/c/d", "/a/b/c/d/e", "/a/b/c/d/e/f"}) {
      if (!session.Enumerate(root + folder, [](const DirEntry&) {})) return "cannot list";
    }
    // From here ".." of the moved "c" leads to "x", which has a file "f" of its own. Reopening
    // "a/b" that way without comparing identities would delete "x/f" in place of "a/b/f".
    if (rename((root + "/a/b/c").c_str(), (root + "/x/c").c_str()) != 0) return "no rename";
    // Built by hand with only a name and a file attribute, as the folders were walked without
    // keeping their entries.
    DirEntry f;
    f.name = "f";
    f.attributes = kAttrArchive;
    if (!session.DeleteFile(root + "/a/b", f)) return "not deleted";
    return "done";
  });
  EXPECT_EQ(result, "done");
  // "x/f" is still there and "a/b/f" is gone, so the deletion reached the right folder.
  EXPECT_EQ(test::ListTree(root), (Strings{"a/", "a/b/", "x/", "x/c/", "x/c/d/", "x/c/d/e/",
                                           "x/c/d/e/f/", "x/c/d/e/f/g", "x/f"}));
}

TEST(FolderSession, ARemovedFolderIsNotServedFromTheCache) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {Folder("a/b")});
  FolderSession session(root, Mode::kClear);
  // Listing the folder first lets the session keep a descriptor for it, which the removal then has
  // to invalidate.
  EXPECT_TRUE(session.Enumerate(root + "/a/b", [](const DirEntry&) {}));
  EXPECT_TRUE(session.RemoveFolder(root + "/a/b"));
  test::BuildTree(root, {File("a/b/new")});  // a new folder of the same name
  // A descriptor kept from the removed folder would still read, but as an empty folder, and "new"
  // would be missing.
  EXPECT_EQ(Listing(session, root + "/a/b").count("new"), 1u);
}

// Both ways of opening a folder refuse what is no folder of this walk.
TEST(OpenFolderBelow, RefusesLinksFilesAndOtherComponents) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {Folder("dir"), File("file"), Symlink("link", "dir"),
                         Symlink("dangling", "nowhere"), Fifo("fifo")});
  posix::UniqueFd root_fd(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(root_fd.valid());
  struct stat st {};
  fstat(root_fd.get(), &st);
  posix::MountIdentity mount;
  mount.device = st.st_dev;  // no mount id: the device check alone

  struct Case {
    const char* name;
    int error;  // 0: opens; ELOOP: a link, which may also answer ENOTDIR
  };
  const Case cases[] = {{"dir", 0},          {"file", ENOTDIR}, {"link", ELOOP},
                        {"dangling", ELOOP}, {"fifo", ENOTDIR}, {"missing", ENOENT},
                        {"..", EINVAL},      {".", EINVAL},     {"dir/", EINVAL},
                        {"", EINVAL}};
  // Both methods are held to the same table, with and without the path-only flag: 2 x 2 x 10
  // opens. A caller may then switch methods without seeing different refusals.
  for (posix::OpenMethod method : {posix::OpenMethod::kOpenat2, posix::OpenMethod::kOpenatCheck}) {
    for (bool path_only : {false, true}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) +
                     (method == posix::OpenMethod::kOpenat2 ? " openat2" : " openat") +
                     (path_only ? " O_PATH" : ""));
        // Cleared before the call, so that an error left by the previous case cannot pass for this
        // one's.
        errno = 0;
        posix::UniqueFd fd(posix::OpenFolderBelow(root_fd.get(), c.name, path_only, mount, method));
        if (c.error == 0) {
          EXPECT_TRUE(fd.valid()) << std::strerror(errno);
        } else {
          EXPECT_FALSE(fd.valid());
          if (c.error == ELOOP && errno == ENOTDIR) continue;
          EXPECT_EQ(errno, c.error) << std::strerror(errno);
        }
      }
    }
  }
  // Another device is another mount.
  posix::MountIdentity elsewhere = mount;
  // Flipping the lowest bit gives a device number that is sure to differ from the real one,
  // without needing a second file system.
  elsewhere.device ^= 1;
  errno = 0;
  // "dir" opened with the true identity above, so the device is the only thing that can cause this
  // refusal.
  EXPECT_EQ(posix::OpenFolderBelow(root_fd.get(), "dir", false, elsewhere,
                                   posix::OpenMethod::kOpenatCheck),
            -1);
  EXPECT_EQ(errno, EXDEV);
}

// The mount points a walk passes by without asking the mounted file system.
TEST(MountTable, PointsBelowListWhatLiesStrictlyBelowTheFolder) {
  // The fifth field is the mount point, with blanks and tabs written as octal escapes: \040 is a
  // space and \011 a tab. A line that does not parse is skipped without losing the others.
  const std::string mountinfo =
      "22 1 8:1 / / rw,relatime - ext4 /dev/vda rw\n"
      "30 22 0:40 / /tmp/root/mnt rw,nosuid - fuse.bindfs /src rw\n"
      "31 22 0:41 / /tmp/root/with\\040blank\\011tab rw - tmpfs t rw\n"
      "32 22 0:42 / /tmp/root rw - tmpfs t rw\n"
      "33 22 0:43 / /tmp/rootless/x rw - tmpfs t rw\n"
      "34 30 0:44 /sub /tmp/root/mnt/inner rw - tmpfs t rw\n"
      "35 22 0:45 / /tmp/root/a/b/c rw shared:1 - nfs4 srv:/ rw\n"
      "36 22 0:46 / /tmp/root/mnt rw - tmpfs t rw\n"  // mounted over again
      "garbage line\n";
  // Relative to the folder, sorted and unescaped. "/tmp/root" is not below itself,
  // "/tmp/rootless/x" only shares its first letters, and "mnt", mounted twice, is listed once.
  const Strings below = {"a/b/c", "mnt", "mnt/inner", "with blank\ttab"};
  EXPECT_EQ(proc::MountTable::Parse(mountinfo).PointsBelow("/tmp/root"), below);
  EXPECT_EQ(proc::MountTable::Parse(mountinfo).PointsBelow("/tmp/root/"), below);
  EXPECT_EQ(proc::MountTable::Parse(mountinfo).PointsBelow("/tmp/root/a"), Strings{"b/c"});
  EXPECT_EQ(proc::MountTable::Parse(mountinfo).PointsBelow("/tmp/elsewhere"), Strings{});
  // Of the eight valid lines, "/" is the folder asked about and "/tmp/root/mnt" comes twice, which
  // leaves six.
  EXPECT_EQ(proc::MountTable::Parse(mountinfo).PointsBelow("/").size(), 6u);  // each once
}

}  // namespace
}  // namespace sweepling::platform
