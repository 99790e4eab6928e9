/*
 * Writes the storage archive as a binary report and reads it back strictly. encode writes the
 * magic, a version byte, the length-prefixed storage serial and a four-byte document count. Each
 * document then follows as fixed fields and its length-prefixed records. decode walks the same
 * layout with a Reader that keeps the first fault and its offset, and any fault yields no
 * documents. textLines renders the same archive as an indented listing. markedOnly filters it
 * through isMarkedReceipt, which decodes each document's records to look for a product code.
 */
#include "FnArchive.h"

#include "FiscalTagCatalogue.h"
#include "FiscalTagNumbers.h"
#include "HexText.h"
#include "TagValueType.h"
#include "Tlv.h"

#include <optional>

namespace fn_archive {
namespace {

const QByteArray Magic("FXAR");
constexpr std::uint8_t Version = 1;
constexpr int MaxSerialLength = 32;
constexpr int DateTimeLength = 14;
const QString DateTimeFormat = QStringLiteral("yyyyMMddHHmmss");
// number, type, date-time, sign, ticket flag and the length of the records
constexpr qsizetype FixedDocumentSize = 4 + 2 + DateTimeLength + 4 + 1 + 4;

// These are the four document types counted as receipts; isMarkedReceipt checks the type before
// decoding any records.
bool isReceipt(int type) { return type == 3 || type == 4 || type == 31 || type == 41; }

// Searches nested records at any depth, so a product code inside a compound record counts.
bool holdsProductCode(const std::vector<fiscal::TlvRecord>& records) {
  for (const fiscal::TlvRecord& record : records)
    if (record.tag == fiscal::tag::ProductCode || holdsProductCode(record.nested)) return true;
  return false;
}

void putUInt(QByteArray& out, std::uint64_t value, int bytes) {
  out.append(fiscal::littleEndian(value, bytes));
}

// Reads the report front to back; the first fault stops it and names its offset.
class Reader {
 public:
  explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

  // Compares size against what remains rather than adding it to position_, so a huge size cannot
  // overflow. On failure position_ stays put, and the error names the offset where the short field
  // starts.
  std::optional<QByteArrayView> take(qsizetype size, const char* what) {
    if (size > bytes_.size() - position_) {
      fail(QStringLiteral("%1 обрывается").arg(QString::fromUtf8(what)));
      return std::nullopt;
    }
    const QByteArrayView taken = bytes_.sliced(position_, size);
    position_ += size;
    return taken;
  }

  std::optional<std::uint64_t> number(int size, const char* what) {
    const auto taken = take(size, what);
    if (!taken) return std::nullopt;
    std::uint64_t value = 0;
    // The bytes are little-endian, the order putUInt writes: bytes 34 12 give 0x1234.
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | std::uint8_t((*taken)[i]);
    return value;
  }

  // Only the first fault is kept, because later ones follow from it.
  void fail(const QString& reason) {
    if (error_.isEmpty()) error_ = QStringLiteral("Смещение %1: %2").arg(position_).arg(reason);
  }

  qsizetype remaining() const { return bytes_.size() - position_; }
  const QString& error() const { return error_; }

 private:
  QByteArrayView bytes_;
  qsizetype position_ = 0;
  QString error_;
};

std::optional<QString> serialOf(Reader& reader) {
  const auto length = reader.number(1, "длина номера ФН");
  if (!length) return std::nullopt;
  // encode cuts the serial to 32 characters, so a longer length cannot have come from it.
  if (*length > MaxSerialLength) {
    reader.fail(QStringLiteral("номер ФН длиннее %1 знаков").arg(MaxSerialLength));
    return std::nullopt;
  }
  const auto serial = reader.take(qsizetype(*length), "номер ФН");
  if (!serial) return std::nullopt;
  // Only printable ASCII, from space through tilde, is accepted.
  for (const char c : *serial)
    if (c < ' ' || c > '~') {
      reader.fail(QStringLiteral("в номере ФН непечатный знак"));
      return std::nullopt;
    }
  return QString::fromLatin1(*serial);
}

std::optional<Document> documentOf(Reader& reader) {
  Document document;
  const auto number = reader.number(4, "номер документа");
  // Each field is read only if the one before it was read. A short field has already set the
  // reader's error, so returning nullopt is enough.
  const auto type = number ? reader.number(2, "тип документа") : std::nullopt;
  const auto stamp = type ? reader.take(DateTimeLength, "дата документа") : std::nullopt;
  if (!stamp) return std::nullopt;
  document.number = std::uint32_t(*number);
  document.type = int(*type);
  const QString stampText = QString::fromLatin1(*stamp);
  document.dateTime = QDateTime::fromString(stampText, DateTimeFormat);
  // Only the one spelling the writer gives a date-time is taken.
  if (!document.dateTime.isValid() || document.dateTime.toString(DateTimeFormat) != stampText) {
    reader.fail(QStringLiteral("неверная дата документа %1").arg(document.number));
    return std::nullopt;
  }
  const auto sign = reader.number(4, "фискальный признак");
  const auto ticket = sign ? reader.number(1, "признак квитанции") : std::nullopt;
  if (!ticket) return std::nullopt;
  // encode writes only 0 or 1 here, so any other byte is refused instead of being read as true.
  if (*ticket > 1) {
    reader.fail(QStringLiteral("признак квитанции не 0 и не 1"));
    return std::nullopt;
  }
  document.fiscalSign = std::uint32_t(*sign);
  document.ticketReceived = *ticket == 1;
  const auto length = reader.number(4, "длина документа");
  const auto tlv = length ? reader.take(qsizetype(*length), "документ") : std::nullopt;
  if (!tlv) return std::nullopt;
  // The records are decoded only to prove they are well-formed. The document keeps the raw bytes,
  // which isMarkedReceipt and textLines decode again.
  const fiscal::TlvDecoding records = fiscal::TlvReader::decode(*tlv);
  if (!records.ok()) {
    reader.fail(QStringLiteral("документ %1: %2").arg(document.number).arg(records.error));
    return std::nullopt;
  }
  document.tlv = tlv->toByteArray();
  return document;
}

// Known string-typed tags print their text in quotes; unknown tags and all other types print as
// hex.
QString valueText(const fiscal::TlvRecord& record) {
  const fiscal::FiscalTag* known = fiscal::findFiscalTag(record.tag);
  if (known && known->type == TagValueType::String)
    return QLatin1Char('"') + record.text() + QLatin1Char('"');
  return bytesToHexText(record.value);
}

void addRecordLines(QStringList& lines, const std::vector<fiscal::TlvRecord>& records,
                    int depth) {
  const QString indent(2 * depth, QLatin1Char(' '));
  for (const fiscal::TlvRecord& record : records) {
    if (!record.nested.empty()) {
      // A compound record prints its tag and a colon, and its children follow two spaces further
      // in.
      lines << indent + QString::number(record.tag) + QLatin1Char(':');
      addRecordLines(lines, record.nested, depth + 1);
    } else {
      lines << indent + QStringLiteral("%1: %2").arg(record.tag).arg(valueText(record));
    }
  }
}

}  // namespace

bool isMarkedReceipt(const Document& document) {
  if (!isReceipt(document.type)) return false;
  return holdsProductCode(fiscal::TlvReader::decodeNested(document.tlv).records);
}

Archive markedOnly(const Archive& archive) {
  // Keeps the storage serial, so the filtered archive still names its storage.
  Archive marked{archive.storageSerial, {}};
  for (const Document& document : archive.documents)
    if (isMarkedReceipt(document)) marked.documents.push_back(document);
  return marked;
}

QByteArray encode(const Archive& archive) {
  QByteArray out = Magic;
  putUInt(out, Version, 1);
  const QByteArray serial = archive.storageSerial.toLatin1().left(MaxSerialLength);
  putUInt(out, std::uint64_t(serial.size()), 1);
  out.append(serial);
  putUInt(out, archive.documents.size(), 4);
  for (const Document& document : archive.documents) {
    putUInt(out, document.number, 4);
    putUInt(out, std::uint64_t(document.type), 2);
    out.append(document.dateTime.toString(DateTimeFormat).toLatin1());
    putUInt(out, document.fiscalSign, 4);
    putUInt(out, document.ticketReceived ? 1 : 0, 1);
    putUInt(out, std::uint64_t(document.tlv.size()), 4);
    out.append(document.tlv);
  }
  return out;
}

QStringList textLines(const Archive& archive) {
  QStringList lines{QStringLiteral("Архив ФН %1").arg(archive.storageSerial),
                    QStringLiteral("Документов: %1").arg(archive.documents.size())};
  for (const Document& document : archive.documents) {
    lines << QString()
          << QStringLiteral("ФД %1, тип %2, %3, ФП %4, квитанция ОФД: %5")
                 .arg(document.number)
                 .arg(document.type)
                 .arg(document.dateTime.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")))
                 .arg(document.fiscalSign)
                 .arg(document.ticketReceived ? QStringLiteral("есть") : QStringLiteral("нет"));
    addRecordLines(lines, fiscal::TlvReader::decodeNested(document.tlv).records, 1);
  }
  return lines;
}

Decoding decode(QByteArrayView bytes) {
  Reader reader(bytes);
  Decoding decoding;
  const auto magic = reader.take(Magic.size() + 1, "заголовок");
  if (magic && (magic->first(Magic.size()).toByteArray() != Magic ||
                std::uint8_t((*magic)[Magic.size()]) != Version))
    reader.fail(QStringLiteral("это не отчет о считывании ФД этой версии"));
  // Reading stops at the header if it was short or wrong, and each failed step leaves the later
  // optionals empty.
  const auto serial = reader.error().isEmpty() && magic ? serialOf(reader) : std::nullopt;
  const auto count = serial ? reader.number(4, "число документов") : std::nullopt;
  // Each document needs at least 29 fixed bytes. With 100 bytes left, a count above 3 is refused
  // before any document is read, so a claimed count the input cannot hold is never looped over.
  if (count && *count > std::uint64_t(reader.remaining() / FixedDocumentSize))
    reader.fail(QStringLiteral("документов меньше, чем заявлено (%1)").arg(*count));
  // Any failure returns an empty archive with the error, never the documents read so far.
  if (!reader.error().isEmpty() || !count) return {{}, reader.error()};
  decoding.archive.storageSerial = *serial;
  for (std::uint64_t i = 0; i < *count; ++i) {
    auto document = documentOf(reader);
    if (!document) return {{}, reader.error()};
    decoding.archive.documents.push_back(std::move(*document));
  }
  // Trailing bytes mean the input is more than one report, so it is refused.
  if (reader.remaining() != 0) reader.fail(QStringLiteral("лишние байты после документов"));
  if (!reader.error().isEmpty()) return {{}, reader.error()};
  return decoding;
}

}  // namespace fn_archive
