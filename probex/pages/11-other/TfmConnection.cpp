/*
 * Edits the driver's exchange parameters, connects and disconnects, and runs the waits.
 * createFields lays out the fields and hooks the interface list to enableTcpFields and the TCP
 * code to showDecodedTcpPort. createButtons wraps every action so UpdatePage runs after it.
 * Initialize fills the port and rate lists. showEvent reloads the fields from the driver unless a
 * worker holds it. The TCP port is edited as a code; FDriverTcpPort keeps the port the driver
 * gave. tcpPortToSend can then send that port unchanged while the code still matches it.
 */
#include "TfmConnection.h"

#include "ConnectionLists.h"
#include "DriverBusyGate.h"
#include "ErrorReporter.h"
#include "FieldBinding.h"
#include "FieldReaders.h"
#include "PageForm.h"
#include "TDriver.h"
#include "TcpPortCode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <functional>
#include <limits>

namespace {

// List number of the TCP socket interface; enableTcpFields compares against it to decide whether
// the TCP fields apply.
constexpr std::int32_t TcpSocket = 128;

// The interfaces of the list with the number each passes to PortNumber.
std::vector<ListEntry> interfaces() {
  return {{QStringLiteral("RS-232"), 0},
          {QStringLiteral("Bluetooth"), 1},
          {QStringLiteral("USB"), 2},
          {QStringLiteral("WiFi"), 3},
          {QStringLiteral("TCP socket"), TcpSocket}};
}

}  // namespace

TfmConnection::TfmConnection(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  createFields(form);
  createButtons(form);
}

void TfmConnection::createFields(PageForm& form) {
  form.band(QStringLiteral("Параметры обмена"), QStringLiteral("gbExchange"));
  cbInterface = form.add(Field::list(QStringLiteral("cbInterface"), QStringLiteral("Интерфейс:"),
                                     PropertyId::PortNumber, interfaces()));
  // The port and rate lists start empty; Initialize fills them.
  cbComNumber = form.add(Field::list(QStringLiteral("cbComNumber"), QStringLiteral("Порт:"),
                                     PropertyId::ComNumber, std::vector<ListEntry>{}));
  cbBaudRate = form.add(Field::list(QStringLiteral("cbBaudRate"), QStringLiteral("Скорость:"),
                                    PropertyId::BaudRate, std::vector<ListEntry>{}));
  seTimeout = form.add(
      Field::spin(QStringLiteral("seTimeout"), QStringLiteral("Таймаут:"), PropertyId::Timeout)
          .range(0, std::numeric_limits<int>::max()));
  seTCPPortCode = form.add(Field::spin(QStringLiteral("seTCPPortCode"),
                                       QStringLiteral("TCP порт (код):"), PropertyId::TCPPort)
                               .range(0, std::numeric_limits<int>::max()));
  edtTCPPort = form.add(Field::output(QStringLiteral("edtTCPPort"), QStringLiteral("TCP порт:")));
  // The labels are kept so enableTcpFields can enable or disable them together with their fields.
  lblTCPPortCode = form.labelOf(seTCPPortCode);
  lblTCPPort = form.labelOf(edtTCPPort);

  form.band(QStringLiteral("Подключение"), QStringLiteral("gbConnection"));
  chbConnected =
      form.add(Field::check(QStringLiteral("chbConnected"), QStringLiteral("Устройство подключено"),
                            PropertyId::Connected)
                   .notStored());
  seConnectionTimeout =
      form.add(Field::spin(QStringLiteral("seConnectionTimeout"),
                           QStringLiteral("Таймаут ожидания:"), PropertyId::ConnectionTimeout)
                   .range(0, std::numeric_limits<int>::max()));

  // Picking another interface at once enables or disables the TCP fields.
  connect(cbInterface, &QComboBox::currentIndexChanged, this, &TfmConnection::enableTcpFields);
  // Each code change updates the decoded port shown beside it.
  connect(seTCPPortCode, &QSpinBox::valueChanged, this, &TfmConnection::showDecodedTcpPort);
  // A click, not a change: refreshing the box from the driver must not write it back.
  connect(chbConnected, &QCheckBox::clicked, this, [this] { run([this] { setConnected(); }); });
}

void TfmConnection::createButtons(PageForm& form) {
  form.band();
  form.buttonColumns(2);
  // Wraps an action so UpdatePage runs after it, and the Connected box reflects the driver after
  // every button.
  const auto refreshing = [this](std::function<void()> action) {
    return [this, action] {
      action();
      UpdatePage();
    };
  };
  // Builds a refreshing action that calls the given wait method through waitWith.
  const auto waiting = [this, refreshing](std::int32_t (TFerox::*wait)()) {
    return refreshing([this, wait] { waitWith(wait); });
  };
  form.add(Button::action(QStringLiteral("btnGetExchangeParam"),
                          QStringLiteral("Получить параметры"), {&TFerox::GetExchangeParam},
                          refreshing([this] { getExchangeParam(); })));
  form.add(Button::action(QStringLiteral("btnSetExchangeParam"),
                          QStringLiteral("Установить параметры"), {&TFerox::SetExchangeParam},
                          refreshing([this] { setExchangeParam(); })));
  form.add(Button::action(QStringLiteral("btnConnect"), QStringLiteral("Установить связь"),
                          {&TFerox::Connect}, refreshing([this] { connectDevice(); })));
  form.add(Button::action(QStringLiteral("btnDisconnect"), QStringLiteral("Разорвать связь"),
                          {&TFerox::Disconnect}, refreshing([] { Driver().Disconnect(); })));
  form.add(Button::action(QStringLiteral("btnWaitConnection"),
                          QStringLiteral("Ожидать подключения"), {&TFerox::WaitConnection},
                          waiting(&TFerox::WaitConnection)));
  form.add(Button::action(QStringLiteral("btnWaitForPrinting"),
                          QStringLiteral("Ожидать завершения печати"), {&TFerox::WaitForPrinting},
                          waiting(&TFerox::WaitForPrinting)));
  form.add(Button::action(QStringLiteral("btnWaitForCheckClose"),
                          QStringLiteral("Ожидать закрытия чека"), {&TFerox::WaitForCheckClose},
                          waiting(&TFerox::WaitForCheckClose)));
}

void TfmConnection::Initialize() {
  // The lists are filled before the TCP fields' state and decoded port are first applied.
  fillPortList(*cbComNumber);
  fillBaudRateList(*cbBaudRate);
  enableTcpFields();
  showDecodedTcpPort();
}

void TfmConnection::UpdatePage() {
  // Without a driver the box keeps its state.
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

void TfmConnection::showExchangeSettings() {
  TDriver& driver = Driver();
  seTimeout->setValue(driver.Timeout());
  selectEntry(*cbBaudRate, driver.BaudRate());
  // One is subtracted from the driver's port number to match connectDevice, which sends the list
  // position plus one.
  selectEntry(*cbComNumber, driver.ComNumber() - 1);
  // Setting the code shows the port it decodes to, which is where a connection made
  // from these fields would go.
  showDriverTcpPort(driver.TCPPort());
  seConnectionTimeout->setValue(driver.ConnectionTimeout());
}

void TfmConnection::enableTcpFields() {
  // codeOf yields the selected entry's number; only TcpSocket (128) enables the four TCP widgets.
  const bool tcp = codeOf(*cbInterface) == TcpSocket;
  for (QWidget* field :
       {static_cast<QWidget*>(lblTCPPortCode), static_cast<QWidget*>(seTCPPortCode),
        static_cast<QWidget*>(lblTCPPort), static_cast<QWidget*>(edtTCPPort)})
    field->setEnabled(tcp);
}

void TfmConnection::showDriverTcpPort(std::int32_t port) {
  // Stored before setValue because setValue's valueChanged calls showDecodedTcpPort, which reads
  // FDriverTcpPort. If the value is unchanged no signal fires, hence the explicit call below.
  FDriverTcpPort = port;
  seTCPPortCode->setValue(EncodeTCPPort(port));
  showDecodedTcpPort();
}

void TfmConnection::showDecodedTcpPort() { edtTCPPort->setText(QString::number(tcpPortToSend())); }

std::int32_t TfmConnection::tcpPortToSend() const {
  // The code cannot stand for most ports: while it still holds the encoding of the port
  // the driver gave, that port itself is meant, or a working connection would move.
  const std::int32_t code = seTCPPortCode->value();
  // Suppose the driver gave port P and the box still holds EncodeTCPPort(P). Then P itself is
  // sent, even if that code decodes to another port. Once the user edits the code, or before any
  // driver port is known, the decoded value is used.
  if (FDriverTcpPort && code == EncodeTCPPort(*FDriverTcpPort)) return *FDriverTcpPort;
  return DecodeTCPPort(code);
}

void TfmConnection::getExchangeParam() {
  // The interface is sent first so the driver reads the parameters of the chosen interface.
  field_binding::send({cbInterface});
  // On a failing read the fields keep what they showed.
  if (Driver().GetExchangeParam() != 0) return;
  seTimeout->setValue(Driver().Timeout());
  selectEntry(*cbBaudRate, Driver().BaudRate());
  showDriverTcpPort(Driver().TCPPort());
}

// The port and rate lists send their positions as the driver numbers them, also a blank
// one (a setting the list has no entry for), and the TCP port goes decoded from its code.
void TfmConnection::setExchangeParam() {
  field_binding::send({seTimeout});
  Driver().setBaudRate(cbBaudRate->currentIndex());
  Driver().setTCPPort(tcpPortToSend());
  // The interface goes last, just before SetExchangeParam applies all of them.
  field_binding::send({cbInterface});
  Driver().SetExchangeParam();
}

void TfmConnection::connectDevice() {
  // List positions start at 0 while the driver's port numbers here are the position plus one: the
  // first entry sends 1.
  Driver().setComNumber(cbComNumber->currentIndex() + 1);
  Driver().setBaudRate(cbBaudRate->currentIndex());
  field_binding::send({seTimeout});
  Driver().setTCPPort(tcpPortToSend());
  Driver().Connect();
}

void TfmConnection::setConnected() {
  // After sending, UpdatePage reads Connected back, so the box ends up showing the driver's state
  // rather than the click.
  field_binding::send({chbConnected});
  UpdatePage();
}

void TfmConnection::waitWith(std::int32_t (TFerox::*wait)()) {
  // The wait timeout is sent before each wait, so the current field value always applies.
  field_binding::send({seConnectionTimeout});
  (Driver().*wait)();
}
