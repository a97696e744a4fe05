#include "ui/qt/log_model.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/program.h"
#include "app/text_escapes.h"
#include "ui/qt/controls.h"

namespace sweepling::ui {

namespace {

QString FromLocal(std::string_view text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// A log line may hold a control byte (edited by hand, or a Ctrl-Z inside
// it): shown escaped as the program shows names ("\x01", "\t"), so that it
// reads as what it is and not as a box or nothing.
QString FromLog(std::string_view text) {
  return app::HoldsControl(text) ? FromLocal(app::EscapePath(text)) : FromLocal(text);
}

}  // namespace

LogTableModel::LogTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void LogTableModel::SetLines(LogLines lines) {
  // The exchange must lie between these two calls: they make views drop their indexes and read the
  // row count again, where a bare assignment would leave them holding rows that may be gone.
  beginResetModel();
  lines_ = std::move(lines);
  endResetModel();
}

int LogTableModel::rowCount(const QModelIndex& parent) const {
  // Qt counts rows in an int: a log of more lines shows its first 2^31 - 1.
  if (parent.isValid()) return 0;
  return static_cast<int>(std::min<std::size_t>(lines_.size(), std::numeric_limits<int>::max()));
}

int LogTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant LogTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  return FromLog(index.column() == 0 ? lines_.DateTime(row) : lines_.Details(row));
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  if (section == 0) return Translated(app::text::kDateTime);
  if (section == 1) return Translated(app::text::kDetails);
  return {};
}

}  // namespace sweepling::ui
