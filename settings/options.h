#pragma once

// The options: one value (Options) and one table of the values they are
// stored as (kOptionValues), read and stored by one load and one store. The
// first run and the start-up check run while the start sequence runs, the
// store when the main window closes; the log viewer's size is read as the
// viewer opens and stored as it closes. Nothing here knows of widgets: the
// shell hands in the executable's path and the options as the window shows
// them, and shows what comes back. The silent clear runs the start moments
// only, so it never stores anything.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace sweepling {

// The hours "Keep files changed in the last" offers, and its default.
inline constexpr std::uint32_t kMinKeepHours = 1;
inline constexpr std::uint32_t kMaxKeepHours = 8760;
inline constexpr std::uint32_t kDefaultKeepHours = 24;

// The log viewer's size as the user last left it, in pixels; zeros: none
// (either value absent, no double word, or not above 0).
struct ViewerSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const ViewerSize&) const = default;
};

// Every option, as the start reads them and the close stores them.
struct Options {
  // ChkStartup: the start-up entry is this executable's own and switched on.
  // It lives in the start-up list (platform/startup.h), not in the table.
  bool run_at_startup = false;
  bool log_results = false;                      // ChkLog
  bool keep_recent = false;                      // ChkKeepRecent
  std::uint32_t keep_hours = kDefaultKeepHours;  // SpnKeepHours
  ViewerSize log_viewer = {};                    // the log viewer's size
  bool operator==(const Options&) const = default;
};

// The option values' names, under kKeyOptions.
inline constexpr const char* kValueLogResults = "Log Results";
inline constexpr const char* kValueKeepRecent = "Keep Recent";
inline constexpr const char* kValueKeepHours = "Keep Hours";
inline constexpr const char* kValueLogWidth = "Log Width";
inline constexpr const char* kValueLogHeight = "Log Height";

// How a value is stored and read. Both are double words (REG_DWORD on
// Windows).
enum class OptionType {
  kFlag,    // on when it is exactly 1; stored as 1 or 0
  kNumber,  // read as the default outside its range; stored brought into it
};

// When a value is read and stored.
enum class OptionGroup {
  kMain,       // at start (after the first run) and at close
  kLogViewer,  // as the log viewer opens and as it closes
};

// One stored value of Options.
struct OptionValue {
  const char* name;  // under kKeyOptions
  OptionType type;
  OptionGroup group;
  std::int32_t fallback;  // read when the value is absent, of another type or out of range
  std::int32_t min;       // the range of a kNumber
  std::int32_t max;
  std::optional<std::int32_t> first_run;  // written by the first run where missing
  std::int32_t (*get)(const Options&);
  void (*set)(Options&, std::int32_t);
};

inline constexpr std::int32_t kMaxDword = std::numeric_limits<std::int32_t>::max();

inline constexpr OptionValue kOptionValues[] = {
    {kValueLogResults, OptionType::kFlag, OptionGroup::kMain, 0, 0, 1, 1,
     [](const Options& o) -> std::int32_t { return o.log_results ? 1 : 0; },
     [](Options& o, std::int32_t v) { o.log_results = v != 0; }},
    {kValueKeepRecent, OptionType::kFlag, OptionGroup::kMain, 0, 0, 1, std::nullopt,
     [](const Options& o) -> std::int32_t { return o.keep_recent ? 1 : 0; },
     [](Options& o, std::int32_t v) { o.keep_recent = v != 0; }},
    {kValueKeepHours, OptionType::kNumber, OptionGroup::kMain,
     static_cast<std::int32_t>(kDefaultKeepHours), static_cast<std::int32_t>(kMinKeepHours),
     static_cast<std::int32_t>(kMaxKeepHours), std::nullopt,
     [](const Options& o) { return static_cast<std::int32_t>(o.keep_hours); },
     [](Options& o, std::int32_t v) { o.keep_hours = static_cast<std::uint32_t>(v); }},
    {kValueLogWidth, OptionType::kNumber, OptionGroup::kLogViewer, 0, 1, kMaxDword, std::nullopt,
     [](const Options& o) { return o.log_viewer.width; },
     [](Options& o, std::int32_t v) { o.log_viewer.width = v; }},
    {kValueLogHeight, OptionType::kNumber, OptionGroup::kLogViewer, 0, 1, kMaxDword, std::nullopt,
     [](const Options& o) { return o.log_viewer.height; },
     [](Options& o, std::int32_t v) { o.log_viewer.height = v; }},
};

// The values of `group` as stored, over `options` (the others stay as they
// are), creating the options' key on the way when it is missing.
Options ReadOptions(OptionGroup group, Options options = {});

// ReadOptions without creating any key or file on the way: for the switches
// that must leave the settings as they are.
Options PeekOptions(OptionGroup group, Options options = {});

// Stores the values of `group` from `options`, in the table's order.
void WriteOptions(const Options& options, OptionGroup group);

// First run: writes each value of the table that has a first-run value and
// is missing, then each of "Path" and "Version" that is missing, creating
// the keys on the way; a value that is there, whatever it holds, stays. So
// a first run cut short (the key made, a value not yet written) is finished
// by the next start.
void InitFirstRun(const std::string& exe_path);

// True when the start-up entry is this executable's own (ASCII letter case
// ignored, quoted or in the older bare form) and switched on. Nothing is
// removed: any other entry names another copy or another program, which
// wrote it, and it stays.
bool CheckStartupEntry(const std::string& exe_path);

// The start sequence's part in order: InitFirstRun, CheckStartupEntry and
// the main group's values.
Options LoadStartOptions(const std::string& exe_path);

// Close: stores the version, writes the start-up entry, switched on, when
// `options.run_at_startup`, and stores the main group's values. Unticked,
// the entry is removed when it is this executable's own or
// `unticked_by_user` (the user unticked "Run At Startup" in this session),
// unless it is switched off; another copy's or program's entry stays as it
// was otherwise.
void StoreCloseOptions(const std::string& exe_path, const Options& options,
                       bool unticked_by_user = false);

// The log viewer's size as stored; zeros unless both values are above 0.
ViewerSize StoredLogViewerSize();
// Stores `size` when both values are above 0.
void StoreLogViewerSize(ViewerSize size);

}  // namespace sweepling
