#pragma once

#include <QString>

#include <cstdint>

// Where the fiscal storage keeps its state in the register's state store. Each model of
// the register has its own storage installed (as separate devices would); a storage's
// keys live under its serial number and stay when it is replaced, like an archive.
namespace fiscal::keys {

// The serial number of the storage installed in a model.
QString installed(const QString& modelId);
// The last Replace value of register.ini acted on for a model.
QString replaceToken(const QString& modelId);

// Everything of one storage.
QString storagePrefix(const QString& serial);
QString phase(const QString& serial);
QString secret(const QString& serial);
QString installedAt(const QString& serial);
QString expiresAt(const QString& serial);
QString predecessor(const QString& serial);  // the storage this one replaced
QString lastNumber(const QString& serial);
QString document(const QString& serial, std::uint32_t number);
QString registrations(const QString& serial);  // numbers of registration documents, in order
// The simple reason code of the re-registration numbered so.
QString reasonCode(const QString& serial, std::uint32_t number);
QString shiftOpen(const QString& serial);
// The document that opened the storage's shift and the receipts issued in it.
QString shiftOpening(const QString& serial);
QString shiftReceipts(const QString& serial);
// The document the storage has open (registration, closing, settlement state): its kind,
// and the tags sent into it.
QString openDocument(const QString& serial);
QString openTags(const QString& serial);
// Set while a correction receipt is begun (FNBeginCorrectionReceipt) and not yet issued:
// tags sent then wait for it as for an open receipt.
QString correctionBegun(const QString& serial);
// Tags sent while a receipt was open, waiting for that receipt's document.
QString pendingTags(const QString& serial);
// The composite tag being built (FNBeginSTLVTag, FNAddTag): its number and its members.
QString compositeTag(const QString& serial);
QString compositeBody(const QString& serial);
// The OFD queue: documents above the last confirmed number wait for their ticket.
QString lastConfirmed(const QString& serial);
QString ticket(const QString& serial, std::uint32_t number);
// The sign of a ticket a network OFD sent, in hex (the simulated OFD's is derived).
QString ticketSign(const QString& serial, std::uint32_t number);
QString exchangeResumedAt(const QString& serial);
// The set of marking-code check keys the storage holds (0: none taken yet).
QString checkKeys(const QString& serial);
// How the last refresh of the keys at a shift's opening went: its result and status.
QString keysUpdateResult(const QString& serial);
QString keysUpdateStatus(const QString& serial);

}  // namespace fiscal::keys
