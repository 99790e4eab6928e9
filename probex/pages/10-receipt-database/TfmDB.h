#pragma once

#include "FormDeclarations.h"
#include "ReceiptDatabaseQuery.h"
#include "TPage.h"

#include <memory>

class QLineEdit;
class ReportMemo;

// "БД чеков": one fiscal document of the driver's receipt database by its number, shown
// (fiscal sign, date and time, shift, total, text) or printed again on the register.
class TfmDB : public TPage {
  Q_OBJECT

 public:
  explicit TfmDB(QWidget* parent = nullptr);
  ~TfmDB() override;

 private:
  void findDocument();
  void printDocument();
  void clearOutputs();
  void setQuery();
  void showFound();

  std::unique_ptr<ReceiptDatabaseQuery> FQuery;
  QLineEdit* edtDocumentNumber = nullptr;
  QLineEdit* edtFiscalSign = nullptr;
  QLineEdit* edtDateTime = nullptr;
  QLineEdit* edtSessionNumber = nullptr;
  QLineEdit* edtSumm = nullptr;
  ReportMemo* Memo = nullptr;
};
