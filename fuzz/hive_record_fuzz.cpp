// The record a start keeps of the settings hive (hive_record.h), which a
// crash may leave torn and anything may write over: a text that parses is
// exactly what formatting its record writes; a record made of the input
// parses back to itself; and no part of a written record cut short, and no
// written record with one byte changed, parses.
#include <cstring>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/posix/hive_format.h"
#include "platform/posix/hive_record.h"

using namespace sweepling::platform::posix;

namespace {

bool SameRecord(const HiveRecord& a, const HiveRecord& b) {
  return SameStamp(a.stamp, b.stamp) && a.scope == b.scope && a.text == b.text;
}

// A record made of `bytes`: its stamp from the first 56, its scope from the
// next line (control characters taken out), its text from the rest.
HiveRecord MadeOf(std::string_view bytes) {
  HiveRecord record;
  std::int64_t numbers[7] = {};
  const std::size_t taken = std::min(bytes.size(), sizeof numbers);
  std::memcpy(numbers, bytes.data(), taken);
  bytes.remove_prefix(taken);
  FileStamp& s = record.stamp;
  s.device = static_cast<dev_t>(numbers[0]);
  s.inode = static_cast<ino_t>(numbers[1]);
  s.size = static_cast<off_t>(numbers[2]);
  s.modified = {static_cast<time_t>(numbers[3]), static_cast<long>(numbers[4])};
  s.changed = {static_cast<time_t>(numbers[5]), static_cast<long>(numbers[6])};
  const std::size_t line = std::min(bytes.find('\n'), bytes.size());
  for (const char c : bytes.substr(0, line)) {
    if (!HasControl(std::string_view(&c, 1))) record.scope += c;
  }
  bytes.remove_prefix(std::min(line + 1, bytes.size()));
  record.text = bytes;
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = sweepling::fuzz::Text(data, size);
  if (const std::optional<HiveRecord> parsed = ParseHiveRecord(input))
    FUZZ_CHECK(FormatHiveRecord(*parsed) == input);

  const HiveRecord made = MadeOf(input);
  const std::string written = FormatHiveRecord(made);
  const std::optional<HiveRecord> back = ParseHiveRecord(written);
  FUZZ_CHECK(back.has_value() && SameRecord(*back, made));
  // Every cut and every changed byte where the record is short; a spread of
  // them where it is long.
  const std::size_t step = written.size() / 256 + 1;
  for (std::size_t at = 0; at < written.size(); at += step) {
    FUZZ_CHECK(!ParseHiveRecord(std::string_view(written).substr(0, at)));
    std::string changed = written;
    changed[at] = static_cast<char>(changed[at] ^ (size > 0 ? (data[at % size] | 1) : 1));
    FUZZ_CHECK(!ParseHiveRecord(changed));
  }
  return 0;
}
