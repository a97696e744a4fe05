#include "ui/qt/help_context.h"

#include <QVariant>
#include <QWidget>

namespace sweepling::ui {

namespace {

constexpr const char* kHelpContextProperty = "sweeplingHelpContext";

}  // namespace

void SetHelpContext(QWidget* widget, int context) {
  widget->setProperty(kHelpContextProperty, context);
}

int OwnHelpContext(const QWidget* widget) { return widget->property(kHelpContextProperty).toInt(); }

int HelpContextOf(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    const int context = OwnHelpContext(w);
    if (context != 0) return context;
  }
  return 0;
}

}  // namespace sweepling::ui
