#include "ui/qt/controls.h"

#include <QFontDatabase>
#include <QSize>
#include <QStringList>

namespace sweepling::ui {

QFont DialogFont() {
  const QStringList installed = QFontDatabase::families();
  // Liberation Sans and Arimo share Arial's metrics, the nearest to the
  // classic dialog face among the faces a Linux desktop usually has.
  for (const char* family :
       {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans", "Arimo"}) {
    if (installed.contains(QLatin1String(family), Qt::CaseInsensitive))
      return QFont(QLatin1String(family), 8);
  }
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  return font;
}

QIcon ProgramIcon() {
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/sweepling-32.png"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/icons/sweepling-48.png"), QSize(48, 48));
  return icon;
}

}  // namespace sweepling::ui
