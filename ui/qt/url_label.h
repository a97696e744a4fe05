#pragma once

#include <QLabel>
#include <QString>
#include <QTimer>

namespace sweepling::ui {

// A link label: its caption underlined under a hand pointer, in the
// palette's link colour (blue in a light palette), and in its visited-link
// colour while the pointer is over it (a 100 ms timer restores the colour
// once the pointer has left). It takes no keyboard focus. A click hands the
// address (at most 1023 characters) to the desktop's default program; when
// that fails, the only reaction is a beep.
class UrlLabel final : public QLabel {
 public:
  UrlLabel(const QString& caption, const QString& address, QWidget* parent = nullptr);

  const QString& address() const { return address_; }
  bool IsHot() const { return hot_; }

  static constexpr int kMaxAddress = 1023;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetHot(bool hot);
  void RestoreWhenLeft();

  QString address_;
  QTimer restore_;
  bool hot_ = false;
};

}  // namespace sweepling::ui
