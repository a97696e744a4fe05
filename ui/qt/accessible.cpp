#include "ui/qt/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>

#include "ui/qt/controls.h"
#include "ui/qt/grooved_panel.h"
#include "ui/qt/url_label.h"

namespace sweepling::ui {

namespace {

// A link label: named by its caption, described by its whole address, and
// opened by its one action.
class UrlLabelAccessible final : public QAccessibleWidget {
 public:
  explicit UrlLabelAccessible(UrlLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

  QString text(QAccessible::Text t) const override {
    const auto* label = static_cast<const UrlLabel*>(widget());
    switch (t) {
      case QAccessible::Name:
        return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
      case QAccessible::Description:
        return label->address();
      default:
        return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.linked = true;
    return s;
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& action) override {
    if (action == pressAction()) static_cast<UrlLabel*>(widget())->Open();
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == pressAction()) return {QStringLiteral("Return"), QStringLiteral("Space")};
    return {};
  }
};

// The page control: a panel around the tabs and the pages. Its tab bar takes
// the focus for it, so it is no focusable object of its own.
class PageControlAccessible final : public QAccessibleWidget {
 public:
  explicit PageControlAccessible(QWidget* pages) : QAccessibleWidget(pages, QAccessible::Pane) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = false;
    s.focused = false;
    return s;
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* label = qobject_cast<UrlLabel*>(object)) return new UrlLabelAccessible(label);
  // A plain panel around the page control, never focused.
  if (auto* panel = qobject_cast<GroovedPanel*>(object))
    return new QAccessibleWidget(panel, QAccessible::Pane);
  if (auto* pages = qobject_cast<PageControl*>(object)) return new PageControlAccessible(pages);
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
  // Qt keeps each factory once, however often it is installed.
  QAccessible::installFactory(&Factory);
}

}  // namespace sweepling::ui
