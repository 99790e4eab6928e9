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
  chkDHCP->setChecked(readNetworkInt(nt::Addressing) == nt::Dhcp);
  UpdateAddressFields();
  ShowWiredAddresses();
  DisconnectDriver();
}

void TfmEthernetParams::Next() {
  const bool dhcp = UsesDhcp();
  const std::int32_t port = EnteredPort();
  Octets address{}, gateway{}, mask{};
  if (!dhcp) {
    address = AddressOf(*ipStatic, *lblStatic);
    gateway = AddressOf(*ipGateway, *lblGateway);
    mask = AddressOf(*ipMask, *lblMask);
  }
  RequireShiftClosed();

  TController& controller = Controller();
  writeNetworkValue(nt::NetworkExchange, 1);
  writeNetworkValue(nt::Interface, 0);
  if (dhcp) {
    writeNetworkValue(nt::Addressing, nt::Dhcp);
    controller.DHCP = true;
  } else {
    writeNetworkValue(nt::Addressing, nt::Static);
    writeAddress(nt::Address, address);
    writeAddress(nt::Gateway, gateway);
    writeAddress(nt::Mask, mask);
    controller.DHCP = false;
    controller.IP = formatAddress(address);
    controller.TCPPort = port;
  }
  writeNetworkValue(nt::Port, port);
  writeNetworkValue(nt::Rndis, 0);
  MoveOn(controller.flowState());
  ReportWritten(QStringLiteral(
      "Настройки Ethernet успешно записаны.\r\nПерезагрузите устройство и нажмите \"ОК\""));
}

}  // namespace Enrolla
