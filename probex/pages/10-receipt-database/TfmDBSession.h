#pragma once

#include "FormDeclarations.h"
#include "ReceiptDatabaseQuery.h"
#include "ReceiptDatabaseWalks.h"
#include "TPage.h"

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class ReportMemo;

// "Контрольная лента": the documents of one shift of the driver's receipt database,
// printed on the register as a control tape or listed with their totals. A walk lets
// events run after each document, so that "Прервать" stops it after the document in
// progress; meanwhile the driver is kept for the walk (DriverBusyGate).
class TfmDBSession : public TPage {
  Q_OBJECT

 public:
  explicit TfmDBSession(QWidget* parent = nullptr);
  ~TfmDBSession() override;

  void EnableButtons(bool Value) override;

 private:
  using Walk = std::function<WalkEnd(const ShiftWalk&)>;
  // Queries the shift and runs the walk over it; nothing when the query failed, the walk
  // already runs or the window was closed meanwhile.
  std::optional<WalkEnd> walkShift(const Walk& walk);
  void reportNoneFound(const WalkEnd& end);
  void printControlTape();
  void listReceiptTotals();

  std::unique_ptr<ReceiptDatabaseQuery> FQuery;
  QLineEdit* edtSessionNumber = nullptr;
  ReportMemo* Memo = nullptr;
  QPushButton* btnStopPrintKL = nullptr;
  bool FStopRequested = false;
  bool FWalking = false;
};
