// The Qt window's translators and the program's own catalog reader give
// every text with a count the same plural form: the window's result and
// statistics read as the command line's lines do. The window's own texts
// come from the catalogs too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <string>
#include <vector>

#include "app/catalog.h"
#include "app/preview.h"
#include "app/shell.h"
#include "app/silent.h"
#include "engine/stats.h"
#include "platform/translate.h"
#include "support/offscreen_app.h"
#include "support/sandbox.h"
#include "support/tree.h"
#include "ui/qt/app.h"
#include "ui/qt/controls.h"
#include "ui/qt/dlg_main.h"
#include "ui/qt/help_view.h"

namespace sweepling::ui {
namespace {

// Checks that two readers of the same catalog file yield identical strings, then that the real
// window and its help show translated text. CountTexts() builds its strings through whichever
// translator platform::SetTranslator() last received, so a test switches language around the call,
// not inside it. FromReader() finds its catalog through g_reader, which therefore has to be set
// for as long as that function is installed. QtSpeaking does the same job for Qt's translators, by
// scope.
const app::Catalog* g_reader = nullptr;

std::string FromReader(const char* context, const char* source, const char* comment, int count) {
  return g_reader->Translate(context, source, comment, count);
}

std::string CatalogPath(const std::string& language) {
  return SWEEPLING_CATALOG_DIR "/sweepling_" + language + ".qm";
}

// Qt's translators for `language` while it lives, and platform::Tr() through
// them.
class QtSpeaking {
 public:
  // EXPECT, since gtest's ASSERT macros can't be used in a constructor: a catalog that fails to
  // load marks the test failed, but it runs on.
  explicit QtSpeaking(const std::string& language) {
    EXPECT_TRUE(InstallTranslators(CatalogPath(language))) << language;
  }
  ~QtSpeaking() {
    platform::SetTranslator(nullptr);
    // Takes down every translator below the application object, not just those installed here, so
    // two of these objects must not overlap.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }
  QtSpeaking(const QtSpeaking&) = delete;
  QtSpeaking& operator=(const QtSpeaking&) = delete;
};

// Every text with a count, for counts that the languages' rules tell apart.
std::vector<std::string> CountTexts() {
  platform::LocaleSeparators seps;
  seps.thousands = " ";
  seps.decimal = ",";
  std::vector<std::string> texts;
  // In Russian 1, 21 and 101 take one form, 2, 22 and 1532 another, and 0, 5, 11, 25 and 111 a
  // third. The last two exceed a signed 32-bit int: cut to 32 bits, 6000000003 would become
  // 1705032707, whose ending 07 takes the third form instead of the second.
  for (const std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 11ull, 21ull, 22ull, 25ull, 101ull, 111ull,
                                1532ull, 4000000021ull, 6000000003ull}) {
    // Neighbouring counts make one line need two forms, as 21 and 22 do in Russian.
    texts.push_back(
        ContentsText(static_cast<std::int64_t>(n), static_cast<std::int64_t>(n + 1), seps));
    texts.push_back(SpaceText(static_cast<double>(n), seps));
    texts.push_back(SpaceText(static_cast<double>(n) * 1536, seps));
    ClearTotals totals;
    totals.reclaimed = static_cast<double>(n) * 10;
    totals.deleted = n;
    totals.kept = n;
    for (std::size_t reason = 1; reason < kKeepReasons; ++reason) totals.kept_because[reason] = n;
    texts.push_back(app::SummaryLine(totals, seps));
    texts.push_back(app::ClearedLine(totals, seps));
    texts.push_back(app::ClearResultText(totals, seps));
    // The kept count stays n, so the result is also read with files kept but no reason counted.
    totals.kept_because = {};
    texts.push_back(app::ClearResultText(totals, seps));
  }
  return texts;
}

TEST(TranslatorsAgree, TheWindowAndTheCommandLinePickTheSameForms) {
  test::EnsureOffscreenApp();
  const std::vector<std::string> english = CountTexts();
  for (const char* language : {"de", "es", "fr", "pt_BR", "ru", "ja"}) {
    SCOPED_TRACE(language);
    const std::optional<app::Catalog> reader = app::Catalog::Load(CatalogPath(language));
    ASSERT_TRUE(reader);
    g_reader = &*reader;
    platform::SetTranslator(FromReader);
    const std::vector<std::string> read = CountTexts();
    // Uninstalled before g_reader is cleared, so FromReader() can't meet a null pointer.
    platform::SetTranslator(nullptr);
    g_reader = nullptr;
    std::vector<std::string> shown;
    {
      const QtSpeaking speaking(language);
      shown = CountTexts();
    }
    EXPECT_EQ(shown, read);
    // Without this, two readers that both fell back to the English source would pass as agreeing.
    EXPECT_NE(read, english) << "the language took";
  }
}

TEST(TranslatorsAgree, TheWindowCountsInRussian) {
  test::EnsureOffscreenApp();
  test::Sandbox box;
  std::vector<test::TreeEntry> tree;
  for (int i = 0; i < 21; ++i) tree.push_back(test::File("sub/f" + std::to_string(i), 1));
  tree.push_back(test::Folder("sub/deeper"));
  test::BuildTree(box.temp(), tree);
  // Must come before the window, which fills in its labels while it is constructed.
  const QtSpeaking speaking("ru");
  app::SettingsHooks settings;
  app::LogHooks log;
  TDlgMain window({settings, log});
  const auto* contents = window.findChild<QLabel*>(QStringLiteral("LblContentsData"));
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->text().toStdString(), "21 файл, 2 папки");
  const auto* space = window.findChild<QLabel*>(QStringLiteral("LblSpaceData"));
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->text().toStdString(), "21 байт (21 байт)");
}

// The texts the Qt window writes itself, beside those of the core: the box
// for an error without a text of its own, and the help window's way back to
// its contents.
TEST(TranslatorsAgree, TheWindowsOwnTextsAreTranslated) {
  test::EnsureOffscreenApp();
  const std::optional<app::Catalog> reader = app::Catalog::Load(CatalogPath("de"));
  ASSERT_TRUE(reader);
  const QtSpeaking speaking("de");

  QString shown;
  QTimer poll;
  poll.setInterval(10);
  // The box blocks Guarded() until it is closed, so this timer, started beforehand, has to read
  // and dismiss it from within the box's own event loop.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    poll.stop();
    shown = box->text();
    box->done(QMessageBox::Ok);
  });
  poll.start();
  // An int is no std::exception and so carries no message to show.
  Guarded(nullptr, [] { throw 42; });
  const std::string unexpected =
      reader->Translate("Messages", "An unexpected error occurred.", nullptr, -1);
  EXPECT_NE(unexpected, "An unexpected error occurred.");
  EXPECT_EQ(shown.toStdString(), unexpected);

  app::HelpFile file;
  file.contents.title = "Hilfe";
  // The topic's own words are given here in German; just the link back, at the end of the text,
  // has to come from the catalog.
  file.topics[1003] = {"Beenden", {"Schließt Sweepling."}};
  HelpWindow help(file, nullptr);
  help.ShowTopic(1003);
  const std::string contents = reader->Translate("Help", "Contents", nullptr, -1);
  EXPECT_NE(contents, "Contents");
  EXPECT_TRUE(help.CurrentText().endsWith(QString::fromStdString(contents)))
      << help.CurrentText().toStdString();
}

}  // namespace
}  // namespace sweepling::ui
