#pragma once

#include <QWidget>

namespace sweepling::ui {

// The grooved panel along the top of Sweepling's windows: a 4-pixel margin
// in the face colour, inside it a 2-pixel etched frame, and a plain face
// without caption. Children are placed 6 pixels inside its edges.
class GroovedPanel final : public QWidget {
 public:
  explicit GroovedPanel(QWidget* parent = nullptr);

  static constexpr int kBorderWidth = 4;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace sweepling::ui
