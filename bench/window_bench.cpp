// Times the window's start, from the program's start to the first paint of
// the main window, against the statistics scan alone, on the same tree, in
// the same run. The start runs the scan before anything is shown, so the
// ratio says what the window adds to it.
//
//   sweepling_bench_window compare DIR FS_BENCH [--runs N]
//   sweepling_bench_window window DIR   (start, first paint, exit)
// FS_BENCH is sweepling_bench_fs, whose "scan DIR" is the scan alone.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/activity_log.h"
#include "app/settings_store.h"
#include "run_timed.h"
#include "ui/qt/dlg_main.h"

namespace {

namespace fs = std::filesystem;

using sweepling::bench::Median;

double Run(const std::vector<std::string>& argv) {
  sweepling::bench::RunOptions options;
  options.discard_errors = true;
  return sweepling::bench::RunTimed(argv, options).seconds;
}

// Ends the application at the main window's first paint.
class FirstPaint final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

int Window(int argc, char** argv, const std::string& tree) {
  // Settings, state and Qt's runtime files go to a scratch folder beside the
  // tree, never to the real home.
  const std::string home = fs::path(tree).parent_path().string() + "/window-home";
  fs::create_directories(home + "/runtime");
  fs::permissions(home + "/runtime", fs::perms::owner_all);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("Temp", tree.c_str(), 1);
  QApplication application(argc, argv);
  sweepling::app::SettingsStore settings(fs::read_symlink("/proc/self/exe").string());
  sweepling::app::ActivityLog log("");
  const sweepling::app::ShellServices services{settings, log};
  sweepling::ui::TDlgMain main_window(services);
  FirstPaint first_paint;
  main_window.installEventFilter(&first_paint);
  main_window.show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::strcmp(argv[1], "window") == 0) return Window(argc, argv, argv[2]);
    if (argc >= 4 && std::strcmp(argv[1], "compare") == 0) {
      const std::string tree = fs::absolute(argv[2]).string();
      const std::string self = fs::read_symlink("/proc/self/exe").string();
      const int runs = argc == 6 && std::strcmp(argv[4], "--runs") == 0 ? std::atoi(argv[5]) : 5;
      std::vector<double> window, scan;
      Run({self, "window", tree});  // warm
      for (int r = 0; r < std::max(runs, 1); ++r) {
        window.push_back(Run({self, "window", tree}));
        scan.push_back(Run({argv[3], "scan", tree}));
      }
      std::printf(
          "  window start to first paint %8.3f s  ÷ scan alone %8.3f s  = %5.2f  (target <= 1.2)\n",
          Median(window), Median(scan), Median(window) / Median(scan));
      return 0;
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
