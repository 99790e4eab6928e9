/*
 * Builds the string keys under which storage state lives in the device's store. Two keys are per
 * model, under fn/installed/ and fn/replaceToken/. Every other key sits under fn/<serial>/, so
 * each storage serial has its own set of keys.
 */
#include "StorageKeys.h"

namespace fiscal::keys {
namespace {

// Joins the storage prefix with a fixed name; for example, serial 123 and "phase" give
// fn/123/phase.
QString under(const QString& serial, const char* name) {
  return storagePrefix(serial) + QLatin1String(name);
}

}  // namespace

QString installed(const QString& modelId) { return QStringLiteral("fn/installed/%1").arg(modelId); }
QString replaceToken(const QString& modelId) {
  return QStringLiteral("fn/replaceToken/%1").arg(modelId);
}

QString storagePrefix(const QString& serial) { return QStringLiteral("fn/%1/").arg(serial); }
QString phase(const QString& serial) { return under(serial, "phase"); }
QString secret(const QString& serial) { return under(serial, "secret"); }
QString installedAt(const QString& serial) { return under(serial, "installedAt"); }
QString expiresAt(const QString& serial) { return under(serial, "expiresAt"); }
QString predecessor(const QString& serial) { return under(serial, "predecessor"); }
QString lastNumber(const QString& serial) { return under(serial, "lastNumber"); }
// Per-document keys append the decimal number, so document 5 of serial 123 is fn/123/doc/5.
QString document(const QString& serial, std::uint32_t number) {
  return under(serial, "doc/") + QString::number(number);
}
QString registrations(const QString& serial) { return under(serial, "registrations"); }
QString reasonCode(const QString& serial, std::uint32_t number) {
  return under(serial, "reasonCode/") + QString::number(number);
}
QString shiftOpen(const QString& serial) { return under(serial, "shiftOpen"); }
QString shiftOpening(const QString& serial) { return under(serial, "shift/opening"); }
QString shiftReceipts(const QString& serial) { return under(serial, "shift/receipts"); }
QString openDocument(const QString& serial) { return under(serial, "open/kind"); }
QString openTags(const QString& serial) { return under(serial, "open/tags"); }
QString correctionBegun(const QString& serial) { return under(serial, "correctionBegun"); }
QString pendingTags(const QString& serial) { return under(serial, "pendingTags"); }
QString compositeTag(const QString& serial) { return under(serial, "compositeTag"); }
QString compositeBody(const QString& serial) { return under(serial, "compositeBody"); }
// The OFD state shares the ofd/ part of the path: lastConfirmed, ticket/<n> and resumedAt;
// ticketSign/<n> sits outside it.
QString lastConfirmed(const QString& serial) { return under(serial, "ofd/lastConfirmed"); }
QString ticket(const QString& serial, std::uint32_t number) {
  return under(serial, "ofd/ticket/") + QString::number(number);
}
QString ticketSign(const QString& serial, std::uint32_t number) {
  return under(serial, "ticketSign/") + QString::number(number);
}
QString exchangeResumedAt(const QString& serial) { return under(serial, "ofd/resumedAt"); }
QString checkKeys(const QString& serial) { return under(serial, "checkKeys"); }
QString keysUpdateResult(const QString& serial) { return under(serial, "keysUpdate/result"); }
QString keysUpdateStatus(const QString& serial) { return under(serial, "keysUpdate/status"); }

}  // namespace fiscal::keys
