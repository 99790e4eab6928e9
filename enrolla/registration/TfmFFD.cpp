/*
 * Picks the fiscal-document-format version the register is registered in, from the two values of
 * ChoosableVersions. FormShow preselects the version the register holds. Next checks that the
 * firmware suits format 1.2, stores the choice in RegParams.FFD and moves on; declining the
 * firmware warning leaves RegParams unchanged.
 */
#include "TfmFFD.h"

#include "DeviceCapabilities.h"
#include "DriverErrors.h"
#include "FFDVersion.h"
#include "LabelledComboBox.h"
#include "RegistrationForm.h"
#include "RegistrationTexts.h"
#include "TController.h"
#include "WizardDriver.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace Enrolla {
namespace {

// These are the items' data values. Format12 is one of them, so the firmware check can warn.
constexpr std::int32_t ChoosableVersions[] = {2, 4};
constexpr std::int32_t Format12 = 4;
// A model whose firmware takes every version.
constexpr std::int32_t AnyFirmwareModel = 152;

// Firmware known to work in format 1.2: every "D" version and these.
bool takesFormat12(const QString& softVersion) {
  // "D" matches as a prefix, the others only whole: "D.1" passes, "C.2" and "C.4.1" fail.
  return softVersion.startsWith(u'D') || softVersion == u"C.4" || softVersion == u"C.3" ||
         softVersion == u"E.3";
}

}  // namespace

TfmFFD::TfmFFD(QWidget* parent)
    : TParamPage(PageClass::TfmFFD, parent), cbbFFD(new LabelledComboBox) {
  cbbFFD->setObjectName(QStringLiteral("cbbFFD"));
  for (const std::int32_t version : ChoosableVersions)
    cbbFFD->addItem(FFDVersionText(version), version);
  auto* label = new QLabel(QStringLiteral("Версия ФФД:"));
  label->setBuddy(cbbFFD);
  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0);
  grid->addWidget(cbbFFD, 0, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(1, 1);
}

void TfmFFD::FormShow() {
  // findData gives -1 for a version not in the list, and std::max turns that into the first item.
  cbbFFD->setCurrentIndex(std::max(0, cbbFFD->findData(ReadFFDVersion())));
}

bool TfmFFD::AcceptFirmware(std::int32_t version) {
  TFerox& driver = Driver();
  CheckResult(driver.GetDeviceMetrics());
  // These checks need only the metrics, so the status query runs just when neither applies.
  if (driver.UModel() == AnyFirmwareModel || CapCashCore()) return true;
  CheckResult(driver.GetECRStatus());
  // Only a choice of Format12 on firmware outside takesFormat12 reaches the question.
  if (version != Format12 || takesFormat12(driver.ECRSoftVersion())) return true;
  return askWarning(
      this, QStringLiteral("Внимание!"),
      QStringLiteral("Установленная в ККТ версия прошивки\r\nскорее всего несовместима "
                     "ФФД 1.2\r\nВы уверены, что хотите продолжить?"));
}

void TfmFFD::Next() {
  const std::int32_t version = cbbFFD->currentData().toInt();
  // A declined warning throws SilentAbort before RegParams.FFD is set.
  if (!AcceptFirmware(version)) throw SilentAbort();
  Controller().RegParams.FFD = version;
  MoveOn(Controller().flowState());
}

}  // namespace Enrolla
