#pragma once

#include "TParamPage.h"

class QComboBox;

namespace Enrolla {

// The fiscal-document-format version the register is registered in.
class TfmFFD : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmFFD(QWidget* parent = nullptr);

  void FormShow() override;
  void Next() override;

 private:
  // Whether the register's firmware is known to work in format 1.2, or the user goes on.
  bool AcceptFirmware(std::int32_t version);

  QComboBox* cbbFFD = nullptr;
};

}  // namespace Enrolla
