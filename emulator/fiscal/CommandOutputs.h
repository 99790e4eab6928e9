#pragma once

#include <QDateTime>

#include <cstdint>

#include "Storage.h"
#include "StoredDocument.h"

class PropertyBag;
class StateChange;
struct Device;

// What the fiscal storage's commands answer in common.
namespace fiscal {

// Date (the day at midnight) and Time, as the control carries a device date-time.
void reportDateTime(PropertyBag& out, const QDateTime& at);
// A document's DocumentNumber, FiscalSign and FiscalSignAsString (unsigned decimal),
// Date and Time.
void reportDocument(PropertyBag& out, std::uint32_t number, std::uint32_t sign,
                    const QDateTime& at);
// What a registration document says: INN, INNOFD, KKTRegistrationNumber, TaxType,
// WorkMode, WorkModeEx, RegistrationReasonCode, RegistrationReasonCodeEx and the
// document's number, sign, date and time.
void reportRegistration(PropertyBag& out, const Storage& storage, const StoredDocument& document);
// Ok once change is stored; StorageFailure (and nothing changed) otherwise.
std::int32_t commit(Device& device, const StateChange& change);

}  // namespace fiscal
