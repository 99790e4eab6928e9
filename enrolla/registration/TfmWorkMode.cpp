/*
 * A wizard page where the user sets the tax systems, work modes, extended modes and agent kinds as
 * check boxes over their bit sets, plus the automat's number, the re-registration reasons and the
 * time zone. FormShow fills the boxes from Controller().RegParams, enables controls by format
 * version and by whether this is a first registration, then lays values read from the register
 * over them on a re-registration. Next validates, warns when the chosen modes need extended
 * conditions of use the register or storage lacks, writes a chosen time zone straight to the
 * register, stores the bit sets back into RegParams and moves on. Each Boxes array is indexed by
 * bit number, with null where a bit has no box.
 */
#include "TfmWorkMode.h"

#include "AgentSigns.h"
#include "DeviceCapabilities.h"
#include "DeviceTables.h"
#include "DriverErrors.h"
#include "FeroxError.h"
#include "LabelledComboBox.h"
#include "NumberedText.h"
#include "RegParamsCheck.h"
#include "RegisterTables.h"
#include "RegistrationForm.h"
#include "RegistrationTexts.h"
#include "ReregistrationReasons.h"
#include "TController.h"
#include "TaxSystems.h"
#include "TfmReasonCodes.h"
#include "TimeZones.h"
#include "WizardDriver.h"
#include "WizardStep.h"
#include "WorkModes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace Enrolla {
namespace {

// Values of RegParams.FFD: the agent group is enabled only at Format105, and extended reason codes
// are demanded only at Format12, while EnableControls and FillBoxes treat any FFD above 3 as
// format 1.2.
constexpr std::int32_t Format105 = 2;
constexpr std::int32_t Format12 = 4;
// The modes that came with format 1.2: extended modes 4-7, work modes 6-7.
constexpr int FirstNewExtendedMode = 4;
constexpr int FirstNewWorkMode = 6;
// The modes that need the storage's extended conditions of use (ОСУ).
constexpr int CateringMode = 6;
// WholesaleMode and VendingMachineMode share bit 7 but in different sets: AcceptOSU tests the
// first in chkWorkMode and the second in chkWorkModeEx.
constexpr int WholesaleMode = 7;
constexpr int VendingMachineMode = 7;
// Results of FNGetOSUSupportStatus for which AcceptOSU warns that the firmware lacks the modes.
constexpr std::int32_t NoOSUFirmware[] = {55, 51};
// The FNOSUSupportStatus value that brings the storage's warning; it is checked only when the
// firmware result is not in NoOSUFirmware.
constexpr std::int32_t OSUNotTaken = 255;

using Captions = std::array<QString, 8>;

// The captions of a bit set's boxes by bit number: bit n has the caption of code 2^n.
template <class Entry>
Captions captionsByBit(const BitSetTable<Entry>& table, QStringView Entry::*column) {
  // Slots start as empty strings, so a bit with no table entry keeps an empty caption and boxGroup
  // makes no box for it.
  Captions captions;
  for (const Entry& entry : table.entries())
    captions[std::size_t(table.bitOf(entry))] = table.textOf(entry, column);
  return captions;
}

// ЕНВД has no box: no registration takes it now.
Captions registrationTaxCaptions() {
  Captions captions = captionsByBit(taxSystems(), &CodeEntry::text);
  // countr_zero turns the code into its bit number: a code of 8 would clear slot 3, leaving that
  // bit without a box.
  captions[std::size_t(std::countr_zero(std::uint64_t(ImputedIncomeTax)))].clear();
  return captions;
}

// Builds a group with one box per non-empty caption, named prefix plus bit ("chkTax2" for bit 2),
// and stores each box in its slot; slots of empty captions keep their null from the member
// initialiser.
QGroupBox* boxGroup(const QString& title, const char* prefix, const Captions& captions,
                    TfmWorkMode::Boxes& boxes) {
  auto* group = new QGroupBox(title);
  auto* column = new QVBoxLayout(group);
  for (int bit = 0; bit < 8; ++bit) {
    if (captions[std::size_t(bit)].isEmpty()) continue;
    auto* box = new QCheckBox(captions[std::size_t(bit)]);
    box->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(bit));
    column->addWidget(box);
    boxes[std::size_t(bit)] = box;
  }
  // Keeps the boxes at the top when the groups differ in height.
  column->addStretch(1);
  return group;
}

// Packs the checked boxes into a byte: boxes 0 and 2 checked give 0b101 = 5; null slots count as
// unchecked.
std::uint8_t bitsOf(const TfmWorkMode::Boxes& boxes) {
  std::uint8_t bits = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (boxes[std::size_t(bit)] && boxes[std::size_t(bit)]->isChecked()) bits |= 1u << bit;
  return bits;
}

// Sets the boxes of the bits from first to last from the value.
void setBits(const TfmWorkMode::Boxes& boxes, std::uint32_t value, int first = 0, int last = 7) {
  // Bits outside first..last keep their boxes' state: FillBoxes passes last = 3 before format 1.2,
  // so extended boxes 4-7 stay untouched.
  for (int bit = first; bit <= last; ++bit)
    if (QCheckBox* box = boxes[std::size_t(bit)]) box->setChecked((value >> bit) & 1);
}

// A bit without a box reads as unchecked.
bool checked(const TfmWorkMode::Boxes& boxes, int bit) {
  return boxes[std::size_t(bit)] && boxes[std::size_t(bit)]->isChecked();
}

}  // namespace

TfmWorkMode::TfmWorkMode(QWidget* parent)
    : TParamPage(PageClass::TfmWorkMode, parent),
      cbReasonCode(new LabelledComboBox),
      edtReasonCodes(new QLineEdit(QStringLiteral("0"))),
      btnReasonCodes(new QPushButton(QStringLiteral("Выбрать коды..."))),
      cbTimeZone(new LabelledComboBox) {
  auto* taxes = boxGroup(QStringLiteral("Система налогообложения"), "chkTax",
                         registrationTaxCaptions(), chkTax);
  auto* modes = boxGroup(QStringLiteral("Режим работы"), "chkWorkMode",
                         captionsByBit(workModes(), &WorkMode::wizardCaption), chkWorkMode);
  auto* modesEx =
      boxGroup(QStringLiteral("Расширенные режимы работы"), "chkWorkModeEx",
               captionsByBit(extendedWorkModes(), &WorkMode::wizardCaption), chkWorkModeEx);
  gbAgent = boxGroup(QStringLiteral("Признак агента (ФФД 1.05)"), "chkAgent",
                     captionsByBit(agentSigns(), &AgentSign::registrationText), chkAgent);
  auto* boxes = new QHBoxLayout;
  for (QGroupBox* group : {taxes, modes, modesEx, gbAgent}) boxes->addWidget(group);

  auto* grid = new QGridLayout;
  edtAutomatNumber = addEdit(*grid, "edtAutomatNumber", QStringLiteral("Номер автомата:"), 20);
  cbReasonCode->setObjectName(QStringLiteral("cbReasonCode"));
  // The item data holds the reason's code, which Next reads back into ReasonCode.
  for (const CodeEntry& reason : sameStorageReasons())
    cbReasonCode->addItem(numberedText(reason.code, reason.text), int(reason.code));
  lblReasonCode = new QLabel(QStringLiteral("Код причины перерегистрации:"));
  lblReasonCode->setBuddy(cbReasonCode);
  // Adding at rowCount() opens a new row; the next widget uses rowCount() - 1 to land in the same
  // row, column 1. The same pattern repeats for each label and field below.
  grid->addWidget(lblReasonCode, grid->rowCount(), 0);
  grid->addWidget(cbReasonCode, grid->rowCount() - 1, 1);
  edtReasonCodes->setObjectName(QStringLiteral("edtReasonCodes"));
  edtReasonCodes->setMaxLength(20);
  acceptDigitsOnly(*edtReasonCodes);
  btnReasonCodes->setObjectName(QStringLiteral("btnReasonCodes"));
  lblReasonCodes =
      new QLabel(QStringLiteral("Расширенн. коды причин изменения сведений о ККТ (ФФД 1.2):"));
  lblReasonCodes->setBuddy(edtReasonCodes);
  auto* reasons = new QHBoxLayout;
  reasons->addWidget(edtReasonCodes, 1);
  reasons->addWidget(btnReasonCodes);
  grid->addWidget(lblReasonCodes, grid->rowCount(), 0);
  grid->addLayout(reasons, grid->rowCount() - 1, 1);
  cbTimeZone->setObjectName(QStringLiteral("cbTimeZone"));
  cbTimeZone->addItems(TimeZoneNames());
  auto* zoneLabel = new QLabel(QStringLiteral("Часовая зона:"));
  zoneLabel->setBuddy(cbTimeZone);
  grid->addWidget(zoneLabel, grid->rowCount(), 0);
  grid->addWidget(cbTimeZone, grid->rowCount() - 1, 1);
  grid->setColumnStretch(1, 1);

  auto* column = new QVBoxLayout(this);
  column->addLayout(boxes);
  column->addLayout(grid);
  column->addStretch(1);

  // chkWorkMode must hold a box at AutomaticModeBit, or these connections have no sender.
  QCheckBox* automatic = chkWorkMode[AutomaticModeBit];
  // toggled follows every change of the box, including setChecked from FillBoxes, while clicked
  // comes only from the user and resets the time zone choice.
  connect(automatic, &QCheckBox::toggled, edtAutomatNumber, &QWidget::setEnabled);
  connect(automatic, &QCheckBox::clicked, this, &TfmWorkMode::AutomaticModeClicked);
  connect(cbTimeZone, &QComboBox::currentIndexChanged, this,
          [this](int index) { cbTimeZone->setToolTip(TimeZoneHint(index)); });
  connect(btnReasonCodes, &QPushButton::clicked, this,
          [this] { runWizardStep(this, [this] { ChooseReasonCodes(); }); });
}

// A user click on the automatic mode clears the zone choice, so Next writes no time zone unless
// one is chosen again.
void TfmWorkMode::AutomaticModeClicked() { cbTimeZone->setCurrentIndex(-1); }

// Enables the boxes and fields by the format version and the kind of registration; the slots for
// bits 4-7 of the extended modes and 6-7 of the work modes must hold boxes, since they are used
// without a null check.
void TfmWorkMode::EnableControls() {
  const TRegParams& p = Controller().RegParams;
  const bool format12 = p.FFD > 3;
  for (int bit = FirstNewExtendedMode; bit < 8; ++bit)
    chkWorkModeEx[std::size_t(bit)]->setEnabled(format12);
  for (int bit = FirstNewWorkMode; bit < 8; ++bit)
    chkWorkMode[std::size_t(bit)]->setEnabled(format12);
  gbAgent->setEnabled(p.FFD == Format105);
  for (QWidget* reason : std::initializer_list<QWidget*>{lblReasonCode, cbReasonCode})
    reason->setEnabled(!p.FirstTime);
  // Offered only where the registration states them.
  for (QWidget* reasons :
       std::initializer_list<QWidget*>{lblReasonCodes, edtReasonCodes, btnReasonCodes})
    reasons->setEnabled(StatesChangeReasonSet(p.FirstTime, p.FFD));
  // The single reason code applies only to a re-registration that keeps the storage; Validate
  // demands it under the same condition.
  const bool simpleReason = !p.FirstTime && !p.NewFN;
  lblReasonCode->setVisible(simpleReason);
  cbReasonCode->setVisible(simpleReason);
  // Cleared on each showing, so the user must pick a reason again before Validate accepts it.
  cbReasonCode->setCurrentIndex(-1);
  edtAutomatNumber->setEnabled(chkWorkMode[AutomaticModeBit]->isChecked());
}

void TfmWorkMode::FillBoxes() {
  const TRegParams& p = Controller().RegParams;
  // 7 under format 1.2, otherwise 3, so extended boxes 4-7 are not overwritten before format 1.2.
  const int lastEx = p.FFD > 3 ? 7 : FirstNewExtendedMode - 1;
  // NotSetByte leaves every box unchecked.
  setBits(chkTax, p.TaxSystem == NotSetByte ? 0 : p.TaxSystem);
  setBits(chkWorkMode, p.WorkMode == NotSetByte ? 0 : p.WorkMode);
  setBits(chkWorkModeEx, p.WorkModeEx == NotSetByte ? 0 : p.WorkModeEx, 0, lastEx);
  using register_tables::AgentFlags;
  // With no agent kinds gathered yet, they come from the register's field; a model lacking the
  // field reads as 0, no box checked.
  setBits(chkAgent, p.Agent == NotSetByte
                        ? std::uint32_t(ReadTableIntOpt(AgentFlags.table, 1, AgentFlags.field))
                        : p.Agent);
}

// Only on a re-registration. Model 19 skips the table reads, and the automat number is read only
// with OFD enabled. A nonzero FNGetFiscalizationResult stops before the work modes and taxes;
// otherwise those two come from the driver only where RegParams holds none, so values gathered
// earlier win.
void TfmWorkMode::FillFromRegister() {
  const TRegParams& p = Controller().RegParams;
  if (p.FirstTime) return;
  const bool model19 = IsModel19();
  using register_tables::AutomatNumber, register_tables::WorkModesEx;
  if (p.OFDEnabled && !model19)
    edtAutomatNumber->setText(ReadTableStr(AutomatNumber.table, 1, AutomatNumber.field));
  if (!model19)
    setBits(chkWorkModeEx, std::uint32_t(ReadTableIntOpt(WorkModesEx.table, 1, WorkModesEx.field)),
            0, p.FFD > 3 ? 7 : FirstNewExtendedMode - 1);
  TFerox& driver = Driver();
  if (driver.FNGetFiscalizationResult() != 0) return;
  if (p.WorkMode == NotSetByte) setBits(chkWorkMode, std::uint32_t(driver.WorkMode()));
  if (p.TaxSystem == NotSetByte) setBits(chkTax, std::uint32_t(driver.TaxType()));
}

// FillBoxes runs before EnableControls, which reads the automatic box; FillFromRegister may change
// that box afterwards, so the last line enables the number field again from its final state.
void TfmWorkMode::FormShow() {
  FillBoxes();
  EnableControls();
  // Cleared on each showing, so Next writes a time zone only when one is chosen on this showing.
  cbTimeZone->setCurrentIndex(-1);
  cbTimeZone->setToolTip(TimeZoneHint(-1));
  FillFromRegister();
  edtAutomatNumber->setEnabled(chkWorkMode[AutomaticModeBit]->isChecked());
}

// Without a main window there is no dialog and nothing happens; the field's text changes only when
// the dialog is accepted.
void TfmWorkMode::ChooseReasonCodes() {
  TfmReasonCodes* dialog = Controller().ReasonCodes();
  if (!dialog) return;
  dialog->SetCode(ChangeReasonSet(edtReasonCodes->text().toULongLong()));
  if (dialog->exec() == QDialog::Accepted)
    edtReasonCodes->setText(QString::number(dialog->GetCode()));
}

// Returns true without asking the register when none of the three modes is checked. Otherwise the
// firmware result is checked first and the storage's status only when the firmware passes; the
// result is the user's answer to the warning, or true when neither warns.
bool TfmWorkMode::AcceptOSU() {
  if (!checked(chkWorkModeEx, VendingMachineMode) && !checked(chkWorkMode, CateringMode) &&
      !checked(chkWorkMode, WholesaleMode))
    return true;
  TFerox& driver = Driver();
  const std::int32_t result = driver.FNGetOSUSupportStatus();
  const QString modes = QStringLiteral(
      " ККТ в обществ. питании,\r\n Опт. торговля с организациями и ИП,\r\n ККТ с торговым "
      "автоматом.\r\nПродолжить в любом случае?");
  bool accepted = true;
  if (std::find(std::begin(NoOSUFirmware), std::end(NoOSUFirmware), result) !=
      std::end(NoOSUFirmware))
    accepted = askWarning(
        this, QStringLiteral("Внимание"),
        QStringLiteral("Текущая прошивка ККТ \r\nне поддерживает следующие параметры: \r\n") +
            modes);
  else if (driver.FNOSUSupportStatus() == OSUNotTaken)
    accepted = askWarning(
        this, QStringLiteral("Внимание"),
        QStringLiteral("ФН не поддерживает ОСУ.\r\nСледующие параметры не поддерживаются:\r\n") +
            modes);
  // Runs on both warning paths and when neither warns, once the register has been asked.
  DisconnectDriver();
  return accepted;
}

// The checks run in order and the first failure throws a FeroxError carrying its message.
void TfmWorkMode::Validate() {
  const TRegParams& p = Controller().RegParams;
  if (bitsOf(chkTax) == 0)
    throw FeroxError(QStringLiteral("Внимание!\r\nВыберите систему налогообложения"));
  // An empty text means the automat number suits the chosen work modes.
  if (QString problem = AutomatNumberProblem(bitsOf(chkWorkMode), edtAutomatNumber->text());
      !problem.isEmpty())
    throw FeroxError(problem);
  // Only exactly at Format12 on a re-registration; an empty or unparsable text reads as 0 and
  // fails.
  if (p.FFD == Format12 && !p.FirstTime && edtReasonCodes->text().toULongLong() == 0)
    throw FeroxError(QStringLiteral(
        "Внимание!\r\nНе выбрана ни один из расширенных кодов\r\nпричин изменения сведений о "
        "ККТ.\r\nЕсли причины нет в списке, укажите \"32. Иные причины\""));
  if (!p.FirstTime && !p.NewFN && cbReasonCode->currentIndex() < 0)
    throw FeroxError(QStringLiteral("Выберите код причины перерегистрации"));
}

// Validate and AcceptOSU come before any write, so a refusal (SilentAbort) leaves the register and
// RegParams as they were. The time zone goes to the register as index plus 1: the first zone,
// index 0, is written as 1.
void TfmWorkMode::Next() {
  Validate();
  if (!AcceptOSU()) throw SilentAbort();
  if (cbTimeZone->currentIndex() >= 0)
    WriteTableValue(register_tables::TimeZone.table, 1, register_tables::TimeZone.field,
                    cbTimeZone->currentIndex() + 1);
  TRegParams& p = Controller().RegParams;
  p.WorkMode = bitsOf(chkWorkMode);
  p.WorkModeEx = bitsOf(chkWorkModeEx);
  p.TaxSystem = bitsOf(chkTax);
  p.Agent = bitsOf(chkAgent);
  p.AutomatNumber = edtAutomatNumber->text();
  // NotSetCode when no reason is selected, as on a first registration where the box is hidden.
  p.ReasonCode =
      cbReasonCode->currentIndex() >= 0 ? cbReasonCode->currentData().toInt() : NotSetCode;
  // The 64-bit parse is cut to 32 bits.
  p.ReasonCodesEx = std::uint32_t(edtReasonCodes->text().toULongLong());
  MoveOn(Controller().flowState());
}

}  // namespace Enrolla
