/*
 * Keeps a database of the fiscal storage's documents and answers the control's find, print and
 * shift-listing methods from it. Each method first reads the caller's inputs with queryOf.
 * openDatabase then asks the device for its status and opens the file named by folder and serial;
 * for the connected storage it also copies in missing documents through catchUp and readDocument.
 * findDocument and printDocument look up one number. queryDocumentsInSession fills a Cursor, which
 * getNextDocument and printNextDocument consume one record at a time through the same show and
 * print steps.
 */
#include "ReceiptArchive.h"

#include "ReceiptDatabaseKinds.h"
#include "ResultCodes.h"

#include <QDir>
#include <QStringList>

#include <QFileInfo>
#include <algorithm>

namespace receipt_archive {
namespace {

// The storage's document types that carry an operation type.
constexpr int storageReceiptTypes[] = {3, 4, 31, 41};
constexpr int openShiftType = 2;
constexpr int closeShiftType = 5;
constexpr int byDocumentNumber = 0;

const QString copyMark = QStringLiteral("КОПИЯ");

// Only these types get an operation type and a total in readDocument.
bool isReceipt(int documentType) {
  return std::ranges::find(storageReceiptTypes, documentType) != std::end(storageReceiptTypes);
}

// What the caller asked, read before any device call overwrites the properties.
struct Query {
  QString serial;
  QString folder;
  bool ownFolder = false;  // the control's folder, not one the caller named
};

// An empty DBFilePath selects the default folder and marks it as the control's own, which
// openDatabase may create.
Query queryOf(const Context& context) {
  const QString folder = context.properties.DBFilePath().trimmed();
  return {context.properties.SerialNumber().trimmed(),
          folder.isEmpty() ? context.defaultFolder : folder, folder.isEmpty()};
}

QString fileOf(const QString& folder, const QString& serial) {
  return QDir(folder).filePath(serial + QStringLiteral(".db"));
}

// Reads one document of the storage; nothing when the storage has no such number.
std::optional<ReceiptRecord> readDocument(Context& context, std::uint32_t number, int sessionSoFar,
                                          std::int32_t& code) {
  PropertyBag& properties = context.properties;
  properties.setDocumentNumber(std::int32_t(number));
  code = context.device("FNFindDocument");
  if (code != result::Ok) return std::nullopt;
  ReceiptRecord record;
  record.number = number;
  record.documentType = properties.DocumentType();
  // The value is cast through uint32, so a sign beyond the int32 range, which arrives negative, is
  // stored as its unsigned digits: -1 becomes "4294967295".
  record.fiscalSign = QString::number(std::uint32_t(properties.FiscalSign()));
  record.dateTime = QDateTime(properties.Date().date(), properties.Time().time());
  const bool shiftDocument =
      record.documentType == openShiftType || record.documentType == closeShiftType;
  // Only shift openings and closings carry a session number; other documents inherit the one in
  // force. For example, a receipt read after the opening of shift 4 gets 4.
  record.sessionNumber = shiftDocument ? properties.SessionNumber() : sessionSoFar;
  if (isReceipt(record.documentType)) {
    // Documents that are not receipts keep the record's default dbDocType and total.
    record.dbDocType = dbDocTypeOf(properties.OperationType());
    record.total = properties.Summ1();
  }
  // The text is requested by document number and without tag numbers.
  properties.setRequestDocumentType(byDocumentNumber);
  properties.setShowTagNumber(false);
  code = context.device("FNGetDocumentAsString");
  if (code != result::Ok) return std::nullopt;
  record.text = properties.StringForPrinting();
  return record;
}

// Adds the storage's documents the database does not hold yet.
std::int32_t catchUp(Context& context, ReceiptDatabase& database, std::uint32_t lastInStorage) {
  // Numbering resumes after the highest stored number, and the session resumes from that record,
  // so an empty database starts at document 1 in session 0.
  const auto last = database.last();
  int session = last ? last->sessionNumber : 0;
  std::vector<ReceiptRecord> added;
  for (std::uint32_t number = database.lastNumber() + 1; number <= lastInStorage; ++number) {
    std::int32_t code = result::Ok;
    const auto record = readDocument(context, number, session, code);
    // Records are written in one add after all reads, so a failed read leaves the database as it
    // was and returns the device's code.
    if (!record) return code;
    session = record->sessionNumber;
    added.push_back(*record);
  }
  // When nothing is new, add gets an empty list and succeeds.
  return database.add(added, context.reason) ? result::Ok : result::ReceiptDatabaseFailure;
}

// The database the query names, up to date when it is the connected storage's.
std::optional<ReceiptDatabase> openDatabase(Context& context, const Query& query,
                                            std::int32_t& code) {
  // Preset so that each early return below reports a database failure unless it sets another code.
  code = result::ReceiptDatabaseFailure;
  // The control's own folder is made on first use; a folder the caller named must exist,
  // so that a mistyped one is reported rather than made.
  if (query.ownFolder && !QDir().mkpath(query.folder)) {
    context.reason = QStringLiteral("папка базы чеков не создана: %1").arg(query.folder);
    return std::nullopt;
  }
  if (!QFileInfo(query.folder).isDir()) {
    context.reason = QStringLiteral("папка базы чеков не найдена: %1").arg(query.folder);
    return std::nullopt;
  }
  // The serial and document number read right after FNGetStatus are taken as the connected
  // storage's own.
  const std::int32_t status = context.device("FNGetStatus");
  const QString connected = context.properties.SerialNumber();
  // The database belongs to the connected storage when the device answered and the caller named
  // either no serial or that storage's serial. A named serial with a failed status still opens
  // that serial's existing file, without catching up.
  const bool ofConnected =
      status == result::Ok && (query.serial.isEmpty() || query.serial == connected);
  // With no serial named there is no file to fall back on, so the device's failure code is
  // returned.
  if (query.serial.isEmpty() && status != result::Ok) {
    code = status;
    return std::nullopt;
  }
  const QString serial = ofConnected ? connected : query.serial;
  const auto lastInStorage = std::uint32_t(context.properties.DocumentNumber());
  // SerialNumber is set to the storage that owns the database, so the caller sees which one was
  // opened.
  context.properties.setSerialNumber(serial);
  // Only the connected storage's file is created when missing; another storage's file must already
  // exist.
  auto database = ReceiptDatabase::open(
      fileOf(query.folder, serial),
      ofConnected ? ReceiptDatabase::Mode::CreateIfMissing : ReceiptDatabase::Mode::ExistingOnly,
      context.reason);
  if (!database) return std::nullopt;
  code = ofConnected ? catchUp(context, *database, lastInStorage) : result::Ok;
  if (code != result::Ok) return std::nullopt;
  return database;
}

void show(PropertyBag& properties, const ReceiptRecord& record) {
  properties.setDocumentNumber(std::int32_t(record.number));
  properties.setDocumentType(record.documentType);
  properties.setDBDocType(record.dbDocType);
  properties.setFiscalSign(std::int32_t(record.fiscalSign.toUInt()));
  properties.setFiscalSignAsString(record.fiscalSign);
  // Date carries the day at midnight and Time the full date and time, mirroring how readDocument
  // combined them.
  properties.setDate(QDateTime(record.dateTime.date(), QTime(0, 0)));
  properties.setTime(record.dateTime);
  properties.setSessionNumber(record.sessionNumber);
  properties.setSumm1(record.total);
  properties.setStringForPrinting(record.text);
}

// The document's text on the receipt tape, between two lines that mark it as a copy.
std::int32_t print(Context& context, const ReceiptRecord& record) {
  // Lines go to the device one PrintString at a time, framed by copyMark. The first non-zero code
  // stops printing and is returned, and the record is shown only after the last line has printed.
  QStringList lines = record.text.split(QLatin1Char('\n'));
  lines.prepend(copyMark);
  lines.append(copyMark);
  for (const QString& line : lines) {
    context.properties.setStringForPrinting(line);
    if (const std::int32_t code = context.device("PrintString")) return code;
  }
  show(context.properties, record);
  return result::Ok;
}

std::int32_t withDocument(Context& context, std::int32_t (*use)(Context&, const ReceiptRecord&)) {
  const Query query = queryOf(context);
  // DocumentNumber is read before openDatabase, because its device calls overwrite it.
  const auto number = std::uint32_t(context.properties.DocumentNumber());
  std::int32_t code = result::Ok;
  const auto database = openDatabase(context, query, code);
  if (!database) return code;
  const auto record = database->find(number);
  if (!record) {
    context.reason = QStringLiteral("документ %1 не найден в базе чеков").arg(number);
    // A number the database lacks, such as one past the storage's last document, answers FNNoData
    // with the number in reason.
    return result::FNNoData;
  }
  return use(context, *record);
}

std::int32_t next(Context& context, Cursor& cursor,
                  std::int32_t (*use)(Context&, const ReceiptRecord&)) {
  if (cursor.next >= cursor.documents.size()) return result::ReceiptDatabaseNoMoreDocuments;
  // The index advances before use runs, so a record whose printing fails is not handed out again.
  return use(context, cursor.documents[cursor.next++]);
}

std::int32_t showOnly(Context& context, const ReceiptRecord& record) {
  show(context.properties, record);
  return result::Ok;
}

}  // namespace

int dbDocTypeOf(int storageOperationType) {
  return int(databaseKindOfSettlementSign(storageOperationType));
}

std::int32_t findDocument(Context context) { return withDocument(context, showOnly); }

std::int32_t printDocument(Context context) { return withDocument(context, print); }

std::int32_t queryDocumentsInSession(Context context, Cursor& cursor) {
  const Query query = queryOf(context);
  // SessionNumber is read first and set back afterwards, because openDatabase's device calls
  // overwrite it.
  const int session = context.properties.SessionNumber();
  // The cursor is cleared before anything can fail, so after a failure getNextDocument answers
  // that no documents are left.
  cursor = {};
  std::int32_t code = result::Ok;
  const auto database = openDatabase(context, query, code);
  if (!database) return code;
  cursor.documents = database->session(session);
  context.properties.setSessionNumber(session);
  return result::Ok;
}

std::int32_t getNextDocument(Context context, Cursor& cursor) {
  return next(context, cursor, showOnly);
}

std::int32_t printNextDocument(Context context, Cursor& cursor) {
  return next(context, cursor, print);
}

}  // namespace receipt_archive
