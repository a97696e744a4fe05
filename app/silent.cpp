#include "app/silent.h"

#include <ostream>

#include "app/preview.h"
#include "app/text_escapes.h"
#include "engine/format.h"
#include "engine/stats.h"
#include "platform/translate.h"

namespace sweepling::app {

namespace {

// The main window's controls without the window: what the settings set
// and the clear reads.
class SilentControls final : public MainControls {
 public:
  std::string TempText() const override { return temp_; }
  void SetTempText(const std::string& text) override { temp_ = text; }
  void SetContentsText(const std::string&) override {}
  void SetSpaceText(const std::string&) override {}
  void SetProgressMax(std::int64_t) override {}
  ProgressSink& Progress() override { return progress_; }
  void SetClearEnabled(bool enabled) override { clear_enabled_ = enabled; }
  bool IsClearEnabled() const override { return clear_enabled_; }
  Options ShownOptions() const override { return options_; }
  void ShowOptions(const Options& options) override { options_ = options; }
  void SetLogEnabled(bool enabled) override { log_enabled_ = enabled; }
  bool IsLogEnabled() const override { return log_enabled_; }

 private:
  std::string temp_;
  NullProgress progress_;
  bool clear_enabled_ = true;
  Options options_;
  bool log_enabled_ = false;
};

}  // namespace

std::string ClearedLine(const ClearTotals& totals, const platform::LocaleSeparators& seps) {
  // What was deleted has a text of its own, for the languages in which
  // "deleted" takes the count's number and gender; the line's form is the
  // count it kept.
  //: The entries the clear deleted, in "Reclaimed %1, deleted %2 and kept %3%4.": the count with
  //: the word for entries and, where the language needs it there, "deleted".
  const std::string deleted =
      platform::Tr(SWEEPLING_TR_N3("Summary", "%1 entries", "deleted").WhenOne("%1 entry"),
                   totals.deleted, {FormatCount(totals.deleted, seps)});
  return platform::Tr(SWEEPLING_TR_N("Summary", "Reclaimed %1, deleted %2 and kept %3%4."),
                      totals.kept,
                      {SpaceText(totals.reclaimed, seps), deleted, FormatCount(totals.kept, seps),
                       KeptReasonsText(totals, seps)});
}

int RunSilent(const ShellServices& services, std::ostream& errors, std::ostream* terminal) {
  SilentControls controls;
  MainShell shell(controls, services);
  const ClearTotals result = shell.SilentClear();
  // A setting the start could not store (the first run's, on a full disk)
  // is said, and changes nothing else: the clear ran all the same.
  if (const std::string problem = services.settings.TakeStoreProblem(); !problem.empty())
    errors << "sweepling: " << problem << "\n";
  // The clear judges the root as it opens it, and says why it refused it:
  // a log-on start that found no temporary folder must not pass for a clear.
  if (!result.refusal.empty()) {
    errors << RefusalMessage(result.refusal);
    return 1;
  }
  if (terminal != nullptr) {
    *terminal << ClearedLine(result, shell.separators()) << '\n';
    terminal->flush();
  }
  return 0;
}

}  // namespace sweepling::app
