/*
 * Edits the register's Ethernet settings on top of TNetworkParamsPage. FormShow sets the DHCP box
 * from the register's addressing value, fills the address fields and then disconnects the driver.
 * Next reads every entry before writing, requires a closed shift, and writes the network table
 * values. It also records the choice in the controller, then moves on and reports the write.
 */
#include "TfmEthernetParams.h"

#include "IPv4Edit.h"
#include "TController.h"
#include "WizardDriver.h"

#include <QCheckBox>

namespace Enrolla {

namespace nt = network_tables;

TfmEthernetParams::TfmEthernetParams(QWidget* parent)
    : TNetworkParamsPage(PageClass::TfmEthernetParams, true, parent) {}

void TfmEthernetParams::FormShow() {
  chkDHCP->setChecked(readNetworkInt(register_tables::Addressing) == nt::Dhcp);
  UpdateAddressFields();
  ShowWiredAddresses();
  DisconnectDriver();
}

void TfmEthernetParams::Next() {
  const bool dhcp = UsesDhcp();
  const std::int32_t port = EnteredPort();
  // These stay zero under DHCP and are then never written.
  Octets address{}, gateway{}, mask{};
  if (!dhcp) {
    // Port and addresses are all read before RequireShiftClosed and before the first table write.
    address = AddressOf(*ipStatic, *lblStatic);
    gateway = AddressOf(*ipGateway, *lblGateway);
    mask = AddressOf(*ipMask, *lblMask);
  }
  RequireShiftClosed();

  TController& controller = Controller();
  writeNetworkValue(register_tables::OfdOverNetwork, 1);
  writeNetworkValue(register_tables::NetworkInterface, 0);
  if (dhcp) {
    writeNetworkValue(register_tables::Addressing, nt::Dhcp);
    controller.DHCP = true;
  } else {
    writeNetworkValue(register_tables::Addressing, nt::Static);
    writeAddress(register_tables::IpAddress, address);
    writeAddress(register_tables::Gateway, gateway);
    writeAddress(register_tables::NetworkMask, mask);
    // IP and TCPPort change only for a fixed address; under DHCP the controller keeps its earlier
    // values.
    controller.DHCP = false;
    controller.IP = formatAddress(address);
    controller.TCPPort = port;
  }
  writeNetworkValue(register_tables::ServerPort, port);
  writeNetworkValue(register_tables::Rndis, 0);
  // The flow moves on before the report of the write is shown.
  MoveOn(controller.flowState());
  ReportWritten(QStringLiteral(
      "Настройки Ethernet успешно записаны.\r\nПерезагрузите устройство и нажмите \"ОК\""));
}

}  // namespace Enrolla
