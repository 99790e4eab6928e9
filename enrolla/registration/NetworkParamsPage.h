#pragma once

#include "NetworkTables.h"
#include "TParamPage.h"

#include <optional>

class IPv4Edit;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace Enrolla {

// What the network parameter pages share: the addressing box, the four address fields
// with their labels, the port. Every page checks all it is about to write before the
// first write, so a mistyped field never leaves the register half set up.
class TNetworkParamsPage : public TParamPage {
  Q_OBJECT

 public:
  // withDhcp: the page has the "Использовать DHCP" box.
  TNetworkParamsPage(PageClass pageClass, bool withDhcp, QWidget* parent = nullptr);

 protected:
  // While DHCP is chosen the address fields and their labels are off.
  void UpdateAddressFields();
  bool UsesDhcp() const;

  // The address typed in the field; raises the error naming the field otherwise.
  Octets AddressOf(const IPv4Edit& edit, const QLabel& label) const;
  std::int32_t EnteredPort() const;

  // Shows the wired port's addresses of table 16 and the port of table 21.
  void ShowWiredAddresses();
  // Lets the register go, then tells the user to restart it.
  void ReportWritten(const QString& text);

  void AddRow(QLabel* label, QWidget* field);
  QGridLayout* Fields() const { return fields; }

  QCheckBox* chkDHCP = nullptr;
  QLabel* lblStatic = nullptr;
  IPv4Edit* ipStatic = nullptr;
  QLabel* lblMask = nullptr;
  IPv4Edit* ipMask = nullptr;
  QLabel* lblGateway = nullptr;
  IPv4Edit* ipGateway = nullptr;
  QLabel* lblDNS = nullptr;
  IPv4Edit* ipDNS = nullptr;
  QLabel* lblTCPPort = nullptr;
  QLineEdit* edtTCPPort = nullptr;

 private:
  QGridLayout* fields = nullptr;
};

}  // namespace Enrolla
