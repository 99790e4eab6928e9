/*
 * Sets up the register's network over USB with a fixed address. On showing, the page shows the
 * wired addresses and disconnects the driver. Next checks the address, gateway, mask, port and
 * closed shift, then writes the network tables with static addressing and RNDIS on. It keeps the
 * address and port in the controller for the connection that follows, and moves on.
 */
#include "TfmRNDISParams.h"

#include "IPv4Edit.h"
#include "TController.h"
#include "WizardDriver.h"

#include <QGridLayout>
#include <QLabel>

namespace Enrolla {

namespace nt = network_tables;

TfmRNDISParams::TfmRNDISParams(QWidget* parent)
    : TNetworkParamsPage(PageClass::TfmRNDISParams, false, parent) {
  auto* hint = new QLabel(QStringLiteral("Введите настройки сети, подключите ККТ к ПК при помощи "
                                         "USB кабеля и нажмите \"Далее\""));
  hint->setObjectName(QStringLiteral("lblHint"));
  hint->setWordWrap(true);
  Fields()->addWidget(hint, Fields()->rowCount(), 0, 1, 3);
}

void TfmRNDISParams::FormShow() {
  ShowWiredAddresses();
  DisconnectDriver();
  ipStatic->setFocus();
}

void TfmRNDISParams::Next() {
  // All input and the shift are checked before any table is written, so a throw leaves the
  // register's settings unchanged.
  const Octets address = AddressOf(*ipStatic, *lblStatic);
  const Octets gateway = AddressOf(*ipGateway, *lblGateway);
  const Octets mask = AddressOf(*ipMask, *lblMask);
  const std::int32_t port = EnteredPort();
  RequireShiftClosed();

  writeNetworkValue(register_tables::OfdOverNetwork, 1);
  // Interface 0 here, where the Wi-Fi page writes 1. Rndis is set to 1 last.
  writeNetworkValue(register_tables::NetworkInterface, 0);
  writeNetworkValue(register_tables::Addressing, nt::Static);
  writeAddress(register_tables::IpAddress, address);
  writeAddress(register_tables::Gateway, gateway);
  writeAddress(register_tables::NetworkMask, mask);
  writeNetworkValue(register_tables::ServerPort, port);
  writeNetworkValue(register_tables::Rndis, 1);
  TController& controller = Controller();
  // The controller keeps the address as text and the port as a number for the next connection
  // attempt.
  controller.IP = formatAddress(address);
  controller.TCPPort = port;
  MoveOn(controller.flowState());
  ReportWritten(QStringLiteral(
      "Настройки RNDIS успешно записаны.\r\nПерезагрузите устройство и нажмите \"ОК\""));
}

}  // namespace Enrolla
