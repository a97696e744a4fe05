#include "ui/qt/grooved_panel.h"

#include <QPainter>

namespace sweepling::ui {

GroovedPanel::GroovedPanel(QWidget* parent) : QWidget(parent) {}

void GroovedPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor face = palette().color(QPalette::Window);
  const QColor shadow = palette().color(QPalette::Dark);
  const QColor highlight = palette().color(QPalette::Light);
  painter.fillRect(rect(), face);

  // One ring of the etched frame: `top_left` on the top and left edges,
  // `bottom_right` on the bottom and right ones.
  const auto ring = [&painter](const QRect& r, const QColor& top_left, const QColor& bottom_right) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), top_left);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), top_left);
    // The lighter or darker second pair goes on last, so the top right and bottom left corner
    // pixels take `bottom_right`.
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottom_right);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottom_right);
  };
  const QRect outer = rect().adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
  // A panel 11 pixels high leaves 11 - 2 * 4 = 3 here and stays a plain face.
  if (outer.width() < 4 || outer.height() < 4) return;
  ring(outer, shadow, highlight);
  ring(outer.adjusted(1, 1, -1, -1), highlight, shadow);
}

}  // namespace sweepling::ui
