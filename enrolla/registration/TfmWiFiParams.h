#pragma once

#include "NetworkParamsPage.h"

namespace Enrolla {

// The register's Wi-Fi settings: the access point, its password (never shown in clear),
// DHCP or fixed addresses and the TCP port. They take effect only after the register
// restarts, and no check follows, so the wizard stays here.
class TfmWiFiParams : public TNetworkParamsPage {
  Q_OBJECT

 public:
  explicit TfmWiFiParams(QWidget* parent = nullptr);

  void FormShow() override;
  void Next() override;

 private:
  QLabel* lblWiFiSSID = nullptr;
  QLineEdit* edtWiFiSSID = nullptr;
  QLabel* lblWiFiPass = nullptr;
  QLineEdit* edtWiFiPass = nullptr;
};

}  // namespace Enrolla
