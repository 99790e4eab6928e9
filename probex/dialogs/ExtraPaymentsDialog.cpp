/*
 * Builds a modal tool dialog with one labelled amount field per sum number and keeps two copies of
 * its state: the parsed Currency values and the texts they were read from. accept() parses every
 * field into a scratch vector and commits only when all of them parse; reject() puts the accepted
 * texts back; readRestoredTexts() parses texts loaded at start. A sum number maps to a vector
 * position by subtracting FFirstSumm.
 */
#include "ExtraPaymentsDialog.h"

#include "ErrorReporter.h"
#include "FeroxError.h"
#include "FieldChecks.h"
#include "ScreenCentring.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int MaxSummLength = 16;

}  // namespace

ExtraPaymentsDialog::ExtraPaymentsDialog(const QString& formName, int firstSumm, int lastSumm,
                                         QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FFirstSumm(firstSumm),
      FValues(std::size_t(lastSumm - firstSumm + 1)) {
  setObjectName(formName);
  setWindowTitle(QStringLiteral("Доп. типы оплаты"));
  setModal(true);

  auto* fields = new QGridLayout;
  fields->setColumnStretch(1, 1);
  // Sum numbers map to grid rows from 0: with firstSumm 3, sum 3 sits in row 0 and sum 13 in row
  // 10.
  for (int number = firstSumm; number <= lastSumm; ++number) {
    auto* edit = new QLineEdit(QStringLiteral("0"), this);
    edit->setObjectName(QStringLiteral("edtSumm%1").arg(number));
    edit->setMaxLength(MaxSummLength);
    edit->setToolTip(propertyName(number));
    auto* label = new QLabel(QStringLiteral("Сумма %1:").arg(number), this);
    label->setBuddy(edit);
    const int row = number - firstSumm;
    fields->addWidget(label, row, 0);
    fields->addWidget(edit, row, 1);
    FFields.push_back(edit);
  }

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &ExtraPaymentsDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(260, sizeHint().height());
  // The fields start as "0", so cancelling before any OK brings the zeros back.
  FAcceptedTexts = fieldTexts();
}

Currency ExtraPaymentsDialog::Summ(int number) const {
  // at() throws std::out_of_range for a number outside FirstSumm to LastSumm.
  return FValues.at(std::size_t(number - FFirstSumm));
}

QLineEdit* ExtraPaymentsDialog::field(int number) const {
  return FFields.at(std::size_t(number - FFirstSumm));
}

QString ExtraPaymentsDialog::propertyName(int number) {
  return QStringLiteral("Summ%1").arg(number);
}

QStringList ExtraPaymentsDialog::fieldTexts() const {
  QStringList texts;
  for (const QLineEdit* edit : FFields) texts << edit->text();
  return texts;
}

std::optional<QString> ExtraPaymentsDialog::readFields(std::vector<Currency>& values) const {
  for (int number = FFirstSumm; number <= LastSumm(); ++number) {
    try {
      // values must already hold one entry per sum. The sums before a failing field keep their new
      // values, which readRestoredTexts relies on.
      values.at(std::size_t(number - FFirstSumm)) =
          GetSumm(field(number)->text(), propertyName(number));
    } catch (const FeroxError& error) {
      return error.message();
    }
  }
  return std::nullopt;
}

void ExtraPaymentsDialog::readRestoredTexts() {
  // Every value is zeroed first, so the invalid sum and those after it stay 0. The accepted texts
  // are taken before parsing, so a later cancel restores the loaded texts even when one of them is
  // invalid.
  FValues.assign(FValues.size(), Currency());
  FAcceptedTexts = fieldTexts();
  if (const auto failure = readFields(FValues)) throw FeroxError(*failure);
}

void ExtraPaymentsDialog::accept() {
  // A scratch vector, so an invalid field leaves FValues as they were.
  std::vector<Currency> values(FValues.size());
  if (const auto failure = readFields(values)) {
    ErrorReporter::show(this, *failure);
    return;
  }
  FValues = std::move(values);
  FAcceptedTexts = fieldTexts();
  QDialog::accept();
}

void ExtraPaymentsDialog::reject() {
  for (std::size_t i = 0; i < FFields.size(); ++i)
    FFields[i]->setText(FAcceptedTexts.value(qsizetype(i)));
  QDialog::reject();
}

void ExtraPaymentsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres on every showing, after the base class has handled the event.
  centreOnScreen(*this);
}
