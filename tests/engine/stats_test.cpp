/*
 * Builds real folder trees in a sandbox and checks the counts, byte total and texts that
 * RefreshStats gives for them. One test runs a table of small trees in each locale, the other a
 * single file too large for 32 bits. Both pass default-made separators, which the expected texts
 * take to be a point and a comma.
 */
#include "engine/stats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/locale.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

using test::File;
using test::Folder;
using test::TreeEntry;

// In every locale (test::InEachLocale): the texts take the separators they
// are given, never the global locale's.
void TextsOfRealTrees() {
  struct Case {
    const char* name;
    std::vector<TreeEntry> tree;
    const char* contents;
    const char* space;
  };
  // Parent folders in a path count, the root does not: "x/y/b" adds two folders. In the last case
  // .hidden, ro, ro/deeper and ro/deeper/.h make four, and 10 + 20 bytes make 30.
  const Case cases[] = {
      {"empty", {}, "0 Files, 0 Folders", "0 Bytes (0 bytes)"},
      {"zero-length files only",
       {File("a"), File("b/c")},
       "2 Files, 1 Folders",
       "0 Bytes (0 bytes)"},
      {"files in the root only",
       {File("a", 1000), File("b", 24)},
       "2 Files, 0 Folders",
       "1024 Bytes (1,024 bytes)"},
      {"just above 1024",
       {File("a", 1000), File("x/y/b", 25)},
       "2 Files, 2 Folders",
       "1.00 KB (1,025 bytes)"},
      {"a half rounds away from zero",
       {File("a", 1152)},
       "1 Files, 0 Folders",
       "1.13 KB (1,152 bytes)"},
      {"exactly one MiB stays in KB",
       {File("a", 1048576)},
       "1 Files, 0 Folders",
       "1024.00 KB (1,048,576 bytes)"},
      {"one byte more",
       {File("a", 1048576), File("d/b", 1)},
       "2 Files, 1 Folders",
       "1.00 MB (1,048,577 bytes)"},
      {"hidden and read-only folders count, with their files",
       {Folder(".hidden"), File(".hidden/f", 10), Folder("ro", 0555), File("ro/g", 20, 0444),
        Folder("ro/deeper/.h")},
       "2 Files, 4 Folders",
       "30 Bytes (30 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sandbox for each case keeps the files of one tree out of the next count.
    test::Sandbox sandbox;
    test::BuildTree(sandbox.temp(), c.tree);
    const FolderStats stats = RefreshStats(sandbox.temp(), platform::LocaleSeparators{});
    EXPECT_EQ(stats.contents_text, c.contents);
    EXPECT_EQ(stats.space_text, c.space);
  }
}
TEST(RefreshStats, TextsOfRealTrees) { test::InEachLocale(TextsOfRealTrees); }

TEST(RefreshStats, CountsAndTotalBeyondFourGigabytes) {
  test::Sandbox sandbox;
  // Sparse: the size, not the blocks, is what counts.
  const std::string big = sandbox.temp() + "/big/huge";
  test::BuildTree(sandbox.temp(), {File("big/huge")});
  // The ULL suffix makes the whole product 64-bit; in plain int it would overflow. A total cut to
  // 32 bits would be 1,073,741,825.
  test::MakeSparseFile(big, 5ULL * 1024 * 1024 * 1024 + 1);
  const FolderStats stats = RefreshStats(sandbox.temp(), platform::LocaleSeparators{});
  EXPECT_EQ(stats.files, 1);
  EXPECT_EQ(stats.folders, 1);
  EXPECT_EQ(stats.bytes, 5368709121.0);
  EXPECT_EQ(stats.space_text, "5.00 GB (5,368,709,121 bytes)");
}

}  // namespace
}  // namespace sweepling
