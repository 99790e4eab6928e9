/*
 * Shows the register's state and decides whether the wizard may go on. It compares the register's
 * clock with the computer's, checks the storage phase for the work, and checks the shift and the
 * exchange with the fiscal data operator. UpdateStatus runs on each show and again after each
 * button action, so the screen always shows the state after a change. It alone enables "Далее >",
 * and only for the Ready verdict. The Update, Close shift and Sync buttons run through
 * runWizardStep. The skip button, shown only while documents wait, enables Next and moves on
 * directly. The computer's clock is the replaceable FClock.
 */
#include "TfmCheckStatus.h"

#include "DriverErrors.h"
#include "FeroxError.h"
#include "MessageBoxes.h"
#include "RegistrationForm.h"
#include "StatusTexts.h"
#include "TController.h"
#include "WizardDriver.h"
#include "WizardStep.h"
#include "WorkPhase.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Enrolla {
namespace {

constexpr std::int32_t ModeShiftClosed = 4;
constexpr std::int32_t ModeDocumentOpen = 8;
const QString DateTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

// The driver gives the date and the time as separate values, so the date part of one is joined
// with the time part of the other.
QDateTime registerDateTime() { return QDateTime(Driver().Date().date(), Driver().Time().time()); }

// A value label after its caption in the grid's next row.
QLabel* addValue(QGridLayout& grid, const char* name, const QString& caption) {
  auto* value = new QLabel;
  value->setObjectName(QString::fromLatin1(name));
  // The value label gets its caption as accessible name before it is placed, and the caption
  // itself becomes a plain label in column 0.
  nameValueLabel(*value, caption);
  const int row = grid.rowCount();
  grid.addWidget(new QLabel(caption), row, 0);
  grid.addWidget(value, row, 1);
  return value;
}

QPushButton* addButton(QBoxLayout& row, const char* name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  row.addWidget(button);
  return button;
}

}  // namespace

TfmCheckStatus::TfmCheckStatus(PageClass pageClass, QWidget* parent)
    : TParamPage(pageClass, parent) {
  auto* grid = new QGridLayout;
  lblTimeKKT = addValue(*grid, "lblTimeKKT", QStringLiteral("Дата и время в ККТ:"));
  lblTimePC = addValue(*grid, "lblTimePC", QStringLiteral("Дата и время в ПК:"));
  lblTimeDiff = addValue(*grid, "lblTimeDiff", QStringLiteral("Разница во времени:"));
  grid->setColumnStretch(1, 1);
  lblOFDStatus = new QLabel;
  lblOFDStatus->setObjectName(QStringLiteral("lblOFDStatus"));
  nameValueLabel(*lblOFDStatus, QStringLiteral("Состояние смены и обмена с ОФД"));
  lblOFDStatus->setWordWrap(true);
  auto* buttons = new QHBoxLayout;
  btnUpdate = addButton(*buttons, "btnUpdate", QStringLiteral("Обновить состояние"));
  btnCloseSession = addButton(*buttons, "btnCloseSession", QStringLiteral("Закрыть смену"));
  btnSyncTime = addButton(*buttons, "btnSyncTime", QStringLiteral("Синхронизировать дату и время"));
  buttons->addStretch(1);
  btnSkip = new QPushButton(QStringLiteral("Пропустить проверку..."));
  btnSkip->setObjectName(QStringLiteral("btnSkip"));
  btnSkip->hide();
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addSpacing(12);
  column->addWidget(lblOFDStatus);
  column->addLayout(buttons);
  column->addWidget(btnSkip, 0, Qt::AlignLeft);
  column->addStretch(1);

  // Wraps a member action into a slot that runs it inside runWizardStep rather than calling it
  // directly.
  const auto step = [this](void (TfmCheckStatus::*action)()) {
    return [this, action] { runWizardStep(this, [this, action] { (this->*action)(); }); };
  };
  connect(btnUpdate, &QPushButton::clicked, this, step(&TfmCheckStatus::UpdateStatus));
  connect(btnCloseSession, &QPushButton::clicked, this, step(&TfmCheckStatus::CloseSession));
  connect(btnSyncTime, &QPushButton::clicked, this, step(&TfmCheckStatus::SyncTime));
  // Skipping changes nothing on the register, so it is called directly.
  connect(btnSkip, &QPushButton::clicked, this, [this] { SkipCheck(); });
}

void TfmCheckStatus::FormShow() { UpdateStatus(); }

void TfmCheckStatus::ShowTimes() {
  const QDateTime kkt = registerDateTime();
  // The register's clock has whole seconds: the computer's are compared as shown, so that
  // two clocks five minutes apart never read "4 мин. 59 сек.".
  const QDateTime read = FClock();
  // Drops the milliseconds: 12:00:00.700 becomes 12:00:00. Against a register reading 12:05:00 the
  // difference is then exactly 300 seconds.
  const QDateTime pc = read.addMSecs(-read.time().msec());
  showValue(*lblTimeKKT, kkt.toString(DateTimeFormat));
  showValue(*lblTimePC, pc.toString(DateTimeFormat));
  // Positive when the register is ahead, since secsTo counts from pc to kkt. Only an exact 0 is
  // shown in green.
  const qint64 difference = pc.secsTo(kkt);
  showColoured(*lblTimeDiff, TimeDifferenceText(difference),
               difference == 0 ? StatusGreen() : StatusRed());
}

void TfmCheckStatus::UpdateStatus() {
  // Until the check has passed, nothing leads on; a failure below leaves it so.
  Controller().EnableNext(false);
  // Hidden at the start, so that it reappears only if this run reaches the DocumentsWaiting
  // verdict.
  btnSkip->hide();
  CheckResult(Driver().GetECRStatus());
  ShowTimes();
  const bool shiftClosed = Driver().ECRMode() == ModeShiftClosed;
  // Closing the shift is offered in every mode except shift closed.
  btnCloseSession->setEnabled(!shiftClosed);
  CheckResult(Driver().FNGetStatus());
  // The phase is checked before the exchange, and a phase problem returns early with Next still
  // disabled.
  const QString phaseProblem = WorkPhaseProblem(CheckedWork(), Driver().FNLifeState());
  if (!phaseProblem.isEmpty()) {
    // Nothing the page offers mends the phase: the user changes the work or the storage
    // (through the settings) and checks again.
    btnUpdate->setEnabled(true);
    showColoured(*lblOFDStatus,
                 QStringLiteral("Внимание! %1\r\nПродолжение невозможно").arg(phaseProblem),
                 StatusRed());
    return;
  }
  Driver().setOFDExchangeSuspended(false);
  CheckResult(Driver().FNGetInfoExchangeStatus());
  const std::int32_t waiting = Driver().MessageCount();
  // Update stays available only while messages are waiting, or above while the phase is wrong.
  btnUpdate->setEnabled(waiting != 0);
  const StatusVerdict verdict = CheckStatusVerdict(shiftClosed, waiting);
  Controller().EnableNext(verdict == StatusVerdict::Ready);
  showColoured(*lblOFDStatus, CheckStatusText(verdict, waiting),
               verdict == StatusVerdict::Ready ? StatusBlack() : StatusRed());
  btnSkip->setVisible(verdict == StatusVerdict::DocumentsWaiting);
}

WorkType TfmCheckStatus::CheckedWork() const {
  // The page before closing the archive always checks for that work. Every other page takes the
  // work from the registration record.
  if (GetPageClass() == PageClass::TFmCheckStatusBeforeCloseFN) return WorkType::CloseFNArchive;
  return WorkTypeOfRecord(Controller().RegParams);
}

void TfmCheckStatus::CloseSession() {
  CheckResult(Driver().GetECRStatus());
  // In mode 8 a document is open, and it must be cancelled before the shift can close.
  if (Driver().ECRMode() == ModeDocumentOpen) {
    // The open receipt is lost with its sales: the user decides.
    if (!MessageBoxes::ask(this, {.caption = QStringLiteral("Внимание!"),
                                  .text = QStringLiteral("В ККТ открыт чек.\r\n"
                                                         "Аннулировать его и закрыть смену?"),
                                  .icon = MessageBoxes::Icon::Warning,
                                  .negativeDefault = true}))
      throw SilentAbort();
    CheckResult(Driver().SysAdminCancelCheck());
    CheckResult(Driver().WaitForPrinting());
  }
  // The shift is closed by the report with cleaning, and the code waits for it to finish printing
  // before releasing the driver.
  CheckResult(Driver().PrintReportWithCleaning());
  CheckResult(Driver().WaitForPrinting());
  DisconnectDriver();
  // The state is read again, so the shift's new mode and the exchange are shown at once.
  UpdateStatus();
}

QDateTime TfmCheckStatus::LastDocumentDateTime() {
  CheckResult(Driver().FNGetStatus());
  const std::int32_t last = Driver().DocumentNumber();
  // A last number of 0 or less means the storage holds no document yet, and an invalid QDateTime
  // is returned.
  if (last <= 0) return {};
  Driver().setDocumentNumber(last);
  CheckResult(Driver().FNFindDocument());
  // After FNFindDocument, the driver's date and time are the found document's, not the clock's.
  return registerDateTime();
}

void TfmCheckStatus::SyncTime() {
  // One reading of the clock, so that the date and the time belong to the same moment.
  const QDateTime now = FClock();
  const QDateTime last = LastDocumentDateTime();
  // With no document yet the comparison is skipped. A time equal to the last document's passes.
  if (last.isValid() && now < last)
    throw FeroxError(QStringLiteral("Время компьютера %1 раньше времени последнего документа "
                                    "в ФН %2.\r\nККТ не примет документы с таким временем: "
                                    "исправьте часы компьютера.")
                         .arg(now.toString(DateTimeFormat), last.toString(DateTimeFormat)));
  // The same moment feeds both properties. The date is set and confirmed before the time is
  // written.
  Driver().setDate(now);
  Driver().setTime(now);
  CheckResult(Driver().SetDate());
  CheckResult(Driver().ConfirmDate());
  CheckResult(Driver().SetTime());
  UpdateStatus();
}

void TfmCheckStatus::SkipCheck() {
  // Bypasses the verdict: Next is enabled, then taken at once.
  Controller().EnableNext(true);
  Controller().Next();
}

}  // namespace Enrolla
