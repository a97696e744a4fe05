#pragma once

#include <QDialog>
#include <QString>

#include "app/help_file.h"
#include "ui/qt/help_context.h"

class QTextBrowser;
class QPoint;
class QWidget;

namespace sweepling::ui {

// Gives every control in `root` that has a help context of its own the first
// sentence of its topic as its What's This text, which assistive technology
// reads as the control's help (a keyboard user need not press F1 to hear
// what a button does), and as its accessible description where it has none
// of its own. A missing file or topic leaves the text empty.
void SetAccessibleHelp(QWidget* root, const std::string& help_file);

// Shows help `context` of `help_file` as a pop-up (HelpPopup) with its
// top-left corner at `at` (screen coordinates), for `owner`'s window. A missing help file gives a
// message box instead.
void ShowHelpPopup(QWidget* owner, const std::string& help_file, int context, const QPoint& at);

// The same at `control`'s top-left corner.
void ShowContextHelp(QWidget* control, const std::string& help_file, int context);

// Tells the user that `help_file` could not be read.
void ShowMissingHelpFile(QWidget* parent, const std::string& help_file);

// The help window: the contents topic with a link to every other topic.
class HelpWindow final : public QDialog {
 public:
  HelpWindow(app::HelpFile file, QWidget* parent);

  // Shows the contents (context 0) or one topic.
  void ShowTopic(int context);
  QString CurrentText() const;

 private:
  app::HelpFile file_;
  QTextBrowser* browser_;
};

// The topic as rich text for a pop-up or the help window.
QString TopicHtml(const app::HelpTopic& topic);

}  // namespace sweepling::ui
