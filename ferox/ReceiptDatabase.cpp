/*
 * Stores documents in one SQLite file per storage: a documents table keyed by document number,
 * with an index by shift. open checks for or creates the file and applies the schema. last, find
 * and session all read through select with a single bound value, and add writes a batch inside one
 * transaction. Text columns pass through UTF-16 to match QString, and totals are kept as
 * Currency's scaled integer.
 */
#include "ReceiptDatabase.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <utility>

namespace {

// IF NOT EXISTS lets the schema run on every open: a new file gets the table, and an existing one
// is left as it is. The index on session and number serves session's filter and order.
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS documents ("
    " number INTEGER PRIMARY KEY, document_type INTEGER NOT NULL, db_doc_type INTEGER NOT NULL,"
    " fiscal_sign TEXT NOT NULL, date_time TEXT NOT NULL, session_number INTEGER NOT NULL,"
    " total INTEGER NOT NULL, text TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS documents_by_session ON documents(session_number, number);";

constexpr const char* columns =
    "SELECT number, document_type, db_doc_type, fiscal_sign, date_time, session_number, total,"
    " text FROM documents ";

// Finalizes the prepared statement on every return path; sqlite3_finalize accepts a null handle,
// so a failed prepare needs nothing more.
struct Statement {
  sqlite3_stmt* handle = nullptr;
  ~Statement() { sqlite3_finalize(handle); }
};

QString textOf(sqlite3_stmt* statement, int column) {
  // sqlite3_column_text16 is called before sqlite3_column_bytes16, as SQLite requires for the byte
  // count to match the converted text. The byte count is halved to get UTF-16 units.
  const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(statement, column));
  return QString::fromUtf16(text, sqlite3_column_bytes16(statement, column) / 2);
}

void bindText(sqlite3_stmt* statement, int index, const QString& text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at bind time. The length is given in bytes, twice
  // the QString's size.
  sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

ReceiptRecord recordOf(sqlite3_stmt* row) {
  ReceiptRecord record;
  record.number = std::uint32_t(sqlite3_column_int64(row, 0));
  record.documentType = sqlite3_column_int(row, 1);
  record.dbDocType = sqlite3_column_int(row, 2);
  record.fiscalSign = textOf(row, 3);
  // add writes dates as ISO text, and they are read back with the same format.
  record.dateTime = QDateTime::fromString(textOf(row, 4), Qt::ISODate);
  record.sessionNumber = sqlite3_column_int(row, 5);
  record.total = Currency::fromScaled(sqlite3_column_int64(row, 6));
  record.text = textOf(row, 7);
  return record;
}

QString errorOf(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

}  // namespace

// sqlite3_close accepts null, so a moved-from object closes nothing.
ReceiptDatabase::~ReceiptDatabase() { sqlite3_close(db_); }

ReceiptDatabase::ReceiptDatabase(ReceiptDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)) {}

ReceiptDatabase& ReceiptDatabase::operator=(ReceiptDatabase&& other) noexcept {
  // Swapping hands the old handle to the source object, which closes it when destroyed.
  std::swap(db_, other.db_);
  return *this;
}

std::optional<ReceiptDatabase> ReceiptDatabase::open(const QString& file, Mode mode,
                                                     QString& reason) {
  // A missing file is reported by name here, before SQLite is asked.
  if (mode == Mode::ExistingOnly && !QFileInfo(file).isFile()) {
    reason = QStringLiteral("файл базы чеков не найден: %1").arg(file);
    return std::nullopt;
  }
  const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::CreateIfMissing ? SQLITE_OPEN_CREATE : 0);
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(file.toUtf8().constData(), &db, flags, nullptr);
  // The handle is wrapped before the result is checked. SQLite returns a handle even when opening
  // fails; errorOf reads the message from it, and the wrapper closes it on every early return.
  ReceiptDatabase database(db);
  if (opened != SQLITE_OK) {
    reason = QStringLiteral("база чеков %1 не открывается: %2").arg(file, errorOf(db));
    return std::nullopt;
  }
  // Waits up to 2000 ms for another connection's lock before an operation reports busy.
  sqlite3_busy_timeout(db, 2000);
  char* message = nullptr;
  if (sqlite3_exec(db, schema, nullptr, nullptr, &message) != SQLITE_OK) {
    reason = QStringLiteral("база чеков %1 не читается: %2").arg(file, QString::fromUtf8(message));
    sqlite3_free(message);
    return std::nullopt;
  }
  return database;
}

std::vector<ReceiptRecord> ReceiptDatabase::select(const char* condition,
                                                   std::int64_t value) const {
  Statement statement;
  const QByteArray sql = QByteArray(columns) + condition;
  std::vector<ReceiptRecord> records;
  // A statement that fails to prepare yields an empty list, which last and find report as no
  // record.
  if (sqlite3_prepare_v2(db_, sql.constData(), -1, &statement.handle, nullptr) != SQLITE_OK)
    return records;
  sqlite3_bind_int64(statement.handle, 1, value);
  while (sqlite3_step(statement.handle) == SQLITE_ROW) records.push_back(recordOf(statement.handle));
  return records;
}

std::uint32_t ReceiptDatabase::lastNumber() const {
  const auto record = last();
  return record ? record->number : 0;
}

std::optional<ReceiptRecord> ReceiptDatabase::last() const {
  // The condition matches every stored number; it exists only because select binds one value into
  // each query.
  auto records = select("WHERE number >= ?1 ORDER BY number DESC LIMIT 1", 0);
  if (records.empty()) return std::nullopt;
  return records.front();
}

std::optional<ReceiptRecord> ReceiptDatabase::find(std::uint32_t number) const {
  auto records = select("WHERE number = ?1", number);
  if (records.empty()) return std::nullopt;
  return records.front();
}

std::vector<ReceiptRecord> ReceiptDatabase::session(int sessionNumber) const {
  return select("WHERE session_number = ?1 ORDER BY number", sessionNumber);
}

// An empty batch writes nothing and succeeds.
bool ReceiptDatabase::add(const std::vector<ReceiptRecord>& records, QString& reason) {
  if (records.empty()) return true;
  // Any failure records SQLite's message and rolls back, so a batch is stored whole or not at all.
  const auto fail = [&] {
    reason = QStringLiteral("запись в базу чеков не удалась: %1").arg(errorOf(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  // IMMEDIATE takes the write lock at the start, so a competing writer is met here, after the busy
  // timeout, rather than partway through the batch.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  Statement insert;
  if (sqlite3_prepare_v2(db_,
                         "INSERT OR REPLACE INTO documents VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                         -1, &insert.handle, nullptr) != SQLITE_OK)
    return fail();
  // Because of INSERT OR REPLACE, a number that is already stored is overwritten by the new record
  // instead of failing the batch.
  for (const ReceiptRecord& record : records) {
    // The statement is reset before each row so it can be stepped again with new bindings.
    sqlite3_reset(insert.handle);
    sqlite3_bind_int64(insert.handle, 1, record.number);
    sqlite3_bind_int(insert.handle, 2, record.documentType);
    sqlite3_bind_int(insert.handle, 3, record.dbDocType);
    bindText(insert.handle, 4, record.fiscalSign);
    bindText(insert.handle, 5, record.dateTime.toString(Qt::ISODate));
    sqlite3_bind_int(insert.handle, 6, record.sessionNumber);
    sqlite3_bind_int64(insert.handle, 7, record.total.scaled());
    bindText(insert.handle, 8, record.text);
    if (sqlite3_step(insert.handle) != SQLITE_DONE) return fail();
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  return true;
}
