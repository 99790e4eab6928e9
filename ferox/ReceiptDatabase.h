#pragma once

#include "Currency.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

// One document of a fiscal storage as the receipt database keeps it.
struct ReceiptRecord {
  std::uint32_t number = 0;
  int documentType = 0;  // the storage's document type
  int dbDocType = 0;     // 1 sale, 2 purchase, 3 sale return, 4 purchase return; 0 no receipt
  QString fiscalSign;
  QDateTime dateTime;
  int sessionNumber = 0;
  Currency total;
  QString text;
  bool operator==(const ReceiptRecord&) const = default;
};

// The documents of one fiscal storage in an SQLite file of their own. Each batch of new
// documents is added in one transaction, so the file never holds half of a batch.
class ReceiptDatabase {
 public:
  enum class Mode { CreateIfMissing, ExistingOnly };

  ~ReceiptDatabase();
  ReceiptDatabase(ReceiptDatabase&&) noexcept;
  ReceiptDatabase& operator=(ReceiptDatabase&&) noexcept;

  // The database of a file; with ExistingOnly a missing file is an error rather than a new
  // empty database (a mistyped path would otherwise look like a storage with no documents).
  // On failure the reason is given.
  static std::optional<ReceiptDatabase> open(const QString& file, Mode mode, QString& reason);

  // 0 for an empty database.
  std::uint32_t lastNumber() const;
  std::optional<ReceiptRecord> find(std::uint32_t number) const;
  std::optional<ReceiptRecord> last() const;
  std::vector<ReceiptRecord> session(int sessionNumber) const;
  bool add(const std::vector<ReceiptRecord>& records, QString& reason);

 private:
  explicit ReceiptDatabase(sqlite3* db) : db_(db) {}
  std::vector<ReceiptRecord> select(const char* condition, std::int64_t value) const;

  sqlite3* db_ = nullptr;
};
