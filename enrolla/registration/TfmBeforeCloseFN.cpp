#include "TfmBeforeCloseFN.h"

#include "DeviceTables.h"
#include "FeroxError.h"
#include "RegisterTables.h"
#include "RegistrationForm.h"
#include "TController.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Enrolla {

TfmBeforeCloseFN::TfmBeforeCloseFN(QWidget* parent)
    : TParamPage(PageClass::TfmBeforeCloseFN, parent) {
  auto* text = new QLabel(QStringLiteral(
      "Введите имя и должность кассира и нажмите \"Далее\", \r\nчтобы закрыть архив ФН"));
  text->setObjectName(QStringLiteral("lblInfo"));
  auto* grid = new QGridLayout;
  edtCashier = addEdit(*grid, "edtCashier", QStringLiteral("Имя и должность кассира:"), 64);
  grid->setColumnStretch(1, 1);
  auto* column = new QVBoxLayout(this);
  column->addWidget(text);
  column->addLayout(grid);
  column->addStretch(1);
}

void TfmBeforeCloseFN::Next() {
  const QString cashier = edtCashier->text();
  if (cashier.isEmpty()) throw FeroxError(QStringLiteral("Введите имя и должность кассира"));
  // The register's field may hold fewer characters than the entry allows; a longer name
  // would be cut or refused there.
  using register_tables::OperatorName;
  // The system administrator has the operators' table's last row: 30 on most models, fewer
  // on a register for a single cash desk.
  const std::int32_t administratorRow = TableRowCount(OperatorName.table);
  const std::int32_t size =
      TableFieldSize(OperatorName.table, administratorRow, OperatorName.field);
  if (cashier.size() > size)
    throw FeroxError(QStringLiteral("Имя и должность кассира длиннее, чем вмещает ККТ: "
                                    "не более %1 символов, введено %2")
                         .arg(size)
                         .arg(cashier.size()));
  WriteTableStr(OperatorName.table, administratorRow, OperatorName.field, cashier);
  MoveOn(Controller().flowState());
}

}  // namespace Enrolla
