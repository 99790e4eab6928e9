#pragma once

#include "NetworkParamsPage.h"

namespace Enrolla {

// The register's Ethernet settings: DHCP or a fixed address, and the TCP port it listens
// on. The connection check follows once the register has restarted.
class TfmEthernetParams : public TNetworkParamsPage {
  Q_OBJECT

 public:
  explicit TfmEthernetParams(QWidget* parent = nullptr);

  void FormShow() override;
  void Next() override;
};

}  // namespace Enrolla
