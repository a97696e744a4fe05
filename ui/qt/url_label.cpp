#include "ui/qt/url_label.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>
#include <QUrl>

#include "ui/qt/controls.h"

namespace sweepling::ui {

namespace {
// The contrast the caption keeps against its page, as WCAG asks of text.
constexpr double kLinkContrast = 4.5;

// The colour a tab widget's style fills its pages with. That is not always
// the window colour (Fusion fills them with a shade of the button colour), so
// the style draws a piece of the frame and the middle of it is read back; a
// style that leaves the page unfilled leaves the tab widget's window colour.
QColor TabPageColour(const QTabWidget& tabs) {
  const QColor window = tabs.palette().color(QPalette::Window);
  if (tabs.documentMode()) return window;
  constexpr int kSide = 32;
  QStyleOptionTabWidgetFrame option;
  option.initFrom(&tabs);
  option.rect = QRect(0, 0, kSide, kSide);
  QImage piece(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  piece.fill(Qt::transparent);
  QPainter painter(&piece);
  tabs.style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, &tabs);
  painter.end();
  const QColor filled = piece.pixelColor(kSide / 2, kSide / 2);
  return filled.alpha() == 255 ? filled : window;
}

// The colour the page under a widget is painted with: the nearest parent
// that fills its own background, or the tab widget whose page it is on.
QColor PageColour(const QWidget* parent) {
  for (const QWidget* widget = parent; widget != nullptr; widget = widget->parentWidget()) {
    if (widget->autoFillBackground()) return widget->palette().color(widget->backgroundRole());
    if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) return TabPageColour(*tabs);
    if (widget->isWindow()) break;
  }
  return (parent != nullptr ? parent->palette() : QPalette()).color(QPalette::Window);
}
}  // namespace

UrlLabel::UrlLabel(const QString& caption, const QString& address, QWidget* parent)
    : QLabel(caption, parent), address_(address) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setMouseTracking(true);
  setAccessibleDescription(address);
  // Only the underline is set, so that the label follows its window's font.
  QFont underlined;
  underlined.setUnderline(true);
  setFont(underlined);
  UpdateColours();
  SetHot(false);
  restore_.setInterval(100);
  connect(&restore_, &QTimer::timeout, this, &UrlLabel::RestoreWhenLeft);
}

void UrlLabel::SetHot(bool hot) {
  hot_ = hot;
  // Roles rather than colours, so that a change of palette (a dark one, say)
  // reaches the caption as it reaches every other text.
  setForegroundRole(hot ? QPalette::LinkVisited : QPalette::Link);
}

QColor UrlLabel::TextColour() const { return palette().color(foregroundRole()); }

void UrlLabel::UpdateColours() {
  // The palette's link colours as the parent has them (this label's own
  // palette holds the readable ones), against the page they are drawn on.
  const QPalette from = parentWidget() != nullptr ? parentWidget()->palette() : QPalette();
  const QColor page = PageColour(parentWidget());
  QPalette own = palette();
  bool changed = false;
  for (const QPalette::ColorRole role : {QPalette::Link, QPalette::LinkVisited}) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      const QColor readable = ReadableOn(from.color(group, role), page, kLinkContrast);
      if (own.color(group, role) != readable || !own.isBrushSet(group, role)) {
        own.setColor(group, role, readable);
        changed = true;
      }
    }
  }
  if (!changed) return;
  updating_colours_ = true;
  setPalette(own);
  updating_colours_ = false;
}

void UrlLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::PaletteChange && !updating_colours_) UpdateColours();
  // The page's colour comes from the style too.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::StyleChange)
    UpdateColours();
}

void UrlLabel::enterEvent(QEnterEvent* event) {
  SetHot(true);
  restore_.start();
  QLabel::enterEvent(event);
}

void UrlLabel::mouseMoveEvent(QMouseEvent* event) {
  if (!hot_) {
    SetHot(true);
    restore_.start();
  }
  QLabel::mouseMoveEvent(event);
}

// The pointer can leave without a leave event (a window popping up over the
// label), so the timer looks where it is rather than waiting to be told.
void UrlLabel::RestoreWhenLeft() {
  if (rect().contains(mapFromGlobal(QCursor::pos()))) return;
  restore_.stop();
  SetHot(false);
}

void UrlLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  Open();
}

void UrlLabel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) break;
      event->accept();
      Open();
      return;
    default:
      break;
  }
  QLabel::keyPressEvent(event);
}

void UrlLabel::Open() {
  const QUrl url(address_.left(kMaxAddress), QUrl::TolerantMode);
  if (!url.isValid() || !QDesktopServices::openUrl(url)) QApplication::beep();
}

void UrlLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  // The style's focus frame round the caption, as a check box draws it.
  QPainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.backgroundColor = palette().color(QPalette::Window);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

}  // namespace sweepling::ui
