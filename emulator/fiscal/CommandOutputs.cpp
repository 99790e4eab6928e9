/*
 * Fills the output properties shared by fiscal commands: date and time, a document's number and
 * sign, and what a registration record holds. It also maps a state commit onto a result code.
 */
#include "CommandOutputs.h"

#include "Device.h"
#include "PropertyBag.h"
#include "RegistrationRecord.h"
#include "ResultCodes.h"

namespace fiscal {

void reportDateTime(PropertyBag& out, const QDateTime& at) {
  // Date carries the same day at midnight through wallClock, while Time carries the full moment.
  out.setDate(wallClock(at.date(), QTime(0, 0)));
  out.setTime(at);
}

void reportDocument(PropertyBag& out, std::uint32_t number, std::uint32_t sign,
                    const QDateTime& at) {
  out.setDocumentNumber(std::int32_t(number));
  // The signed property wraps signs above 2147483647. For example, 3000000000 becomes -1294967296
  // there, while FiscalSignAsString keeps 3000000000.
  out.setFiscalSign(std::int32_t(sign));
  out.setFiscalSignAsString(QString::number(sign));
  reportDateTime(out, at);
}

void reportRegistration(PropertyBag& out, const Storage& storage, const StoredDocument& document) {
  const RegistrationRecord record = readRegistrationRecord(document);
  const RegistrationData& data = record.data;
  out.setINN(data.inn);
  out.setINNOFD(data.ofdInn);
  out.setKKTRegistrationNumber(data.rnm);
  out.setTaxType(std::int32_t(data.taxSystems));
  out.setWorkMode(std::int32_t(data.workModes));
  out.setWorkModeEx(std::int32_t(data.workModesEx));
  // A reason code the storage keeps for this document number takes precedence over the one in the
  // record.
  out.setRegistrationReasonCode(storage.reasonCode(document.number).value_or(record.reasonCode));
  out.setRegistrationReasonCodeEx(std::int32_t(record.reasonSet));
  reportDocument(out, document.number, document.fiscalSign, document.dateTime);
}

std::int32_t commit(Device& device, const StateChange& change) {
  return device.store.commit(change) ? result::Ok : result::StorageFailure;
}

}  // namespace fiscal
