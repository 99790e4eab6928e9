#pragma once

#include "DeviceCall.h"

// The fiscal storage's commands, one function each, grouped by the file that implements
// them. Passwords and modes are checked before a handler runs (FiscalCommandTable.cpp).

namespace storage_commands {
std::int32_t getStatus(Device& device, Call& call);
std::int32_t getSerial(Device& device, Call& call);
std::int32_t getVersion(Device& device, Call& call);
std::int32_t getExpirationTime(Device& device, Call& call);
std::int32_t getImplementation(Device& device, Call& call);
std::int32_t getFreeMemoryResource(Device& device, Call& call);
std::int32_t getDocumentSize(Device& device, Call& call);
std::int32_t getOSUSupportStatus(Device& device, Call& call);
std::int32_t resetState(Device& device, Call& call);
}  // namespace storage_commands

namespace registration_commands {
std::int32_t beginRegistrationReport(Device& device, Call& call);
std::int32_t buildRegistrationReport(Device& device, Call& call);
std::int32_t buildReregistrationReport(Device& device, Call& call);
std::int32_t getFiscalizationResult(Device& device, Call& call);
std::int32_t getFiscalizationResultByNumber(Device& device, Call& call);
std::int32_t requestRegistrationTLV(Device& device, Call& call);
}  // namespace registration_commands

namespace fiscal_mode_commands {
std::int32_t sendTag(Device& device, Call& call);
std::int32_t cancelDocument(Device& device, Call& call);
std::int32_t beginCalculationStateReport(Device& device, Call& call);
std::int32_t buildCalculationStateReport(Device& device, Call& call);
std::int32_t beginCloseFiscalMode(Device& device, Call& call);
std::int32_t closeFiscalMode(Device& device, Call& call);
}  // namespace fiscal_mode_commands

// Tags a caller adds to the document: the customer's and sender's addresses, the user's
// own attribute, composites built member by member.
namespace tag_commands {
std::int32_t sendCustomerEmail(Device& device, Call& call);
std::int32_t sendSenderEmail(Device& device, Call& call);
std::int32_t sendUserAttribute(Device& device, Call& call);
std::int32_t beginStlvTag(Device& device, Call& call);
std::int32_t addTag(Device& device, Call& call);
std::int32_t sendStlvTag(Device& device, Call& call);
std::int32_t sendTlv(Device& device, Call& call);
std::int32_t getTagDescription(Device& device, Call& call);
std::int32_t getTagAsTlv(Device& device, Call& call);
}  // namespace tag_commands

namespace document_commands {
std::int32_t findDocument(Device& device, Call& call);
std::int32_t getDocumentAsString(Device& device, Call& call);
std::int32_t readFiscalBarcode(Device& device, Call& call);
std::int32_t requestFiscalDocumentTLV(Device& device, Call& call);
std::int32_t readFiscalDocumentTLV(Device& device, Call& call);
std::int32_t beginReadArchive(Device& device, Call& call);
std::int32_t readArchiveItem(Device& device, Call& call);
}  // namespace document_commands

namespace ofd_commands {
std::int32_t getInfoExchangeStatus(Device& device, Call& call);
std::int32_t getUnconfirmedDocCount(Device& device, Call& call);
std::int32_t getOFDTicketByDocNumber(Device& device, Call& call);
std::int32_t printOperatorConfirm(Device& device, Call& call);
}  // namespace ofd_commands
