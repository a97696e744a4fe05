// Appending to the activity log, which the user may edit by hand: every
// byte of the file stays as it was, but a Ctrl-Z that is its very last byte;
// the new line follows, on a line of its own, and reads back as the last
// line of the log.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "fuzz/fuzz_check.h"
#include "log/log_file.h"
#include "platform/posix/file_util.h"

using namespace sweepling;

namespace {

// A folder of the run's own, below TMPDIR (scripts/fuzz points it into the
// build folder), made once.
const std::string& LogPath() {
  static const std::string path = [] {
    const char* tmp = ::getenv("TMPDIR");
    std::string folder =
        std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/sweepling-fuzz-log.XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) fuzz::Fail("mkdtemp", __FILE__, __LINE__);
    return folder + "/sweepling.log";
  }();
  return path;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  const platform::posix::UniqueFd fd(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  FUZZ_CHECK(fd.get() >= 0);
  FUZZ_CHECK(platform::posix::WriteAll(fd.get(), bytes));
}

std::string ReadFile(const std::string& path) {
  const platform::posix::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  std::string text;
  FUZZ_CHECK(fd.get() >= 0 && platform::posix::ReadToEnd(fd.get(), text));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view before = fuzz::Text(data, size);
  const std::string& path = LogPath();
  WriteFile(path, before);

  const LocaleSeparators seps;
  const auto when = std::chrono::system_clock::from_time_t(1000000000);
  AppendLogLine(path, 1536, seps, when);
  const std::string after = ReadFile(path);

  std::string kept(before);
  if (!kept.empty() && kept.back() == '\x1a') kept.pop_back();
  FUZZ_CHECK(after.compare(0, kept.size(), kept) == 0);
  std::string added = after.substr(kept.size());
  const bool line_ended = kept.empty() || kept.ends_with('\r') || kept.ends_with("\r\n");
  if (!line_ended) {
    FUZZ_CHECK(added.starts_with("\r\n"));
    added.erase(0, 2);
  }
  FUZZ_CHECK(added.ends_with(" Reclaimed 1,536 bytes\r\n"));
  FUZZ_CHECK(added.find_first_of("\r\n\x1a") == added.size() - 2);

  const LogLines lines(after);
  FUZZ_CHECK(!lines.empty());
  FUZZ_CHECK(lines.Details(lines.size() - 1) == "Reclaimed 1,536 bytes");
  return 0;
}
