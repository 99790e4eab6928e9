/*
 * Loads the registration parameters that a retail chain prepared as a text file, then adds the two
 * serial numbers read from the device. Next asks for the file and throws SilentAbort when the user
 * cancels. It then reads the file into the controller's RegParams, queries the fiscal storage
 * serial and then the register serial through the driver, and moves the wizard on.
 */
#include "TfmOpenRegParamsX5.h"

#include "DriverErrors.h"
#include "MessageBoxes.h"
#include "TController.h"
#include "WizardDriver.h"
#include "X5File.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Enrolla {

TfmOpenRegParamsX5::TfmOpenRegParamsX5(QWidget* parent)
    : TParamPage(PageClass::TfmOpenRegParamsX5, parent) {
  auto* note =
      new QLabel(QStringLiteral("Нажмите \"Далее\" и выберите файл с параметрами регистрации"));
  note->setObjectName(QStringLiteral("lblInfo"));
  note->setWordWrap(true);
  auto* column = new QVBoxLayout(this);
  column->addWidget(note);
  column->addStretch(1);
}

void TfmOpenRegParamsX5::Next() {
  const auto file =
      MessageBoxes::chooseFile(this, {.mode = MessageBoxes::FileMode::Open,
                                      .caption = QStringLiteral("Открыть файл с параметрами"),
                                      .fileName = QString(),
                                      .filter = QStringLiteral("Текстовые файлы (*.txt)"),
                                      .defaultSuffix = QStringLiteral("txt")});
  if (!file) throw SilentAbort();
  TRegParams& params = Controller().RegParams;
  ReadX5RegParams(*file, params);
  TFerox& driver = Driver();
  // Both queries fill the same SerialNumber property. Each value is therefore taken right after
  // its own request; reading both after the second request would store one serial twice.
  CheckResult(driver.FNGetSerial());
  params.FNSerial = driver.SerialNumber().trimmed();
  CheckResult(driver.ReadSerialNumber());
  params.KKTSerial = driver.SerialNumber().trimmed();
  MoveOn(Controller().flowState());
}

}  // namespace Enrolla
