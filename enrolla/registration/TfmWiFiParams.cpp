/*
 * Reads and writes the register's Wi-Fi settings. FormShow loads the access point, password,
 * addressing mode, addresses and server port from the register's network tables, then disconnects
 * the driver. Next checks the SSID, the addresses when DHCP is off, the port and the closed shift.
 * It then writes the Wi-Fi interface, the credentials, either DHCP or the static addresses, RNDIS
 * off and the port, and moves on. The fixed address field stays hidden but keeps the value read,
 * which is written back as it was.
 */
#include "TfmWiFiParams.h"

#include "FeroxError.h"
#include "IPv4Edit.h"
#include "TController.h"
#include "WizardDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace Enrolla {

namespace nt = network_tables;

namespace {

// The lengths the register's fields take.
constexpr int SSIDLength = 32;
constexpr int PasswordLength = 64;

// The length limit matches the register's field, so nothing typed is cut when written.
QLineEdit* textEdit(const char* name, int maxLength) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  return edit;
}

}  // namespace

TfmWiFiParams::TfmWiFiParams(QWidget* parent)
    : TNetworkParamsPage(PageClass::TfmWiFiParams, true, parent),
      lblWiFiSSID(new QLabel(QStringLiteral("Точка доступа WiFI:"))),
      edtWiFiSSID(textEdit("edtWiFiSSID", SSIDLength)),
      lblWiFiPass(new QLabel(QStringLiteral("Пароль WiFi:"))),
      edtWiFiPass(textEdit("edtWiFiPass", PasswordLength)) {
  lblWiFiSSID->setObjectName(QStringLiteral("lblWiFiSSID"));
  lblWiFiSSID->setBuddy(edtWiFiSSID);
  lblWiFiPass->setObjectName(QStringLiteral("lblWiFiPass"));
  lblWiFiPass->setBuddy(edtWiFiPass);
  edtWiFiPass->setEchoMode(QLineEdit::Password);
  AddRow(lblWiFiSSID, edtWiFiSSID);
  AddRow(lblWiFiPass, edtWiFiPass);
  // The Wi-Fi address is the one the register keeps; it is written back as read.
  lblStatic->hide();
  ipStatic->hide();
}

void TfmWiFiParams::FormShow() {
  edtWiFiSSID->setText(readNetworkStr(register_tables::WiFiName));
  edtWiFiPass->setText(readNetworkStr(register_tables::WiFiPassword));
  chkDHCP->setChecked(readNetworkInt(register_tables::WiFiAddressing) == nt::Dhcp);
  // UpdateAddressFields runs after the checkbox is set, so the address fields follow the mode just
  // read before they are filled.
  UpdateAddressFields();
  ipStatic->setText(readNetworkStr(register_tables::WiFiIpAddress));
  ipMask->setText(readNetworkStr(register_tables::WiFiMask));
  ipGateway->setText(readNetworkStr(register_tables::WiFiGateway));
  ipDNS->setText(readNetworkStr(register_tables::WiFiDns));
  edtTCPPort->setText(QString::number(readNetworkInt(register_tables::ServerPort)));
  // Disconnecting comes last because every read above goes to the register.
  DisconnectDriver();
}

void TfmWiFiParams::Next() {
  const QString ssid = edtWiFiSSID->text();
  if (ssid.trimmed().isEmpty()) throw FeroxError(QStringLiteral("Введите имя точки доступа WiFi"));
  const bool dhcp = UsesDhcp();
  // Only mask, gateway and DNS are checked, each through AddressOf, whose result is not needed
  // here. The hidden static address is not offered for editing.
  if (!dhcp)
    for (const auto& [edit, label] : {std::pair{ipMask, lblMask}, std::pair{ipGateway, lblGateway},
                                      std::pair{ipDNS, lblDNS}})
      AddressOf(*edit, *label);
  const std::int32_t port = EnteredPort();
  RequireShiftClosed();

  writeNetworkValue(register_tables::OfdOverNetwork, 1);
  // Interface 1 selects Wi-Fi, where the RNDIS page writes 0. With DHCP, the static address tables
  // are not written.
  writeNetworkValue(register_tables::NetworkInterface, 1);
  writeNetworkStr(register_tables::WiFiName, ssid);
  writeNetworkStr(register_tables::WiFiPassword, edtWiFiPass->text());
  if (dhcp) {
    writeNetworkValue(register_tables::WiFiAddressing, nt::Dhcp);
  } else {
    writeNetworkValue(register_tables::WiFiAddressing, nt::Static);
    writeNetworkStr(register_tables::WiFiIpAddress, ipStatic->text());
    writeNetworkStr(register_tables::WiFiMask, ipMask->text());
    writeNetworkStr(register_tables::WiFiGateway, ipGateway->text());
    writeNetworkStr(register_tables::WiFiDns, ipDNS->text());
  }
  // Rndis is written as 0, reversing the 1 that an earlier RNDIS setup writes.
  writeNetworkValue(register_tables::Rndis, 0);
  writeNetworkValue(register_tables::ServerPort, port);
  MoveOn(Controller().flowState());
  ReportWritten(QStringLiteral(
      "Настройки WiFi успешно записаны.\r\nПерезагрузите устройство и нажмите \"ОК\""));
}

}  // namespace Enrolla
