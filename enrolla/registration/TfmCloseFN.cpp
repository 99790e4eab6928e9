/*
 * Closes the fiscal storage archive each time the page is shown and reports the result in the
 * status label. A failure shows the driver's code and description in red, and a success shows in
 * black. In X5 mode, after a successful close, FillX5Params reads the closing document's data and
 * the registration fields into FX5Params, and only then do the factory-code edit and the save
 * button appear. The save button runs SaveX5 through runWizardStep. SaveX5 names a file from
 * FX5Params and the typed code, then writes the record to the chosen file.
 */
#include "TfmCloseFN.h"

#include "DeviceTables.h"
#include "FFDVersion.h"
#include "MessageBoxes.h"
#include "RegistrationForm.h"
#include "TController.h"
#include "WizardDriver.h"
#include "WizardStep.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Enrolla {
TfmCloseFN::TfmCloseFN(QWidget* parent)
    : TParamPage(PageClass::TfmCloseFN, parent),
      lblStatus(new QLabel),
      btnSaveX5(new QPushButton(QStringLiteral("Сохранить в формате X5..."))) {
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  nameValueLabel(*lblStatus, QStringLiteral("Результат закрытия архива ФН"));
  lblStatus->setWordWrap(true);
  auto* grid = new QGridLayout;
  edtX5FactoryCode = addEdit(*grid, "edtX5FactoryCode", QStringLiteral("Код завода:"));
  grid->setColumnStretch(2, 1);
  btnSaveX5->setObjectName(QStringLiteral("btnSaveX5"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(lblStatus);
  column->addLayout(grid);
  column->addWidget(btnSaveX5, 0, Qt::AlignLeft);
  column->addStretch(1);
  // The label is found among the page's children once the grid is on the page.
  lblX5FactoryCode = labelOf(*edtX5FactoryCode);
  // The click runs SaveX5 through runWizardStep, the same wrapper the buttons of
  // TfmFiscalizationInfo use.
  connect(btnSaveX5, &QPushButton::clicked, this,
          [this] { runWizardStep(this, [this] { SaveX5(); }); });
}

void TfmCloseFN::ShowX5Controls(bool visible) {
  btnSaveX5->setVisible(visible);
  lblX5FactoryCode->setVisible(visible);
  edtX5FactoryCode->setVisible(visible);
}

void TfmCloseFN::FormShow() {
  // The controls are hidden first, so a failed close, or a showing outside X5 mode, never leaves
  // them visible from an earlier showing.
  ShowX5Controls(false);
  TFerox& driver = Driver();
  // The close is attempted on every showing. A nonzero code is only displayed, not thrown, so
  // "Далее >" stays usable after a refusal.
  const std::int32_t code = driver.FNCloseFiscalMode();
  if (code != 0) {
    showColoured(*lblStatus,
                 QStringLiteral("Ошибка при закрытии архива ФН: %1, %2")
                     .arg(code)
                     .arg(driver.ResultCodeDescription()),
                 StatusRed());
    return;
  }
  showColoured(*lblStatus, QStringLiteral("Архив ФН успешно закрыт "), StatusBlack());
  // Outside X5 mode FX5Params is not refilled, and its controls stay hidden, so nothing can save
  // it.
  if (!Controller().X5Mode) return;
  FillX5Params();
  ShowX5Controls(true);
}

void TfmCloseFN::FillX5Params() {
  TFerox& driver = Driver();
  // Reset first, so no field from an earlier fill survives a partial one.
  FX5Params = {};
  // Number and fiscal sign are taken from the driver's state as the close left it, before the
  // storage queries below run.
  FX5Params.DocNumber = driver.DocumentNumber();
  FX5Params.FiscalSign = driver.FiscalSignAsString();
  FX5Params.Address = ReadRegistrationField(register_tables::SettlementAddress);
  FX5Params.PayPlace = ReadRegistrationField(register_tables::SettlementPlace);
  FX5Params.UserName = ReadRegistrationField(register_tables::UserName);
  FX5Params.INN = ReadRegistrationField(register_tables::Inn);
  FX5Params.RNM = ReadRegistrationField(register_tables::RegistrationNumber);
  FX5Params.KKTSerial = ReadRegistrationField(register_tables::RegisterSerial);
  FX5Params.Cashier = ReadRegistrationField(register_tables::Cashier);
  FX5Params.FNSerial = ReadRegistrationField(register_tables::StorageSerial);
  FX5Params.FFD = ReadFFDVersion();
  FX5Params.CashierINN.clear();
  // A failing query throws through CheckResult and leaves FX5Params partly filled. The date and
  // time are read only after the document search, and the session number only after the session
  // query.
  CheckResult(driver.FNGetStatus());
  CheckResult(driver.FNFindDocument());
  FX5Params.DateTime = QDateTime(driver.Date().date(), driver.Time().time());
  CheckResult(driver.FNGetCurrentSessionParams());
  FX5Params.SessionNumber = driver.SessionNumber();
}

void TfmCloseFN::SaveX5() {
  // The name combines the serial and date stored at the close with the factory code as typed at
  // the moment of saving.
  const QString name = X5FileName(X5DocType::CloseFN, FX5Params.KKTSerial, edtX5FactoryCode->text(),
                                  FX5Params.DateTime.date());
  const auto file = MessageBoxes::chooseFile(
      this, {.mode = MessageBoxes::FileMode::Save,
             .caption = QStringLiteral("Сохранить в формате X5"),
             .fileName = name,
             .filter = QStringLiteral("Текстовые файлы (*.txt);;Все файлы (*.*)"),
             .defaultSuffix = QStringLiteral("txt")});
  // A cancelled dialog writes nothing.
  if (file) WriteX5CloseFN(FX5Params, *file);
}

}  // namespace Enrolla
