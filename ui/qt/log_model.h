#pragma once

#include <QAbstractTableModel>

#include "app/log_viewer.h"

namespace sweepling::ui {

// The log viewer's two columns, "Date/Time" and "Details", over a log held
// once as LogLines: a row's texts are made only when the view asks for them,
// so a log of a million lines costs about its own size, not a string pair
// and an item per line.
class LogTableModel : public QAbstractTableModel {
 public:
  explicit LogTableModel(QObject* parent = nullptr);

  // Shows `lines` in place of what was shown.
  void SetLines(LogLines lines);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  LogLines lines_;
};

}  // namespace sweepling::ui
