/*
 * Page where the register's TCP address and port are typed, or copied from a row of registers
 * heard announcing themselves over UDP, and then checked. FormShow loads the fields from the
 * driver and starts TTCPDeviceSearch, whose OnFound and OnChanged signals add and refresh rows
 * keyed by item index. CheckConnection sets up the driver and asks the register's status; on
 * success it stores the register's name and serial in the controller and enables Next. Next, Prev
 * and Home disconnect the driver and stop the search.
 */
#include "TfmTCPParams.h"

#include "ConnectionTypes.h"
#include "FeroxError.h"
#include "IPv4Edit.h"
#include "TController.h"
#include "WizardDriver.h"
#include "WizardStep.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Enrolla {
namespace {

// Connection timeout handed to the driver for the check.
constexpr std::int32_t ConnectionTimeout = 2000;

// Column order of ListView. The serial column also keeps, under Qt::UserRole, the row's index in
// FSearch.Items().
enum Column { SerialColumn, AddressColumn, PortColumn };

}  // namespace

TfmTCPParams::TfmTCPParams(QWidget* parent)
    : TParamPage(PageClass::TfmTCPParams, parent),
      lbl1(new QLabel(QStringLiteral("IP адрес:"))),
      edtIP(new IPv4Edit),
      lblPort(new QLabel(QStringLiteral("Порт:"))),
      edtTCPPort(new QLineEdit(QStringLiteral("7779"))),
      btnCheckConnection(new QPushButton(QStringLiteral("Проверить связь c ККТ"))),
      lblInfo(new QLabel),
      lbl2(new QLabel(QStringLiteral("Устройства в сети (поиск по UDP) :"))),
      gifProgress(new QProgressBar),
      ListView(new QTreeWidget) {
  edtIP->setObjectName(QStringLiteral("edtIP"));
  // Replaced by the driver's stored address on every show.
  edtIP->setText(QStringLiteral("192.168.0.2"));
  lbl1->setObjectName(QStringLiteral("lbl1"));
  lbl1->setBuddy(edtIP);
  edtTCPPort->setObjectName(QStringLiteral("edtTCPPort"));
  // Five digits admit values up to 99999, so ConnectDriver still checks the range.
  edtTCPPort->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edtTCPPort));
  lblPort->setObjectName(QStringLiteral("lblPort"));
  lblPort->setBuddy(edtTCPPort);
  btnCheckConnection->setObjectName(QStringLiteral("btnCheckConnection"));
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lblInfo->setWordWrap(true);
  lbl2->setObjectName(QStringLiteral("lbl2"));
  lbl2->setBuddy(ListView);
  gifProgress->setObjectName(QStringLiteral("gifProgress"));
  gifProgress->setAccessibleName(QStringLiteral("Поиск устройств"));
  gifProgress->setRange(0, 0);
  gifProgress->setTextVisible(false);
  gifProgress->setMaximumWidth(120);
  ListView->setObjectName(QStringLiteral("ListView"));
  ListView->setRootIsDecorated(false);
  ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView->setHeaderLabels(
      {QStringLiteral("Зав.Номер"), QStringLiteral("IP адрес"), QStringLiteral("Порт")});
  ListView->setColumnWidth(SerialColumn, 150);
  ListView->setColumnWidth(AddressColumn, 120);
  ListView->headerItem()->setTextAlignment(AddressColumn, Qt::AlignCenter);
  ListView->header()->setStretchLastSection(true);

  auto* fields = new QGridLayout;
  fields->addWidget(lbl1, 0, 0);
  fields->addWidget(edtIP, 0, 1);
  fields->addWidget(lblPort, 1, 0);
  fields->addWidget(edtTCPPort, 1, 1);
  fields->addWidget(btnCheckConnection, 2, 1);
  fields->setColumnStretch(2, 1);
  auto* heard = new QHBoxLayout;
  heard->addWidget(lbl2);
  heard->addWidget(gifProgress);
  heard->addStretch(1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(fields);
  column->addWidget(lblInfo);
  column->addLayout(heard);
  column->addWidget(ListView, 1);

  connect(btnCheckConnection, &QPushButton::clicked, this,
          [this] { runWizardStep(this, [this] { CheckConnection(); }); });
  // Clicking a row copies its address and port into the fields.
  connect(ListView, &QTreeWidget::itemClicked, this, &TfmTCPParams::TakeRow);
  // Rows follow the search: a newly heard register adds a row, and a changed address or port
  // rewrites it.
  connect(&FSearch, &TTCPDeviceSearch::OnFound, this, &TfmTCPParams::AddRow);
  connect(&FSearch, &TTCPDeviceSearch::OnChanged, this, &TfmTCPParams::UpdateRow);
}

// Stops listening before the page is destroyed.
TfmTCPParams::~TfmTCPParams() { FSearch.Stop(); }

void TfmTCPParams::FormShow() {
  // Next stays off until a check succeeds.
  Controller().EnableNext(false);
  TFerox& driver = Driver();
  edtIP->setText(driver.ComputerName());
  edtTCPPort->setText(QString::number(driver.TCPPort()));
  edtIP->setFocus();
  // The list is emptied to match a search that starts with no items, so row and item indices agree
  // from zero.
  ListView->clear();
  DisconnectDriver();
  lblInfo->clear();
  // When the port cannot be bound, its reason is left in lblInfo, and typing an address still
  // works.
  if (const auto failure = FSearch.Start()) lblInfo->setText(*failure);
  gifProgress->show();
}

void TfmTCPParams::AddRow(int index) {
  auto* row = new QTreeWidgetItem(ListView);
  row->setTextAlignment(AddressColumn, Qt::AlignCenter);
  // The row remembers its item index and UpdateRow fills its text, so both signals share one path.
  row->setData(SerialColumn, Qt::UserRole, index);
  UpdateRow(index);
}

void TfmTCPParams::UpdateRow(int index) {
  const TTCPSearchItem& item = FSearch.Items()[index];
  // Every row is scanned for the one whose stored index matches. Example: the register heard third
  // (index 2) announces a new port; OnChanged(2) rewrites the row holding 2.
  for (int rowIndex = 0; rowIndex < ListView->topLevelItemCount(); ++rowIndex) {
    QTreeWidgetItem* row = ListView->topLevelItem(rowIndex);
    if (row->data(SerialColumn, Qt::UserRole).toInt() != index) continue;
    row->setText(SerialColumn, item.FSerial);
    row->setText(AddressColumn, item.FIP);
    row->setText(PortColumn, QString::number(item.FPort));
  }
}

void TfmTCPParams::TakeRow() {
  const QList<QTreeWidgetItem*> selected = ListView->selectedItems();
  if (selected.isEmpty()) return;
  // Only the address and port are copied; Next stays off until the connection is checked again.
  edtIP->setText(selected.first()->text(AddressColumn));
  edtTCPPort->setText(selected.first()->text(PortColumn));
}

void TfmTCPParams::ConnectDriver() {
  // Both fields are validated before the driver is touched, so bad input leaves its settings as
  // they were. Example: "99999" passes the validator but fails here, as does an empty port, for
  // which toInt fails.
  if (!edtIP->hasAddress())
    throw FeroxError(QStringLiteral("Введите IP адрес ККТ: четыре числа от 0 до 255 через точку"));
  bool ok = false;
  const int port = edtTCPPort->text().toInt(&ok);
  if (!ok || port < 1 || port > 65535)
    throw FeroxError(QStringLiteral("Порт должен быть числом от 1 до 65535"));
  TFerox& driver = Driver();
  driver.setConnectionType(connection::Tcp);
  driver.setProtocolType(0);
  // The address is given as ComputerName, with UseIPAddress off.
  driver.setComputerName(edtIP->text());
  driver.setUseIPAddress(false);
  driver.setTCPPort(port);
  driver.setTCPConnectionTimeout(ConnectionTimeout);
}

// Run as a wizard step, which releases the port afterwards whatever happened.
void TfmTCPParams::CheckConnection() {
  ConnectDriver();
  TFerox& driver = Driver();
  // Any nonzero status is shown as no connection and leaves Next off without throwing.
  if (driver.GetECRStatus() != 0) {
    lblInfo->setText(QStringLiteral("Нет связи с устройством"));
    Controller().EnableNext(false);
    return;
  }
  // Only the metrics fill the model's name; without them it is blank or a former register's.
  CheckResult(driver.GetDeviceMetrics());
  CheckResult(driver.ReadSerialNumber());
  TController& controller = Controller();
  // The name and serial are trimmed before they are stored and shown.
  controller.KKTName = driver.UDescription().trimmed();
  controller.KKTSN = driver.SerialNumber().trimmed();
  controller.EnableNext(true);
  lblInfo->setText(
      QStringLiteral("Найдено устройство %1, Зав. номер: %2\r\nДля продолжения нажмите \"Далее\"")
          .arg(controller.KKTName, controller.KKTSN));
}

void TfmTCPParams::Next() {
  // The driver is disconnected before the base Next runs, and listening stops after it.
  DisconnectDriver();
  TParamPage::Next();
  FSearch.Stop();
}

void TfmTCPParams::Prev() {
  DisconnectDriver();
  FSearch.Stop();
  // Next is turned back on, since FormShow turned it off.
  Controller().EnableNext(true);
}

void TfmTCPParams::Home() { Prev(); }

}  // namespace Enrolla
