#include "TfmDBSession.h"

#include "DriverBusyGate.h"
#include "FeroxError.h"
#include "FieldBinding.h"
#include "FormEvents.h"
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
  edtSessionNumber =
      form.add(Field::integer(QStringLiteral("edtSessionNumber"), QStringLiteral("Номер смены:"),
                              PropertyId::SessionNumber)
                   .text(QStringLiteral("1")));
  form.buttonColumns(0);
  form.add(Button::action(QStringLiteral("btnPrintKL"),
                          QStringLiteral("Распечатать контрольную ленту"),
                          {&TFerox::DBQueryDocumentsInSession, &TFerox::DBPrintNextDocument,
                           &TFerox::FeedDocument, &TFerox::FinishDocument, &TFerox::ClearResult},
                          [this] { printControlTape(); }));
  form.add(Button::action(
      QStringLiteral("btnSessionSumms"), QStringLiteral("Суммы чеков за смену"),
      {&TFerox::DBQueryDocumentsInSession, &TFerox::DBGetNextDocument, &TFerox::ClearResult},
      [this] { listReceiptTotals(); }));
  btnStopPrintKL =
      form.add(Button::local(QStringLiteral("btnStopPrintKL"), QStringLiteral("Прервать"), {},
                             [this] { FStopRequested = true; }));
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
  field_binding::send({edtSessionNumber});
  FQuery->send();
  TDriver& driver = Driver();
  if (driver.DBQueryDocumentsInSession() != 0) return std::nullopt;
  PendingEvents events = pendingEventsOf(*this);
  bool closed = false;
  const WalkEnd end = walk({[this, &closed] { return closed || FStopRequested; },
                            [&events, &closed] { closed = !events.process(); }});
  if (end.result == NoMoreDocuments) driver.ClearResult();
  if (closed) return std::nullopt;
  return end;
}

// A walk that found no document says so, whatever ended it; a failure's code stays in the
// result display beside the message.
void TfmDBSession::reportNoneFound(const WalkEnd& end) {
  if (end.documents == 0)
    MessageBoxes::information(this, QApplication::applicationName(),
                              PageTexts::translate(QStringLiteral("Нет найденных документов")));
}

// Whatever ended it, a tape with documents on it is finished. FinishDocument's result then
// replaces the one that ended the walk, so a walk ended by a failure reports that failure
// itself: the display must not read "no errors" for a tape cut short.
void TfmDBSession::printControlTape() {
  TDriver& driver = Driver();
  const auto end =
      walkShift([&driver](const ShiftWalk& walk) { return printShiftDocuments(driver, walk); });
  if (!end) return;
  reportNoneFound(*end);
  if (end->documents == 0) return;
  const bool failed = end->result != 0 && end->result != NoMoreDocuments;
  const QString failure = failed ? driver.ResultCodeDescription() : QString();
  driver.FinishDocument();
  if (failed)
    throw FeroxError(
        PageTexts::translate(QStringLiteral("Ошибка %1: %2")).arg(end->result).arg(failure));
}

void TfmDBSession::listReceiptTotals() {
  Memo->startReport();
  const auto end = walkShift([this](const ShiftWalk& walk) {
    return listShiftReceipts(Driver(), walk, [this](const QString& line) { Memo->addLine(line); });
  });
  if (end) reportNoneFound(*end);
}
