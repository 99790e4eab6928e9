/*
 * Puts the driver in print-server mode by computer name, locks and frees the port, and destroys or
 * re-creates the program's driver object. Initialize fills the port list with COM1 to COM256, each
 * entry carrying its number as item data. UpdatePage selects the driver's port by that data and
 * shows the computer name, but only while a driver exists. Creating calls Driver() under an error
 * guard. Deleting is refused while a worker holds the driver.
 */
#include "TfmPrintServer.h"

#include "ComputerNameDialog.h"
#include "DriverBusyGate.h"
#include "ErrorReporter.h"
#include "FieldBinding.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int MaxPrintTextLength = 4096;
// The list offers ports 1 to 256.
constexpr int PortCount = 256;

}  // namespace

TfmPrintServer::TfmPrintServer(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtComputerName =
      form.add(Field::edit(QStringLiteral("edtComputerName"), QStringLiteral("Имя компьютера:"),
                           PropertyId::ComputerName)
                   .maxLength(MaxPrintTextLength));
  form.attach(edtComputerName,
              Button::local(QStringLiteral("btnComputerName"), QStringLiteral("..."),
                            QStringLiteral("ComputerName"), [this] { chooseComputer(); }));
  cbCOMNumber = form.add(Field::list(QStringLiteral("cbCOMNumber"), QStringLiteral("COM порт:"),
                                     PropertyId::ComNumber, std::vector<ListEntry>{})
                             .narrow());
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnServerConnect"),
                          QStringLiteral("Подключиться к серверу"), {&TFerox::ServerConnect},
                          [this] {
                            // Only the computer name is sent before connecting. The port is not.
                            field_binding::send({edtComputerName});
                            Driver().ServerConnect();
                          }));
  form.add(Button::call(QStringLiteral("btnServerDisconnect"),
                        QStringLiteral("Отключиться от сервера"), &TFerox::ServerDisconnect));
  form.add(Button::action(QStringLiteral("btnLockPort"), QStringLiteral("Занять порт"),
                          {&TFerox::LockPort}, [this] {
                            // The chosen port number goes out before LockPort, so that port is the
                            // one locked. The unlock buttons send nothing.
                            field_binding::send({cbCOMNumber});
                            Driver().LockPort();
                          }));
  form.add(Button::call(QStringLiteral("btnUnlockPort"), QStringLiteral("Освободить порт"),
                        &TFerox::UnlockPort));
  form.add(Button::call(QStringLiteral("btnAdminUnlockPort"),
                        QStringLiteral("Освободить порт (администратор)"),
                        &TFerox::AdminUnlockPort));
  form.add(Button::call(QStringLiteral("btnAdminUnlockPorts"),
                        QStringLiteral("Освободить порты (администратор)"),
                        &TFerox::AdminUnlockPorts));
  // Local buttons with no driver methods listed: they act on the driver object itself, not through
  // one of its calls.
  form.add(Button::local(QStringLiteral("btnCreateDriver"), QStringLiteral("Создать драйвер"), {},
                         [this] { createDriver(); }));
  form.add(Button::local(QStringLiteral("btnDeleteDriver"), QStringLiteral("Удалить драйвер"), {},
                         [this] { deleteDriver(); }));
}

void TfmPrintServer::Initialize() {
  cbCOMNumber->clear();
  // The item data is the port number, so "COM5" carries 5 and findData can look it up later.
  for (int number = 1; number <= PortCount; ++number)
    cbCOMNumber->addItem(QStringLiteral("COM%1").arg(number), number);
}

// Showing the page never creates the driver object: after "Удалить драйвер" the fields
// stay as they were.
void TfmPrintServer::UpdatePage() {
  if (!DriverExists()) return;
  // findData gives -1 for a port outside 1 to 256, which leaves no entry selected.
  cbCOMNumber->setCurrentIndex(cbCOMNumber->findData(Driver().ComNumber()));
  field_binding::show({edtComputerName});
}

void TfmPrintServer::chooseComputer() {
  if (const auto name = ComputerNameDialog::choose(this, edtComputerName->text()))
    edtComputerName->setText(*name);
}

void TfmPrintServer::createDriver() {
  // Calling Driver() is enough to bring the object into being. A failure while creating it is
  // shown by ErrorReporter.
  ErrorReporter::guard(this, [] { Driver(); });
}

// A worker that uses the driver (a dump, a scan, a loop) must never find it destroyed
// under it: while one holds the driver, the object stays.
void TfmPrintServer::deleteDriver() {
  // When a worker holds the driver, the message names that holder and the object stays.
  if (const auto owner = DriverBusyGate::heldBy()) {
    ErrorReporter::show(this, DriverBusyGate::busyMessage(*owner));
    return;
  }
  FreeDriver();
}
