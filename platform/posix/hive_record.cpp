/*
 * Converts a HiveRecord to its text form and back, and works out the path where that text belongs.
 * Formatting lays the fields down in a fixed order and ends with a hash of everything before it.
 * Parsing takes the same fields off the front of a shrinking view, then formats the result again
 * and compares it with the input. The two directions therefore have to change together: a field
 * added or reordered in one alone makes every record unreadable.
 */
#include "platform/posix/hive_record.h"

#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>

#include "platform/posix/file_util.h"
#include "platform/posix/hive_format.h"

namespace sweepling::platform::posix {

namespace {

constexpr std::string_view kFirstLine = "Sweepling hive record 1\n";

std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : bytes) {
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
    // flip the upper bits of the hash as well.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  return hash;
}

template <typename Number>
void AppendNumber(std::string& out, Number number) {
  // The longest 64-bit values take 20 characters, sign included, so to_chars cannot run out of
  // room here.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

// Takes `prefix` from the front of `text`; false when it is not there.
bool Take(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// Takes a decimal number and the one character after it (`end`) from the
// front of `text`. Its form is left to the final comparison with what
// FormatHiveRecord writes.
template <typename Number>
bool TakeNumber(std::string_view& text, Number& number, char end) {
  // A number too large for its type is an error, and the end is tested before *ptr is read. With
  // end ' ', "12 34" gives 12 and leaves "34"; "007" passes here as 7 but is written back as "7".
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || ptr == text.data() + text.size() || *ptr != end) return false;
  text.remove_prefix(static_cast<std::size_t>(ptr - text.data()) + 1);
  return true;
}

}  // namespace

bool SameStamp(const FileStamp& a, const FileStamp& b) {
  const auto same_time = [](const timespec& x, const timespec& y) {
    return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
  };
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         same_time(a.modified, b.modified) && same_time(a.changed, b.changed);
}

std::string FormatHiveRecord(const HiveRecord& record) {
  std::string out(kFirstLine);
  const FileStamp& s = record.stamp;
  out += "stamp ";
  AppendNumber(out, static_cast<std::uint64_t>(s.device));
  out += ' ';
  AppendNumber(out, static_cast<std::uint64_t>(s.inode));
  out += ' ';
  AppendNumber(out, static_cast<std::int64_t>(s.size));
  for (const timespec& t : {s.modified, s.changed}) {
    out += ' ';
    AppendNumber(out, static_cast<std::int64_t>(t.tv_sec));
    out += ' ';
    AppendNumber(out, static_cast<std::int64_t>(t.tv_nsec));
  }
  out += "\nscope ";
  out += record.scope;
  out += "\ntext ";
  // The length goes first so that the text may hold newlines, or even a line that looks like the
  // check.
  AppendNumber(out, record.text.size());
  out += '\n';
  out += record.text;
  char check[17];
  const std::uint64_t hash = Fnv1a64(out);
  // Highest four bits first, zeros kept: a hash of 0x1f becomes fourteen zeros and then "1f".
  for (int i = 0; i < 16; ++i) check[i] = "0123456789abcdef"[(hash >> (60 - 4 * i)) & 0xF];
  check[16] = '\n';
  out += "check ";
  out.append(check, sizeof check);
  return out;
}

std::optional<HiveRecord> ParseHiveRecord(std::string_view text) {
  std::string_view rest = text;
  HiveRecord record;
  FileStamp& s = record.stamp;
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0;
  if (!Take(rest, kFirstLine) || !Take(rest, "stamp ") || !TakeNumber(rest, device, ' ') ||
      !TakeNumber(rest, inode, ' ') || !TakeNumber(rest, size, ' ') ||
      !TakeNumber(rest, s.modified.tv_sec, ' ') || !TakeNumber(rest, s.modified.tv_nsec, ' ') ||
      !TakeNumber(rest, s.changed.tv_sec, ' ') || !TakeNumber(rest, s.changed.tv_nsec, '\n') ||
      !Take(rest, "scope ")) {
    return std::nullopt;
  }
  s.device = static_cast<dev_t>(device);
  s.inode = static_cast<ino_t>(inode);
  s.size = static_cast<off_t>(size);
  // A value that the platform's narrower type would cut short no longer equals what was read, so
  // it is refused.
  if (s.device != device || s.inode != inode || s.size != size) return std::nullopt;
  const std::size_t scope_end = rest.find('\n');
  if (scope_end == std::string_view::npos) return std::nullopt;
  record.scope = rest.substr(0, scope_end);
  rest.remove_prefix(scope_end + 1);
  std::size_t length = 0;
  if (HasControl(record.scope) || !Take(rest, "text ") || !TakeNumber(rest, length, '\n') ||
      rest.size() < length) {
    return std::nullopt;
  }
  record.text = rest.substr(0, length);
  // Whole and exact: what FormatHiveRecord writes for it, its check too.
  if (FormatHiveRecord(record) != text) return std::nullopt;
  return record;
}

std::string HiveRecordPath() {
  std::string cache;
  if (const char* xdg = ::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
    cache = xdg;
  } else {
    const std::string home = HomeFolder(::getuid());
    // Without a home folder the path would otherwise start at "/.cache".
    if (home.empty()) return {};
    cache = home + "/.cache";
  }
  return cache + "/sweepling/registry.record";
}

}  // namespace sweepling::platform::posix
