/*
 * Builds a modal dialog with two spin boxes for the first and the last document number, both
 * limited to 1 through lastDocument. QuerySelectFNDocumentRange shows this dialog, or asks the
 * installed hook instead when there is one.
 */
#include "TfmSelectFNDocumentRange.h"

#include "AccessibleNames.h"
#include "PageTexts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A function-local static, so one hook serves the whole program, and it stays empty until setHook
// is called.
TfmSelectFNDocumentRange::Hook& installedHook() {
  static TfmSelectFNDocumentRange::Hook hook;
  return hook;
}

// A number with arrow buttons whose arrows do nothing while the range is upside down:
// stepping would only carry the wrong end further.
class RangeSpin : public QSpinBox {
 public:
  explicit RangeSpin(std::function<bool()> ordered) : ordered_(std::move(ordered)) {}
  // Arrow buttons, Up/Down keys and the wheel all step through stepBy, so all three stop while
  // last is below first; typing a value still works.
  void stepBy(int steps) override {
    if (ordered_()) QSpinBox::stepBy(steps);
  }

 private:
  std::function<bool()> ordered_;
};

}  // namespace

TfmSelectFNDocumentRange::Hook TfmSelectFNDocumentRange::setHook(Hook hook) {
  // std::exchange installs the new hook and hands back the old one, so a caller can put it back.
  return std::exchange(installedHook(), std::move(hook));
}

TfmSelectFNDocumentRange::TfmSelectFNDocumentRange(int lastDocument, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("fmSelectFNDocumentRange"));
  setWindowTitle(PageTexts::translate(QStringLiteral("Выберите диапазон документов")));
  // The check reads seFirst and seLast only when a step is attempted, by which time both exist.
  const auto ordered = [this] { return seLast->value() >= seFirst->value(); };
  lblAvailable = new QLabel(
      PageTexts::translate(QStringLiteral("В ФН доступно %1 документов")).arg(lastDocument), this);
  seFirst = new RangeSpin(ordered);
  seLast = new RangeSpin(ordered);
  seFirst->setObjectName(QStringLiteral("seFirst"));
  seLast->setObjectName(QStringLiteral("seLast"));
  // qMax keeps the range valid for an empty storage: with lastDocument 0 both boxes run from 1 to
  // 1, and the last value clamps to 1.
  for (QSpinBox* spin : {seFirst, seLast}) spin->setRange(1, qMax(1, lastDocument));
  seFirst->setValue(1);
  seLast->setValue(lastDocument);
  auto* form = new QFormLayout;
  form->addRow(PageTexts::translate(QStringLiteral("Первый документ:")), seFirst);
  form->addRow(PageTexts::translate(QStringLiteral("Последний документ:")), seLast);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)
      ->setText(PageTexts::translate(QStringLiteral("Отмена")));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblAvailable);
  layout->addLayout(form);
  layout->addWidget(buttons);
  AccessibleNames::nameFieldsAfterCaptions(*this);
}

TfmSelectFNDocumentRange::Range TfmSelectFNDocumentRange::range() const {
  return {seFirst->value(), seLast->value()};
}

std::optional<TfmSelectFNDocumentRange::Range> QuerySelectFNDocumentRange(QWidget* parent,
                                                                          int lastDocument) {
  // A non-empty hook answers instead, and no dialog is built.
  if (const auto& hook = installedHook()) return hook(lastDocument);
  TfmSelectFNDocumentRange dialog(lastDocument, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.range();
}
