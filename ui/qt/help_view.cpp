#include "ui/qt/help_view.h"

#include <QMessageBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "app/program.h"
#include "ui/qt/controls.h"

namespace sweepling::ui {

namespace {

constexpr const char* kTopicScheme = "topic";

QString Text(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void SetAccessibleHelp(QWidget* root, const std::string& help_file) {
  const std::optional<app::HelpFile> file = app::LoadHelpFile(help_file);
  for (QWidget* control : root->findChildren<QWidget*>()) {
    const int context = OwnHelpContext(control);
    if (context == 0) continue;
    std::optional<app::HelpTopic> topic;
    if (file) topic = file->Topic(context);
    const QString help = topic ? Text(app::FirstSentence(*topic)) : QString();
    // AT-SPI carries no help text of its own, so a screen reader hears the
    // sentence as the control's description, unless the control describes
    // itself otherwise (a statistic's value).
    const QString description = control->accessibleDescription();
    if (description.isEmpty() || description == control->whatsThis()) {
      control->setAccessibleDescription(help);
    }
    control->setWhatsThis(help);
  }
}

QString TopicHtml(const app::HelpTopic& topic) {
  QString html = QStringLiteral("<p><b>%1</b></p>").arg(Text(topic.title).toHtmlEscaped());
  for (const std::string& paragraph : topic.paragraphs) {
    html += QStringLiteral("<p>%1</p>").arg(Text(paragraph).toHtmlEscaped());
  }
  return html;
}

void ShowMissingHelpFile(QWidget* parent, const std::string& help_file) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(app::kProgramName),
                  Translated(app::text::kHelpMissing).arg(Text(help_file)), QMessageBox::Ok,
                  parent);
  box.exec();
}

void ShowContextHelp(QWidget* control, const std::string& help_file, int context) {
  ShowHelpPopup(control, help_file, context, control->mapToGlobal(QPoint(0, 0)));
}

void ShowHelpPopup(QWidget* owner, const std::string& help_file, int context, const QPoint& at) {
  const std::optional<app::HelpFile> file = app::LoadHelpFile(help_file);
  if (!file) {
    ShowMissingHelpFile(owner->window(), help_file);
    return;
  }
  const std::optional<app::HelpTopic> topic = file->Topic(context);
  const QString html = topic
                           ? TopicHtml(*topic)
                           : QStringLiteral("<p>%1</p>")
                                 .arg(Translated(app::text::kNoTopic).arg(context).toHtmlEscaped());
  HelpPopup::Show(owner, html, at);
}

HelpWindow::HelpWindow(app::HelpFile file, QWidget* parent)
    : QDialog(parent), file_(std::move(file)), browser_(new QTextBrowser(this)) {
  setWindowTitle(Translated(app::text::kHelpTitle));
  // The windows' font, which follows a desktop set to a larger size, and a
  // size in dialog units that grows with it.
  setFont(DialogFont());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  browser_->setOpenLinks(false);
  resize(DialogUnits(BaseUnitsOf(font())).Map(QSize(420, 380)));
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.scheme() == QLatin1String(kTopicScheme)) ShowTopic(url.path().toInt());
  });
  ShowTopic(0);
}

void HelpWindow::ShowTopic(int context) {
  QString html;
  if (context == 0) {
    html = TopicHtml(file_.contents);
    html += QStringLiteral("<ul>");
    for (const auto& [number, topic] : file_.topics) {
      html += QStringLiteral("<li><a href=\"%1:%2\">%3</a></li>")
                  .arg(QLatin1String(kTopicScheme))
                  .arg(number)
                  .arg(Text(topic.title).toHtmlEscaped());
    }
    html += QStringLiteral("</ul>");
  } else if (const std::optional<app::HelpTopic> topic = file_.Topic(context)) {
    html = TopicHtml(*topic);
    html +=
        QStringLiteral("<p><a href=\"%1:0\">%2</a></p>")
            .arg(QLatin1String(kTopicScheme), Translated(app::text::kHelpContents).toHtmlEscaped());
  } else {
    return;
  }
  browser_->setHtml(html);
}

QString HelpWindow::CurrentText() const { return browser_->toPlainText(); }

}  // namespace sweepling::ui
