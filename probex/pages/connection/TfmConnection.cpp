/*
 * Builds the "Связь" page: a group of exchange fields, a connection group with the connected box
 * and a wait timeout, and a grid of action buttons. Each button runs its action through run and
 * then calls UpdatePage, so the connected box follows the driver after every action. Fields are
 * written to the driver just before the call that uses them. They are read back after a successful
 * GetExchangeParam and each time the page is shown. The interface combo's index picks a port
 * number from the interfaces table, and only the TCP socket entry enables the TCP port fields.
 */
#include "TfmConnection.h"

#include "ConnectionLists.h"
#include "DriverBusyGate.h"
#include "ErrorReporter.h"
#include "ObjectTag.h"
#include "PageFields.h"
#include "TDriver.h"
#include "TcpPortCode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The interfaces of the list with the number each passes to PortNumber.
struct Interface {
  const char* caption;
  std::int32_t number;
};
// The order is the combo's order: Initialize adds the captions in this sequence, so index i
// selects interfaces[i].number, e.g. index 4 gives 128.
constexpr Interface interfaces[] = {
    {"RS-232", 0}, {"Bluetooth", 1}, {"USB", 2}, {"WiFi", 3}, {"TCP socket", 128},
};
// Must match the TCP socket entry in the table; enableTcpFields compares the selected number
// against it.
constexpr std::int32_t TcpSocket = 128;

// The settings store leaves out a control with this tag.
constexpr int NotStored = 1000;

}  // namespace

TfmConnection::TfmConnection(QWidget* parent) : TPage(parent) {
  setObjectName(QStringLiteral("fmConnection"));
  setWindowTitle(QStringLiteral("Связь"));
  createFields();
  createButtons();
}

void TfmConnection::createFields() {
  auto* layout = new QVBoxLayout(this);
  auto* box = new QGroupBox(QStringLiteral("Параметры обмена"), this);
  box->setObjectName(QStringLiteral("gbExchange"));
  auto* grid = new QGridLayout(box);
  cbInterface = newComboBox(box, QStringLiteral("cbInterface"), QStringLiteral("PortNumber"));
  cbComNumber = newComboBox(box, QStringLiteral("cbComNumber"), QStringLiteral("ComNumber"));
  cbBaudRate = newComboBox(box, QStringLiteral("cbBaudRate"), QStringLiteral("BaudRate"));
  seTimeout = newSpinEdit(box, QStringLiteral("seTimeout"), QStringLiteral("Timeout"));
  seTCPPortCode = newSpinEdit(box, QStringLiteral("seTCPPortCode"), QStringLiteral("TCPPort"));
  edtTCPPort = newOutputEdit(box, QStringLiteral("edtTCPPort"), {});
  addFieldRow(*grid, QStringLiteral("Интерфейс:"), cbInterface);
  addFieldRow(*grid, QStringLiteral("Порт:"), cbComNumber);
  addFieldRow(*grid, QStringLiteral("Скорость:"), cbBaudRate);
  addFieldRow(*grid, QStringLiteral("Таймаут:"), seTimeout);
  lblTCPPortCode = addFieldRow(*grid, QStringLiteral("TCP порт (код):"), seTCPPortCode);
  lblTCPPort = addFieldRow(*grid, QStringLiteral("TCP порт:"), edtTCPPort);
  layout->addWidget(box);

  auto* waits = new QGroupBox(QStringLiteral("Подключение"), this);
  waits->setObjectName(QStringLiteral("gbConnection"));
  auto* waitGrid = new QGridLayout(waits);
  chbConnected = newCheckBox(waits, QStringLiteral("chbConnected"),
                             QStringLiteral("Устройство подключено"), QStringLiteral("Connected"));
  // The box shows the driver's live state, so it is kept out of the stored settings.
  setTag(chbConnected, NotStored);
  seConnectionTimeout = newSpinEdit(waits, QStringLiteral("seConnectionTimeout"),
                                    QStringLiteral("ConnectionTimeout"));
  waitGrid->addWidget(chbConnected, 0, 0, 1, 2);
  addFieldRow(*waitGrid, QStringLiteral("Таймаут ожидания:"), seConnectionTimeout);
  layout->addWidget(waits);

  // Switching the interface toggles the TCP fields, and every change of the code refreshes the
  // decoded port shown beside it.
  connect(cbInterface, &QComboBox::currentIndexChanged, this, &TfmConnection::enableTcpFields);
  connect(seTCPPortCode, &QSpinBox::valueChanged, this, &TfmConnection::showDecodedTcpPort);
  // A click, not a change: refreshing the box from the driver must not write it back.
  connect(chbConnected, &QCheckBox::clicked, this, [this] { run([this] { setConnected(); }); });
}

void TfmConnection::createButtons() {
  struct Button {
    const char* name;
    const char* caption;
    const char* method;
    std::function<void()> action;
  };
  // Laid out two per row by index: the fifth button (index 4) lands at row 2, column 0.
  const Button buttons[] = {
      {"btnGetExchangeParam", "Получить параметры", "GetExchangeParam",
       [this] { getExchangeParam(); }},
      {"btnSetExchangeParam", "Установить параметры", "SetExchangeParam",
       [this] { setExchangeParam(); }},
      {"btnConnect", "Установить связь", "Connect", [this] { connectDevice(); }},
      {"btnDisconnect", "Разорвать связь", "Disconnect", [] { Driver().Disconnect(); }},
      {"btnWaitConnection", "Ожидать подключения", "WaitConnection",
       [this] { waitWith(&TFerox::WaitConnection); }},
      {"btnWaitForPrinting", "Ожидать завершения печати", "WaitForPrinting",
       [this] { waitWith(&TFerox::WaitForPrinting); }},
      {"btnWaitForCheckClose", "Ожидать закрытия чека", "WaitForCheckClose",
       [this] { waitWith(&TFerox::WaitForCheckClose); }},
  };
  auto* grid = new QGridLayout;
  int index = 0;
  for (const Button& b : buttons) {
    QPushButton* button = newButton(this, QString::fromLatin1(b.name), QString::fromUtf8(b.caption),
                                    QString::fromLatin1(b.method));
    grid->addWidget(button, index / 2, index % 2);
    ++index;
    // The action is copied into the connection, so it lives as long as the button's slot, and the
    // reference the inner lambda takes to it stays valid.
    connect(button, &QPushButton::clicked, this, [this, action = b.action] {
      run([this, &action] {
        action();
        UpdatePage();
      });
    });
  }
  // The page layout is the QVBoxLayout made in createFields, so createFields must run before this.
  auto* page = static_cast<QVBoxLayout*>(layout());
  page->addLayout(grid);
  page->addStretch();
}

// Fills the lists, selects RS-232 and then applies the TCP rule and decoded port directly, so the
// fields are consistent whether or not the index change fired a signal.
void TfmConnection::Initialize() {
  fillPortList(*cbComNumber);
  fillBaudRateList(*cbBaudRate);
  cbInterface->clear();
  for (const Interface& i : interfaces) cbInterface->addItem(QString::fromLatin1(i.caption));
  cbInterface->setCurrentIndex(0);
  enableTcpFields();
  showDecodedTcpPort();
}

void TfmConnection::UpdatePage() {
  if (DriverExists()) chbConnected->setChecked(Driver().Connected());
}

void TfmConnection::showEvent(QShowEvent* event) {
  TPage::showEvent(event);
  // Restoring the stored interface runs no handler, so the rule is applied again here.
  enableTcpFields();
  // A worker may be using the driver; the fields then keep what they show.
  if (DriverExists() && !DriverBusyGate::heldBy())
    ErrorReporter::guard(this, [this] { showExchangeSettings(); });
}

// Combo index 0 is COM1 (connectDevice writes index + 1), so a driver ComNumber of 3 selects index
// 2.
void TfmConnection::showExchangeSettings() {
  TDriver& driver = Driver();
  seTimeout->setValue(driver.Timeout());
  selectEntry(*cbBaudRate, driver.BaudRate());
  selectEntry(*cbComNumber, driver.ComNumber() - 1);
  // Setting the code shows the port it decodes to, which is where a connection made
  // from these fields would go.
  seTCPPortCode->setValue(EncodeTCPPort(driver.TCPPort()));
  showDecodedTcpPort();
  seConnectionTimeout->setValue(driver.ConnectionTimeout());
}

// Labels and inputs for both TCP rows are enabled together, only when the selected interface is
// the TCP socket.
void TfmConnection::enableTcpFields() {
  const bool tcp = selectedInterface() == TcpSocket;
  for (QWidget* field :
       {static_cast<QWidget*>(lblTCPPortCode), static_cast<QWidget*>(seTCPPortCode),
        static_cast<QWidget*>(lblTCPPort), static_cast<QWidget*>(edtTCPPort)})
    field->setEnabled(tcp);
}

void TfmConnection::showDecodedTcpPort() { edtTCPPort->setText(QString::number(decodedTcpPort())); }

// An index outside the table, such as -1 on an empty combo, falls back to RS-232's number 0.
std::int32_t TfmConnection::selectedInterface() const {
  const int index = cbInterface->currentIndex();
  if (index < 0 || index >= int(std::size(interfaces))) return interfaces[0].number;
  return interfaces[index].number;
}

// The spin box holds the encoded value; the driver receives the decoded port number.
std::int32_t TfmConnection::decodedTcpPort() const { return DecodeTCPPort(seTCPPortCode->value()); }

// PortNumber is set first so the driver reads that interface's parameters; on a nonzero result the
// fields keep their values, and COM number and connection timeout are never touched here.
void TfmConnection::getExchangeParam() {
  Driver().setPortNumber(selectedInterface());
  if (Driver().GetExchangeParam() != 0) return;
  seTimeout->setValue(Driver().Timeout());
  selectEntry(*cbBaudRate, Driver().BaudRate());
  seTCPPortCode->setValue(EncodeTCPPort(Driver().TCPPort()));
}

// Every setter runs before SetExchangeParam, which sends them as one set; the baud rate goes as
// the combo index, not in bits per second.
void TfmConnection::setExchangeParam() {
  Driver().setTimeout(seTimeout->value());
  Driver().setBaudRate(cbBaudRate->currentIndex());
  Driver().setTCPPort(decodedTcpPort());
  Driver().setPortNumber(selectedInterface());
  Driver().SetExchangeParam();
}

// Unlike setExchangeParam, this leaves the driver's PortNumber as it is.
void TfmConnection::connectDevice() {
  Driver().setComNumber(cbComNumber->currentIndex() + 1);
  Driver().setBaudRate(cbBaudRate->currentIndex());
  Driver().setTimeout(seTimeout->value());
  Driver().setTCPPort(decodedTcpPort());
  Driver().Connect();
}

// UpdatePage reads Connected back, so the box shows the driver's actual state even if the change
// did not take.
void TfmConnection::setConnected() {
  Driver().setConnected(chbConnected->isChecked());
  UpdatePage();
}

// The wait timeout is written before each wait so the field's current value governs it; the wait's
// result code is not checked here.
void TfmConnection::waitWith(std::int32_t (TFerox::*wait)()) {
  Driver().setConnectionTimeout(seConnectionTimeout->value());
  (Driver().*wait)();
}
