#include "ui/qt/url_label.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace sweepling::ui {

UrlLabel::UrlLabel(const QString& caption, const QString& address, QWidget* parent)
    : QLabel(caption, parent), address_(address) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setMouseTracking(true);
  // Only the underline is set, so that the label follows its window's font.
  QFont underlined;
  underlined.setUnderline(true);
  setFont(underlined);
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
  const QUrl url(address_.left(kMaxAddress), QUrl::TolerantMode);
  if (!url.isValid() || !QDesktopServices::openUrl(url)) QApplication::beep();
}

}  // namespace sweepling::ui
