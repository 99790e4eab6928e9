#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace Enrolla {

// The texts of the wizard's state checks and of the report printing, apart from the pages
// that show them.

// The register's clock against the computer's, in whole seconds (register minus computer):
// "время совпадает" for 0, else minutes and seconds of the magnitude with the sign in
// front of the first number ("-1 мин. 15 сек.", " 45 сек.", " -45 сек.").
QString TimeDifferenceText(std::int64_t seconds);

// What the state check says of the shift and of the documents waiting for the OFD.
enum class StatusVerdict { Ready, DocumentsWaiting, ShiftOpen };
StatusVerdict CheckStatusVerdict(bool shiftClosed, std::int32_t waitingDocuments);
QString CheckStatusText(StatusVerdict verdict, std::int32_t waitingDocuments);

// What the OFD exchange page shows: the documents not sent yet and, while some wait, whether
// the register reaches its OFD and the exchange log's latest line (its time and what happened).
struct OFDExchangeState {
  std::int32_t waitingDocuments = 0;
  bool connected = false;
  QString latestExchange;
};
QString OFDExchangeStateText(const OFDExchangeState& state);

// A line of a printed report the register refused, counted from 1, with its last result.
struct FailedLine {
  int number = 0;
  std::int32_t resultCode = 0;
  QString description;
};
// Names every refused line, so that a report printed in part is never taken as whole.
QString FailedLinesText(const QList<FailedLine>& lines);

}  // namespace Enrolla
