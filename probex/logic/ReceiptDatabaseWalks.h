#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class TDriver;

// The receipt database pages' texts and their walks over one shift of the driver's
// receipt database (after DBQueryDocumentsInSession). A walk ends at the first non-zero
// result (-41 when the shift's documents are used up) or when a stop is asked for, which
// takes effect after the document in progress.

// "ПРИХОД", "РАСХОД", "ВОЗВРАТ ПРИХОДА", "ВОЗВРАТ РАСХОДА" for DBDocType 1-4, the
// database's own numbering (ReceiptDatabaseKinds.h); nothing for documents that are no
// receipts.
std::optional<QString> DBDocTypeToStr(int dbDocType);

struct ShiftWalk {
  std::function<bool()> stopRequested;  // asked after each document
  std::function<void()> processEvents;  // run after each document
};

// How a walk ended: the documents it went through and the result that ended it (0 when
// it was stopped).
struct WalkEnd {
  int documents = 0;
  std::int32_t result = 0;
};

// The result that ends a walk when nothing went wrong.
constexpr std::int32_t NoMoreDocuments = -41;

// Prints every document of the shift (DBPrintNextDocument, then two lines fed, the feed's
// result not checked).
WalkEnd printShiftDocuments(TDriver& driver, const ShiftWalk& walk);

// The receipts of the shift, four lines each; other documents are counted, not listed.
WalkEnd listShiftReceipts(TDriver& driver, const ShiftWalk& walk,
                          const std::function<void(const QString& line)>& addLine);
