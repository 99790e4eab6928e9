/*
 * Maps each fiscal storage command name to the lowest access level allowed to call it, the
 * register mode it needs, and its handler from FiscalCommands.h. Every command that registers the
 * storage, closes its fiscal mode or resets it requires SystemAdministrator and Idle. Both
 * settlement-state report commands need Idle at Operator level. Printing the operator confirmation
 * needs Cutting. Every other command is open to Operator in Any mode. Note that FNSendTag goes to
 * fiscal_mode_commands, while the other send commands go to tag_commands.
 */
#include "CommandTable.h"

#include "FiscalCommands.h"

namespace {

using enum Access;
using namespace command_modes;

// Registration, closing and resetting change what the storage is and need the shift
// closed; reading it is open to any operator at any time.
const Command commands[] = {
    {"FNAddTag", Operator, Any, tag_commands::addTag},
    {"FNBeginCalculationStateReport", Operator, Idle,
     fiscal_mode_commands::beginCalculationStateReport},
    {"FNBeginCloseFiscalMode", SystemAdministrator, Idle,
     fiscal_mode_commands::beginCloseFiscalMode},
    {"FNBeginReadArchive", Operator, Any, document_commands::beginReadArchive},
    {"FNBeginRegistrationReport", SystemAdministrator, Idle,
     registration_commands::beginRegistrationReport},
    {"FNBeginSTLVTag", Operator, Any, tag_commands::beginStlvTag},
    {"FNBuildCalculationStateReport", Operator, Idle,
     fiscal_mode_commands::buildCalculationStateReport},
    {"FNBuildRegistrationReport", SystemAdministrator, Idle,
     registration_commands::buildRegistrationReport},
    {"FNBuildReregistrationReport", SystemAdministrator, Idle,
     registration_commands::buildReregistrationReport},
    {"FNCancelDocument", Operator, Any, fiscal_mode_commands::cancelDocument},
    {"FNCloseFiscalMode", SystemAdministrator, Idle, fiscal_mode_commands::closeFiscalMode},
    {"FNFindDocument", Operator, Any, document_commands::findDocument},
    {"FNGetDocumentAsString", Operator, Any, document_commands::getDocumentAsString},
    {"FNGetDocumentSize", Operator, Any, storage_commands::getDocumentSize},
    {"FNGetExpirationTime", Operator, Any, storage_commands::getExpirationTime},
    {"FNGetFiscalizationResult", Operator, Any, registration_commands::getFiscalizationResult},
    {"FNGetFiscalizationResultByNumber", Operator, Any,
     registration_commands::getFiscalizationResultByNumber},
    {"FNGetFreeMemoryResource", Operator, Any, storage_commands::getFreeMemoryResource},
    {"FNGetImplementation", Operator, Any, storage_commands::getImplementation},
    {"FNGetInfoExchangeStatus", Operator, Any, ofd_commands::getInfoExchangeStatus},
    {"FNGetOFDTicketByDocNumber", Operator, Any, ofd_commands::getOFDTicketByDocNumber},
    {"FNGetOSUSupportStatus", Operator, Any, storage_commands::getOSUSupportStatus},
    {"FNGetSerial", Operator, Any, storage_commands::getSerial},
    {"FNGetStatus", Operator, Any, storage_commands::getStatus},
    {"FNGetTagDescription", Operator, Any, tag_commands::getTagDescription},
    {"FNGetUnconfirmedDocCount", Operator, Any, ofd_commands::getUnconfirmedDocCount},
    {"FNGetVersion", Operator, Any, storage_commands::getVersion},
    // A document printed whole, so not inside a receipt; a cut would split it.
    {"FNPrintOperatorConfirm", Operator, Cutting, ofd_commands::printOperatorConfirm},
    {"FNReadArchiveItem", Operator, Any, document_commands::readArchiveItem},
    {"FNReadFiscalBarcode", Operator, Any, document_commands::readFiscalBarcode},
    {"FNReadFiscalDocumentTLV", Operator, Any, document_commands::readFiscalDocumentTLV},
    {"FNRequestFiscalDocumentTLV", Operator, Any, document_commands::requestFiscalDocumentTLV},
    {"FNRequestRegistrationTLV", Operator, Any, registration_commands::requestRegistrationTLV},
    {"FNResetState", SystemAdministrator, Idle, storage_commands::resetState},
    {"FNSendCustomerEmail", Operator, Any, tag_commands::sendCustomerEmail},
    {"FNSendSenderEmail", Operator, Any, tag_commands::sendSenderEmail},
    {"FNSendSTLVTag", Operator, Any, tag_commands::sendStlvTag},
    {"FNSendTag", Operator, Any, fiscal_mode_commands::sendTag},
    {"FNSendTLV", Operator, Any, tag_commands::sendTlv},
    {"FNSendUserAttribute", Operator, Any, tag_commands::sendUserAttribute},
    {"GetTagAsTLV", Operator, Any, tag_commands::getTagAsTlv},
};

}  // namespace

// The span views the namespace-scope array itself, so it stays valid for the whole run. Adding a
// command means adding a row here with its handler declared in FiscalCommands.h.
std::span<const Command> fiscalStorageCommands() { return commands; }
