#pragma once

class QWidget;

namespace sweepling::ui {

// Help context numbers are kept on the widgets themselves; 0 means none.
void SetHelpContext(QWidget* widget, int context);

// The widget's own help context; 0 when it has none.
int OwnHelpContext(const QWidget* widget);

// The widget's own help context or, when it has none, that of the nearest
// enclosing widget that has one; 0 when none has.
int HelpContextOf(const QWidget* widget);

}  // namespace sweepling::ui
