// The fixtures' own promise: one that cannot be made says why, rather than
// leaving a test to fail later on a file that is not there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "support/mounts.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

// The message of what `make` threw; empty when it threw nothing.
template <typename Make>
std::string Thrown(const Make& make) {
  try {
    make();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

TEST(TestSupport, FixturesOnAFullDiskSayTheDiskIsFull) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
  if (const int error = test::PrivateMountNamespace(); error != 0)
    GTEST_SKIP() << "no mount namespace of its own: " << error;
  test::Sandbox sandbox;
  const test::SmallTmpfs disk(sandbox.Path("disk"), 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "tmpfs cannot be mounted here";
  const std::string folder = sandbox.Path("disk");

  // Small writes sit in a buffer: the disk says no only when it goes out.
  const std::string tree = Thrown([&] { test::BuildTree(folder, {test::File("a", 1 << 20)}); });
  EXPECT_NE(tree.find(folder + "/a"), std::string::npos) << tree;
  EXPECT_NE(tree.find("No space left on device"), std::string::npos) << tree;
  const std::string bytes = Thrown([&] { test::WriteFileBytes(folder + "/b", "b"); });
  EXPECT_NE(bytes.find("No space left on device"), std::string::npos) << bytes;

  // A sparse file takes no room, so a full disk still has one.
  EXPECT_EQ(Thrown([&] { test::MakeSparseFile(folder + "/sparse", 5ULL << 30); }), "");
  struct stat st {};
  ASSERT_EQ(stat((folder + "/sparse").c_str(), &st), 0);
  EXPECT_EQ(static_cast<unsigned long long>(st.st_size), 5ULL << 30);
}

}  // namespace
}  // namespace sweepling
