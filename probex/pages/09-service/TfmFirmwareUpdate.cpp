/*
 * Runs a firmware update from a page of three bound fields and two buttons. Starting passes three
 * warnings in a fixed order: connection, storage, shift. Each warning asks the user only when
 * firmware_warnings produces a text, and a cancel ends the start with UserDeclined. The method and
 * file name are then sent to the driver and UpdateFirmware is called. Timer then polls the driver
 * every 300 ms, writing code and message into the status field until the update is no longer
 * running; cancelling is a single driver call.
 */
#include "TfmFirmwareUpdate.h"

#include "DriverErrors.h"
#include "FieldBinding.h"
#include "FirmwareWarnings.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "RegisterTables.h"
#include "TDriver.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Worked out: 34 ticks of 300 ms let a driver stay "not started" for about 10.2 seconds before the
// polling gives up.
constexpr int TimerInterval = 300;  // ms
constexpr int StatusRunning = 1;
constexpr int StatusNotStarted = 0;
// A driver that has not begun the update after this many ticks will not begin it.
constexpr int TicksToWaitForStart = 34;

// Whether a check can be made from its query's result: a negative one (no register) stops
// the start, a positive one (the register's own error) skips the check and the start goes
// on, 0 makes it.
bool checkable(std::int32_t result) {
  if (result < 0) TDriver::Check(result);
  return result == 0;
}

}  // namespace

TfmFirmwareUpdate::TfmFirmwareUpdate(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtFileName = form.add(Field::edit(QStringLiteral("edtFileName"),
                                     QStringLiteral("Файл прошивки:"), PropertyId::FileName));
  form.attach(edtFileName, Button::local(QStringLiteral("btnChooseFile"), QStringLiteral("..."),
                                         QStringLiteral("FileName"), [this] { chooseFile(); }));
  cbUpdateMethod = form.add(
      Field::list(QStringLiteral("cbUpdateMethod"), QStringLiteral("Метод обновления прошивки:"),
                  PropertyId::UpdateFirmwareMethod,
                  QStringList{QStringLiteral("DFU (подключение по USB)"),
                              QStringLiteral("XMODEM (подключение по RS-232)")}));
  edtFWUpdateStatus = form.add(Field::output(QStringLiteral("edtFWUpdateStatus"),
                                             QStringLiteral("Состояние обновления:"),
                                             PropertyId::UpdateFirmwareStatusMessage));
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnUpdateFirmware"),
                          QStringLiteral("Начать обновление прошивки"),
                          {&TFerox::GetECRStatus, &TFerox::FNGetVersion, &TFerox::UpdateFirmware},
                          [this] { startUpdate(); }));
  form.add(Button::call(QStringLiteral("btnCancelFirmwareUpdate"),
                        QStringLiteral("Прервать обновление прошивки"),
                        &TFerox::CancelFirmwareUpdate));
  Timer.setInterval(TimerInterval);
  connect(&Timer, &QTimer::timeout, this, [this] { showProgress(); });
}

void TfmFirmwareUpdate::chooseFile() {
  MessageBoxes::FileChoice choice;
  // With an empty field the dialog proposes upd_app.bin; otherwise it starts from the name already
  // typed.
  choice.fileName =
      edtFileName->text().isEmpty() ? QStringLiteral("upd_app.bin") : edtFileName->text();
  choice.filter = QStringLiteral("*.bin;;*.*");
  choice.defaultSuffix = QStringLiteral("bin");
  // A cancelled dialog leaves the field unchanged.
  if (const auto chosen = MessageBoxes::chooseFile(this, choice)) edtFileName->setText(*chosen);
}

bool TfmFirmwareUpdate::confirm(const QString& text) {
  // An empty text means the check found nothing to warn about, so it passes without a dialog.
  if (text.isEmpty()) return true;
  MessageBoxes::Question question;
  question.caption = PageTexts::translate(QStringLiteral("Внимание!"));
  question.text = text;
  question.buttons = MessageBoxes::Buttons::OkCancel;
  question.icon = MessageBoxes::Icon::Warning;
  // Cancel is the default button, so pressing Enter at a warning stops the start.
  question.negativeDefault = true;
  return MessageBoxes::ask(this, question);
}

bool TfmFirmwareUpdate::warnOfConnection() {
  TDriver& driver = Driver();
  if (!checkable(driver.GetECRStatus())) return true;
  const int port = driver.PortNumber();
  std::optional<int> boardField;
  // Only on port 3 is the board link read, from row 1 of the UpgradeBoardLink table cell. A
  // negative result goes through Check, and a positive one leaves boardField empty so the warning
  // is built without it.
  if (port == 3) {
    driver.setTableNumber(register_tables::UpgradeBoardLink.table);
    driver.setRowNumber(1);
    driver.setFieldNumber(register_tables::UpgradeBoardLink.field);
    const std::int32_t read = driver.ReadTable();
    if (read < 0) Check(read);
    if (read == 0) boardField = driver.ValueOfFieldInteger();
  }
  return confirm(firmware_warnings::connection(port, boardField));
}

bool TfmFirmwareUpdate::warnOfStorage() {
  TDriver& driver = Driver();
  if (!checkable(driver.FNGetVersion())) return true;
  return confirm(firmware_warnings::storage(driver.FNSoftVersion()));
}

bool TfmFirmwareUpdate::warnOfShift() {
  TDriver& driver = Driver();
  if (!checkable(driver.GetECRStatus())) return true;
  return confirm(firmware_warnings::shift(driver.ECRMode()));
}

void TfmFirmwareUpdate::startUpdate() {
  // The checks short-circuit: once the user cancels one warning, the later checks are not queried
  // at all.
  if (!warnOfConnection() || !warnOfStorage() || !warnOfShift()) throw UserDeclined();
  // Method and file name are sent first, so the call below sees the page's current choices.
  field_binding::send({cbUpdateMethod, edtFileName});
  Driver().UpdateFirmware();
  // Resetting the counter gives each new update the full waiting period before the timer's first
  // tick.
  FTicksBeforeStart = 0;
  Timer.start();
}

// The update may take a moment to begin: "not started" keeps the timer waiting for a
// while, and any state but "running" after that ends it.
void TfmFirmwareUpdate::showProgress() {
  TDriver& driver = Driver();
  const int status = driver.UpdateFirmwareStatus();
  edtFWUpdateStatus->setText(
      QStringLiteral("%1, %2").arg(status).arg(driver.UpdateFirmwareStatusMessage()));
  if (status == StatusRunning) return;
  // Example: status 0 on every tick stops the timer on the 34th tick, when the counter reaches 34.
  // Status 1 never counts, and any other status stops it at once.
  if (status == StatusNotStarted && ++FTicksBeforeStart < TicksToWaitForStart) return;
  Timer.stop();
}
