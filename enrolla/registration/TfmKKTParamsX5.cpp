/*
 * Collects the X5 plant data for the register: factory code, automat number and fiscal storage
 * model. Next reads the register serial, model and storage serial from the driver into a record
 * and proposes a file name. It keeps the automat number and factory code in RegParams for later X5
 * files, then writes the record to the chosen file and moves on. Cancelling the file dialog stops
 * Next before the move.
 */
#include "TfmKKTParamsX5.h"

#include "DriverErrors.h"
#include "LabelledComboBox.h"
#include "MessageBoxes.h"
#include "RegistrationForm.h"
#include "TController.h"
#include "WizardDriver.h"
#include "X5File.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace Enrolla {
namespace {

// The storage model is this prefix plus the FNModels entry at the combo's index. Example: index 1
// gives a text ending in "1.05".
const QString FNModelPrefix = QStringLiteral(
    "ФН Шифровальное (криптографическое) средство защиты фискальных данных фискальный "
    "накопитель ФН-");
// The storage models of the list, as their names end.
const QStringList FNModels = {QStringLiteral("1"), QStringLiteral("1.05"), QStringLiteral("1.1")};

}  // namespace

TfmKKTParamsX5::TfmKKTParamsX5(QWidget* parent)
    : TParamPage(PageClass::TfmKKTParamsX5, parent), cbbModelFN(new LabelledComboBox) {
  auto* grid = new QGridLayout(this);
  edtFactoryCode = addEdit(*grid, "edtFactoryCode", QStringLiteral("Код завода:"), 32);
  edtAutomatNumber = addEdit(*grid, "edtAutomatNumber", QStringLiteral("Номер автомата:"), 20);
  cbbModelFN->setObjectName(QStringLiteral("cbbModelFN"));
  cbbModelFN->addItems({QStringLiteral("1.0"), QStringLiteral("1.05"), QStringLiteral("1.1")});
  auto* label = new QLabel(QStringLiteral("Модель ФН:"));
  label->setBuddy(cbbModelFN);
  // The label goes on a new row below the two edits, and rowCount() - 1 puts the combo on that
  // same row.
  grid->addWidget(label, grid->rowCount(), 0);
  grid->addWidget(cbbModelFN, grid->rowCount() - 1, 1);
  grid->setColumnStretch(1, 1);
  // An empty stretching row below keeps the fields at the top.
  grid->setRowStretch(grid->rowCount(), 1);
}

void TfmKKTParamsX5::Next() {
  TRegParams& params = Controller().RegParams;
  TX5KKTParamsRec record;
  record.FactoryCode = edtFactoryCode->text();
  record.AutomatNumber = edtAutomatNumber->text();
  TFerox& driver = Driver();
  CheckResult(driver.ReadSerialNumber());
  record.KKTSerial = driver.SerialNumber().trimmed();
  CheckResult(driver.GetDeviceMetrics());
  record.KKTModel = driver.UDescription();
  record.KKTModelNumber = QString::number(driver.UModel());
  CheckResult(driver.FNGetSerial());
  record.FNSerial = driver.SerialNumber().trimmed();
  // QStringList::value gives an empty text for index -1, leaving only the prefix.
  record.FNModel = FNModelPrefix + FNModels.value(cbbModelFN->currentIndex());
  // The name is made first: a plant code that cannot stand in a file name stops here.
  const QString proposed =
      X5FileName(X5DocType::KKTParams, record.KKTSerial, record.FactoryCode, QDate::currentDate());
  // These are kept before the dialog, so a cancelled save still leaves them in RegParams.
  params.AutomatNumber = record.AutomatNumber;
  params.X5FactoryCode = record.FactoryCode;
  const auto file =
      MessageBoxes::chooseFile(this, {.mode = MessageBoxes::FileMode::Save,
                                      .caption = QStringLiteral("Сохранить параметры ФР"),
                                      .fileName = proposed,
                                      .filter = QStringLiteral("Текстовые файлы (*.txt)"),
                                      .defaultSuffix = QStringLiteral("txt")});
  // Without a file, SilentAbort stops Next; nothing is written and the page stays.
  if (!file) throw SilentAbort();
  WriteX5KKTParams(record, *file);
  MoveOn(Controller().flowState());
}

}  // namespace Enrolla
