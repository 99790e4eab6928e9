#pragma once

#include "TPage.h"

class QComboBox;
class QLineEdit;

// "Сервер печати": the driver's remote mode (a print server that owns the register's
// port and serves several computers), the port lock, and destroying and re-creating the
// program's driver object.
class TfmPrintServer : public TPage {
  Q_OBJECT

 public:
  explicit TfmPrintServer(QWidget* parent = nullptr);

  void Initialize() override;
  void UpdatePage() override;

 private:
  void chooseComputer();
  void createDriver();
  void deleteDriver();

  QLineEdit* edtComputerName;
  QComboBox* cbCOMNumber;
};
