#include "DocumentCompletion.h"

#include "DocumentTagRules.h"
#include "FiscalTagNumbers.h"
#include "RegistrationRecord.h"
#include "ShiftTotals.h"

#include <bit>

namespace fiscal {
namespace {

using Records = std::vector<TlvRecord>;

Records recordsOf(const QByteArray& bytes) { return TlvReader::parse(bytes).value_or(Records()); }

bool has(const Records& records, std::uint16_t number) {
  return TlvReader::find(records, number).has_value();
}

// Whether the document's rules have the tag at all in the version.
bool wanted(DocumentType type, int version, std::uint16_t number) {
  const auto presence = presenceOf(documentRules(type), version, number);
  return presence && *presence != Presence::Forbidden;
}

// Adds what the storage knows of the document that its body does not say already.
class Filler {
 public:
  Filler(DocumentType type, int version, const Records& given, TlvWriter& out)
      : type_(type), version_(version), given_(given), out_(out) {}

  template <typename Add>
  void fill(std::uint16_t number, Add add) {
    if (wanted(type_, version_, number) && !has(given_, number)) add(out_);
  }

 private:
  DocumentType type_;
  int version_;
  const Records& given_;
  TlvWriter& out_;
};

void fillDetails(const Storage& storage, Filler& filler, int version) {
  filler.fill(tag::FormatVersion,
              [&](TlvWriter& out) { out.addNumber(tag::FormatVersion, std::uint64_t(version)); });
  const auto registration = storage.lastRegistration();
  if (!registration) return;
  const RegistrationRecord record = readRegistrationRecord(*registration);
  filler.fill(tag::UserName, [&](TlvWriter& out) { out.add(tag::UserName, record.userName); });
  filler.fill(tag::SettlementAddress,
              [&](TlvWriter& out) { out.add(tag::SettlementAddress, record.address); });
  filler.fill(tag::SettlementPlace,
              [&](TlvWriter& out) { out.add(tag::SettlementPlace, record.place); });
  // A receipt's tax system goes without saying when the register was registered with one.
  const std::uint32_t taxSystems = record.data.taxSystems;
  if (std::popcount(taxSystems) == 1)
    filler.fill(tag::TaxSystem, [&](TlvWriter& out) { out.addNumber(tag::TaxSystem, taxSystems); });
}

void fillShift(const Storage& storage, Filler& filler, DocumentType type, std::uint32_t number) {
  const std::uint32_t opening = storage.shiftOpening();
  if (opening == 0) return;
  if (const auto opened = storage.document(opening)) {
    if (const auto shift = TlvReader::find(recordsOf(opened->tlv), tag::ShiftNumber))
      filler.fill(tag::ShiftNumber,
                  [&](TlvWriter& out) { out.addBytes(tag::ShiftNumber, shift->value); });
  }
  if (isReceipt(type))
    filler.fill(tag::ReceiptInShift, [&](TlvWriter& out) {
      out.addNumber(tag::ReceiptInShift, storage.shiftReceipts() + 1);
    });
  filler.fill(tag::ShiftDocumentCount, [&](TlvWriter& out) {
    out.addNumber(tag::ShiftDocumentCount, number - opening + 1);
  });
  filler.fill(tag::ShiftReceiptCount, [&](TlvWriter& out) {
    out.addNumber(tag::ShiftReceiptCount, storage.shiftReceipts());
  });
  filler.fill(tag::ShiftTotals,
              [&](TlvWriter& out) { out.addStructure(tag::ShiftTotals, shiftTotals(storage)); });
}

void fillQueueAndWarnings(const Storage& storage, Filler& filler, const QDateTime& now) {
  const std::uint32_t waiting = storage.unconfirmedCount();
  filler.fill(tag::UnconfirmedCount,
              [&](TlvWriter& out) { out.addNumber(tag::UnconfirmedCount, waiting); });
  if (waiting > 0) {
    if (const auto first = storage.document(storage.lastConfirmed() + 1))
      filler.fill(tag::FirstUnconfirmedDate, [&](TlvWriter& out) {
        out.addDateTime(tag::FirstUnconfirmedDate, first->dateTime);
      });
  }
  const int flags = storage.warningFlags(now);
  const std::pair<std::uint16_t, int> flagTags[] = {
      {tag::StorageExhausted, warning::TermRunningOut},
      {tag::StorageReplaceUrgent, warning::ReplaceUrgently},
      {tag::StorageMemoryFull, warning::MemoryNearlyFull},
      {tag::OfdTimeout, warning::OfdAnswerOverdue}};
  for (const auto& flagTag : flagTags) {
    const std::uint16_t number = flagTag.first;
    const int value = (flags & flagTag.second) ? 1 : 0;
    filler.fill(number, [number, value](TlvWriter& out) { out.addNumber(number, value); });
  }
}

bool forbidden(std::span<const TagRule> rules, int version, std::uint16_t number) {
  return presenceOf(rules, version, number) == Presence::Forbidden;
}

// The records without those the version forbids; an item's records trimmed alike.
QByteArray trimmed(DocumentType type, int version, const Records& records) {
  TlvWriter out;
  for (const TlvRecord& record : records) {
    if (forbidden(documentRules(type), version, record.tag)) continue;
    if (record.tag != tag::Item) {
      out.append(record.encoded());
      continue;
    }
    TlvWriter item;
    for (const TlvRecord& inner : recordsOf(record.value))
      if (!forbidden(itemRules(), version, inner.tag)) item.append(inner.encoded());
    out.addStructure(tag::Item, item);
  }
  return out.bytes();
}

}  // namespace

int documentFormatVersion(const Storage& storage, DocumentType type, const QByteArray& body) {
  if (type == DocumentType::Registration || type == DocumentType::Reregistration) {
    const auto version = TlvReader::find(recordsOf(body), tag::FormatVersion);
    return version ? int(version->number()) : 0;
  }
  const auto registration = storage.lastRegistration();
  return registration ? readRegistration(*registration).ffdVersion : 0;
}

QByteArray completeBody(const Storage& storage, DocumentType type, int version,
                        std::uint32_t number, const QDateTime& now, const QByteArray& body,
                        const QByteArray& sent) {
  Records given = recordsOf(body);
  const Records said = recordsOf(body + sent);
  TlvWriter added;
  Filler filler(type, version, said, added);
  fillDetails(storage, filler, version);
  if (storage.shiftOpen()) fillShift(storage, filler, type, number);
  fillQueueAndWarnings(storage, filler, now);
  Records all = given;
  for (TlvRecord& record : recordsOf(added.bytes())) all.push_back(std::move(record));
  return trimmed(type, version, all);
}

QByteArray withCorrectionBasis(DocumentType type, const QByteArray& sent) {
  if (type != DocumentType::CorrectionReceipt && type != DocumentType::CorrectionBso) return sent;
  const Records records = recordsOf(sent);
  if (has(records, tag::CorrectionBasis)) return sent;
  TlvWriter basis;
  TlvWriter others;
  for (const TlvRecord& record : records) {
    const bool part = record.tag == tag::CorrectionDescription ||
                      record.tag == tag::CorrectedDate || record.tag == tag::TaxOrderNumber;
    (part ? basis : others).append(record.encoded());
  }
  if (basis.isEmpty()) return sent;
  return others.addStructure(tag::CorrectionBasis, basis).bytes();
}

std::optional<std::uint16_t> forbiddenTag(DocumentType type, int version,
                                          const QByteArray& records) {
  for (const TlvRecord& record : recordsOf(records))
    if (forbidden(documentRules(type), version, record.tag)) return record.tag;
  return std::nullopt;
}

std::optional<std::uint16_t> missingTag(DocumentType type, int version, const QByteArray& records) {
  const Records present = recordsOf(records);
  for (const TagRule& rule : documentRules(type))
    if (rule.in(version) == Presence::Required && !has(present, rule.tag)) return rule.tag;
  return std::nullopt;
}

}  // namespace fiscal
