#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QTimer>

namespace sweepling::ui {

// A link label: its caption underlined under a hand pointer, in the
// palette's link colour (blue in a light palette), and in its visited-link
// colour while the pointer is over it (a 100 ms timer restores the colour
// once the pointer has left); each colour is made to stand out at least
// 4.5:1 from the page where the palette's own does not. It takes the focus
// by Tab or a click and shows it with the style's focus frame. A click,
// Enter or Space hands the address (at most 1023 characters) to the
// desktop's default program; when that fails, the only reaction is a beep.
// Assistive technology sees it as a link named by its caption, described by
// its address, with one action that opens it, once its window has installed
// the accessible factory (ui/qt/accessible.h).
class UrlLabel final : public QLabel {
  Q_OBJECT

 public:
  UrlLabel(const QString& caption, const QString& address, QWidget* parent = nullptr);

  const QString& address() const { return address_; }
  bool IsHot() const { return hot_; }
  // The colour the caption is painted in now.
  QColor TextColour() const;
  // Hands the address to the desktop's default program.
  void Open();

  static constexpr int kMaxAddress = 1023;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void SetHot(bool hot);
  void RestoreWhenLeft();
  // Sets the readable link colours, taken from the parent's palette.
  void UpdateColours();

  QString address_;
  QTimer restore_;
  bool hot_ = false;
  bool updating_colours_ = false;
};

}  // namespace sweepling::ui
