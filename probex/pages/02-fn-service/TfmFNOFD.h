#pragma once

#include "FormDeclarations.h"
#include "TPage.h"

#include <functional>

class QLineEdit;
class ReportMemo;
class ReportWriter;

// "ОФД": the storage's exchange with the fiscal data operator: the exchange status, the
// documents not yet confirmed, the OFD's ticket for a document and the operator's
// confirmation printed, the transfer of marking notifications, and an extended status
// with the register's exchange log, its OFD and network settings and the local proxy
// service. The memo can be printed on the register and saved.
class TfmFNOFD : public TPage {
  Q_OBJECT

 public:
  explicit TfmFNOFD(QWidget* parent = nullptr);

 private:
  using Lines = std::function<void(ReportWriter& report)>;

  void writeLines(const Lines& lines);
  void getInfoExchangeStatus();
  void getUnconfirmedDocCount();
  void getTicket();
  void printOperatorConfirm();
  void getNotificationStatus();
  void getExtendedStatus();
  void addExchangeLog();
  void addConnectionSettings();
  void printMemo();

  QLineEdit* edtDocumentNumber = nullptr;
  QLineEdit* edtProxyService = nullptr;
  ReportMemo* Memo = nullptr;
};
