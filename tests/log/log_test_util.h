/*
 * Builds fixed inputs for log tests: separator sets, local calendar times as std::tm or
 * time_point, and paths in the platform's separators.
 */
#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "log/log_file.h"
#include "platform/fs.h"
#include "support/tree.h"

namespace sweepling::test {

inline const LocaleSeparators kEnglish{".", ",", "/", ":"};
inline const LocaleSeparators kGerman{",", ".", ".", ":"};

inline std::tm LocalAt(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  // A negative value lets mktime work out daylight saving; the zero from t{} would claim standard
  // time.
  t.tm_isdst = -1;
  return t;
}

inline std::chrono::system_clock::time_point TimeAt(int year, int month, int day, int hour,
                                                    int minute) {
  std::tm t = LocalAt(year, month, day, hour, minute);
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// `path` written with "/" in the platform's own separators.
inline std::string Native(std::string path) {
  for (char& c : path) {
    if (c == '/') c = platform::PathSeparator();
  }
  return path;
}

inline void MakeFolder(const std::string& path) { std::filesystem::create_directories(path); }

}  // namespace sweepling::test
