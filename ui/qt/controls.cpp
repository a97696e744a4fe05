#include "ui/qt/controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionTabWidgetFrame>
#include <QTextLayout>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/program.h"
#include "ui/qt/help_context.h"

namespace sweepling::ui {

namespace {

// The desktop's font sizes up to this one are the desktops' own defaults
// (9 point for the generic Unix theme, 10 for Plasma), at which the window
// keeps the classic 8 point; a larger one is the user's choice, for low
// vision say, and the window takes it.
constexpr double kOrdinaryDesktopPoints = 10.0;

}  // namespace

double DialogPointSize(double desktop_points) {
  return desktop_points > kOrdinaryDesktopPoints ? desktop_points : 8.0;
}

QFont DialogFont() {
  const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  const double size = DialogPointSize(desktop.pointSizeF());
  const QStringList installed = QFontDatabase::families();
  // Liberation Sans and Arimo share Arial's metrics, the nearest to the
  // classic dialog face among the faces a Linux desktop usually has; a
  // translation may name faces with its script's glyphs instead.
  for (const QString& family : Translated(app::text::kDialogFaces).split(QLatin1Char(';'))) {
    if (installed.contains(family.trimmed(), Qt::CaseInsensitive)) {
      QFont font{family.trimmed()};
      font.setPointSizeF(size);
      return font;
    }
  }
  QFont font = desktop;
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(size);
  return font;
}

namespace {

// The relative luminance of a colour, as WCAG defines it.
double Luminance(const QColor& colour) {
  const auto channel = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& text, const QColor& page, double ratio) {
  if (ContrastRatio(text, page) >= ratio) return text;
  // Towards white or black, whichever stands out more from the page; one of
  // them always reaches 4.58:1.
  const QColor end = ContrastRatio(Qt::white, page) >= ContrastRatio(Qt::black, page)
                         ? QColor(Qt::white)
                         : QColor(Qt::black);
  QColor mixed = text;
  for (int step = 1; step <= 20; ++step) {
    const double t = step / 20.0;
    mixed = QColor::fromRgbF(static_cast<float>(text.redF() + (end.redF() - text.redF()) * t),
                             static_cast<float>(text.greenF() + (end.greenF() - text.greenF()) * t),
                             static_cast<float>(text.blueF() + (end.blueF() - text.blueF()) * t));
    if (ContrastRatio(mixed, page) >= ratio) break;
  }
  return mixed;
}

QIcon ProgramIcon() {
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/sweepling-32.png"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/icons/sweepling-48.png"), QSize(48, 48));
  return icon;
}

QPixmap ProgramPixmap(int side) {
  const QSize wanted(side, side);
  const QPixmap nearest = ProgramIcon().pixmap(wanted);
  if (nearest.isNull() || nearest.size() == wanted) return nearest;
  return nearest.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

IndicatorStyle::IndicatorStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

double IndicatorStyle::Scale(const QWidget* widget) {
  if (widget == nullptr) return 1.0;
  const double points = widget->font().pointSizeF();
  return points > 8.0 ? points / 8.0 : 1.0;
}

int IndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                const QWidget* widget) const {
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
      return static_cast<int>(std::lround(base * Scale(widget)));
    default:
      return base;
  }
}

void IndicatorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  if (element != PE_IndicatorCheckBox || option == nullptr) return;
  // The style's own frame is a shade of the page, which a dark palette
  // makes dark grey on dark; the text colour stands out from the page in
  // every palette (greyed with it when the box is disabled).
  const double width = std::max(1.0, std::round(Scale(widget)));
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setBrush(Qt::NoBrush);
  QPen pen(option->palette.color(QPalette::WindowText), width);
  pen.setJoinStyle(Qt::MiterJoin);
  painter->setPen(pen);
  painter->drawRect(QRectF(option->rect).adjusted(width / 2, width / 2, -width / 2, -width / 2));
  painter->restore();
}

void UseIndicatorStyle(QWidget* owner, std::initializer_list<QCheckBox*> boxes) {
  QPointer<QStyle> before =
      owner->findChild<IndicatorStyle*>(QString(), Qt::FindDirectChildrenOnly);
  auto* style = new IndicatorStyle;
  style->setParent(owner);
  for (QCheckBox* box : boxes) box->setStyle(style);
  delete before;
}

BaseUnits BaseUnitsOf(const QFont& font) {
  static const QString kLetters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const QFontMetricsF metrics(font);
  const double average = metrics.horizontalAdvance(kLetters) / 52.0;
  // The height of the font's cell as Windows counts it, its ascent and its
  // descent each rounded up to whole pixels (QFontMetrics rounds them to the
  // nearest, a pixel short for Arial and its twins).
  const double height = std::ceil(metrics.ascent()) + std::ceil(metrics.descent());
  return {std::max(1, static_cast<int>(std::lround(average))),
          std::max(1, static_cast<int>(height))};
}

// Rounded to the nearest pixel, as Windows' MulDiv does.
int DialogUnits::X(int table) const {
  return static_cast<int>(std::lround(static_cast<double>(table) * units_.x / kTableUnits.x));
}

int DialogUnits::Y(int table) const {
  return static_cast<int>(std::lround(static_cast<double>(table) * units_.y / kTableUnits.y));
}

QRect DialogUnits::Map(const QRect& table) const {
  // Edges are mapped, not sizes, so that neighbours that touch in the table
  // still touch and never overlap.
  const int left = X(table.x());
  const int top = Y(table.y());
  return {left, top, X(table.x() + table.width()) - left, Y(table.y() + table.height()) - top};
}

QSize DialogUnits::Map(QSize table) const { return {X(table.width()), Y(table.height())}; }

namespace {

// The width a push button needs for its caption inside the style's margins
// and frame.
int CaptionWidth(const QWidget* control) {
  const auto* button = qobject_cast<const QAbstractButton*>(control);
  if (button == nullptr) return 0;
  const QStyle* style = button->style();
  const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                           style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
  return button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) +
         margins;
}

}  // namespace

void DialogLayout::Place(const DialogUnits& units, QSize growth) const {
  for (const Row& row : rows_) {
    QRect r = units.Map(row.table);
    switch (row.anchor) {
      case Anchor::kNone:
        break;
      case Anchor::kGrow:
        r.setSize(r.size() + growth);
        break;
      case Anchor::kFollow:
        r.translate(growth.width(), growth.height());
        break;
    }
    switch (row.fit) {
      case Fit::kFixed:
        row.control->setGeometry(r);
        break;
      case Fit::kText:
        row.control->move(r.topLeft());
        row.control->adjustSize();
        break;
      case Fit::kWidenToText: {
        const QSize hint = row.control->sizeHint();
        if (hint.height() > r.height()) r.translate(0, -(hint.height() - r.height()) / 2);
        r.setSize(r.size().expandedTo(hint));
        row.control->setGeometry(r);
        break;
      }
      case Fit::kWidenToCaption: {
        const int need = CaptionWidth(row.control);
        if (need > r.width()) r.adjust(-(need - r.width()) / 2, 0, (need - r.width() + 1) / 2, 0);
        row.control->setGeometry(r);
        break;
      }
    }
  }
}

void DialogLayout::KeepBeside(std::initializer_list<QWidget*> captions,
                              std::initializer_list<QWidget*> values, int gap) {
  int reach = 0;
  for (const QWidget* caption : captions) reach = std::max(reach, caption->geometry().right() + 1);
  for (QWidget* value : values) {
    QRect r = value->geometry();
    if (r.left() < reach + gap) r.setLeft(reach + gap);
    value->setGeometry(r);
  }
}

int DialogLayout::KeepInRow(std::initializer_list<QWidget*> buttons, int gap, int left, int right) {
  int limit = right;
  int reach = left;
  for (auto it = std::rbegin(buttons); it != std::rend(buttons); ++it) {
    QRect r = (*it)->geometry();
    if (r.right() + 1 > limit) r.moveRight(limit - 1);
    (*it)->setGeometry(r);
    limit = r.left() - gap;
    reach = r.left();
  }
  return std::max(0, left - reach);
}

QSize DialogLayout::NeededIn(const QWidget* parent, QSize margin) const {
  QRect bounds;
  for (const Row& row : rows_) {
    if (row.control->parentWidget() == parent) bounds |= row.control->geometry();
  }
  if (bounds.isNull()) return {};
  return {bounds.right() + 1 + margin.width(), bounds.bottom() + 1 + margin.height()};
}

void RelayoutOnChange(QWidget* window, const QEvent* event, const std::function<void()>& relayout) {
  if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange) return;
  relayout();
  QMetaObject::invokeMethod(window, relayout, Qt::QueuedConnection);
}

QRect PageControl::PageArea() const {
  QStyleOptionTabWidgetFrame option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
}

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ElidedLabel::SetFullText(const QString& text) {
  setText(text);
  UpdateTip();
}

QString ElidedLabel::ShownText() const {
  const QFontMetrics metrics = fontMetrics();
  const int room = contentsRect().width();
  // elidedText measures in fractions of a pixel (and a face standing in for
  // missing glyphs rounds its own way): what it keeps may be a pixel wider
  // than the room when measured whole.
  QString shown = metrics.elidedText(text(), mode_, room);
  for (int width = room - 1; width > 0 && metrics.horizontalAdvance(shown) > room; --width) {
    shown = metrics.elidedText(text(), mode_, width);
  }
  return shown;
}

qreal ElidedLabel::Rise(const QString& shown) const {
  QTextLayout layout(shown, font());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setNumColumns(static_cast<int>(shown.size()));
  layout.endLayout();
  return line.isValid() ? std::max(line.ascent() - QFontMetricsF(font()).ascent(), 0.0) : 0.0;
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A glyph the label's face lacks (the narrow no-break space that French and
  // Russian group digits with, the replacement character of a name that is
  // no UTF-8) comes from another face, and a taller one lowers the whole line
  // below the caption beside it: the text keeps the label's own baseline.
  const QString shown = ShownText();
  painter.translate(0, -Rise(shown));
  style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                        isEnabled(), shown, foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  UpdateTip();
}

void ElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) UpdateTip();
}

void ElidedLabel::SetNote(const QString& note) {
  note_ = note;
  UpdateTip();
}

void ElidedLabel::UpdateTip() {
  if (!note_.isEmpty()) {
    setToolTip(note_);
  } else {
    setToolTip(ShownText() == text() ? QString() : text());
  }
}

QString Translated(const platform::SourceText& text) {
  return QCoreApplication::translate(text.context, text.text, text.comment);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int context) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  if (context != 0) SetHelpContext(button, context);
  return button;
}

void ShowException(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(app::kProgramName), text,
                  QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.exec();
}

namespace {

// Turns What's This requests on the dialog and its controls into help for
// the control asked about, or into nothing.
class WhatsThisFilter final : public QObject {
 public:
  WhatsThisFilter(QObject* parent, std::function<void(QWidget*)> show)
      : QObject(parent), show_(std::move(show)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WhatsThis && event->type() != QEvent::QueryWhatsThis) return false;
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == nullptr || HelpContextOf(control) == 0) {
      event->ignore();
      return true;  // nowhere to look it up: nothing happens
    }
    if (event->type() == QEvent::WhatsThis) show_(control);
    event->accept();
    return true;
  }

 private:
  std::function<void(QWidget*)> show_;
};

// Shows the whole text of the cell under the pointer as its tooltip.
class CellToolTips final : public QObject {
 public:
  explicit CellToolTips(QAbstractItemView* view) : QObject(view), view_(view) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = view_->indexAt(help->pos());
    const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
    if (text.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text, view_->viewport(), view_->visualRect(index));
    }
    return true;
  }

 private:
  QAbstractItemView* view_;
};

}  // namespace

void WireContextHelp(QDialog* dialog, std::function<void(QWidget* control)> show) {
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
  QObject::connect(f1, &QShortcut::activated, dialog, [dialog, show] {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || focused->window() != dialog) focused = dialog->focusWidget();
    if (focused != nullptr && HelpContextOf(focused) != 0) show(focused);
  });
  auto* whats_this = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), dialog);
  QObject::connect(whats_this, &QShortcut::activated, dialog,
                   [] { QWhatsThis::enterWhatsThisMode(); });
  // What's This clicks reach the control under the pointer first.
  auto* filter = new WhatsThisFilter(dialog, std::move(show));
  dialog->installEventFilter(filter);
  for (QWidget* child : dialog->findChildren<QWidget*>()) child->installEventFilter(filter);
}

void ShowFocusFrom(QWidget* control) {
  control->setFocus(Qt::TabFocusReason);
  control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

void ShowCellToolTips(QAbstractItemView* view) {
  view->viewport()->installEventFilter(new CellToolTips(view));
}

namespace {
constexpr const char* kPopupName = "HelpPopup";
}

HelpPopup::HelpPopup(QWidget* window, const QString& html)
    : QFrame(window, Qt::Tool | Qt::FramelessWindowHint), label_(new QLabel(this)) {
  setObjectName(QLatin1String(kPopupName));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // A window takes no font or palette from its parent by itself.
  setFont(window->font());
  setPalette(window->palette());
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  // The colours of a tooltip, which every palette keeps readable.
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  setAutoFillBackground(true);
  label_->setForegroundRole(QPalette::ToolTipText);
  label_->setTextFormat(Qt::RichText);
  label_->setWordWrap(true);
  label_->setText(html);
  const DialogUnits units(BaseUnitsOf(window->font()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(units.X(6), units.Y(3), units.X(6), units.Y(3));
  layout->addWidget(label_);
  // As wide as the text asks, but never wider than a comfortable line.
  label_->setMaximumWidth(units.X(300));
  label_->setMinimumWidth(std::min(units.X(300), label_->sizeHint().width()));
}

HelpPopup* HelpPopup::Show(QWidget* owner, const QString& html, const QPoint& at) {
  QWidget* window = owner->window();
  if (HelpPopup* previous = Current(window)) previous->close();
  if (QWhatsThis::inWhatsThisMode()) QWhatsThis::leaveWhatsThisMode();
  auto* popup = new HelpPopup(window, html);
  popup->adjustSize();
  QRect where(at, popup->size());
  const QScreen* screen = QGuiApplication::screenAt(at);
  if (screen == nullptr) screen = window->screen();
  if (screen != nullptr) {
    const QRect room = screen->availableGeometry();
    where.moveRight(std::min(where.right(), room.right()));
    where.moveBottom(std::min(where.bottom(), room.bottom()));
    where.moveLeft(std::max(where.left(), room.left()));
    where.moveTop(std::max(where.top(), room.top()));
  }
  popup->move(where.topLeft());
  popup->show();
  QCoreApplication::instance()->installEventFilter(popup);
  return popup;
}

HelpPopup* HelpPopup::Current(const QWidget* owner) {
  const QWidget* window = owner->window();
  for (HelpPopup* popup :
       window->findChildren<HelpPopup*>(QLatin1String(kPopupName), Qt::FindDirectChildrenOnly)) {
    if (popup->isVisible()) return popup;
  }
  return nullptr;
}

QString HelpPopup::Text() const { return label_->text(); }

bool HelpPopup::eventFilter(QObject*, QEvent* event) {
  // The click or key that closes the pop-up does nothing else, so that a
  // click beside it never presses a button by accident. A key comes as a
  // shortcut check and then as the key itself: both are taken.
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      close();
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
      close();
      QCoreApplication::instance()->removeEventFilter(this);
      return true;
    default:
      return false;
  }
}

}  // namespace sweepling::ui
