#pragma once

#include "Tlv.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

class StateChange;
struct Device;

// The fiscal storage (ФН): it numbers and signs every fiscal document, keeps them for
// good and queues them for the fiscal data operator (OFD). Other areas of the register
// (shifts, receipts, reports) hand their documents to it through this interface.
namespace fiscal {

// Kinds of fiscal documents, with the numbers the storage reports them by.
enum class DocumentType {
  Registration = 1,
  Reregistration = 11,
  OpenShift = 2,
  CalculationState = 21,
  Receipt = 3,
  CorrectionReceipt = 31,
  Bso = 4,
  CorrectionBso = 41,
  CloseShift = 5,
  CloseFiscalMode = 6,
  // The OFD's confirmation of a document, made from its ticket: the storage keeps the
  // ticket and builds the confirmation when asked, outside the documents' numbering.
  OperatorConfirmation = 7,
};

// Receipts, strict-reporting forms and their corrections: the documents of a settlement.
bool isReceipt(DocumentType type);

struct IssuedDocument {
  std::uint32_t number;
  std::uint32_t fiscalSign;
  QDateTime dateTime;
  int formatVersion;  // the version the document is written in, as tag 1209 numbers it
  int type = 0;       // the document type and the records as the storage keeps them
  QByteArray records;
};

// Whether the storage can take a fiscal document now: registered (phase 3), no document
// of its own open, time not before its last document, resources left, the OFD queue not
// overdue. Ok or the device's code.
std::int32_t checkCanIssue(const Device& device);

// Begins a correction receipt when the storage can take one (checkCanIssue): tags sent
// with FNSendTag until the next document is issued (or FNCancelDocument) go into it, the
// correction's basis (1177, 1178, 1179) among them. Ok or the refusing code.
std::int32_t beginCorrection(Device& device);

// Adds the document (its number, date-time, fiscal sign, the body followed by the
// storage's own tags, its place in the OFD queue) to change and returns it, or returns
// the device's code and leaves change as it was. The caller commits change together with
// its own writes: the document exists only if that commit succeeds. One document per
// change: the next number is read from the store.
// Tags sent with FNSendTag while a receipt was open are added to the body of the next
// document issued. An OpenShift document opens the storage's shift, a CloseShift closes
// it.
std::variant<std::int32_t, IssuedDocument> issueDocument(Device& device, StateChange& change,
                                                         DocumentType type, const TlvWriter& body);

// The registration the storage is working under: what receipts must carry and respect.
struct RegistrationData {
  QString inn;
  QString rnm;  // the register's registration number
  // Tax systems, a bit set of the table of tax systems (TaxSystems.h).
  std::uint32_t taxSystems = 0;
  // Work modes, bit set: 0 encryption, 1 autonomous, 2 automatic, 3 services, 4 BSO,
  // 5 internet, 6 catering, 7 wholesale.
  std::uint32_t workModes = 0;
  // Extended work modes, bit set: 0 excise goods, 1 gambling, 2 lottery, 3 printer in an
  // automat, 4 marked goods, 5 pawnshop, 6 insurance, 7 vending machine.
  std::uint32_t workModesEx = 0;
  int ffdVersion = 4;  // format version: 2 = 1.05, 3 = 1.1, 4 = 1.2
  QString fnSerial;
  QString ofdInn;
  QDateTime dateTime;  // of the registration (or the last re-registration) document
  std::uint32_t documentNumber = 0;
};

// None unless the storage is in its fiscal mode (phase 3).
std::optional<RegistrationData> currentRegistration(const Device& device);

// The storage's serial number (16 digits) and whether its shift is open.
QString storageSerial(const Device& device);
bool shiftOpen(const Device& device);
// Whether the storage has been registered (any phase after set up): its documents then
// stand on the register's totals, which must not be wiped. True without a storage.
bool fiscalized(const Device& device);

}  // namespace fiscal
