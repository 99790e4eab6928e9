#pragma once

#include "TCPDeviceSearch.h"
#include "TParamPage.h"

class QLabel;
class IPv4Edit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace Enrolla {

// The register's address and TCP port, typed or picked from the registers announcing
// themselves on the local network; the connection must be checked before going on.
class TfmTCPParams : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmTCPParams(QWidget* parent = nullptr);
  ~TfmTCPParams() override;

  void FormShow() override;
  void Next() override;
  void Prev() override;
  void Home() override;

  // "Проверить связь c ККТ".
  void CheckConnection();

 private:
  void AddRow(int index);
  void UpdateRow(int index);
  void TakeRow();
  void ConnectDriver();

  QLabel* lbl1 = nullptr;
  IPv4Edit* edtIP = nullptr;
  QLabel* lblPort = nullptr;
  QLineEdit* edtTCPPort = nullptr;
  QPushButton* btnCheckConnection = nullptr;
  QLabel* lblInfo = nullptr;
  QLabel* lbl2 = nullptr;
  QProgressBar* gifProgress = nullptr;
  QTreeWidget* ListView = nullptr;
  TTCPDeviceSearch FSearch;
};

}  // namespace Enrolla
