/*
 * Converts a RegistrationRecord to and from TLV records. registrationBody always writes the
 * required texts and writes the optional ones only when they are not empty. It also writes one
 * flag per work mode, the packed usage conditions, the format version under three tags, and the
 * reason tags of a re-registration. readRegistrationRecord parses a stored document back, treating
 * absent tags as empty text or 0. The same modeFlags table drives both directions, so bits and
 * tags stay matched.
 */
#include "RegistrationRecord.h"

#include "FiscalTagNumbers.h"

#include <array>

namespace fiscal {
namespace {

// Work-mode bits that have a flag tag of their own.
struct ModeFlag {
  bool extended;  // a bit of the extended work modes
  int bit;
  std::uint16_t tag;
};
// Bits 6 and 7 of the work modes and the extended bits from 4 upwards have no flag tag here.
constexpr std::array<ModeFlag, 10> modeFlags = {{
    {false, 0, tag::Encryption},
    {false, 1, tag::AutonomousMode},
    {false, 2, tag::AutomaticMode},
    {false, 3, tag::ServicesMode},
    {false, 4, tag::BsoMode},
    {false, 5, tag::InternetMode},
    {true, 0, tag::ExciseGoods},
    {true, 1, tag::Gambling},
    {true, 2, tag::Lottery},
    {true, 3, tag::PrinterInAutomat},
}};

void addText(TlvWriter& body, std::uint16_t number, const QString& text) {
  // Empty text is skipped, so optional tags never appear with an empty value.
  if (!text.isEmpty()) body.add(number, text);
}

QString textOf(const std::vector<TlvRecord>& records, std::uint16_t number) {
  const auto found = TlvReader::find(records, number);
  return found ? found->text() : QString();
}

std::uint64_t numberOf(const std::vector<TlvRecord>& records, std::uint16_t number) {
  const auto found = TlvReader::find(records, number);
  // An absent tag counts as 0, which the work-mode reading treats as a flag that is off.
  return found ? found->number() : 0;
}

// The work modes as registered: all of them in 1.2's usage conditions, else those with a
// flag of their own (the older versions have no place for the rest).
void readWorkModes(const std::vector<TlvRecord>& records, RegistrationData& data) {
  if (const auto conditions = TlvReader::find(records, tag::UsageConditions)) {
    // For example, usage conditions of 0x0312 give work modes 0x12 and extended modes 0x03.
    data.workModes = conditions->number() & 0xFF;
    data.workModesEx = (conditions->number() >> 8) & 0xFF;
    return;
  }
  for (const ModeFlag& flag : modeFlags) {
    std::uint32_t& set = flag.extended ? data.workModesEx : data.workModes;
    // Without usage conditions, only the bits listed in modeFlags can be recovered.
    if (numberOf(records, flag.tag) != 0) set |= 1u << flag.bit;
  }
}

}  // namespace

TlvWriter registrationBody(const RegistrationRecord& record) {
  const RegistrationData& data = record.data;
  TlvWriter body;
  body.add(tag::UserInn, data.inn).add(tag::RegistrationNumber, data.rnm);
  // The details every version requires, written even when the table leaves them empty.
  body.add(tag::UserName, record.userName)
      .add(tag::SettlementAddress, record.address)
      .add(tag::SettlementPlace, record.place)
      .add(tag::Cashier, record.cashier)
      .add(tag::RegisterSerial, record.registerSerial)
      .add(tag::TaxAuthoritySite, record.taxAuthoritySite)
      .add(tag::RegisterVersion, record.registerVersion);
  addText(body, tag::AutomatNumber, record.automatNumber);
  addText(body, tag::OfdInn, data.ofdInn);
  addText(body, tag::OfdName, record.ofdName);
  addText(body, tag::SenderEmail, record.senderEmail);
  body.addNumber(tag::TaxSystems, data.taxSystems);
  for (const ModeFlag& flag : modeFlags) {
    const std::uint32_t set = flag.extended ? data.workModesEx : data.workModes;
    // Every flag tag is written, with either 0 or 1. For example, work modes 0b100 give
    // AutomaticMode 1 and the other basic flags 0.
    body.addNumber(flag.tag, (set >> flag.bit) & 1);
  }
  // For example, work modes 0x12 with extended modes 0x03 give 0x0312.
  body.addNumber(tag::UsageConditions, (data.workModesEx & 0xFF) << 8 | (data.workModes & 0xFF));
  // The register and its storage work in the version registered.
  body.addNumber(tag::FormatVersion, std::uint64_t(data.ffdVersion))
      .addNumber(tag::RegisterFormatVersion, std::uint64_t(data.ffdVersion))
      .addNumber(tag::StorageFormatVersion, std::uint64_t(data.ffdVersion));
  // Both reason tags are written only for re-registrations, so a first registration carries
  // neither.
  if (record.reasonCode != 0) {
    body.addNumber(tag::ReasonCode, std::uint64_t(record.reasonCode));
    body.addNumber(tag::ChangeReasons, record.reasonSet);
  }
  return body;
}

RegistrationRecord readRegistrationRecord(const StoredDocument& document) {
  RegistrationRecord record;
  // A body that fails to parse yields an empty list. Every field is then empty or 0 instead of
  // raising an error.
  const auto records = TlvReader::parse(document.tlv).value_or(std::vector<TlvRecord>());
  RegistrationData& data = record.data;
  data.inn = textOf(records, tag::UserInn);
  data.rnm = textOf(records, tag::RegistrationNumber);
  data.taxSystems = std::uint32_t(numberOf(records, tag::TaxSystems));
  readWorkModes(records, data);
  data.ffdVersion = int(numberOf(records, tag::FormatVersion));
  data.fnSerial = textOf(records, tag::StorageSerial);
  data.ofdInn = textOf(records, tag::OfdInn);
  // The date-time and number come from the stored document itself, not from its records.
  data.dateTime = document.dateTime;
  data.documentNumber = document.number;
  record.reasonCode = int(numberOf(records, tag::ReasonCode));
  record.reasonSet = std::uint32_t(numberOf(records, tag::ChangeReasons));
  record.userName = textOf(records, tag::UserName);
  record.address = textOf(records, tag::SettlementAddress);
  record.place = textOf(records, tag::SettlementPlace);
  record.cashier = textOf(records, tag::Cashier);
  record.ofdName = textOf(records, tag::OfdName);
  record.taxAuthoritySite = textOf(records, tag::TaxAuthoritySite);
  record.senderEmail = textOf(records, tag::SenderEmail);
  record.registerSerial = textOf(records, tag::RegisterSerial);
  record.registerVersion = textOf(records, tag::RegisterVersion);
  record.automatNumber = textOf(records, tag::AutomatNumber);
  return record;
}

RegistrationData readRegistration(const StoredDocument& document) {
  return readRegistrationRecord(document).data;
}

}  // namespace fiscal
