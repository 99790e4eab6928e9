#pragma once

#include "Storage.h"

#include <QDateTime>

#include <cstdint>
#include <optional>

struct Device;

// The simulated fiscal data operator. It is not a server: when anyone next calls the
// register, every queued document whose time has come is confirmed, in queue order, with
// a ticket dated when the OFD would have answered. A document's time comes the OFD's
// delay after it was made (or after the exchange was last resumed, if later); nothing
// is confirmed while the OFD is switched off or the exchange is suspended.
namespace fiscal::ofd {

// When the queued document will be (or would have been) confirmed.
QDateTime dueTime(const Storage& storage, const StoredDocument& document, int delaySeconds);

// Confirms what is due. False when that could not be stored (the queue then stays as it
// was, to be tried again at the next call).
bool exchange(Device& device);

// A session asks to suspend the exchange or lets it go again. The exchange stays
// suspended while any session holds it; when the last one lets go, the queue's documents
// count their delay from that moment. False when that moment could not be stored.
bool holdSuspension(Device& device, std::uint64_t session, bool suspend);
// A session ended (its caller disconnected, or a new caller took the line): whatever it
// held is let go.
bool endSession(Device& device, std::uint64_t session);
// The register restarts: no session's suspension outlives it.
bool endAllSuspensions(Device& device);

// The ticket's fiscal sign of the OFD for a confirmed document, 18 bytes: the one a network
// OFD sent, else derived from the document's sign so that the same document always has the
// same ticket.
QByteArray ticketSign(const Storage& storage, const StoredDocument& document);

// Stages the OFD's confirmation of the first waiting document into change, as both OFDs
// give it: the ticket (its time and, from a network OFD, its sign), the queue moved on, the
// exchange table and its log, and the storage's end once a closed storage has sent all.
void stageConfirmed(const Device& device, const Storage& storage, StateChange& change,
                    std::uint32_t number, const QDateTime& at,
                    const std::optional<QByteArray>& sign = std::nullopt);

}  // namespace fiscal::ofd
