#pragma once

#include "StoragePhase.h"
#include "StoredDocument.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class StateChange;
struct Device;

namespace fiscal {

namespace phase = storage_phase;

// The document the storage has open, by the codes its status reports (FNCurrentDocument).
namespace open_kind {
constexpr int None = 0;
constexpr int Registration = 1;
constexpr int CloseFiscalMode = 16;
constexpr int ReregistrationNewStorage = 18;
constexpr int Reregistration = 19;
constexpr int CalculationState = 23;
}  // namespace open_kind

// The storage's warnings, as the bits of FNWarningFlags.
namespace warning {
constexpr int ReplaceUrgently = 1 << 0;   // three days of the storage's term left
constexpr int TermRunningOut = 1 << 1;    // thirty days left
constexpr int MemoryNearlyFull = 1 << 2;  // the archive is 90 % full
constexpr int OfdAnswerOverdue = 1 << 3;  // a document has waited for the OFD over a day
}  // namespace warning

// How many registrations (the first one and re-registrations) a storage takes.
constexpr int RegistrationLimit = 12;
// How long the OFD may leave a document unconfirmed before the storage stops.
constexpr qint64 OfdWaitLimitSeconds = 30LL * 24 * 3600;

// A read of the storage installed in the register's current model. Nothing here writes.
class Storage {
 public:
  explicit Storage(const Device& device);

  const Device& device() const { return device_; }
  bool installed() const { return !serial_.isEmpty(); }
  // How many documents the storage holds over its life.
  std::int64_t capacity() const;
  const QString& serial() const { return serial_; }
  int phase() const;
  std::uint32_t lastNumber() const;
  std::optional<StoredDocument> document(std::uint32_t number) const;
  // Numbers of the registration documents, the first one first.
  std::vector<std::uint32_t> registrations() const;
  std::optional<StoredDocument> lastRegistration() const;
  // The registration numbered from 1 in the storage's order.
  std::optional<StoredDocument> registration(int number) const;
  // The simple reason code (1 to 4) a re-registration was made with, kept beside the
  // document: the newer formats state the reasons as a set only.
  std::optional<int> reasonCode(std::uint32_t documentNumber) const;
  bool shiftOpen() const;
  // The number of the document that opened the storage's shift (0 when none did), and how
  // many receipts (of any kind) the shift has had.
  std::uint32_t shiftOpening() const;
  std::uint32_t shiftReceipts() const;
  int openKind() const;
  QByteArray openTags() const;
  QByteArray pendingTags() const;
  bool correctionBegun() const;
  QByteArray secret() const;
  QDateTime expiresAt() const;
  // The warnings that stand at the device time now.
  int warningFlags(const QDateTime& now) const;
  QString predecessor() const;
  // Whether the storage this one replaced was registered: a re-registration for the new
  // storage is then possible.
  bool replacesRegistered() const;

  // The OFD queue: documents above lastConfirmed wait for their ticket.
  std::uint32_t lastConfirmed() const;
  std::uint32_t unconfirmedCount() const { return lastNumber() - lastConfirmed(); }
  std::optional<QDateTime> ticket(std::uint32_t number) const;
  // Whether a caller's session holds the exchange suspended now.
  bool exchangeSuspended() const;
  std::optional<QDateTime> exchangeResumedAt() const;

 private:
  const Device& device_;
  QString serial_;
};

QString modelId(const Device& device);
QString newStorageSerial();

}  // namespace fiscal
