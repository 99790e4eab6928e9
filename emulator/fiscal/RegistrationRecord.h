#pragma once

#include "FiscalStorage.h"
#include "StoredDocument.h"

#include <QString>

#include <cstdint>

namespace fiscal {

// Everything a registration document says: the data receipts rely on, why it was made
// (re-registrations) and the user's and the OFD's details from the fiscal storage table.
struct RegistrationRecord {
  RegistrationData data;
  int reasonCode = 0;           // 0 for the first registration; 1 to 4 (RegistrationReasonCode)
  std::uint32_t reasonSet = 0;  // the change reasons of format 1.2, bit n = reason n + 1
  QString userName;
  QString address;
  QString place;
  QString cashier;
  QString ofdName;
  QString taxAuthoritySite;
  QString senderEmail;
  QString registerSerial;
  QString registerVersion;  // the register's software version
  QString automatNumber;
};

// The records of a registration document's body, before the storage adds its own.
TlvWriter registrationBody(const RegistrationRecord& record);
// Read back from a stored registration or re-registration document.
RegistrationRecord readRegistrationRecord(const StoredDocument& document);
RegistrationData readRegistration(const StoredDocument& document);

}  // namespace fiscal
