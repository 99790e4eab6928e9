/*
 * Converts a stored document to and from one compact JSON object, the form the state store keeps:
 * number, type and sign as integers, the time as ISO text and the tag body as base64.
 */
#include "StoredDocument.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace fiscal {

QString StoredDocument::toText() const {
  const QJsonObject object{
      {QStringLiteral("number"), qint64(number)},
      {QStringLiteral("type"), type},
      {QStringLiteral("time"), dateTime.toString(Qt::ISODate)},
      {QStringLiteral("sign"), qint64(fiscalSign)},
      {QStringLiteral("tlv"), QString::fromLatin1(tlv.toBase64())},
  };
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<StoredDocument> StoredDocument::fromText(const QString& text) {
  const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8());
  if (!json.isObject()) return std::nullopt;
  const QJsonObject object = json.object();
  StoredDocument document;
  document.number = std::uint32_t(object.value(QStringLiteral("number")).toInteger());
  document.type = object.value(QStringLiteral("type")).toInt();
  document.dateTime =
      QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODate);
  // The date and time fields are kept as read and marked UTC, so a document's wall-clock time
  // comes back with the same fields whatever offset the text carried.
  document.dateTime.setTimeSpec(Qt::UTC);
  document.fiscalSign = std::uint32_t(object.value(QStringLiteral("sign")).toInteger());
  const auto tlv =
      QByteArray::fromBase64Encoding(object.value(QStringLiteral("tlv")).toString().toLatin1(),
                                     QByteArray::AbortOnBase64DecodingErrors);
  // A zero number, an unreadable time or invalid base64 rejects the whole text; a missing sign
  // reads as 0.
  if (document.number == 0 || !document.dateTime.isValid() || !tlv) return std::nullopt;
  document.tlv = *tlv;
  return document;
}

}  // namespace fiscal
