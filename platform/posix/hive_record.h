#pragma once

// What a start keeps, across starts, of a settings hive it read in full: the
// sections of the program's own keys, and the stamp of the file they came
// from. A later start that finds the hive with the same stamp, and finds it
// settled (kHiveSettleSeconds), looks its keys up here and never reads the
// hive, which other programs' keys may have made large. The record is a
// cache: it lives below $XDG_CACHE_HOME, may be lost at any time, and
// whatever is wrong with it (torn, cut short, another version's, not a
// regular file) only means that the hive is read in full.
//
//   Sweepling hive record 1
//   stamp DEVICE INODE SIZE MTIME_S MTIME_NS CTIME_S CTIME_NS
//   scope HKEY_CURRENT_USER\Software\...
//   text LENGTH
//   LENGTH bytes of hive text
//   check FNV-1a 64 of every byte above, 16 lowercase hex digits
//
// Every number is written in decimal, in its shortest form; a text that
// FormatHiveRecord would not write exactly so is no record.

#include <sys/types.h>
#include <time.h>

#include <optional>
#include <string>
#include <string_view>

namespace sweepling::platform::posix {

// What tells one version of a file from another without reading it.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
};

bool SameStamp(const FileStamp& a, const FileStamp& b);

struct HiveRecord {
  FileStamp stamp;    // the hive file's when it was read
  std::string scope;  // the key whose sections `text` holds (no control characters)
  std::string text;   // HiveIndex::Below(scope) of the hive as read
};

std::string FormatHiveRecord(const HiveRecord& record);
// The record `text` holds; nullopt when it holds none, whole and exact.
std::optional<HiveRecord> ParseHiveRecord(std::string_view text);

// $XDG_CACHE_HOME when it is absolute, else $HOME/.cache, then
// /sweepling/registry.record; empty when neither can be found.
std::string HiveRecordPath();

}  // namespace sweepling::platform::posix
