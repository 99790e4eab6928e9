#pragma once

#include "CheckLANPage.h"

namespace Enrolla {

// The check of the register's connection over its new Ethernet settings.
class TfmCheckEthernet : public TCheckLANPage {
  Q_OBJECT

 public:
  explicit TfmCheckEthernet(QWidget* parent = nullptr);
};

}  // namespace Enrolla
