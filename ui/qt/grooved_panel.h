#pragma once

#include <QWidget>

namespace sweepling::ui {

// The grooved panel along the top of Sweepling's windows: a 4-pixel margin
// in the window colour of the palette in use (the face colour of the classic
// dialog, so that the panel and the window around it are one surface in
// light and dark palettes alike), inside it a 2-pixel etched frame in the
// palette's shadow and light colours, and a plain face without caption.
// Children are placed 6 pixels inside its edges. Assistive technology sees
// it as a plain panel once its window has installed the accessible factory
// (ui/qt/accessible.h).
class GroovedPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit GroovedPanel(QWidget* parent = nullptr);

  static constexpr int kBorderWidth = 4;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace sweepling::ui
