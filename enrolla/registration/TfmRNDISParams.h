#pragma once

#include "NetworkParamsPage.h"

namespace Enrolla {

// The register's settings of a network over the USB cable: always a fixed address, which
// the connection check then uses.
class TfmRNDISParams : public TNetworkParamsPage {
  Q_OBJECT

 public:
  explicit TfmRNDISParams(QWidget* parent = nullptr);

  void FormShow() override;
  void Next() override;
};

}  // namespace Enrolla
