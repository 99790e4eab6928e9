#include "TfmDBSession.h"

#include "DriverBusyGate.h"
#include "FormEvents.h"
#include "IntegerText.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "ReceiptDatabaseWalks.h"
#include "ReentryGuard.h"
#include "ReportMemo.h"
#include "TDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

TfmDBSession::TfmDBSession(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  FQuery = std::make_unique<ReceiptDatabaseQuery>(form);
  edtSessionNumber = form.add(Field::integer(QStringLiteral("edtSessionNumber"),
                                             QStringLiteral("Номер смены:"), PropertyId::SessionNumber)
                                  .text(QStringLiteral("1")));
  form.buttonColumns(0);
  form.add(Button::action(QStringLiteral("btnPrintKL"),
                          QStringLiteral("Распечатать контрольную ленту"),
                          {&TFerox::DBQueryDocumentsInSession, &TFerox::DBPrintNextDocument,
                           &TFerox::FeedDocument, &TFerox::FinishDocument, &TFerox::ClearResult},
                          [this] { printControlTape(); }));
  form.add(Button::action(QStringLiteral("btnSessionSumms"), QStringLiteral("Суммы чеков за смену"),
                          {&TFerox::DBQueryDocumentsInSession, &TFerox::DBGetNextDocument,
                           &TFerox::ClearResult},
                          [this] { listReceiptTotals(); }));
  btnStopPrintKL = form.add(Button::local(QStringLiteral("btnStopPrintKL"), QStringLiteral("Прервать"),
                                          {}, [this] { FStopRequested = true; }));
  btnStopPrintKL->setEnabled(false);
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Документы смены")));
}

TfmDBSession::~TfmDBSession() = default;

void TfmDBSession::EnableButtons(bool Value) {
  TPage::EnableButtons(Value);
  btnStopPrintKL->setEnabled(FWalking && !Value);
}

// The walks' common beginning: the query, then the walk. A walk that ran to the end of the
// shift leaves -41, which is cleared so that it does not read as an error.
std::optional<WalkEnd> TfmDBSession::walkShift(const Walk& walk) {
  ReentryGuard guard(FWalking);
  if (!guard.entered()) return std::nullopt;
  const DriverBusyGate::Holder busy(windowTitle());
  FStopRequested = false;
  btnStopPrintKL->setEnabled(true);
  struct StopOff {
    QPushButton& stop;
    ~StopOff() { stop.setEnabled(false); }
  } stopOff{*btnStopPrintKL};
  TDriver& driver = Driver();
  driver.setSessionNumber(parseInteger(edtSessionNumber->text()));
  FQuery->setInto(driver);
  if (driver.DBQueryDocumentsInSession() != 0) return std::nullopt;
  PendingEvents events = pendingEventsOf(*this);
  bool closed = false;
  const WalkEnd end = walk({[this, &closed] { return closed || FStopRequested; },
                            [&events, &closed] { closed = !events.process(); }});
  if (end.result == NoMoreDocuments) driver.ClearResult();
  if (closed) return std::nullopt;
  return end;
}

// "Нет найденных документов" only for a shift that has none: a failure is shown as the
// driver's result instead.
void TfmDBSession::reportNoneFound(const WalkEnd& end) {
  if (end.documents == 0 && end.result == NoMoreDocuments)
    MessageBoxes::information(this, QApplication::applicationName(),
                              PageTexts::translate(QStringLiteral("Нет найденных документов")));
}

// A tape stopped by the user or run to the end of the shift is finished; after a failure
// it is not, so the failure stays the result shown.
void TfmDBSession::printControlTape() {
  TDriver& driver = Driver();
  const auto end = walkShift([&driver](const ShiftWalk& walk) { return printShiftDocuments(driver, walk); });
  if (!end) return;
  if (end->documents > 0 && (end->result == 0 || end->result == NoMoreDocuments))
    driver.FinishDocument();
  reportNoneFound(*end);
}

void TfmDBSession::listReceiptTotals() {
  Memo->startReport();
  const auto end = walkShift([this](const ShiftWalk& walk) {
    return listShiftReceipts(Driver(), walk, [this](const QString& line) { Memo->addLine(line); });
  });
  if (end) reportNoneFound(*end);
}
