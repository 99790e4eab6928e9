/*
 * Turns a caller's records into the body the storage signs, and checks records against the
 * document rules of a format version. completeBody parses body and sent records together. A Filler
 * then adds each tag the rules want that the caller left out, taken from the registration, shift,
 * OFD queue, warnings and totals the Storage reports. Everything is rebuilt through signable,
 * which drops tags the version does not sign and pads fixed-length texts, descending into
 * structures. printedOnlyRecords uses the same Filler in its printed-only form, while forbiddenTag
 * and missingTag walk the nested records against the same rows, depth first, and report the first
 * offending tag.
 */
#include "DocumentCompletion.h"

#include "DocumentTagRules.h"
#include "FiscalTagCatalogue.h"
#include "FiscalTagNumbers.h"
#include "RegistrationRecord.h"
#include "SettlementCounters.h"

#include <bit>

namespace fiscal {
namespace {

using Records = std::vector<TlvRecord>;

constexpr std::uint32_t AutonomousModeBit = 1u << 1;
constexpr qint64 SecondsPerDay = 24 * 3600;
constexpr std::uint64_t LongestKeyResource = 0xFFFF;

// Records that fail to parse count as none, so a filler then treats every wanted tag as left out.
Records recordsOf(const QByteArray& bytes) { return TlvReader::parse(bytes).value_or(Records()); }

Records nestedRecordsOf(const QByteArray& bytes) { return TlvReader::decodeNested(bytes).records; }

bool has(const Records& records, std::uint16_t number) {
  return TlvReader::find(records, number).has_value();
}

// Adds what the storage knows of a document that its records do not say already: to the
// document it signs, or to the printed form only, by the document's rows.
class Filler {
 public:
  // Signed fills the tags the version places in the document in any way except printed-only;
  // PrintedOnly fills only those the printed form alone shows.
  enum class Form { Signed, PrintedOnly };

  Filler(DocumentType type, int version, const Records& given, TlvWriter& out,
         Form form = Form::Signed)
      : rules_(documentRules(type)),
        type_(type),
        version_(version),
        given_(given),
        out_(out),
        form_(form) {}

  // Only the caller's records are consulted, not what earlier fills wrote, so a second fill of the
  // same number would write it twice. add is not called at all for a tag that is unwanted or
  // already given.
  template <typename Add>
  void fill(std::uint16_t number, Add add) {
    if (wanted(number) && !has(given_, number)) add(out_);
  }

  DocumentType type() const { return type_; }
  int version() const { return version_; }

 private:
  bool wanted(std::uint16_t number) const {
    const Presence place = presenceOf(rules_, version_, number);
    if (form_ == Form::PrintedOnly) return place == Presence::PrintedOnly;
    return place != Presence::Absent && place != Presence::PrintedOnly;
  }

  std::span<const TagRule> rules_;
  DocumentType type_;
  int version_;
  // Both references are held, not copied, so the records and the writer must outlive the Filler.
  const Records& given_;
  TlvWriter& out_;
  Form form_;
};

// What the registration the storage works under says of the user and the register.
void fillRegistered(const Storage& storage, Filler& filler) {
  const auto registration = storage.lastRegistration();
  if (!registration) return;
  const RegistrationRecord record = readRegistrationRecord(*registration);
  filler.fill(tag::UserName, [&](TlvWriter& out) { out.add(tag::UserName, record.userName); });
  filler.fill(tag::SettlementAddress,
              [&](TlvWriter& out) { out.add(tag::SettlementAddress, record.address); });
  filler.fill(tag::SettlementPlace,
              [&](TlvWriter& out) { out.add(tag::SettlementPlace, record.place); });
  // An empty cashier is not written, which leaves the tag out rather than signing an empty text.
  if (!record.cashier.isEmpty())
    filler.fill(tag::Cashier, [&](TlvWriter& out) { out.add(tag::Cashier, record.cashier); });
  filler.fill(tag::RegisterVersion,
              [&](TlvWriter& out) { out.add(tag::RegisterVersion, record.registerVersion); });
  filler.fill(tag::RegisterFormatVersion, [&](TlvWriter& out) {
    out.addNumber(tag::RegisterFormatVersion, std::uint64_t(filler.version()));
  });
  // Autonomous mode is the second bit of the registered work modes: modes 6 (binary 110) give 1,
  // and modes 5 (binary 101) give 0.
  const std::uint32_t autonomous = record.data.workModes & AutonomousModeBit ? 1 : 0;
  filler.fill(tag::AutonomousMode,
              [&](TlvWriter& out) { out.addNumber(tag::AutonomousMode, autonomous); });
  // A receipt's tax system goes without saying when the register was registered with one.
  const std::uint32_t taxSystems = record.data.taxSystems;
  // Only a single registered system is written. taxSystems 4 is one bit and goes in as 4.
  // taxSystems 5 is two bits and is left to the caller, which taxSystemUnsaid checks.
  if (std::popcount(taxSystems) == 1)
    filler.fill(tag::TaxSystem, [&](TlvWriter& out) { out.addNumber(tag::TaxSystem, taxSystems); });
}

void fillDetails(const Storage& storage, Filler& filler, const QDateTime& now) {
  filler.fill(tag::FormatVersion, [&](TlvWriter& out) {
    out.addNumber(tag::FormatVersion, std::uint64_t(filler.version()));
  });
  fillRegistered(storage, filler);
  // The keys' resource: the days left of the storage's term.
  const QDateTime expires = storage.expiresAt();
  // An invalid expiry date writes no key resource at all.
  if (expires.isValid()) {
    // Whole days, rounded down and never below 0: 36 hours left gives 1, and an expired term gives
    // 0. The result is then capped at 0xFFFF.
    const qint64 days = std::max<qint64>(0, now.secsTo(expires) / SecondsPerDay);
    filler.fill(tag::KeyResource, [&](TlvWriter& out) {
      out.addNumber(tag::KeyResource, std::min<std::uint64_t>(days, LongestKeyResource));
    });
  }
}

std::optional<QByteArray> shiftNumberOf(const std::optional<StoredDocument>& document) {
  if (!document) return std::nullopt;
  const auto shift = TlvReader::find(recordsOf(document->tlv), tag::ShiftNumber);
  // The raw value bytes are kept, so the shift number is copied in the width and encoding its
  // shift document used.
  return shift ? std::optional(shift->value) : std::nullopt;
}

// The number of the storage's shift, open or last closed, as its shift documents state it;
// 0 before the storage's first shift.
QByteArray lastShiftNumber(const Storage& storage) {
  // An open shift takes its number from its opening document; if that document lacks it, the
  // search below still runs.
  if (storage.shiftOpen())
    if (const auto shift = shiftNumberOf(storage.document(storage.shiftOpening()))) return *shift;
  // Otherwise the nearest shift document counting back from the last one wins, opening or closing,
  // and unreadable numbers are skipped.
  for (std::uint32_t number = storage.lastNumber(); number > 0; --number) {
    const auto document = storage.document(number);
    if (!document) continue;
    const auto type = DocumentType(document->type);
    if (type != DocumentType::OpenShift && type != DocumentType::CloseShift) continue;
    if (const auto shift = shiftNumberOf(document)) return *shift;
  }
  return littleEndian(0, 4);
}

void fillShift(const Storage& storage, Filler& filler, std::uint32_t number) {
  // The shift number is offered whether or not a shift is open; with none open it is that of the
  // last closed shift.
  filler.fill(tag::ShiftNumber,
              [&](TlvWriter& out) { out.addBytes(tag::ShiftNumber, lastShiftNumber(storage)); });
  const std::uint32_t opening = storage.shiftOpening();
  // The counters below need an open shift whose opening document number is known.
  if (!storage.shiftOpen() || opening == 0) return;
  if (isReceipt(filler.type()))
    filler.fill(tag::ReceiptInShift, [&](TlvWriter& out) {
      // This document is the next receipt, hence one more than the receipts already counted.
      out.addNumber(tag::ReceiptInShift, storage.shiftReceipts() + 1);
    });
  filler.fill(tag::ShiftDocumentCount, [&](TlvWriter& out) {
    // Counts both the opening document and this one: opening 40 and number 45 give 6.
    out.addNumber(tag::ShiftDocumentCount, number - opening + 1);
  });
  filler.fill(tag::ShiftReceiptCount, [&](TlvWriter& out) {
    // Unlike ReceiptInShift, this is the count already stored, without this document.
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
    // The queue is taken to run on from the last confirmed document: last confirmed 17 means the
    // first waiting document is 18.
    const std::uint32_t firstNumber = storage.lastConfirmed() + 1;
    filler.fill(tag::FirstUnconfirmedNumber,
                [&](TlvWriter& out) { out.addNumber(tag::FirstUnconfirmedNumber, firstNumber); });
    // No date is written when that document cannot be read.
    if (const auto first = storage.document(firstNumber))
      filler.fill(tag::FirstUnconfirmedDate, [&](TlvWriter& out) {
        out.addDateTime(tag::FirstUnconfirmedDate, first->dateTime);
      });
    filler.fill(tag::UnconfirmedTotals, [&](TlvWriter& out) {
      out.addStructure(tag::UnconfirmedTotals, unconfirmedTotals(storage));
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
    // Each warning tag is written as 0 or 1, so a wanted flag tag appears even when its warning is
    // off.
    const int value = (flags & flagTag.second) ? 1 : 0;
    filler.fill(number, [number, value](TlvWriter& out) { out.addNumber(number, value); });
  }
}

// The rows a record's members follow: a structure's own, or none (its members kept as
// they are) for a structure the rows do not describe.
std::optional<std::span<const TagRule>> memberRules(std::uint16_t number) {
  const auto structure = structureOf(number);
  if (!structure) return std::nullopt;
  return structureRules(*structure);
}

// A tag the rows do not list counts as not signed, so it is dropped.
bool signedIn(std::span<const TagRule> rules, int version, std::uint16_t number) {
  const auto found = std::ranges::find(rules, number, &TagRule::tag);
  return found != rules.end() && found->signedIn(version);
}

// The records as the storage signs them: without what the version has no place for,
// structures' members alike, and texts of a fixed length padded to it.
QByteArray signable(std::optional<std::span<const TagRule>> rules, int version,
                    const Records& records) {
  TlvWriter out;
  for (const TlvRecord& record : records) {
    // With no rows for this level every record is kept, though its own structures are still walked
    // and its texts padded.
    if (rules && !signedIn(*rules, version, record.tag)) continue;
    const FiscalTag* known = findFiscalTag(record.tag);
    // Structures are rebuilt from their filtered members, so a member dropped at any depth shrinks
    // its parent's length.
    if (known && known->type == TagValueType::Stlv)
      out.addBytes(record.tag, signable(memberRules(record.tag), version, record.nested));
    else if (known && known->padded)
      out.addBytes(record.tag, paddedText(record.tag, record.text()));
    else
      out.append(record.encoded());
  }
  return out.bytes();
}

// Walks depth first in record order, so an unsigned parent is reported before any of its members.
std::optional<std::uint16_t> firstUnsigned(std::span<const TagRule> rules, int version,
                                           const Records& records) {
  for (const TlvRecord& record : records) {
    if (!signedIn(rules, version, record.tag)) return record.tag;
    if (const auto members = memberRules(record.tag))
      if (const auto inner = firstUnsigned(*members, version, record.nested)) return inner;
  }
  return std::nullopt;
}

std::optional<std::uint16_t> firstMissing(std::span<const TagRule> rules, int version,
                                          const Records& records) {
  // Top-level required tags are checked first, in the rows' order, then each structure's members.
  // Conditional tags are never reported missing here.
  for (const TagRule& rule : rules)
    if (rule.in(version) == Presence::Required && !has(records, rule.tag)) return rule.tag;
  for (const TlvRecord& record : records)
    if (const auto members = memberRules(record.tag))
      if (const auto inner = firstMissing(*members, version, record.nested)) return inner;
  return std::nullopt;
}

}  // namespace

int documentFormatVersion(const Storage& storage, DocumentType type, const QByteArray& body) {
  // A registration states its own version. A missing 1209 gives 0, which TagRule::in reads from
  // the last column of the rows.
  if (type == DocumentType::Registration || type == DocumentType::Reregistration) {
    const auto version = TlvReader::find(recordsOf(body), tag::FormatVersion);
    return version ? int(version->number()) : 0;
  }
  const auto registration = storage.lastRegistration();
  // Without a registration the version is 0 as well.
  return registration ? readRegistration(*registration).ffdVersion : 0;
}

QByteArray completeBody(const Storage& storage, DocumentType type, int version,
                        std::uint32_t number, const QDateTime& now, const QByteArray& body,
                        const QByteArray& sent) {
  // Body and sent records are parsed as one list, so a tag given in either keeps the filler from
  // adding it.
  const Records said = recordsOf(body + sent);
  TlvWriter added;
  Filler filler(type, version, said, added);
  fillDetails(storage, filler, now);
  fillShift(storage, filler, number);
  fillQueueAndWarnings(storage, filler, now);
  // A re-registration states the lifetime totals only under a condition the format ties to
  // its reasons; the register leaves them to the reports, which always state them.
  if (type != DocumentType::Reregistration)
    filler.fill(tag::StorageTotals, [&](TlvWriter& out) {
      out.addStructure(tag::StorageTotals, storageTotals(storage));
    });
  // The added tags sit between the body and the sent records. The whole is then parsed with
  // structures decoded and passed through signable by the document's rows.
  return signable(documentRules(type), version, nestedRecordsOf(body + added.bytes() + sent));
}

QByteArray printedOnlyRecords(const Storage& storage, DocumentType type, int version,
                              const QByteArray& records) {
  const Records given = recordsOf(records);
  TlvWriter added;
  Filler filler(type, version, given, added, Filler::Form::PrintedOnly);
  // Only the registration details can be printed-only here, and the result is kept apart from the
  // signed body.
  fillRegistered(storage, filler);
  return added.bytes();
}

QByteArray withCorrectionBasis(DocumentType type, const QByteArray& sent) {
  if (type != DocumentType::CorrectionReceipt && type != DocumentType::CorrectionBso) return sent;
  const Records records = recordsOf(sent);
  if (has(records, tag::CorrectionBasis)) return sent;
  TlvWriter basis;
  TlvWriter others;
  // The basis's parts are taken out in the order sent and the other records keep theirs, so [1055,
  // 1177, 1178] becomes [1055, 1174{1177, 1178}].
  for (const TlvRecord& record : records) {
    const bool part = record.tag == tag::CorrectionDescription ||
                      record.tag == tag::CorrectedDate || record.tag == tag::TaxOrderNumber;
    (part ? basis : others).append(record.encoded());
  }
  // Records that fail to parse, or that carry none of the parts, leave the sent bytes as they
  // came.
  if (basis.isEmpty()) return sent;
  return others.addStructure(tag::CorrectionBasis, basis).bytes();
}

bool taxSystemUnsaid(const Storage& storage, DocumentType type, const QByteArray& records) {
  if (!isReceipt(type) || has(recordsOf(records), tag::TaxSystem)) return false;
  const auto registration = storage.lastRegistration();
  // False when no registration is stored, and when exactly one system was registered, since
  // fillRegistered supplies that one.
  return registration && std::popcount(readRegistration(*registration).taxSystems) > 1;
}

std::optional<std::uint16_t> forbiddenTag(DocumentType type, int version,
                                          const QByteArray& records) {
  return firstUnsigned(documentRules(type), version, nestedRecordsOf(records));
}

std::optional<std::uint16_t> missingTag(DocumentType type, int version, const QByteArray& records) {
  return firstMissing(documentRules(type), version, nestedRecordsOf(records));
}

}  // namespace fiscal
