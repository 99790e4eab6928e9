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
  edtWiFiSSID->setText(readNetworkStr(nt::WiFiName));
  edtWiFiPass->setText(readNetworkStr(nt::WiFiPassword));
  chkDHCP->setChecked(readNetworkInt(nt::WiFiAddressing) == nt::Dhcp);
  UpdateAddressFields();
  ipStatic->setText(readNetworkStr(nt::WiFiAddress));
  ipMask->setText(readNetworkStr(nt::WiFiMask));
  ipGateway->setText(readNetworkStr(nt::WiFiGateway));
  ipDNS->setText(readNetworkStr(nt::WiFiDns));
  edtTCPPort->setText(QString::number(readNetworkInt(nt::Port)));
  DisconnectDriver();
}

void TfmWiFiParams::Next() {
  const QString ssid = edtWiFiSSID->text();
  if (ssid.trimmed().isEmpty()) throw FeroxError(QStringLiteral("Введите имя точки доступа WiFi"));
  const bool dhcp = UsesDhcp();
  if (!dhcp)
    for (const auto& [edit, label] : {std::pair{ipMask, lblMask}, std::pair{ipGateway, lblGateway},
                                      std::pair{ipDNS, lblDNS}})
      AddressOf(*edit, *label);
  const std::int32_t port = EnteredPort();
  RequireShiftClosed();

  writeNetworkValue(nt::NetworkExchange, 1);
  writeNetworkValue(nt::Interface, 1);
  writeNetworkStr(nt::WiFiName, ssid);
  writeNetworkStr(nt::WiFiPassword, edtWiFiPass->text());
  if (dhcp) {
    writeNetworkValue(nt::WiFiAddressing, nt::Dhcp);
  } else {
    writeNetworkValue(nt::WiFiAddressing, nt::Static);
    writeNetworkStr(nt::WiFiAddress, ipStatic->text());
    writeNetworkStr(nt::WiFiMask, ipMask->text());
    writeNetworkStr(nt::WiFiGateway, ipGateway->text());
    writeNetworkStr(nt::WiFiDns, ipDNS->text());
  }
  writeNetworkValue(nt::Rndis, 0);
  writeNetworkValue(nt::Port, port);
  MoveOn(Controller().flowState());
  ReportWritten(QStringLiteral(
      "Настройки WiFi успешно записаны.\r\nПерезагрузите устройство и нажмите \"ОК\""));
}

}  // namespace Enrolla
