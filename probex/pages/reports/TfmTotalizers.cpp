/*
 * Reads one register by number. The spin box value becomes the driver's RegisterNumber, and each
 * of three buttons runs readRegister with its own Kind inside run. readRegister calls the matching
 * driver getter and fills the name and content fields. When the getter returns non-zero, it
 * empties both fields, so values from an earlier read never stay on screen.
 */
#include "TfmTotalizers.h"

#include "PageFields.h"
#include "TDriver.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

TfmTotalizers::TfmTotalizers(QWidget* parent) : TPage(parent) {
  seRegisterNumber =
      newSpinEdit(this, QStringLiteral("seRegisterNumber"), QStringLiteral("RegisterNumber"), 0,
                  std::numeric_limits<int>::min());
  edtRegName = newOutputEdit(this, QStringLiteral("edtRegName"), QString());
  edtRegContent = newOutputEdit(this, QStringLiteral("edtRegContent"), QString());
  auto* fields = new QGridLayout;
  addFieldRow(*fields, QStringLiteral("Номер регистра:"), seRegisterNumber);
  addFieldRow(*fields, QStringLiteral("Название регистра:"), edtRegName);
  addFieldRow(*fields, QStringLiteral("Содержимое регистра:"), edtRegContent);
  fields->setColumnStretch(1, 1);

  // Each entry gives a button's object name, caption, hint and register kind; the table's order is
  // the left-to-right order of the row.
  struct Button {
    const char* name;
    const char* caption;
    const char* method;
    Kind kind;
  };
  static constexpr Button buttons[] = {
      {"btnGetOperationReg", "Операционный регистр", "GetOperationReg", Kind::Operation},
      {"btnGetCashReg", "Денежный регистр", "GetCashReg", Kind::Cash},
      {"btnGetCashRegEx", "Денежный регистр (K)", "GetCashRegEx", Kind::CashEx},
  };
  auto* row = new QHBoxLayout;
  for (const Button& b : buttons) {
    QPushButton* button = newButton(this, QString::fromLatin1(b.name), QString::fromUtf8(b.caption),
                                    QString::fromLatin1(b.method));
    connect(button, &QPushButton::clicked, this,
            [this, kind = b.kind] { run([this, kind] { readRegister(kind); }); });
    row->addWidget(button);
  }
  row->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(row);
  layout->addStretch();
}

void TfmTotalizers::readRegister(Kind kind) {
  TDriver& driver = Driver();
  driver.setRegisterNumber(seRegisterNumber->value());
  switch (kind) {
    case Kind::Operation:
      // A failed read blanks both fields instead of leaving the previous register's name and
      // value.
      if (driver.GetOperationReg() != 0) return showRegister({}, {});
      // An operation register holds a count, shown the way amounts are.
      return showRegister(
          driver.NameOperationReg(),
          driver.AmountToStr(Currency::fromUnits(driver.ContentsOfOperationRegister())));
    case Kind::Cash:
      if (driver.GetCashReg() != 0) return showRegister({}, {});
      return showRegister(driver.NameCashReg(),
                          driver.AmountToStr(driver.ContentsOfCashRegister()));
    case Kind::CashEx:
      if (driver.GetCashRegEx() != 0) return showRegister({}, {});
      return showRegister(driver.NameCashRegEx(),
                          driver.AmountToStr(driver.ContentsOfCashRegister()));
  }
}

// Name and content are always set together.
void TfmTotalizers::showRegister(const QString& name, const QString& content) {
  edtRegName->setText(name);
  edtRegContent->setText(content);
}
