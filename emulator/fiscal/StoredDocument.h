#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace fiscal {

// A fiscal document as the storage keeps it: its number, kind (the numbers of
// DocumentType), date-time, fiscal sign and its whole body of tag records, the storage's
// own tags included.
struct StoredDocument {
  std::uint32_t number = 0;
  int type = 0;
  QDateTime dateTime;
  std::uint32_t fiscalSign = 0;
  QByteArray tlv;

  // One line of JSON, as the state store holds it.
  QString toText() const;
  // Nullopt for a text that is not a stored document.
  static std::optional<StoredDocument> fromText(const QString& text);
};

}  // namespace fiscal
