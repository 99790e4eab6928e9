/*
 * Turns a stored document's tag records into readable lines. documentLines decodes the bytes once,
 * nested structures included. addRecords then walks the records depth first: each one gets a label
 * from the tag catalogue and a value from valueText, and a structure gets a line with no value,
 * its members following one level deeper. documentText puts the document kind's name in capitals
 * on top and joins the lines with newlines. If decoding fails, the result is a single line
 * carrying the reader's error instead of any records.
 */
#include "DocumentText.h"

#include "FiscalTagCatalogue.h"
#include "FiscalTagNumbers.h"
#include "Tlv.h"

#include <QStringList>

#include <map>

namespace fiscal {
namespace {

// Spaces per structure depth: a record two structures deep is indented by 4 spaces.
constexpr int IndentPerLevel = 2;

// Keyed by DocumentType numbers; documentTypeName gives any number not listed here the
// unknown-kind name.
const std::map<int, const char16_t*> documentTypeNames = {
    {1, u"Отчет о регистрации"},
    {2, u"Отчет об открытии смены"},
    {3, u"Кассовый чек"},
    {4, u"Бланк строгой отчетности"},
    {5, u"Отчет о закрытии смены"},
    {6, u"Отчет о закрытии фискального накопителя"},
    {7, u"Подтверждение оператора"},
    {11, u"Отчет об изменении параметров регистрации"},
    {21, u"Отчет о текущем состоянии расчетов"},
    {31, u"Кассовый чек коррекции"},
    {41, u"Бланк строгой отчетности коррекции"},
};

// Whole roubles, a dot, then kopecks padded to two digits: 12345 gives "123.45" and 5 gives
// "0.05".
QString kopecksText(std::uint64_t kopecks) {
  return QStringLiteral("%1.%2").arg(kopecks / 100).arg(kopecks % 100, 2, 10, QLatin1Char('0'));
}

// Upper-case hex with a space between bytes; used where no readable form is known.
QString hexText(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

// The value as its type in the catalogue reads; the bytes for a tag it does not hold.
QString valueText(const TlvRecord& record, const FiscalTag* known) {
  if (!known) return hexText(record.value);
  // The fiscal sign is checked before the catalogue type, so it always reads as a decimal number.
  if (record.tag == tag::FiscalSign) return QString::number(fiscalSignOf(record.value));
  switch (known->type) {
    case TagValueType::String:
      return record.text();
    case TagValueType::Byte:
    case TagValueType::UInt16:
    case TagValueType::UInt32:
    case TagValueType::BitField:
      return QString::number(record.number());
    case TagValueType::Vln:
      return kopecksText(record.number());
    case TagValueType::Fvln:
    case TagValueType::FvlnListed:
      return record.fvlnText();
    case TagValueType::UnixTime:
      return record.dateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    // addRecords never passes a known Stlv record here, so these two kinds end in the hex dump.
    case TagValueType::Stlv:
    case TagValueType::ByteArray:
      break;
  }
  return hexText(record.value);
}

void addRecords(std::vector<DocumentLine>& lines, const std::vector<TlvRecord>& records, int level,
                bool showTagNumbers) {
  const QString indent(level * IndentPerLevel, u' ');
  for (const TlvRecord& record : records) {
    const FiscalTag* known = findFiscalTag(record.tag);
    // A tag missing from the catalogue is named by its number and its value is shown in hex.
    const QString name =
        known ? QString::fromUtf16(known->name) : QStringLiteral("Тег %1").arg(record.tag);
    const QString label = indent +
                          (showTagNumbers ? QStringLiteral("[%1] ").arg(record.tag) : QString()) +
                          name + u':';
    // A structure's members are added right after its own line, so the order of the lines follows
    // the order of the records.
    if (known && known->type == TagValueType::Stlv) {
      lines.push_back({label, std::nullopt});
      addRecords(lines, record.nested, level + 1, showTagNumbers);
      continue;
    }
    lines.push_back({label, valueText(record, known)});
  }
}

}  // namespace

QString documentTypeName(int type) {
  const auto found = documentTypeNames.find(type);
  return QString::fromUtf16(found != documentTypeNames.end() ? found->second
                                                             : u"Неизвестный тип документа");
}

QString DocumentLine::text() const { return value ? label + u' ' + *value : label; }

std::vector<DocumentLine> documentLines(const StoredDocument& document, bool showTagNumbers) {
  std::vector<DocumentLine> lines;
  // On failure nothing partial is shown; the error text becomes the value of the single line.
  const TlvDecoding decoded = TlvReader::decodeNested(document.tlv);
  if (decoded.ok())
    addRecords(lines, decoded.records, 0, showTagNumbers);
  else
    lines.push_back({QStringLiteral("Данные повреждены:"), decoded.error});
  return lines;
}

QString documentText(const StoredDocument& document, bool showTagNumbers) {
  QStringList text{documentTypeName(document.type).toUpper()};
  for (const DocumentLine& line : documentLines(document, showTagNumbers)) text << line.text();
  return text.join(u'\n');
}

}  // namespace fiscal
