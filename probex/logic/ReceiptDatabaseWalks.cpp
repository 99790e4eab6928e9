/*
 * Walks the documents of one shift in the driver's receipt database, either printing each one or
 * turning each receipt into listing lines. Both walks share walk, which repeats a step until the
 * driver returns non-zero or the caller's stop hook answers true. The event hook runs between
 * documents.
 */
#include "ReceiptDatabaseWalks.h"

#include "PageTexts.h"
#include "ReceiptDatabaseKinds.h"
#include "TDriver.h"

#include <QLocale>

namespace {

constexpr int linesFedAfterDocument = 2;

// Runs the step for each document until a non-zero result or a stop; counts the successes.
WalkEnd walk(const ShiftWalk& shiftWalk, const std::function<std::int32_t()>& step) {
  // documents counts only steps that returned 0; the ending result is kept, so a stopped walk
  // reports 0.
  WalkEnd end;
  for (;;) {
    end.result = step();
    if (end.result != 0) return end;
    ++end.documents;
    // Either hook may be empty; an empty function is skipped instead of called.
    if (shiftWalk.processEvents) shiftWalk.processEvents();
    if (shiftWalk.stopRequested && shiftWalk.stopRequested()) return end;
  }
}

}  // namespace

// The receipt list is written in capitals, the kind as its other lines.
std::optional<QString> DBDocTypeToStr(int dbDocType) {
  // The database's kind numbering is mapped to a settlement sign; a kind without one gives
  // nothing.
  const SettlementSign* sign = settlementSignOfDatabaseKind(dbDocType);
  if (!sign) return std::nullopt;
  return PageTexts::translate(sign->text.toString().toUpper());
}

WalkEnd printShiftDocuments(TDriver& driver, const ShiftWalk& shiftWalk) {
  return walk(shiftWalk, [&driver] {
    const std::int32_t code = driver.DBPrintNextDocument();
    if (code == 0) {
      // The feed takes its line count from setStringQuantity, so the count must be set before
      // FeedDocument.
      driver.setStringQuantity(linesFedAfterDocument);
      driver.FeedDocument();
    }
    return code;
  });
}

WalkEnd listShiftReceipts(TDriver& driver, const ShiftWalk& shiftWalk,
                          const std::function<void(const QString& line)>& addLine) {
  // Built once for the whole walk with the default locale, which formats every receipt's date and
  // time.
  const QLocale locale;
  return walk(shiftWalk, [&] {
    const std::int32_t code = driver.DBGetNextDocument();
    if (code != 0) return code;
    const auto type = DBDocTypeToStr(driver.DBDocType());
    // A non-receipt still returns 0, so it is counted and the walk goes on, but no lines are added
    // for it.
    if (!type) return code;
    // The driver gives the date and the time as separate values; the date part of one and the time
    // part of the other make the timestamp.
    const QDateTime at(driver.Date().date(), driver.Time().time());
    addLine(PageTexts::translate(QStringLiteral("СМЕНА %1/ФД %2"))
                .arg(driver.SessionNumber())
                .arg(driver.DocumentNumber()));
    addLine(locale.toString(at, QLocale::ShortFormat) +
            PageTexts::translate(QStringLiteral("  КАССОВЫЙ ЧЕК/")) + *type);
    addLine(
        PageTexts::translate(QStringLiteral("ИТОГ =%1")).arg(driver.Summ1().toDouble(), 0, 'f', 2));
    // A blank line separates one receipt from the next.
    addLine(QString());
    return code;
  });
}
