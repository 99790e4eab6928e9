#pragma once

#include "CheckLANPage.h"

namespace Enrolla {

// The check of the register's connection over RNDIS, at the address the RNDIS page set.
class TfmCheckRNDIS : public TCheckLANPage {
  Q_OBJECT

 public:
  explicit TfmCheckRNDIS(QWidget* parent = nullptr);
};

}  // namespace Enrolla
