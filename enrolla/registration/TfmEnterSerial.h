#pragma once

#include "TParamPage.h"

class QLabel;
class QLineEdit;

namespace Enrolla {

// The register's serial number, entered once into a new register that has none: typed,
// or scanned from the register's plate ("…;…;serial;…").
class TfmEnterSerial : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmEnterSerial(QWidget* parent = nullptr);

  void FormShow() override;
  void Next() override;

  // The serial an entry stands for: the third part of a scanned entry, else the entry.
  static QString NormalizeSerial(const QString& entry);

 private:
  void Normalize();
  // The register's serial, empty when it has none yet (a text of zeros says so too).
  QString ReadSerial();
  void EnterSerial(const QString& serial);

  QLineEdit* edtSerial = nullptr;
  QLabel* lblSerialEntered = nullptr;
};

}  // namespace Enrolla
