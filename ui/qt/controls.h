#pragma once

// Small Qt pieces shared by the two windows (the main window and the log
// viewer), so that neither has to include the other: their font and the base
// units computed from it, the table-driven placement of controls in dialog
// units, the program's icon, guarded handlers, buttons, the F1 / What's This
// wiring and the help pop-up.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QProxyStyle>
#include <QRect>
#include <QString>
#include <QTabWidget>
#include <exception>
#include <functional>
#include <initializer_list>
#include <vector>

#include "app/program.h"
#include "platform/translate.h"

class QAbstractItemView;
class QCheckBox;
class QDialog;
class QPushButton;

namespace sweepling::ui {

// The font of Sweepling's windows: "MS Sans Serif" where installed, else a
// metric twin of Arial, else the desktop's sans-serif face; 8 point, or the
// desktop's general font size where the user made that larger than the
// desktops' ordinary sizes (DialogPointSize). The windows, the log viewer
// and the help window all take it.
QFont DialogFont();

// The window's point size for a desktop font of `desktop_points`: 8, or the
// desktop's size when it is above 10 points.
double DialogPointSize(double desktop_points);

// The contrast ratio of two colours (1 to 21), as WCAG computes it.
double ContrastRatio(const QColor& a, const QColor& b);

// `text`, or where it stands out less than `ratio` from `page` the nearest
// mix of it with white or black that does.
QColor ReadableOn(const QColor& text, const QColor& page, double ratio);

// The program's icon in its two sizes.
QIcon ProgramIcon();

// A text of the program in the user's language, through Qt's translators
// (installed by RunWindow), else the English source.
QString Translated(const platform::SourceText& text);

// The program's icon as a `side` pixels square picture: the nearest image,
// scaled smoothly where the icon has none that large (a 16 point font).
QPixmap ProgramPixmap(int side);

// A style over the application's own for check boxes: the indicator grows
// with the box's font beyond the table's 8 points (a 16 point desktop font
// doubles it), and its frame is drawn in the palette's text colour, so that
// an unticked box stands out from the page under a dark palette too.
class IndicatorStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  // Over a fresh instance of the application's current style.
  IndicatorStyle();
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

  // How much larger than at 8 points `widget`'s indicator is drawn (1 at or
  // below 8 points, or without a widget).
  static double Scale(const QWidget* widget);
};

// Gives `boxes` a new IndicatorStyle, owned by `owner`, in place of the one
// an earlier call gave them: at the start, and again when the application's
// style changes (a style of a widget's own does not follow it).
void UseIndicatorStyle(QWidget* owner, std::initializer_list<QCheckBox*> boxes);

// A font's dialog base units, as Windows computes them for a dialog: the
// average advance of "A".."Z" and "a".."z" rounded to whole pixels, and the
// height of the font's cell.
struct BaseUnits {
  int x = 6;
  int y = 13;
  friend bool operator==(const BaseUnits&, const BaseUnits&) = default;
};
BaseUnits BaseUnitsOf(const QFont& font);

// The base units the windows' tables are written in: "MS Sans Serif" 8 point
// at 96 dpi. A table pixel is a dialog unit at these base units.
inline constexpr BaseUnits kTableUnits{6, 13};

// Table pixels to real pixels for one font's base units.
class DialogUnits {
 public:
  explicit DialogUnits(BaseUnits units) : units_(units) {}
  int X(int table) const;
  int Y(int table) const;
  QRect Map(const QRect& table) const;
  QSize Map(QSize table) const;

 private:
  BaseUnits units_;
};

// How a row of a layout table sizes its control.
enum class Fit {
  kFixed,           // the table's rectangle
  kText,            // at the table's position, as large as its contents ask
  kWidenToText,     // the table's rectangle, wider (to the right) and taller (about
                    // its middle) where the contents ask it
  kWidenToCaption,  // a push button: the table's rectangle, wider about its middle
                    // where the style's margins and the caption ask it
};

// How a row follows the growth of the window's pages beyond their table size
// (a style whose tab bar is taller than the table assumes, say).
enum class Anchor {
  kNone,    // stays where the table puts it
  kGrow,    // grows by the growth (the page control and the panel around it)
  kFollow,  // moves right and down by the growth (the buttons below the panel)
};

// One control of a window: its place in table pixels, relative to its parent.
struct Row {
  QWidget* control;
  QRect table;  // for Fit::kText only the position counts
  Fit fit = Fit::kFixed;
  Anchor anchor = Anchor::kNone;
};

// A window's controls as a table, placed for the font in use. Adding a
// control to a window is adding a row.
class DialogLayout {
 public:
  void Add(std::initializer_list<Row> rows) { rows_.insert(rows_.end(), rows); }

  // Places every row for `units`, the rows anchored to the pages moved or
  // grown by `growth`.
  void Place(const DialogUnits& units, QSize growth = {}) const;

  // Moves the left edges of `values` (one column, beside `captions`) right
  // where the widest caption would reach them, `gap` pixels after it; their
  // right edges stay.
  static void KeepBeside(std::initializer_list<QWidget*> captions,
                         std::initializer_list<QWidget*> values, int gap);

  // Keeps a row of buttons (left to right) apart where a caption widened
  // one: from the right, each ends at most `right` or `gap` pixels before
  // the next one. Returns how many pixels the row then reaches left of
  // `left` (0 when it fits).
  static int KeepInRow(std::initializer_list<QWidget*> buttons, int gap, int left, int right);

  // The room that the children placed in `parent` need: their bounding
  // rectangle's right and bottom edges plus `margin` (real pixels).
  QSize NeededIn(const QWidget* parent, QSize margin) const;

  const std::vector<Row>& rows() const { return rows_; }

 private:
  std::vector<Row> rows_;
};

// For a window's changeEvent: on a change of font or style, calls
// `relayout` at once and again once every widget has seen the change (a new
// style reaches the widgets one by one, and a control's size hint may lag
// until it has).
void RelayoutOnChange(QWidget* window, const QEvent* event, const std::function<void()>& relayout);

// The tab control of a window, which tells where its pages' area lies for
// the style and font in use.
class PageControl final : public QTabWidget {
  Q_OBJECT

 public:
  using QTabWidget::QTabWidget;
  // The pages' area in this control's coordinates: below the style's real
  // tab bar and inside its frame.
  QRect PageArea() const;
};

// A label that shows its text elided to its width (in the middle for paths,
// at the end otherwise) and the whole text as its tooltip when it is cut,
// unless a note is set: the note is then the tooltip. text() stays the
// whole text.
class ElidedLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);
  void SetFullText(const QString& text);
  void SetNote(const QString& note);
  // The text as it is painted.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UpdateTip();
  // How far a face standing in for missing glyphs would lower `shown`'s
  // baseline below this label's font's own, in pixels (0 when none does).
  qreal Rise(const QString& shown) const;
  Qt::TextElideMode mode_;
  QString note_;
};

// A push button named `name` with help context `context` (0 for none).
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int context);

// Shows an exception's text in the standard error box: "Sweepling" as title
// and one OK button.
void ShowException(QWidget* parent, const QString& text);

// Runs a handler; an exception escaping it is shown in the standard error
// box and the program carries on.
template <class Handler>
void Guarded(QWidget* parent, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(parent, QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ShowException(parent, Translated(app::text::kUnexpectedError));
  }
}

// F1 on the focused control, Shift+F1 for What's This mode, and a click in
// that mode (or after the caption's help button) on a control: each calls
// `show` with the control when it or an enclosing widget has a help context.
// A click on a control without one does nothing. Call it once every control
// of `dialog` exists.
void WireContextHelp(QDialog* dialog, std::function<void(QWidget* control)> show);

// Gives `control` the focus as the Tab key would, so that the style draws
// its focus frame from the start and the user sees what Enter presses (a
// window that is not yet active would otherwise show it only after a key).
void ShowFocusFrom(QWidget* control);

// Shows every cell's whole text as its tooltip in `view`, whatever its model.
void ShowCellToolTips(QAbstractItemView* view);

// The help pop-up: a frameless tool window showing one topic, its top-left
// corner at a given point, moved inside the screen where it would leave it,
// and closed by the next click or key anywhere in the program. One at a time
// per window: showing one closes the one before.
class HelpPopup final : public QFrame {
  Q_OBJECT

 public:
  // Shows `html` for `owner`'s window with the top-left corner at `at`
  // (screen coordinates).
  static HelpPopup* Show(QWidget* owner, const QString& html, const QPoint& at);
  // The pop-up shown for `owner`'s window, else null.
  static HelpPopup* Current(const QWidget* owner);

  QString Text() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HelpPopup(QWidget* window, const QString& html);
  // The size that shows the whole topic within `room` (the screen's free
  // area; empty for no limit): lines of a comfortable width where that fits,
  // else lines as much wider as the topic needs, the pop-up as tall as the
  // screen at most.
  QSize FitWholeTopic(const QSize& room);
  QLabel* label_;
};

}  // namespace sweepling::ui
