#include "platform/registry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/posix/file_util.h"
#include "platform/posix/hive_file.h"
#include "platform/posix/hive_record.h"
#include "settings/global.h"
#include "settings/options.h"
#include "support/child_process.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

namespace fs = std::filesystem;
using platform::RegKey;
using platform::RegType;

// A key apart from the program's own Options and Program Info, for odd names and types. Lookups
// ignore case: one test below adds to it under the spelling "sweepling tests".
constexpr const char* kKey = "Software\\Sweepling Tests";

// A hive whose "Log Results" is `value`: every value gives a file of the
// same size.
std::string HiveWith(std::uint32_t value, const std::string& more = "") {
  // The longest line is 29 characters plus the terminating NUL, so 40 bytes leave room to spare.
  char line[40];
  // The zero-padded width is what keeps the size constant: 1 gives 00000001 and 199 gives
  // 000000c7. The session tests depend on it, since a change in size alone would give a rewrite
  // away.
  std::snprintf(line, sizeof line, "\"Log Results\"=dword:%08x\n", value);
  return "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling\\Options]\n" +
         std::string(line) + more;
}

// Runs `change` in another process, as another program editing the file
// would, and waits for it; true when it succeeded.
bool InAnotherProcess(const std::function<bool()>& change) {
  // The child can only hand back text, so the result of `change` travels as a word; any answer
  // other than "done" counts as failure.
  return test::InChild([&] { return std::string(change() ? "done" : "failed"); }) == "done";
}

// How many inotify instances this process holds.
int InotifyInstances() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    count += fs::read_symlink(entry.path(), error) == "anon_inode:inotify" ? 1 : 0;
  }
  return count;
}

// Writes `text` over the file at `path` in place, as an editor that keeps
// the file does (same inode); with `keep_times`, its access and
// modification times are put back afterwards, as `cp -p` or `touch -r`
// leave them, so that only its change time moves.
bool RewriteInPlace(const std::string& path, const std::string& text, bool keep_times) {
  // The times must be taken before the write, which moves the modification time.
  struct stat before {};
  if (stat(path.c_str(), &before) != 0) return false;
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A short write counts as failure. The cut to the new length matters when `text` is shorter than
  // the old content, whose tail would otherwise stay behind it.
  bool ok = pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
            ftruncate(fd, static_cast<off_t>(text.size())) == 0;
  if (keep_times) {
    // Access time first, then modification time, the order futimens expects. It runs after the
    // write and the cut, because either would move the modification time again.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ok = ok && futimens(fd, times) == 0;
  }
  // The close comes first in the expression so that the descriptor is released even when an
  // earlier step failed.
  return close(fd) == 0 && ok;
}

// Replaces the file at `path` by a new one holding `text`, given the old
// one's access and modification times, as a program that writes a new copy
// and renames it over the old one may; false when that cannot be done.
bool ReplaceKeepingTimes(const std::string& path, const std::string& text) {
  struct stat old {};
  const std::string other = path + ".new";
  if (stat(path.c_str(), &old) != 0) return false;
  test::WriteFileBytes(other, text);
  const timespec times[2] = {old.st_atim, old.st_mtim};
  return utimensat(AT_FDCWD, other.c_str(), times, 0) == 0 &&
         rename(other.c_str(), path.c_str()) == 0;
}

// Counts the reads of the file at `path` from now on: each open that reads
// it gives one access event between its open and its close (the events of
// one read are merged).
class ReadCounter {
 public:
  explicit ReadCounter(const std::string& path) : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ok_ = watch_.valid() && inotify_add_watch(watch_.get(), path.c_str(), IN_ACCESS) >= 0;
  }
  bool ok() const { return ok_; }
  // The reads since the last call.
  int Reads() {
    int reads = 0;
    alignas(inotify_event) char events[64 * 1024];
    for (ssize_t got; (got = read(watch_.get(), events, sizeof events)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        reads += (event->mask & IN_ACCESS) != 0 ? 1 : 0;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return reads;
  }

 private:
  platform::posix::UniqueFd watch_;
  bool ok_ = false;
};

// Pins the exact bytes of a fresh hive: each parent key gets a section of its own, a blank line
// ends each section, and keys stand in the order they were created, with Program Info ahead of
// Options.
TEST(HiveFile, ReadsAndWritesTheRegedit4Format) {
  test::Sandbox sandbox;
  const std::string path = sandbox.Path("home/.config/sweepling/registry.reg");
  EXPECT_EQ(platform::posix::HiveFilePath(), path);
  // With true the key is created if absent, and its parents with it, which gives the first three
  // sections of the expected text.
  RegKeyPresent(kKeySweepling, true);
  RegPutString(kKeyProgramInfo, kValuePath, "/home/user/bin/sweepling");
  RegPutInteger(kKeyOptions, kValueLogResults, 1);
  // The value is C:\Tools\"x". In the file each backslash and each quote gets a backslash in
  // front, so it becomes C:\\Tools\\\"x\".
  RegPutString(kKeyOptions, "Quoted", "C:\\Tools\\\"x\"");
  EXPECT_EQ(test::ReadFileBytes(path),
            "REGEDIT4\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Tarnix Software]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling\\Program Info]\n"
            "\"Path\"=\"/home/user/bin/sweepling\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling\\Options]\n"
            "\"Log Results\"=dword:00000001\n"
            "\"Quoted\"=\"C:\\\\Tools\\\\\\\"x\\\"\"\n"
            "\n");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "settings are the user's own";
}

// Values and names that could break the line format must come back byte for byte. Each round also
// writes a harmless second value, because badly escaped text would damage what follows it as well
// as itself.
TEST(HiveFile, AwkwardStringsRoundTrip) {
  test::Sandbox sandbox;
  struct Case {
    const char* what;
    std::string name;
    std::string value;
  };
  // The NUL case gives its length, since building the string from a plain literal would stop after
  // the "a". The syntax case, written raw, would close the string and open a key of its own; it
  // has to stay one value.
  const Case cases[] = {
      {"blanks", "Path", "/home/user/My Programs/sweepling"},
      {"backslashes", "Path", "C:\\Program Files\\Sweepling\\"},
      {"quotes", "Path", "/opt/\"quoted\"/sweepling"},
      {"backslash before a quote", "Path", "a\\\"b\\\\\""},
      {"UTF-8", "Path", "/home/j\xC3\xBCrgen/\xE6\x97\xA5\xE6\x9C\xAC"},
      {"not UTF-8", "Path", "/home/\xFF\xFE\x80/x"},
      {"newline", "Path", "/tmp/line\nbreak"},
      {"carriage return and tab", "Path", "a\r\tb"},
      {"DEL", "Path", "a\x7F"},
      {"long with a control byte", "Path", std::string(200, 'x') + "\x01" + std::string(100, 'y')},
      {"inner NUL", "Path", std::string("a\0b", 3)},
      {"looks like syntax", "Path", "]\n[HKEY_CURRENT_USER\\Evil]\n\"x\"=dword:00000001"},
      {"equals and semicolons", "Path", "=;@\"=\""},
      {"blank at either end", "Path", "  padded  "},
      {"awkward name", "a \"name\" = \\ with [brackets]", "v"},
      {"default value", "", "the default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto key = RegKey::Open(kKey, true);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteString(c.name, c.value));
    ASSERT_TRUE(key->WriteString("Neighbour", "stays"));
    const auto back = RegKey::Open(kKey, false)->Read(c.name);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->type, RegType::String);
    // A stored string carries its terminating NUL, so "v" reads back as two bytes. The raw bytes
    // are compared because RegGetString ends at the first NUL and would turn "a\0b" into "a".
    EXPECT_EQ(back->bytes, c.value + '\0');
    EXPECT_EQ(RegGetString(kKey, "Neighbour", "lost"), "stays");
    // The store sets a hive it can't parse aside under this name, so its presence would mean that
    // the escaping produced a broken file.
    EXPECT_FALSE(fs::exists(platform::posix::HiveFilePath() + ".bad"))
        << "the writer's own file did not parse";
  }
}

// Each line is read once as a string with default "def" and once as an integer with default -7, so
// a row shows which reader accepts the type. A type that a reader doesn't accept gives the
// default, not an error.
TEST(HiveFile, ValuesOfEveryTypeFollowTheReadRules) {
  struct Case {
    const char* line;  // the value line as a Windows export or a hand edit has it
    std::string as_string;
    std::int32_t as_integer;
  };
  // Worked rows: hex(4):34,12 is little-endian and short, so it widens to 0x1234, while five bytes
  // are refused; ffffffff read as a signed 32-bit number is -1. In the last row a second section
  // for the same key merges into the first, and its dword replaces the string, type included.
  const Case cases[] = {
      {"\"v\"=\"text\"", "text", -7},
      {"\"v\"=\"\"", "def", -7},                                     // empty reads as the default
      {"\"v\"=hex(2):25,54,45,4d,50,25,5c,78,00", "%TEMP%\\x", -7},  // expandable, unexpanded
      {"\"v\"=hex(1):61,62,00,63,00", "ab", -7},                     // ends at the NUL
      {"\"v\"=hex(1):", "def", -7},
      {"\"v\"=dword:00000002", "def", 2},
      {"\"v\"=dword:ffffffff", "def", -1},
      {"\"v\"=hex(4):01,00,00,00,00", "def", -7},  // longer than four bytes
      {"\"v\"=hex(4):34,12", "def", 0x1234},       // shorter: zero-extended
      {"\"v\"=hex(4):", "def", -7},
      {"\"v\"=hex(5):00,00,00,01", "def", -7},  // big-endian double word: another type
      {"\"v\"=hex:01,00,00,00", "def", -7},
      {"\"v\"=hex(7):61,00,00", "def", -7},  // multi-string
      {"\"V\"=\"upper-case name\"", "upper-case name", -7},
      {"\"v\"=\"first\"\n\"V\"=\"second\"", "second", -7},  // the later line wins
      {"\"v\"=\"first\"\n[HKEY_CURRENT_USER\\Software\\sweepling tests]\n\"v\"=dword:00000003",
       "def", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new sandbox for each case, so that no case can read the file or the set-aside copy of the
    // one before.
    test::Sandbox sandbox;
    test::WriteFileBytes(
        platform::posix::HiveFilePath(),
        std::string("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Sweepling Tests]\n") + c.line +
            "\n");
    EXPECT_EQ(RegGetString(kKey, "v", "def"), c.as_string);
    EXPECT_EQ(RegGetInteger(kKey, "v", -7), c.as_integer);
    // Lines whose type neither reader accepts are still valid syntax and must not get the hive set
    // aside.
    EXPECT_FALSE(fs::exists(platform::posix::HiveFilePath() + ".bad"));
  }
}

// A write stores the whole hive again, so everything in it that the program has no use for has to
// survive being parsed and written out. The reads before the write check the parsing, the ones
// after it check the survival.
TEST(HiveFile, KeepsWhatItDoesNotWriteItself) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::HiveFilePath();
  // As a Windows export has it: CRLF, a comment, a default value, a wrapped
  // hex list and types Sweepling never writes.
  test::WriteFileBytes(path,
                       "REGEDIT4\r\n\r\n; exported\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Sweepling Tests]\r\n"
                       "@=\"default\"\r\n"
                       "\"Multi\"=hex(7):61,00,62,00,\\\r\n  00\r\n"
                       "\"Blob\"=hex:de,ad,be,ef\r\n"
                       "\r\n[HKEY_CURRENT_USER\\Software\\Sweepling Tests\\Empty Key]\r\n");
  EXPECT_TRUE(RegKeyPresent("Software\\Sweepling Tests\\Empty Key", false));
  EXPECT_EQ(RegGetString(kKey, "", "def"), "default");
  // This write to one value is what forces the other entries, and the key without values, through
  // the writer.
  ASSERT_TRUE(RegPutInteger(kKey, "New", 5));
  const auto key = RegKey::Open(kKey, false);
  ASSERT_TRUE(key);
  const auto multi = key->Read("Multi");
  ASSERT_TRUE(multi);
  EXPECT_EQ(multi->type, RegType::Other);
  // Two strings, "a" and "b", each with its NUL, then the NUL that ends the list: five bytes. The
  // wrapped line had them split as four and one.
  EXPECT_EQ(multi->bytes, std::string("a\0b\0\0", 5));
  EXPECT_EQ(key->Read("Blob")->bytes, "\xDE\xAD\xBE\xEF");
  EXPECT_EQ(RegGetString(kKey, "", "def"), "default");
  EXPECT_TRUE(RegKeyPresent("Software\\Sweepling Tests\\Empty Key", false));
  EXPECT_EQ(RegGetInteger(kKey, "New", 0), 5);
  const std::string text = test::ReadFileBytes(path);
  // The writer joins the wrapped list into one line and ends it with a bare newline, although the
  // input had CRLF.
  EXPECT_NE(text.find("\"Multi\"=hex(7):61,00,62,00,00\n"), std::string::npos) << text;
}

// Covers three liberties of hand editing at once: a byte order mark before the header, an
// upper-case type name and a dword with fewer than eight digits.
TEST(HiveFile, AHandEditedHiveIsTakenAsRegeditTakesItAndKeepsItsComments) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::HiveFilePath();
  test::WriteFileBytes(path,
                       "\xEF\xBB\xBFREGEDIT4\r\n"
                       "; logging off: too much noise\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling\\Options]\r\n"
                       "\"Log Results\"=DWORD:0\r\n");
  // The default is 7, so a result of 0 can only have come from the file.
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 7), 0);
  // The write goes to a different key on purpose: the Options section must be carried over with
  // its comment still above it, and its number comes out in the normal form, dword:00000000.
  ASSERT_TRUE(RegPutString(kKeyProgramInfo, kValuePath, "/opt/sweepling"));
  EXPECT_FALSE(fs::exists(path + ".bad"));
  const std::string text = test::ReadFileBytes(path);
  EXPECT_NE(text.find("; logging off: too much noise\n[HKEY_CURRENT_USER\\Software\\Tarnix "
                      "Software\\Sweepling\\Options]\n"
                      "\"Log Results\"=dword:00000000\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 7), 0);
}

// A hive that no longer parses reads as empty, and its bytes are moved aside before a new one is
// written. All rounds share one sandbox, so the copies of earlier rounds are there when the next
// one needs a name.
TEST(HiveFile, AFileCutOffIsKeptAsideAndNotDestroyed) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::HiveFilePath();
  RegPutString(kKeyProgramInfo, kValuePath, "/home/user/bin/sweepling");
  RegPutString(kKeyProgramInfo, "Long", std::string(60, 'z') + "\n");  // a wrapped hex(1) list
  RegPutInteger(kKeyOptions, kValueLogResults, 1);
  const std::string whole = test::ReadFileBytes(path);
  // Places to cut: inside a quoted string, a section heading, a hex list, a type name and the
  // header itself.
  const std::string cuts[] = {"\"Path\"=\"/home/us", "[HKEY_CURRENT_USER\\Software\\Tarn",
                              "\"Long\"=hex(1):7a,7a,", "\"Log Results\"=dwo", "REGED"};
  int round = 0;
  for (const std::string& cut : cuts) {
    SCOPED_TRACE(cut);
    const auto at = whole.find(cut);
    ASSERT_NE(at, std::string::npos);
    // Keeps everything up to and including the cut text. "REGED" is found at 0, so only those five
    // bytes remain.
    const std::string broken = whole.substr(0, at + cut.size());
    test::WriteFileBytes(path, broken);

    // Opening a key without creating it must not touch the file.
    EXPECT_FALSE(RegKeyPresent(kKeyOptions, false));
    EXPECT_EQ(test::ReadFileBytes(path), broken);

    // A read creates the key it reads from, so it is the first write here.
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 0), 0) << "reads as empty";
    // Expected names in order: .bad, then .bad.1, .bad.2 and so on. A fixed name would make the
    // second round overwrite the copy from the first.
    const std::string kept =
        path + ".bad" + (round == 0 ? std::string() : "." + std::to_string(round));
    EXPECT_EQ(test::ReadFileBytes(kept), broken)
        << "an earlier copy kept aside was replaced, or this one lost";
    ASSERT_TRUE(RegPutInteger(kKeyOptions, kValueLogResults, 0));
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 7), 0);
    // Nothing is salvaged from the broken file: the new hive starts empty, even where the cut came
    // after this value.
    EXPECT_EQ(RegGetString(kKeyProgramInfo, kValuePath, "none"), "none");
    ++round;
  }
  // Looks at the whole set once more, in case a later round replaced or removed an earlier copy.
  for (int r = 0; r < round; ++r) {
    EXPECT_TRUE(fs::exists(path + ".bad" + (r == 0 ? std::string() : "." + std::to_string(r))));
  }
}

// Two obstacles, a folder in place of the hive and a file in place of its folder. Writes must
// report failure, reads must give the default, and the obstacle must stay as it was.
TEST(HiveFile, WhatCannotBeReadIsNeverWrittenOver) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::HiveFilePath();
  fs::create_directories(path);  // a folder where the file should be
  EXPECT_FALSE(RegPutInteger(kKeyOptions, kValueLogResults, 1));
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 4), 4);
  EXPECT_TRUE(fs::is_directory(path));

  test::Sandbox other;
  // Here even the settings folder can't be created, because a regular file has its name, so asking
  // for a key to be created fails too.
  test::WriteFileBytes(other.Path("home/.config/sweepling"), "a file where the folder should be");
  EXPECT_FALSE(RegKeyPresent(kKeySweepling, true));
  EXPECT_FALSE(RegPutString(kKeyProgramInfo, kValuePath, "x"));
  EXPECT_EQ(RegGetString(kKeyProgramInfo, kValuePath, "def"), "def");
}

// Opening a FIFO for reading blocks until someone writes to it, so the store has to notice the
// file type before it waits. Reads then behave as with no hive, and writes are refused instead of
// putting a regular file in its place.
TEST(HiveFile, AFifoInPlaceOfTheHiveReadsAsAbsentAndIsNeverWrittenThrough) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::HiveFilePath();
  ASSERT_TRUE(fs::create_directories(fs::path(path).parent_path()));
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const std::string link = sandbox.Path("home/.config/sweepling/link.reg");
  // The link text is relative and resolves in the link's own folder, so it names the FIFO beside
  // it.
  ASSERT_EQ(symlink("registry.reg", link.c_str()), 0);
  // If a call blocks, the alarm signal ends the process after a minute, so a hang shows as a
  // failed run.
  alarm(60);  // opening it for reading used to wait for a writer for ever
  EXPECT_FALSE(RegKeyPresent(kKeySweepling, false));
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 9), 9);
  EXPECT_EQ(RegGetString(kKeyProgramInfo, kValuePath, "def"), "def");
  EXPECT_FALSE(RegPutInteger(kKeyOptions, kValueLogResults, 1));
  EXPECT_FALSE(RegKeyPresent(kKeySweepling, true));
  EXPECT_FALSE(platform::posix::ReplaceFileAtomically(link, "x", 0600))
      << "written through a link to a FIFO";
  alarm(0);
  struct stat st {};
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // The refused writes may leave the lock file, but no temporary file and no set-aside copy.
  EXPECT_EQ(test::ListTree(fs::path(path).parent_path().string()),
            (std::vector<std::string>{"link.reg", "registry.reg", "registry.reg.lock"}));
}

// Users may keep the hive elsewhere and link to it. Writes replace the file at the end of the
// chain, since a plain rename onto registry.reg would put a regular file where the link was and
// leave the target stale.
TEST(HiveFile, WritesThroughASymbolicLinkToTheFileItNames) {
  struct Case {
    const char* what;
    std::string link;    // what registry.reg holds
    std::string target;  // the file that must receive the writes, relative to the sandbox
    std::vector<std::string> hops;  // further links, "name=text", relative to the sandbox
  };
  // The hive lies in home/.config/sweepling, so three steps up reach the sandbox root. In the
  // chain, deep/registry.reg resolves from dotfiles, where the first link lies, and gives
  // dotfiles/deep/registry.reg. The empty link text stands for the target's full path, known only
  // once the sandbox exists.
  const Case cases[] = {
      {"relative", "../../../dotfiles/registry.reg", "dotfiles/registry.reg", {}},
      {"absolute", "", "dotfiles/registry.reg", {}},
      {"a chain of two",
       "../../../dotfiles/first.reg",
       "dotfiles/deep/registry.reg",
       {"dotfiles/first.reg=deep/registry.reg"}},
      {"dangling: the target is created", "../../../dotfiles/new.reg", "dotfiles/new.reg", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Sandbox sandbox;
    const std::string path = platform::posix::HiveFilePath();
    const std::string target = sandbox.Path(c.target);
    fs::create_directories(fs::path(path).parent_path());
    fs::create_directories(fs::path(target).parent_path());
    // Searching backwards from position 0 tests for a prefix. A dangling case must start without
    // its target, so nothing is planted there.
    if (std::string(c.what).rfind("dangling", 0) != 0) {
      test::WriteFileBytes(
          target,
          "REGEDIT4\n\n; mine\n[HKEY_CURRENT_USER\\Software\\Sweepling Tests]\n\"Kept\"=\"yes\"\n");
    }
    for (const std::string& hop : c.hops) {
      // Splits at the first '=': the link's name on the left, the text it holds on the right.
      const auto eq = hop.find('=');
      ASSERT_EQ(symlink(hop.substr(eq + 1).c_str(), sandbox.Path(hop.substr(0, eq)).c_str()), 0);
    }
    const std::string link_text = c.link.empty() ? target : c.link;
    ASSERT_EQ(symlink(link_text.c_str(), path.c_str()), 0);

    ASSERT_TRUE(RegPutInteger(kKeyOptions, kValueLogResults, 1));
    ASSERT_TRUE(RegPutString(kKeyProgramInfo, kValuePath, "/opt/sweepling"));
    // Compares the link's text too, so a link that was removed and made again with another text
    // would also fail.
    EXPECT_EQ(fs::read_symlink(path).string(), link_text) << "the link was replaced";
    const std::string text = test::ReadFileBytes(target);
    EXPECT_NE(text.find("\"Log Results\"=dword:00000001"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Path\"=\"/opt/sweepling\""), std::string::npos) << text;
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 0), 1);
    if (std::string(c.what).rfind("dangling", 0) != 0) {
      EXPECT_NE(text.find("; mine\n"), std::string::npos) << text;
      EXPECT_EQ(RegGetString(kKey, "Kept", "lost"), "yes");
    }
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // No temporary file is left in either folder.
    for (const std::string& folder :
         {fs::path(path).parent_path().string(), fs::path(target).parent_path().string()}) {
      // Both folders are searched, because a temporary file could be made beside the link or
      // beside the target. The pattern wants six letters or digits after ".reg.", so
      // registry.reg.lock with its four doesn't match.
      for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_FALSE(std::regex_search(entry.path().filename().string(),
                                       std::regex("\\.reg\\.[A-Za-z0-9]{6}$")))
            << entry.path();
      }
    }
  }

  // A broken file behind the link is kept aside whole before the target is replaced.
  test::Sandbox sandbox;
  const std::string path = platform::posix::HiveFilePath();
  const std::string target = sandbox.Path("dotfiles/registry.reg");
  // Without the REGEDIT4 header the text doesn't parse as a hive.
  test::WriteFileBytes(target, "not a hive");
  fs::create_directories(fs::path(path).parent_path());
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  ASSERT_TRUE(RegPutInteger(kKeyOptions, kValueLogResults, 0));
  // The copy is named after the link's path, not the target's, so it lands in the settings folder.
  EXPECT_EQ(test::ReadFileBytes(path + ".bad"), "not a hive");
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 7), 0);
}

TEST(HiveFile, AReadOnlySettingsFolderStillReadsWithoutCreatingAnything) {
  test::Sandbox sandbox;
  ASSERT_TRUE(RegPutInteger(kKeyOptions, kValueLogResults, 1));
  ASSERT_TRUE(RegPutString(kKeyProgramInfo, kValuePath, "/opt/sweepling"));
  const std::string folder = fs::path(platform::posix::HiveFilePath()).parent_path().string();
  // The lock file of an earlier run may be there or not; both must read.
  for (const bool with_lock_file : {false, true}) {
    SCOPED_TRACE(with_lock_file ? "lock file present" : "no lock file");
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    fs::remove(folder + "/registry.reg.lock");
    if (with_lock_file) test::WriteFileBytes(folder + "/registry.reg.lock", "");
    for (const auto& entry : fs::directory_iterator(folder))
      ASSERT_EQ(chown(entry.path().c_str(), test::kNobody, test::kNobody), 0);
    ASSERT_EQ(chown(folder.c_str(), test::kNobody, test::kNobody), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const auto before = test::ListTree(folder);
    const std::string seen = test::AsNobody([] {
      return std::to_string(RegGetInteger(kKeyOptions, kValueLogResults, 0)) + " " +
             RegGetString(kKeyProgramInfo, kValuePath, "def") + " " +
             (RegKeyPresent(kKeySweepling, true) ? "present" : "absent") + " " +
             (RegPutInteger(kKeyOptions, kValueLogResults, 0) ? "written" : "refused") + " " +
             std::to_string(RegGetInteger("Software\\Not There", "x", 5));
    });
    EXPECT_EQ(seen, "1 /opt/sweepling present refused 5");
    EXPECT_EQ(test::ListTree(folder), before);
  }
  ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
}

TEST(HiveFile, AWriteRemovesTemporaryFilesThatAKilledWriteLeft) {
  test::Sandbox sandbox;
  ASSERT_TRUE(RegKeyPresent(kKeySweepling, true));
  const std::string folder = fs::path(platform::posix::HiveFilePath()).parent_path().string();
  const auto make = [&](const std::string& name, int age_seconds, uid_t owner) {
    test::WriteFileBytes(folder + "/" + name, "REGEDIT4\n");
    const timespec when[2] = {{::time(nullptr) - age_seconds, 0},
                              {::time(nullptr) - age_seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (folder + "/" + name).c_str(), when, 0), 0);
    ASSERT_EQ(chown((folder + "/" + name).c_str(), owner, owner), 0);
  };
  make("registry.reg.aB3xY9", 120, 0);              // stale: goes
  make("registry.reg.Q1w2E3", 3600, 0);             // stale: goes
  make("registry.reg.fresh1", 5, 0);                // a write in progress elsewhere: stays
  make("registry.reg.other1", 120, test::kNobody);  // not the user's: stays
  make("registry.reg.toolong", 120, 0);             // not the pattern: stays
  make("registry.reg.ab-123", 120, 0);
  make("registry.reg.bad", 120, 0);
  make("other.reg.aB3xY9", 120, 0);
  ASSERT_EQ(mkdir((folder + "/registry.reg.Dir123").c_str(), 0700), 0);
  const timespec old[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (folder + "/registry.reg.Dir123").c_str(), old, 0), 0);

  ASSERT_TRUE(RegPutInteger(kKeyOptions, kValueLogResults, 1));
  EXPECT_EQ(test::ListTree(folder),
            (std::vector<std::string>{"other.reg.aB3xY9", "registry.reg", "registry.reg.Dir123/",
                                      "registry.reg.ab-123", "registry.reg.bad",
                                      "registry.reg.fresh1", "registry.reg.lock",
                                      "registry.reg.other1", "registry.reg.toolong"}));
}

TEST(HiveFile, ASessionSeesWhatAnotherProgramChangesBetweenItsReads) {
  test::Sandbox sandbox;
  const std::string next = HiveWith(2);
  struct Case {
    const char* what;
    std::function<bool(const std::string& path)> change;
    std::int32_t log_results, keep_recent;  // as read after the change (7: absent)
  };
  const Case cases[] = {
      {"rewritten in place with the same size and modification time",
       [&](const std::string& path) { return RewriteInPlace(path, next, true); }, 2, 7},
      {"replaced by another file of the same size and times",
       [&](const std::string& path) { return ReplaceKeepingTimes(path, next); }, 2, 7},
      {"grown in place",
       [&](const std::string& path) {
         return RewriteInPlace(path, HiveWith(2, "\"Keep Recent\"=dword:00000001\n"), false);
       },
       2, 1},
      {"removed", [](const std::string& path) { return unlink(path.c_str()) == 0; }, 7, 7},
      {"replaced by a FIFO",
       [](const std::string& path) {
         return unlink(path.c_str()) == 0 && mkfifo(path.c_str(), 0600) == 0;
       },
       7, 7},
  };
  // Each case has a hive of its own, left to settle first: the session then
  // trusts the file's stamp alone, which is what these changes must move.
  const auto config = [&](std::size_t i) { return sandbox.Path("config-" + std::to_string(i)); };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    test::WriteFileBytes(config(i) + "/sweepling/registry.reg", HiveWith(1));
  std::this_thread::sleep_for(std::chrono::seconds(platform::posix::kHiveSettleSeconds + 1));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", config(i).c_str(), 1), 0);
    const std::string path = platform::posix::HiveFilePath();
    const int watches = InotifyInstances();
    const platform::RegSession session;
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 7), 1);
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 7), 1);
    // Its stamp is all a settled hive needs: no watch, whose closing is slow.
    EXPECT_EQ(InotifyInstances(), watches);
    ASSERT_TRUE(InAnotherProcess([&] { return c.change(path); }));
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 7), c.log_results);
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepRecent, 7), c.keep_recent);
  }
}

// When a rewrite falls in the same clock tick as the last one, inode, size and times are all
// equal, and comparing stamps would give the old value. The session must therefore compare content
// while the file is that fresh.
TEST(HiveFile, ASessionComparesTheBytesOfAFileChangedWithinOneTickOfTheFileClock) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::HiveFilePath();
  const std::string folder = fs::path(path).parent_path().string();
  fs::create_directories(folder);
  std::vector<std::string> texts;
  for (std::uint32_t i = 0; i < 200; ++i) texts.push_back(HiveWith(i));
  // ramfs stamps files by the kernel's coarse clock, a few milliseconds a
  // tick, so that most of these rewrites leave the file's whole stamp
  // (inode, size, modification and change times) as it was. It is mounted
  // over the settings folder in a mount namespace of the child's own.
  const std::string result = test::InChild([&] {
    // Making all mounts private keeps the new one from spreading to the parent's namespace.
    // Without the rights for this, the child reports "no ramfs" and the test is skipped.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("none", folder.c_str(), "ramfs", 0, "mode=0700") != 0)
      return std::string("no ramfs");
    const auto stamp = [&] {
      struct stat st {};
      stat(path.c_str(), &st);
      return std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
             std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + " " +
             std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
    };
    test::WriteFileBytes(path, texts[0]);
    int stale = 0, same_stamp = 0;
    // One session lives through all the rewrites; the read below loads the first text, so that
    // each later read starts with something to be stale about.
    const platform::RegSession session;
    RegGetInteger(kKeyOptions, kValueLogResults, -1);
    for (std::size_t i = 1; i < texts.size(); ++i) {
      const std::string before = stamp();
      if (!RewriteInPlace(path, texts[i], false)) return std::string("rewrite failed");
      // Counts the rewrites that the stamp doesn't reveal, the only ones that prove the comparison
      // of bytes. The times are not put back here: they stay equal only if the clock didn't tick.
      same_stamp += stamp() == before ? 1 : 0;
      stale +=
          RegGetInteger(kKeyOptions, kValueLogResults, -1) == static_cast<std::int32_t>(i) ? 0 : 1;
    }
    return std::to_string(stale) + " " + std::to_string(same_stamp);
  });
  if (result == "no ramfs") GTEST_SKIP() << "no ramfs in a mount namespace of its own here";
  int stale = -1, same_stamp = -1;
  // The child answers like "0 150": stale reads, then unchanged stamps. Text such as "rewrite
  // failed" yields no numbers, so it fails here and is printed.
  ASSERT_EQ(std::sscanf(result.c_str(), "%d %d", &stale, &same_stamp), 2) << result;
  EXPECT_EQ(stale, 0) << "reads that gave the value before the rewrite";
  // If every rewrite moved the stamp, the run says nothing about comparing bytes, so it is skipped
  // and not passed. A stale read has already failed above by then.
  if (same_stamp == 0) GTEST_SKIP() << "the file clock moved at every rewrite here";
}

// The store's own writes must renew what the session holds, without making it overlook a foreign
// change that comes directly afterwards.
TEST(HiveFile, ASessionReadsWhatTheStoreWroteAndWhatOthersWroteAfterIt) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::HiveFilePath();
  const platform::RegSession session;
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 7), 7);  // creates the key
  ASSERT_TRUE(RegPutInteger(kKeyOptions, kValueLogResults, 1));
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 7), 1);
  ASSERT_TRUE(RegPutString(kKeyProgramInfo, kValuePath, "/opt/a"));
  EXPECT_EQ(RegGetString(kKeyProgramInfo, kValuePath, ""), "/opt/a");
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 7), 1);
  ASSERT_TRUE(RegRemoveValue(kKeyProgramInfo, kValuePath));
  EXPECT_EQ(RegGetString(kKeyProgramInfo, kValuePath, "gone"), "gone");
  // Passing false only looks, so the key is still absent for the next line, which creates it.
  EXPECT_FALSE(RegKeyPresent(kKey, false));
  EXPECT_TRUE(RegKeyPresent(kKey, true));
  EXPECT_TRUE(RegKeyPresent(kKey, false));
  // Another program's change right after the store's own write.
  ASSERT_TRUE(RegPutInteger(kKeyOptions, kValueLogResults, 3));
  std::string text = test::ReadFileBytes(path);
  const auto at = text.find("dword:00000003");
  ASSERT_NE(at, std::string::npos) << text;
  // 14 is the length of "dword:00000003", and the replacement is as long. As the times are put
  // back too, only the change time can tell the session about it.
  text.replace(at, 14, "dword:00000004");
  ASSERT_TRUE(InAnotherProcess([&] { return RewriteInPlace(path, text, true); }));
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 7), 4);
}

TEST(HiveFile, AStartReadsTheHiveOnceEvenRightAfterItWasWritten) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::HiveFilePath();
  // Every value the first run looks for, among other programs' keys, written
  // just now, as a start right after another program's write finds it.
  std::string text =
      HiveWith(1, "\"Keep Recent\"=dword:00000001\n\"Keep Hours\"=dword:00000030\n") +
      "\n[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling\\Program Info]\n"
      "\"Path\"=\"/opt/sweepling\"\n\"Version\"=\"1.0.0.0\"\n";
  for (int i = 0; i < 1000; ++i)
    text +=
        "\n[HKEY_CURRENT_USER\\Software\\Vendor " + std::to_string(i) + "]\n\"A\"=dword:00000001\n";
  test::WriteFileBytes(path, text);
  ReadCounter counter(path);
  ASSERT_TRUE(counter.ok());
  Options options;
  const int watches = InotifyInstances();
  {
    const platform::RegSession session;
    options = LoadStartOptions("/opt/sweepling");
    // A hive written just now is watched (the sandbox lies on a local file
    // system), so that a change the stamp does not show is seen.
    EXPECT_EQ(InotifyInstances(), watches + 1);
  }
  EXPECT_EQ(counter.Reads(), 1);
  EXPECT_TRUE(options.log_results);
  EXPECT_TRUE(options.keep_recent);
  EXPECT_EQ(options.keep_hours, 48u);
  EXPECT_EQ(test::ReadFileBytes(path), text) << "the start wrote to the hive";
}

// Reads and requests to create an existing key must work while another process holds the lock.
// That rules out taking it first and checking for the key afterwards.
TEST(HiveFile, OpeningAKeyThatExistsTakesNoLockAndWritesNothing) {
  test::Sandbox sandbox;
  ASSERT_TRUE(RegPutInteger(kKeyOptions, kValueLogResults, 1));
  const std::string path = platform::posix::HiveFilePath();
  const std::string text = test::ReadFileBytes(path);
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  const std::string lock = path + ".lock";
  // Another writer holds the lock for as long as this test runs.
  test::HoldingChild writer([&] {
    // Opened without a create flag, so this depends on the write above having left the lock file.
    // A wrong path would make the child not ready instead of locking some other file.
    const int fd = open(lock.c_str(), O_RDWR | O_CLOEXEC);
    return fd >= 0 && flock(fd, LOCK_EX) == 0;
  });
  ASSERT_TRUE(writer.ready());
  alarm(60);  // a read that waited for the lock would wait for ever
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 0), 1);
  EXPECT_TRUE(RegKeyPresent(kKeySweepling, true));
  EXPECT_EQ(RegGetString(kKeyOptions, "Missing", "def"), "def");
  {
    const platform::RegSession session;
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 0), 1);
    EXPECT_TRUE(RegKeyPresent(kKeyOptions, true));
  }
  alarm(0);
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  // Writes replace the file by renaming, which gives it a new inode even when the text is the
  // same. Comparing the bytes as well covers a write in place.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
  EXPECT_EQ(test::ReadFileBytes(path), text);
}

// Two processes write 200 values each to one key while a third keeps parsing the file. An update
// is read, change and replace, so without a lock around all three one writer would drop the
// other's values; without the atomic replace the reader would catch a partial file.
TEST(HiveFile, ConcurrentWritersLoseNothingAndReadersNeverSeeHalfAFile) {
  test::Sandbox sandbox;
  constexpr int kWrites = 200;
  ASSERT_TRUE(RegKeyPresent(kKey, true));
  const std::string path = platform::posix::HiveFilePath();

  // The reader reads until the writers are done, which it learns from the
  // pipe's write end closing.
  int done[2];
  ASSERT_EQ(pipe(done), 0);
  const pid_t reader = fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    // The reader must give up its own copy of the write end, or the pipe would never count as
    // closed and its loop would not end.
    close(done[1]);
    int torn = 0, reads = 0;
    pollfd finished{done[0], POLLIN, 0};
    // With a timeout of 0, poll returns 0 as long as a write end is open, and 1 once the last is
    // closed and the hang-up is reported. Nothing is ever written to the pipe.
    while (poll(&finished, 1, 0) == 0) {
      ++reads;
      if (!platform::posix::ParseHive(test::ReadFileBytes(path))) ++torn;
    }
    // Demanding at least one read keeps a reader that never got to run from passing. _exit leaves
    // at once, without running the test program's exit handlers in the child.
    _exit(torn == 0 && reads > 0 ? 0 : 1);
  }
  close(done[0]);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    int failed = 0;
    for (int i = 0; i < kWrites; ++i)
      failed += RegPutInteger(kKey, "child " + std::to_string(i), i) ? 0 : 1;
    _exit(failed == 0 ? 0 : 1);
  }
  int failed = 0;
  // The parent writes under names of its own, so a value that is gone at the end was lost in an
  // update and not overwritten.
  for (int i = 0; i < kWrites; ++i)
    failed += RegPutString(kKey, "parent " + std::to_string(i), std::to_string(i)) ? 0 : 1;
  int status = 0;
  // The writer inherited the pipe's write end, and its exit closes that copy, so it is waited for
  // before the reader is told to stop.
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer failed a write";
  // Closes the last write end, which ends the reader's loop. It must come before waiting for the
  // reader, or both would wait for ever.
  close(done[1]);
  ASSERT_EQ(waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a reader saw an incomplete file";
  EXPECT_EQ(failed, 0);

  int lost = 0;
  for (int i = 0; i < kWrites; ++i) {
    // The defaults, -1 and the empty string, equal no value written, so an absent value counts as
    // lost. 400 values are checked in all.
    lost += RegGetInteger(kKey, "child " + std::to_string(i), -1) == i ? 0 : 1;
    lost += RegGetString(kKey, "parent " + std::to_string(i), "") == std::to_string(i) ? 0 : 1;
  }
  EXPECT_EQ(lost, 0);
  EXPECT_FALSE(fs::exists(path + ".bad"));
  // No temporary file is left behind beside the hive.
  int others = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
    const std::string name = entry.path().filename().string();
    others += (name != "registry.reg" && name != "registry.reg.lock") ? 1 : 0;
  }
  EXPECT_EQ(others, 0);
}

// ---- the record a start keeps of a settled hive ---------------------------

// One start's reads of the settings: "Log Results" and "Keep Recent" (7
// when absent), in a session of the program's key, as a start reads them.
std::pair<std::int32_t, std::int32_t> AStartReads() {
  const platform::RegSession start(kKeySweepling);
  return {RegPeekInteger(kKeyOptions, kValueLogResults, 7),
          RegPeekInteger(kKeyOptions, kValueKeepRecent, 7)};
}

// `count` homes of their own (settings and cache folders), each with a hive
// holding `text`, left to settle, as a log-on start finds the hive that the
// window wrote when it closed. Use(i) points the environment at home i.
class SettledHomes {
 public:
  SettledHomes(const test::Sandbox& sandbox, std::size_t count, const std::string& text)
      : sandbox_(sandbox) {
    for (std::size_t i = 0; i < count; ++i)
      test::WriteFileBytes(Folder(i) + "/config/sweepling/registry.reg", text);
    std::this_thread::sleep_for(std::chrono::seconds(platform::posix::kHiveSettleSeconds + 1));
  }
  void Use(std::size_t i) const {
    setenv("XDG_CONFIG_HOME", (Folder(i) + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (Folder(i) + "/cache").c_str(), 1);
  }

 private:
  std::string Folder(std::size_t i) const { return sandbox_.Path("start-" + std::to_string(i)); }
  const test::Sandbox& sandbox_;
};

TEST(HiveRecord, AStartFindingTheHiveAsAnEarlierStartLeftItReadsOnlyTheRecord) {
  test::Sandbox sandbox;
  const std::string other = "\n[HKEY_CURRENT_USER\\Software\\Other]\n\"Size\"=dword:00000005\n";
  const SettledHomes homes(sandbox, 1, HiveWith(1) + other);
  homes.Use(0);
  const std::string hive = platform::posix::HiveFilePath();
  const std::string record = platform::posix::HiveRecordPath();
  EXPECT_EQ(record, sandbox.Path("start-0/cache/sweepling/registry.record"));
  ReadCounter counter(hive);
  ASSERT_TRUE(counter.ok());

  EXPECT_EQ(AStartReads(), std::pair(1, 7));
  EXPECT_EQ(counter.Reads(), 1);
  ASSERT_TRUE(fs::is_regular_file(record));
  const auto kept = platform::posix::ParseHiveRecord(test::ReadFileBytes(record));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->text.find("Other"), std::string::npos) << "other programs' keys are not kept";

  {
    const platform::RegSession start(kKeySweepling);
    EXPECT_EQ(RegPeekInteger(kKeyOptions, kValueLogResults, 7), 1);
    EXPECT_TRUE(RegKeyPresent(kKeySweepling, false));
    EXPECT_EQ(counter.Reads(), 0) << "the hive was read";
    // A key outside the session's scope is not in the record: the hive is
    // read for it.
    EXPECT_EQ(RegPeekInteger("Software\\Other", "Size", 7), 5);
    EXPECT_EQ(counter.Reads(), 1);
    EXPECT_EQ(RegPeekInteger(kKeyOptions, kValueLogResults, 7), 1);
  }
  // What the record says is what the start takes, while the hive's stamp is
  // the record's.
  platform::posix::HiveRecord forged = *kept;
  const std::size_t one = forged.text.find("dword:00000001");
  ASSERT_NE(one, std::string::npos);
  forged.text.replace(one, 14, "dword:00000000");
  test::WriteFileBytes(record, platform::posix::FormatHiveRecord(forged));
  EXPECT_EQ(AStartReads(), std::pair(0, 7));
  EXPECT_EQ(counter.Reads(), 0);
}

TEST(HiveRecord, StartsThatKeepTheRecordAtOnceReadRightAndLeaveOneWholeRecord) {
  test::Sandbox sandbox;
  const SettledHomes homes(sandbox, 1, HiveWith(1));
  homes.Use(0);
  const std::string record = platform::posix::HiveRecordPath();
  // Each child, again and again, finds the record gone (another removed it)
  // or there, and reads; those that read the hive keep the record anew, at
  // the same time as the others.
  std::vector<pid_t> children;
  for (int c = 0; c < 4; ++c) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int wrong = 0;
      for (int i = 0; i < 50; ++i) {
        if (i % 2 == c % 2) unlink(record.c_str());
        wrong += AStartReads() == std::pair(1, 7) ? 0 : 1;
      }
      _exit(wrong == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a start read a wrong value";
  }
  EXPECT_EQ(AStartReads(), std::pair(1, 7));
  const auto kept = platform::posix::ParseHiveRecord(test::ReadFileBytes(record));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(test::ListTree(fs::path(record).parent_path().string()),
            std::vector<std::string>{"registry.record"});
}

TEST(HiveRecord, AStartSeesWhatAnotherProgramChangedAfterTheRecordWasKept) {
  test::Sandbox sandbox;
  const std::string next = HiveWith(2);
  struct Case {
    const char* what;
    std::function<bool(const std::string& path)> change;
    std::pair<std::int32_t, std::int32_t> read;  // as the next start reads them
  };
  const Case cases[] = {
      {"rewritten in place with the same size and modification time",
       [&](const std::string& path) { return RewriteInPlace(path, next, true); },
       {2, 7}},
      {"replaced by another file of the same size and times",
       [&](const std::string& path) { return ReplaceKeepingTimes(path, next); },
       {2, 7}},
      {"grown in place",
       [&](const std::string& path) {
         return RewriteInPlace(path, HiveWith(2, "\"Keep Recent\"=dword:00000001\n"), false);
       },
       {2, 1}},
      {"removed", [](const std::string& path) { return unlink(path.c_str()) == 0; }, {7, 7}},
      {"replaced by a FIFO",
       [](const std::string& path) {
         return unlink(path.c_str()) == 0 && mkfifo(path.c_str(), 0600) == 0;
       },
       {7, 7}},
  };
  const SettledHomes homes(sandbox, std::size(cases), HiveWith(1));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    homes.Use(i);
    EXPECT_EQ(AStartReads(), std::pair(1, 7));
    ASSERT_TRUE(fs::exists(platform::posix::HiveRecordPath()));
    ASSERT_TRUE(InAnotherProcess([&] { return cases[i].change(platform::posix::HiveFilePath()); }));
  }
  // Seen by a start just after the change, and by one long after it, when
  // the changed hive has settled and only its stamp tells it from the one
  // recorded.
  for (const bool settled : {false, true}) {
    if (settled)
      std::this_thread::sleep_for(std::chrono::seconds(platform::posix::kHiveSettleSeconds + 1));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(std::string(cases[i].what) + (settled ? ", settled" : ", just now"));
      homes.Use(i);
      EXPECT_EQ(AStartReads(), cases[i].read);
    }
  }
}

TEST(HiveRecord, AHiveChangedWithinOneTickOfTheFileClockIsReadInFullAtEveryStart) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::HiveFilePath();
  const std::string folder = fs::path(path).parent_path().string();
  fs::create_directories(folder);
  // On ramfs, whose coarse clock leaves most of these rewrites with the
  // file's stamp as it was (see the session's test above), each start comes
  // just after another program's rewrite: a record kept of a hive that had
  // not settled would give the value before it.
  const std::string result = test::InChild([&] {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("none", folder.c_str(), "ramfs", 0, "mode=0700") != 0)
      return std::string("no ramfs");
    test::WriteFileBytes(path, HiveWith(0));
    int stale = 0;
    for (std::uint32_t i = 1; i < 200; ++i) {
      AStartReads();
      if (!RewriteInPlace(path, HiveWith(i), false)) return std::string("rewrite failed");
      stale += AStartReads().first == static_cast<std::int32_t>(i) ? 0 : 1;
    }
    return std::to_string(stale) + (fs::exists(platform::posix::HiveRecordPath()) ? " kept" : "");
  });
  if (result == "no ramfs") GTEST_SKIP() << "no ramfs in a mount namespace of its own here";
  EXPECT_EQ(result, "0") << "starts that read the value before the rewrite, and whether a record "
                            "was kept";
}

TEST(HiveRecord, ARecordThatIsNotWholeAndExactIsIgnored) {
  test::Sandbox sandbox;
  const SettledHomes homes(sandbox, 1, HiveWith(1));
  homes.Use(0);
  const std::string record = platform::posix::HiveRecordPath();
  EXPECT_EQ(AStartReads(), std::pair(1, 7));
  const auto kept = platform::posix::ParseHiveRecord(test::ReadFileBytes(record));
  ASSERT_TRUE(kept.has_value());
  // A record that says 0 where the hive says 1, whole: it is taken.
  platform::posix::HiveRecord forged = *kept;
  forged.text.replace(forged.text.find("dword:00000001"), 14, "dword:00000000");
  const std::string whole = platform::posix::FormatHiveRecord(forged);
  test::WriteFileBytes(record, whole);
  ASSERT_EQ(AStartReads(), std::pair(0, 7));

  const auto with = [&](auto change) {
    platform::posix::HiveRecord r = forged;
    change(r);
    return platform::posix::FormatHiveRecord(r);
  };
  std::string changed_value = whole;
  changed_value.replace(changed_value.find("dword:00000000"), 14, "dword:00000003");
  std::string other_version = whole;
  other_version.replace(other_version.find(" 1\n"), 3, " 2\n");
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"cut in half", whole.substr(0, whole.size() / 2)},
      {"cut before its check", whole.substr(0, whole.rfind("check "))},
      {"one byte short", whole.substr(0, whole.size() - 1)},
      {"with bytes after its end", whole + "x"},
      {"a value changed", changed_value},
      {"another version's", other_version},
      {"empty", ""},
      {"foreign", "REGEDIT4\n"},
      {"of another inode", with([](auto& r) { r.stamp.inode += 1; })},
      {"of another size", with([](auto& r) { r.stamp.size += 1; })},
      {"of another change time", with([](auto& r) { r.stamp.changed.tv_nsec ^= 1; })},
      {"of another modification time", with([](auto& r) { r.stamp.modified.tv_sec -= 1; })},
      {"of another key", with([](auto& r) { r.scope += "\\Options"; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteFileBytes(record, c.text);
    EXPECT_EQ(AStartReads(), std::pair(1, 7));
    // The start read the hive in full and kept a true record in its place.
    const auto again = platform::posix::ParseHiveRecord(test::ReadFileBytes(record));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->text, kept->text);
  }
  // Anything but a regular file in its place: no record, no hang.
  alarm(60);
  for (const char* what : {"fifo", "folder"}) {
    SCOPED_TRACE(what);
    fs::remove_all(record);
    ASSERT_EQ(
        std::string(what) == "fifo" ? mkfifo(record.c_str(), 0600) : mkdir(record.c_str(), 0700),
        0);
    EXPECT_EQ(AStartReads(), std::pair(1, 7));
    EXPECT_EQ(AStartReads(), std::pair(1, 7));
  }
  alarm(0);
}

}  // namespace
}  // namespace sweepling
