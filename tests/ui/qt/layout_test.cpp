// Both windows laid out under every font, style and device pixel ratio a
// Linux desktop may give them: every caption fits its control, no two
// controls overlap, and every control lies inside its page and its window.
// ctest runs this suite once for each ratio (QT_SCALE_FACTOR), in English
// and again in each shipped language (SWEEPLING_TEST_LANGUAGE), in the faces
// its translation names where it names its own (Japanese: Noto Sans CJK).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/shell.h"
#include "engine/clear.h"
#include "engine/stats.h"
#include "support/offscreen_app.h"
#include "support/sandbox.h"
#include "support/tree.h"
#include "ui/qt/app.h"
#include "ui/qt/controls.h"
#include "ui/qt/dlg_log.h"
#include "ui/qt/dlg_main.h"
#include "ui/qt/help_view.h"
#include "ui/qt/url_label.h"

namespace sweepling::ui {
namespace {

const char* const kFonts[] = {"Liberation Sans", "DejaVu Sans", "Noto Sans", "FreeSans"};
const char* const kStyles[] = {"Fusion", "Windows", "Adwaita"};

// The language the suite runs in ("de", "ja"), or empty for English.
std::string Language() {
  const char* language = std::getenv("SWEEPLING_TEST_LANGUAGE");
  return language != nullptr ? language : "";
}

// A font family fontconfig really has, not one it would stand in for.
bool Installed(const QString& family) { return QFontInfo(QFont(family, 8)).family() == family; }
bool Installed(const char* family) { return Installed(QString(QLatin1String(family))); }

// The faces to try: those a translation names for its own script, else the
// Latin faces the desktops have.
std::vector<QString> Fonts() {
  std::vector<QString> fonts;
  const QString faces = Translated(app::text::kDialogFaces);
  if (faces != QLatin1String(app::text::kDialogFaces.text)) {
    for (const QString& face : faces.split(QLatin1Char(';'))) {
      if (Installed(face.trimmed())) fonts.push_back(face.trimmed());
    }
    return fonts;
  }
  for (const char* font : kFonts) {
    if (Installed(font)) fonts.emplace_back(QLatin1String(font));
  }
  return fonts;
}

std::vector<QString> InstalledStyles() {
  std::vector<QString> found;
  const QStringList keys = QStyleFactory::keys();
  for (const char* style : kStyles) {
    if (keys.contains(QLatin1String(style), Qt::CaseInsensitive)) found.emplace_back(style);
  }
  return found;
}

QString Caption(const QString& text) { return QString(text).remove(QLatin1Char('&')); }

// The controls of `window` placed by its layout: every named widget that is
// not one of Qt's own inner parts.
std::vector<QWidget*> Controls(const QWidget& window) {
  std::vector<QWidget*> controls;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || w->isWindow()) continue;
    controls.push_back(w);
  }
  return controls;
}

std::string Name(const QWidget* w) { return w->objectName().toStdString(); }

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// Every visible control's text fits inside it.
void ExpectCaptionsFit(const QWidget& window) {
  for (QWidget* control : Controls(window)) {
    if (!control->isVisible()) continue;
    SCOPED_TRACE(Name(control));
    const QFontMetrics metrics = control->fontMetrics();
    QStyle* style = control->style();
    if (auto* elided = qobject_cast<ElidedLabel*>(control)) {
      EXPECT_LE(metrics.horizontalAdvance(elided->ShownText()), elided->contentsRect().width());
      EXPECT_LE(metrics.height(), elided->height());
      EXPECT_EQ(elided->toolTip().isEmpty(), elided->ShownText() == elided->text())
          << "a cut text shows in full as the tooltip";
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      if (label->pixmap().isNull()) {
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width())
            << label->text().toStdString();
        EXPECT_LE(metrics.height(), label->height());
      } else {
        const QSize icon = label->pixmap().deviceIndependentSize().toSize();
        EXPECT_LE(icon.width(), label->width());
        EXPECT_LE(icon.height(), label->height());
      }
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
      QStyleOptionButton option;
      option.initFrom(check);
      option.text = check->text();
      const QRect text = style->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
      EXPECT_LE(metrics.horizontalAdvance(Caption(check->text())), text.width());
      EXPECT_LE(metrics.height(), text.height());
      EXPECT_LE(style->pixelMetric(QStyle::PM_IndicatorHeight, &option, check), check->height());
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
      // The text and the style's margins and frame must fit.
      const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                               style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
      EXPECT_LE(metrics.horizontalAdvance(Caption(button->text())) + margins, button->width());
      EXPECT_LE(metrics.height() + margins / 2, button->height());
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
      // Room for the longest value, the arrows and the frame.
      EXPECT_GE(spin->width(), spin->minimumSizeHint().width());
      EXPECT_GE(spin->height(), spin->minimumSizeHint().height());
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
      EXPECT_LT(metrics.horizontalAdvance(group->title()), group->width());
    } else if (auto* pages = qobject_cast<QTabWidget*>(control)) {
      QTabBar* bar = pages->tabBar();
      for (int i = 0; i < bar->count(); ++i) {
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(Caption(bar->tabText(i))),
                  bar->tabRect(i).width());
        EXPECT_TRUE(pages->rect().contains(bar->geometry()));
      }
    }
  }
}

// No two visible controls with the same parent overlap, and every visible
// control lies inside its parent and the window.
void ExpectNoOverlapAndInside(const QWidget& window) {
  const std::vector<QWidget*> controls = Controls(window);
  for (QWidget* a : controls) {
    if (!a->isVisible()) continue;
    SCOPED_TRACE(Name(a));
    EXPECT_TRUE(a->parentWidget()->rect().contains(a->geometry()))
        << Text(a->geometry()) << " inside " << Name(a->parentWidget()) << " "
        << Text(a->parentWidget()->rect());
    const QRect in_window(a->mapTo(&window, QPoint(0, 0)), a->size());
    EXPECT_TRUE(window.rect().contains(in_window)) << "inside the window";
    for (QWidget* b : controls) {
      if (b <= a || !b->isVisible() || b->parentWidget() != a->parentWidget()) continue;
      EXPECT_FALSE(a->geometry().intersects(b->geometry()))
          << "overlaps " << Name(b) << ": " << Text(a->geometry()) << " and "
          << Text(b->geometry());
    }
  }
}

// No two visible controls of `window` share a mnemonic, and every mnemonic
// is on a letter or digit of its caption.
void ExpectMnemonicsDistinct(const QWidget& window) {
  std::map<QChar, std::string> seen;
  for (QWidget* control : Controls(window)) {
    if (!control->isVisibleTo(&window)) continue;
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
    if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && label->buddy()) {
      text = label->text();
    }
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0 || amp + 1 >= text.size()) continue;
    const QChar key = text.at(amp + 1).toLower();
    EXPECT_TRUE(key.isLetterOrNumber()) << text.toStdString();
    const auto [it, fresh] = seen.emplace(key, Name(control));
    EXPECT_TRUE(fresh) << Name(control) << " shares its mnemonic with " << it->second;
  }
}

struct Look {
  QString font;
  QString style;
};

// The desktop's general font size the suite runs under (qt6ct), else 0.
int DesktopPoints() {
  const char* points = std::getenv("SWEEPLING_DESKTOP_POINTS");
  return points != nullptr ? std::atoi(points) : 0;
}

// The windows' point size: 8, or the desktop's where it is larger.
int Points() { return DesktopPoints() > 10 ? DesktopPoints() : 8; }

std::vector<Look> Looks() {
  std::vector<Look> looks;
  for (const QString& font : Fonts()) {
    for (const QString& style : InstalledStyles()) looks.push_back({font, style});
  }
  return looks;
}

class LayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::EnsureOffscreenApp();
    if (!Language().empty()) {
      ASSERT_TRUE(InstallTranslators(SWEEPLING_CATALOG_DIR "/sweepling_" + Language() + ".qm"))
          << Language();
    }
  }

  void TearDown() override { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  // Sets the application's style and lets every widget see it.
  static void UseStyle(const QString& name) {
    QApplication::setStyle(QStyleFactory::create(name));
    QApplication::processEvents();
  }

  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  test::Sandbox box_;
};

TEST_F(LayoutTest, TheMachineHasTheFontsAndStylesToTry) {
  EXPECT_TRUE(Installed("Liberation Sans")) << "fonts-liberation";
  EXPECT_TRUE(Installed("DejaVu Sans")) << "fonts-dejavu-core";
  EXPECT_GE(Looks().size(), Language() == "ja" ? 2u : 4u);
  if (Language() == "ja") {
    EXPECT_TRUE(Installed("Noto Sans CJK JP")) << "fonts-noto-cjk";
    EXPECT_EQ(DialogFont().family(), QStringLiteral("Noto Sans CJK JP"));
  }
  if (!Language().empty()) {
    EXPECT_NE(Translated(app::text::kClear), QLatin1String(app::text::kClear.text))
        << "the translations are installed";
  }
}

TEST_F(LayoutTest, BaseUnitsFollowTheFont) {
  // Liberation Sans has the classic dialog face's metrics at 8 point.
  if (!Installed("Liberation Sans")) GTEST_SKIP() << "no Liberation Sans";
  EXPECT_EQ(BaseUnitsOf(QFont("Liberation Sans", 8)), kTableUnits);
  const BaseUnits large = BaseUnitsOf(QFont("Liberation Sans", 16));
  EXPECT_GE(large.x, 2 * kTableUnits.x - 1);
  EXPECT_GE(large.y, 2 * kTableUnits.y - 2);
  const DialogUnits units(BaseUnits{9, 26});
  EXPECT_EQ(units.Map(QRect(6, 6, 252, 75)), QRect(9, 12, 378, 150));
  // Neighbours that touch in the table still touch: edges are mapped.
  const DialogUnits odd(BaseUnits{7, 15});
  EXPECT_EQ(odd.Map(QRect(1, 1, 1, 1)).right() + 1, odd.Map(QRect(2, 1, 1, 1)).left());
}

TEST_F(LayoutTest, MainWindowFitsEveryFontAndStyle) {
  const std::string temp =
      box_.Path("a folder with a rather long name/and one more level inside it/Temp");
  std::filesystem::create_directories(temp);
  test::BuildTree(temp, {test::File("a.txt", 1536)});
  setenv("Temp", temp.c_str(), 1);
  app::SettingsHooks settings;
  app::LogHooks log;
  for (const Look& look : Looks()) {
    SCOPED_TRACE(look.font.toStdString() + ", " + look.style.toStdString());
    UseStyle(look.style);
    TDlgMain window({settings, log});
    window.setFont(QFont(look.font, Points()));
    // The longest texts the statistics can show.
    const platform::LocaleSeparators seps;
    window.SetContentsText(ContentsText(2147483647, 2147483647, seps));
    window.SetSpaceText(SpaceText(1125899906842624.0, seps));
    window.show();
    Settle();

    auto* pages = window.findChild<PageControl*>("PageMain");
    ASSERT_NE(pages, nullptr);
    for (int page = 0; page < pages->count(); ++page) {
      SCOPED_TRACE(pages->tabText(page).toStdString());
      pages->setCurrentIndex(page);
      Settle();
      // The page lies below the tab bar and inside the page control.
      QWidget* shown = pages->currentWidget();
      const QRect in_pages(shown->mapTo(pages, QPoint(0, 0)), shown->size());
      EXPECT_GE(in_pages.top(), pages->tabBar()->geometry().bottom());
      EXPECT_TRUE(pages->rect().contains(in_pages));
      ExpectCaptionsFit(window);
      ExpectNoOverlapAndInside(window);
      ExpectMnemonicsDistinct(window);
    }

    // A clear's result in the separators of French and Russian, whose narrow
    // no-break space comes from a face with taller lines where the window's
    // lacks it: both its lines show whole, and it wants no tip.
    platform::LocaleSeparators narrow;
    narrow.decimal = ",";
    narrow.thousands = "\u202f";
    ClearTotals totals;
    totals.reclaimed = 1536;
    totals.kept = 1;
    totals.kept_because[static_cast<std::size_t>(KeepReason::kInUse)] = 1;
    window.SetResultText(app::ClearResultText(totals, narrow));
    pages->setCurrentIndex(0);
    Settle();
    auto* result = window.findChild<QLabel*>("LblResult");
    const int result_lines =
        result->heightForWidth(result->width()) / result->fontMetrics().height();
    if (result_lines <= 2) {
      EXPECT_LE(result->heightForWidth(result->width()), result->height())
          << result->text().toStdString();
      EXPECT_EQ(result->toolTip(), QString());
    }
    ExpectNoOverlapAndInside(window);

    auto* path = window.findChild<ElidedLabel*>("LblTempData");
    EXPECT_EQ(path->text().toStdString(), temp);
    if (path->ShownText() != path->text()) {
      // Cut in the middle: both ends of the path stay readable.
      EXPECT_TRUE(path->ShownText().startsWith(path->text().left(3)));
      EXPECT_TRUE(path->ShownText().endsWith(QStringLiteral("Temp")));
      EXPECT_EQ(path->toolTip(), path->text());
    }

    const QSize table(306, 235);
    const QSize size = window.size();
    if (look.font == QLatin1String("Liberation Sans") && Points() == 8 && Language().empty()) {
      // The classic look: the table's size, but for a taller tab bar.
      EXPECT_NEAR(size.width(), table.width(), 1);
      if (look.style != QLatin1String("Adwaita")) {
        EXPECT_NEAR(size.height(), table.height(), 1);
      }
    }
    EXPECT_GE(size.width() + 1, table.width() * BaseUnitsOf(window.font()).x / kTableUnits.x);
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed size";
  }
}

TEST_F(LayoutTest, LogViewerFitsEveryFontAndStyle) {
  const std::string log_path = box_.Path("sweepling.log");
  test::WriteFileBytes(log_path,
                       "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n"
                       "06/20/99 08:01AM Reclaimed 0 Bytes (Files In Use)\r\n"
                       "12/31/26 11:59PM Reclaimed 10,737,418,240 bytes (Files In Use)\r\n");
  for (const Look& look : Looks()) {
    SCOPED_TRACE(look.font.toStdString() + ", " + look.style.toStdString());
    UseStyle(look.style);
    TDlgLog viewer(log_path, DialogHelp{});
    viewer.setFont(QFont(look.font, Points()));
    viewer.show();
    Settle();
    ExpectCaptionsFit(viewer);
    ExpectNoOverlapAndInside(viewer);
    ExpectMnemonicsDistinct(viewer);

    auto* list = viewer.findChild<QTreeView*>("LVMain");
    ASSERT_NE(list, nullptr);
    QHeaderView* header = list->header();
    const int margin = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QAbstractItemModel* model = list->model();
    for (int column = 0; column < model->columnCount(); ++column) {
      SCOPED_TRACE(column);
      const QString title = model->headerData(column, Qt::Horizontal).toString();
      EXPECT_LE(header->fontMetrics().horizontalAdvance(title) + margin,
                header->sectionSize(column));
      EXPECT_LE(header->sectionPosition(column) + header->sectionSize(column),
                list->viewport()->width())
          << "the columns keep inside the list";
    }
    // The date and time, and the usual details, are never cut.
    const int cell_margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < model->columnCount(); ++column) {
        const QString text = model->index(row, column).data().toString();
        EXPECT_LE(list->fontMetrics().horizontalAdvance(text) + cell_margin,
                  header->sectionSize(column))
            << text.toStdString();
      }
    }
    if (look.font == QLatin1String("Liberation Sans") && Points() == 8) {
      EXPECT_NEAR(viewer.width(), 336, 1);
      EXPECT_NEAR(viewer.height(), 237, 1);
    }
  }
}

// The topmost row of `label` as painted that holds ink in its first `columns`
// columns, or -1 for none.
int FirstInkedRow(QWidget& label, int columns) {
  const QImage image = label.grab().toImage();
  const QRgb page = image.pixel(image.width() - 1, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < std::min(columns, image.width()); ++x) {
      if (image.pixel(x, y) != page) return y;
    }
  }
  return -1;
}

// A value whose glyphs are not all in the label's face (French and Russian
// group digits with a narrow no-break space, a name that is no UTF-8 shows a
// replacement character) is painted on the same baseline as one that is, so
// that it stays level with its caption.
TEST_F(LayoutTest, AValueWithAGlyphFromAnotherFaceStaysOnItsBaseline) {
  const QString plain = QStringLiteral("1 549 774");
  for (const int points : {8, 16}) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(points);
    for (const QChar stand_in : {QChar(0x202F), QChar(0xFFFD)}) {
      QString mixed = plain;
      mixed.replace(QLatin1Char(' '), stand_in);
      SCOPED_TRACE(std::to_string(points) + " pt, U+" +
                   QString::number(stand_in.unicode(), 16).toStdString());
      QTextLayout probe(mixed, font);
      probe.beginLayout();
      QTextLine line = probe.createLine();
      line.setNumColumns(static_cast<int>(mixed.size()));
      const qreal ascent = line.ascent();
      probe.endLayout();
      if (ascent < QFontMetricsF(font).ascent() + 0.5) {
        GTEST_SKIP() << "no face on this machine stands in with a taller ascent";
      }
      std::vector<int> tops;
      for (const QString& text : {plain, mixed}) {
        ElidedLabel label(Qt::ElideRight);
        label.setFont(font);
        label.setGeometry(0, 0, 300, 40);
        label.SetFullText(text);
        // The first digit's top, which a stand-in's own glyph cannot reach.
        tops.push_back(
            FirstInkedRow(label, QFontMetrics(font).horizontalAdvance(QLatin1Char('1'))));
      }
      ASSERT_GE(tops[0], 0);
      EXPECT_EQ(tops[1], tops[0]);
    }
  }
}

TEST_F(LayoutTest, ACutCellShowsInFullAsItsTooltip) {
  const std::string log_path = box_.Path("sweepling.log");
  const QString details = QStringLiteral(
      "Reclaimed 10,737,418,240 bytes (Files In Use), and then some more words that no column "
      "holds");
  test::WriteFileBytes(log_path, "12/31/26 11:59PM " + details.toStdString() + "\r\n");
  TDlgLog viewer(log_path, DialogHelp{});
  viewer.show();
  Settle();
  auto* list = viewer.findChild<QTreeView*>("LVMain");
  const QModelIndex cell = list->model()->index(0, 1);
  const QPoint at = list->visualRect(cell).center();
  QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
  QApplication::sendEvent(list->viewport(), &event);
  EXPECT_EQ(QToolTip::text(), details);
  QToolTip::hideText();
}

// The windows take the desktop's general font size where it is larger than
// the desktops' ordinary sizes, and keep 8 point otherwise; the layout grows
// with it.
TEST_F(LayoutTest, WindowsTakeTheDesktopsLargerFontSize) {
  struct Case {
    double desktop, window;
  };
  for (const Case c :
       {Case{7, 8}, Case{9, 8}, Case{10, 8}, Case{10.5, 10.5}, Case{12, 12}, Case{16, 16}}) {
    EXPECT_EQ(DialogPointSize(c.desktop), c.window) << c.desktop;
  }
  const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (DesktopPoints() != 0) {
    EXPECT_EQ(desktop.pointSize(), DesktopPoints()) << "qt6ct gives the desktop's font";
  }
  EXPECT_EQ(DialogFont().pointSizeF(), Points());

  app::SettingsHooks settings;
  app::LogHooks log;
  TDlgMain window({settings, log});
  EXPECT_EQ(window.font().pointSizeF(), Points());
  TDlgLog viewer(box_.Path("sweepling.log"), DialogHelp{});
  EXPECT_EQ(viewer.font().pointSizeF(), Points());
  HelpWindow help(app::ParseHelpFile("[contents] Help\nText.\n"), nullptr);
  EXPECT_EQ(help.font().pointSizeF(), Points());
  window.show();
  viewer.show();
  Settle();
  // The layout grows with the font: the client areas keep their size in
  // dialog units.
  const BaseUnits units = BaseUnitsOf(window.font());
  EXPECT_GE(window.width() + 1, 306 * units.x / kTableUnits.x);
  EXPECT_GE(viewer.width() + 1, 336 * units.x / kTableUnits.x);
  EXPECT_GE(help.width() + 1, 420 * units.x / kTableUnits.x);
  if (Points() >= 12) {
    EXPECT_GE(window.width(), 306 * 14 / 10);
    EXPECT_GE(viewer.height(), 237 * 14 / 10);
  }
  auto* pages = window.findChild<PageControl*>("PageMain");
  for (int page = 0; page < pages->count(); ++page) {
    SCOPED_TRACE(pages->tabText(page).toStdString());
    pages->setCurrentIndex(page);
    Settle();
    ExpectCaptionsFit(window);
    ExpectNoOverlapAndInside(window);
  }
  ExpectCaptionsFit(viewer);
  ExpectNoOverlapAndInside(viewer);
}

// A font or style that changes while the window is open lays it out anew.
TEST_F(LayoutTest, AChangeOfFontOrStyleLaysTheWindowOutAgain) {
  app::SettingsHooks settings;
  app::LogHooks log;
  TDlgMain window({settings, log});
  window.show();
  Settle();
  const QSize before = window.size();
  window.setFont(QFont(window.font().family(), 2 * Points()));
  Settle();
  EXPECT_GT(window.width(), before.width() * 3 / 2);
  EXPECT_GT(window.height(), before.height() * 3 / 2);
  ExpectCaptionsFit(window);
  ExpectNoOverlapAndInside(window);
  window.setFont(DialogFont());
  Settle();
  EXPECT_EQ(window.size(), before);

  // A style whose tab bar is taller than the table's makes the pages, and
  // so the window, taller; the pages still start below the tab bar.
  const std::vector<QString> styles = InstalledStyles();
  if (std::find(styles.begin(), styles.end(), QStringLiteral("Adwaita")) == styles.end()) return;
  UseStyle(QStringLiteral("Adwaita"));
  Settle();
  auto* pages = window.findChild<PageControl*>("PageMain");
  EXPECT_GT(pages->tabBar()->height(), 25) << "a tall tab bar";
  // (At a large desktop font the table's own tab row is tall enough.)
  if (Points() == 8) {
    EXPECT_GT(window.height(), before.height());
  }
  EXPECT_NEAR(window.width(), before.width(), 1);
  QWidget* page = pages->currentWidget();
  EXPECT_GE(page->mapTo(pages, QPoint(0, 0)).y(), pages->tabBar()->geometry().bottom());
  ExpectCaptionsFit(window);
  ExpectNoOverlapAndInside(window);
  UseStyle(QStringLiteral("Fusion"));
  Settle();
  EXPECT_EQ(window.size(), before);
}

}  // namespace
}  // namespace sweepling::ui
