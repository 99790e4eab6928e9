/*
 * Prints the parts of a receipt that come from its signed fiscal records, not from the open
 * receipt. addReceipt runs the footer in a fixed order: correction type and basis, buyer contact,
 * user attribute, receipt attribute. addItem prints agent and supplier details from one decoded
 * item record. A record's label comes from the local table first, then from the tag catalogue's
 * name in upper case, then from a generic label with the tag number. Records whose value is blank
 * are not printed.
 */
#include "ReceiptAttributes.h"

#include "AgentSigns.h"
#include "CorrectionTypes.h"
#include "FiscalTagCatalogue.h"
#include "FiscalTagNumbers.h"
#include "PrintedDocument.h"

#include <map>

namespace receipt_attributes {
namespace {

using fiscal::TlvReader;
using fiscal::TlvRecord;
using namespace fiscal::tag;

// The labels the printed form gives the records; any other is named as the catalogue
// names it.
const std::map<std::uint16_t, const char16_t*> labels = {
    {BuyerContact, u"ПОКУПАТЕЛЬ"},
    {ReceiptAttribute, u"ДОП. РЕКВИЗИТ ЧЕКА"},
    {fiscal::tag::CorrectionType, u"ТИП КОРРЕКЦИИ"},
    {fiscal::tag::CorrectionDescription, u"ОПИСАНИЕ"},
    {fiscal::tag::CorrectedDate, u"ДАТА РАСЧЕТА"},
    {fiscal::tag::TaxOrderNumber, u"НОМЕР ПРЕДПИСАНИЯ"},
    {1044, u"ОПЕРАЦИЯ АГЕНТА"},
    {1073, u"ТЕЛ. ПЛАТЕЖНОГО АГЕНТА"},
    {1074, u"ТЕЛ. ОПЕРАТОРА ПО ПРИЕМУ ПЛАТЕЖЕЙ"},
    {1075, u"ТЕЛ. ОПЕРАТОРА ПЕРЕВОДА"},
    {1026, u"ОПЕРАТОР ПЕРЕВОДА"},
    {1005, u"АДРЕС ОПЕРАТОРА ПЕРЕВОДА"},
    {1016, u"ИНН ОПЕРАТОРА ПЕРЕВОДА"},
    {SupplierName, u"ПОСТАВЩИК"},
    {SupplierInn, u"ИНН ПОСТАВЩИКА"},
    {SupplierPhone, u"ТЕЛ. ПОСТАВЩИКА"},
};

// The local table takes precedence over the catalogue name.
QString labelOf(std::uint16_t tag) {
  if (const auto found = labels.find(tag); found != labels.end())
    return QString::fromUtf16(found->second);
  if (const fiscal::FiscalTag* known = fiscal::findFiscalTag(tag))
    return QString::fromUtf16(known->name).toUpper();
  return QStringLiteral("РЕКВИЗИТ %1").arg(tag);
}

QString valueOf(const TlvRecord& record) {
  const fiscal::FiscalTag* known = fiscal::findFiscalTag(record.tag);
  // Values of tags the catalogue types as Unix time are printed as a date only. Any other value is
  // printed as its text.
  if (known && known->type == TagValueType::UnixTime)
    return record.dateTime().toString(QStringLiteral("dd.MM.yyyy"));
  return record.text();
}

void addLabelled(PrintedDocument& printed, const TlvRecord& record, const QString& indent = {}) {
  const QString value = valueOf(record);
  // A value of only whitespace prints nothing, not even its label.
  if (!value.trimmed().isEmpty()) printed.pair(indent + labelOf(record.tag) + u':', value);
}

void addEach(PrintedDocument& printed, const std::vector<TlvRecord>& records, std::uint16_t tag) {
  for (const TlvRecord& record : records)
    if (record.tag == tag) addLabelled(printed, record);
}

// Returns the nested members of the first record with the tag, or an empty list when the tag is
// absent.
std::vector<TlvRecord> membersOf(const std::vector<TlvRecord>& records, std::uint16_t tag) {
  const auto found = TlvReader::find(records, tag);
  return found ? found->nested : std::vector<TlvRecord>();
}

void addCorrection(PrintedDocument& printed, const std::vector<TlvRecord>& records) {
  if (const auto type = TlvReader::find(records, fiscal::tag::CorrectionType))
    printed.pair(labelOf(type->tag) + u':',
                 correctionTypes().text(std::int64_t(type->number())).toUpper());
  const auto basis = TlvReader::find(records, fiscal::tag::CorrectionBasis);
  if (!basis) return;
  printed.text(QStringLiteral("ОСНОВАНИЕ ДЛЯ КОРРЕКЦИИ:"));
  // The basis members are indented two spaces under their heading.
  for (const TlvRecord& member : basis->nested) addLabelled(printed, member, QStringLiteral("  "));
}

void addUserAttribute(PrintedDocument& printed, const std::vector<TlvRecord>& records) {
  const std::vector<TlvRecord> attribute = membersOf(records, UserAttribute);
  const auto name = TlvReader::find(attribute, UserAttributeName);
  const auto value = TlvReader::find(attribute, UserAttributeValue);
  // Nothing is printed unless the value is present and not blank. A blank or missing name falls
  // back to the catalogue's name for the tag.
  if (!value || value->text().trimmed().isEmpty()) return;
  const QString label = name && !name->text().trimmed().isEmpty()
                            ? name->text()
                            : QString::fromUtf16(fiscal::findFiscalTag(UserAttribute)->name);
  printed.pair(label + u':', value->text());
}

}  // namespace

// Only top-level records are scanned, and their order is kept. The caller matches them to receipt
// lines by position.
std::vector<TlvRecord> items(const fiscal::TlvDecoding& document) {
  std::vector<TlvRecord> found;
  for (const TlvRecord& record : document.records)
    if (record.tag == fiscal::tag::Item) found.push_back(record);
  return found;
}

void addItem(PrintedDocument& printed, const TlvRecord& item) {
  // One sign number may carry several meanings, and each one is printed on its own line.
  if (const auto sign = TlvReader::find(item.nested, ItemAgentSign))
    for (const QString& meaning : agentSigns().names(sign->number()))
      printed.text(meaning.toUpper());
  for (const TlvRecord& member : membersOf(item.nested, AgentData)) addLabelled(printed, member);
  const std::vector<TlvRecord> supplier = membersOf(item.nested, SupplierData);
  // Name and phone are read from the supplier structure, but the INN is read from the item's own
  // members.
  addEach(printed, supplier, SupplierName);
  addEach(printed, item.nested, SupplierInn);
  addEach(printed, supplier, SupplierPhone);
}

void addReceipt(PrintedDocument& printed, const fiscal::TlvDecoding& document) {
  // A document that failed to decode prints only its error, and no attributes at all.
  if (!document.ok()) {
    printed.pair(QStringLiteral("ДАННЫЕ ПОВРЕЖДЕНЫ:"), document.error);
    return;
  }
  addCorrection(printed, document.records);
  addEach(printed, document.records, BuyerContact);
  addUserAttribute(printed, document.records);
  addEach(printed, document.records, ReceiptAttribute);
}

}  // namespace receipt_attributes
