/*
 * Builds a modal tool dialog that shows every change reason as a check box with a wrapping label,
 * inside a scroll area. Each box is tagged with its reason's bit, and SetCode and GetCode convert
 * between a ChangeReasonSet mask and the boxes only through those tags. The dialog filters events
 * on its labels, where a left click toggles the buddy box, and on the scroll viewport, where the
 * wheel scrolls by its raw angle. It centres itself each time it is shown.
 */
#include "TfmReasonCodes.h"

#include "ObjectTag.h"
#include "ScreenCentring.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Only bits 0 to 31 are read or written. A box whose tag lies outside that range is never set by
// SetCode and never counted by GetCode.
constexpr int ReasonBits = 32;

}  // namespace

TfmReasonCodes::TfmReasonCodes(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FScrollBox(new QScrollArea(this)) {
  setObjectName(QStringLiteral("fmReasonCodes"));
  setWindowTitle(QStringLiteral("Коды причин изменения сведений о ККТ"));
  setModal(true);
  resize(620, 460);

  FScrollBox->setObjectName(QStringLiteral("sbReasons"));
  FScrollBox->setWidgetResizable(true);
  // The filter on the viewport lets eventFilter take wheel events before the scroll area handles
  // them.
  FScrollBox->viewport()->installEventFilter(this);
  auto* reasons = new QWidget;
  auto* reasonsLayout = new QVBoxLayout(reasons);
  reasonsLayout->setSpacing(6);
  // Rows follow the order of changeReasons().entries(). The stretch added after them keeps the
  // rows at the top when they fit.
  for (const ChangeReason& reason : changeReasons().entries()) addReason(reason, reasons);
  reasonsLayout->addStretch();
  FScrollBox->setWidget(reasons);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FScrollBox, 1);
  layout->addWidget(createButtonPanel());
}

void TfmReasonCodes::addReason(const ChangeReason& reason, QWidget* box) {
  // A check box cannot wrap its text, so a word-wrapping label beside it carries the
  // caption; clicking the label toggles the box as clicking the box's own text would.
  const QString caption = changeReasonCaption(reason);
  auto* check = new QCheckBox(box);
  check->setObjectName(QStringLiteral("cbReason%1").arg(reason.number()));
  check->setAccessibleName(caption);
  // The reason's bit, stored as the box's tag, is the only link SetCode and GetCode use between a
  // box and a mask bit.
  setTag(check, reason.bit());
  auto* label = new QLabel(caption, box);
  label->setWordWrap(true);
  label->setBuddy(check);
  // Filtering the label is what makes a click on the wrapped caption toggle the box.
  label->installEventFilter(this);

  auto* row = new QHBoxLayout;
  row->addWidget(check, 0, Qt::AlignTop);
  row->addWidget(label, 1);
  // Relies on the QVBoxLayout the constructor set on the box before the first addReason call.
  // Without that layout, qobject_cast returns null.
  qobject_cast<QVBoxLayout*>(box->layout())->addLayout(row);
}

QWidget* TfmReasonCodes::createButtonPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("pnlButtons"));
  auto* ok = new QPushButton(QStringLiteral("OK"), panel);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QHBoxLayout(panel);
  layout->addStretch();
  layout->addWidget(ok);
  return panel;
}

QList<QCheckBox*> TfmReasonCodes::reasonBoxes() const {
  // findChildren searches recursively, so it finds the check box of every row under the scroll
  // content.
  return FScrollBox->widget()->findChildren<QCheckBox*>();
}

// For each bit, the first box tagged with it is checked or cleared from that bit of the mask. Bits
// that no box carries are ignored. For example, code 5 (binary 101) checks the boxes tagged 0 and
// 2 and clears every other tagged box.
void TfmReasonCodes::SetCode(ChangeReasonSet code) {
  const QList<QCheckBox*> boxes = reasonBoxes();
  for (int bit = 0; bit < ReasonBits; ++bit) {
    const auto box = std::find_if(boxes.begin(), boxes.end(),
                                  [bit](const QCheckBox* b) { return tagOf(b) == bit; });
    if (box != boxes.end()) (*box)->setChecked(code & (ChangeReasonSet(1) << bit));
  }
}

// ORs the bits of the checked boxes. Boxes tagged 1 and 3 checked give 2 + 8 = 10.
ChangeReasonSet TfmReasonCodes::GetCode() const {
  ChangeReasonSet code = 0;
  for (const QCheckBox* box : reasonBoxes()) {
    const int bit = tagOf(box);
    if (box->isChecked() && bit >= 0 && bit < ReasonBits) code |= ChangeReasonSet(1) << bit;
  }
  return code;
}

bool TfmReasonCodes::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FScrollBox->viewport() && event->type() == QEvent::Wheel)
    return scrollByWheel(event);
  auto* label = qobject_cast<QLabel*>(watched);
  // A left-button release on a watched label calls click() on its buddy check box, which emits the
  // same signals as a user's click. The release is consumed even when the buddy is not a check
  // box.
  if (label && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (auto* box = qobject_cast<QCheckBox*>(label->buddy())) box->click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool TfmReasonCodes::scrollByWheel(QEvent* event) {
  const auto* wheel = static_cast<QWheelEvent*>(event);
  const QPoint angle = wheel->angleDelta();
  // The vertical angle is used first, and the horizontal one only when the vertical is 0. Shift
  // moves the horizontal bar instead. One notch of 120 moves the bar by 120 units.
  const int amount = angle.y() != 0 ? angle.y() : angle.x();
  QScrollBar* bar = wheel->modifiers() & Qt::ShiftModifier ? FScrollBox->horizontalScrollBar()
                                                           : FScrollBox->verticalScrollBar();
  bar->setValue(bar->value() - amount);
  // Returning true stops the scroll area from scrolling a second time for the same wheel event.
  return true;
}

void TfmReasonCodes::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centring runs after the base showEvent, on every show.
  centreOnScreen(*this);
}
