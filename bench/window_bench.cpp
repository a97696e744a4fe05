// Times the window's start against the statistics scan alone, on the same
// tree, in the same run, the two sides interleaved and both on metadata that
// earlier runs have read.
//
// The window's side is the program's own start: the settings store, the
// activity log and RunWindow, as main() has them. It is timed from just
// before its process is started to the end of the first paint of the
// statistics' values, which the start has already scanned for; the child
// writes down when that paint ended and what it showed, and the comparison
// refuses a window whose statistics differ from the scan's. Closing the
// window and the process's exit come after that and are left out. The scan's
// side is `FS_BENCH scan DIR` from its start to its exit.
//
//   sweepling_bench_window compare DIR FS_BENCH [--runs N]
//   sweepling_bench_window window DIR   (start, first paint, report, close)
// The child's display is QT_QPA_PLATFORM's, "offscreen" when it is unset.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/activity_log.h"
#include "app/settings_store.h"
#include "log/log_file.h"
#include "platform/system.h"
#include "run_timed.h"
#include "ui/qt/app.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using sweepling::bench::Median;
using sweepling::bench::RunOptions;
using sweepling::bench::RunTimed;
using sweepling::bench::Timing;

// The child's side: watches every event of the application that RunWindow
// creates for the first paint of the contents' value. Once that paint, and
// the frame it is part of, are done, writes the time and the two values
// that frame showed to standard output and quits.
class StatisticsPaint final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint &&
        watched->objectName() == QLatin1String("LblContentsData")) {
      seen_ = true;
      auto* contents = qobject_cast<QLabel*>(watched);
      // A timer of no delay runs once the frame being painted is flushed.
      QTimer::singleShot(0, this, [contents] { Report(contents); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static void Report(const QLabel* contents) {
    const auto painted = Clock::now().time_since_epoch();
    const auto* space = contents->window()->findChild<QLabel*>(QStringLiteral("LblSpaceData"));
    std::printf("%lld\n%s\n%s\n", static_cast<long long>(std::chrono::nanoseconds(painted).count()),
                contents->text().toLocal8Bit().constData(),
                space != nullptr ? space->text().toLocal8Bit().constData() : "");
    std::fflush(stdout);
    QCoreApplication::quit();
  }

  bool seen_ = false;
};

// Called by the application object's constructor, which only the window's
// side creates.
void WatchForStatisticsPaint() { qApp->installEventFilter(new StatisticsPaint(qApp)); }
Q_COREAPP_STARTUP_FUNCTION(WatchForStatisticsPaint)

std::string HomeBeside(const std::string& tree) {
  return fs::path(tree).parent_path().string() + "/window-home";
}

int Window(char* program, const std::string& tree) {
  // Settings, state and Qt's runtime files go to a scratch folder beside the
  // tree, never to the real home.
  const std::string home = HomeBeside(tree);
  fs::create_directories(home + "/runtime");
  fs::permissions(home + "/runtime", fs::perms::owner_all);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("Temp", tree.c_str(), 1);
  // As main() starts the window.
  sweepling::app::SettingsStore settings(sweepling::platform::ExecutablePath());
  sweepling::app::ActivityLog log(sweepling::LogFileName());
  const sweepling::app::ShellServices services{settings, log};
  int argc = 1;
  char* argv[] = {program, nullptr};
  return sweepling::ui::RunWindow(argc, argv, services);
}

std::vector<std::string> Lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One start of the window on `tree`: the time to the statistics' first paint;
// throws unless it showed `expected` (the scan's two texts).
double TimeWindow(const std::string& self, const std::string& tree,
                  const std::vector<std::string>& expected) {
  RunOptions options;
  options.output = HomeBeside(tree) + "/window-report.txt";
  options.discard_errors = true;
  const Timing t = RunTimed({self, "window", tree}, options);
  const std::vector<std::string> report = Lines(options.output);
  if (report.size() != 3)
    throw std::runtime_error("the window reported no paint of its statistics");
  const Clock::time_point painted{std::chrono::nanoseconds(std::stoll(report[0]))};
  if (report[1] != expected[0] || report[2] != expected[1]) {
    throw std::runtime_error("the window showed \"" + report[1] + "\", \"" + report[2] +
                             "\" where the scan found \"" + expected[0] + "\", \"" + expected[1] +
                             "\"");
  }
  const double seconds = Seconds(painted - t.started);
  if (seconds <= 0 || seconds > t.seconds) {
    throw std::runtime_error("the window's paint lies outside its run");
  }
  return seconds;
}

// One scan alone of `tree`; `texts` receives its two texts.
double TimeScan(const std::string& fs_bench, const std::string& tree,
                std::vector<std::string>& texts) {
  RunOptions options;
  options.output = HomeBeside(tree) + "/scan-report.txt";
  const double seconds = RunTimed({fs_bench, "scan", tree}, options).seconds;
  texts = Lines(options.output);
  if (texts.size() != 2) throw std::runtime_error("the scan reported no statistics");
  return seconds;
}

int Compare(const std::string& tree, const std::string& fs_bench, int runs) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  fs::create_directories(HomeBeside(tree));
  // What each side costs without a tree to read: the window's fixed start.
  const std::string empty = fs::path(tree).parent_path().string() + "/window-empty";
  fs::create_directories(empty);
  std::vector<std::string> texts;
  std::vector<std::string> empty_texts;
  // Unmeasured: the first start creates the settings, and both sides read
  // the tree's metadata once.
  TimeScan(fs_bench, tree, texts);
  TimeWindow(self, tree, texts);
  TimeScan(fs_bench, empty, empty_texts);
  std::vector<double> window, scan, window_empty, scan_empty;
  for (int r = 0; r < runs; ++r) {
    // Alternately first, so that neither side always follows the other.
    if (r % 2 == 0) {
      window.push_back(TimeWindow(self, tree, texts));
      scan.push_back(TimeScan(fs_bench, tree, texts));
    } else {
      scan.push_back(TimeScan(fs_bench, tree, texts));
      window.push_back(TimeWindow(self, tree, texts));
    }
    window_empty.push_back(TimeWindow(self, empty, empty_texts));
    scan_empty.push_back(TimeScan(fs_bench, empty, empty_texts));
  }
  fs::remove(empty);
  std::printf("  window start, empty folder  %8.3f s  scan alone, empty folder %8.3f s\n",
              Median(window_empty), Median(scan_empty));
  std::printf(
      "  window start to first paint %8.3f s  ÷ scan alone %8.3f s  = %5.2f  (%d runs, target <= "
      "1.2; %s)\n",
      Median(window), Median(scan), Median(window) / Median(scan), runs, texts[0].c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::strcmp(argv[1], "window") == 0) return Window(argv[0], argv[2]);
    if ((argc == 4 || argc == 6) && std::strcmp(argv[1], "compare") == 0) {
      const int runs = argc == 6 && std::strcmp(argv[4], "--runs") == 0 ? std::atoi(argv[5]) : 5;
      if (runs > 0) return Compare(fs::absolute(argv[2]).string(), argv[3], runs);
    }
    std::fprintf(stderr,
                 "usage: sweepling_bench_window compare DIR FS_BENCH [--runs N]\n"
                 "       sweepling_bench_window window DIR\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sweepling_bench_window: %s\n", e.what());
    return 1;
  }
}
