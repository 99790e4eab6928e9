/*
 * Reads the state of the installed fiscal storage from the device's key-value store. Each getter
 * looks up one key built from the storage serial and turns a missing value into a default: zero,
 * empty, the setup phase or no value. The serial is resolved once, at construction, from the key
 * that records which storage the current model has installed. An empty serial means none is
 * installed, and every later key is still built from it. Some readers combine others: warningFlags
 * uses the expiry, the last number, the capacity and the OFD queue, and the registration lookups
 * go through the stored list of registration numbers.
 */
#include "Storage.h"

#include "Device.h"
#include "StorageKeys.h"

#include <QRandomGenerator>
#include <QTimeZone>

namespace fiscal {
namespace {

// Parses an ISO date-time and marks it as UTC, so stored times compare without a local-zone shift;
// a missing value gives an invalid QDateTime.
QDateTime storedDateTime(const std::optional<QString>& text) {
  if (!text) return {};
  QDateTime parsed = QDateTime::fromString(*text, Qt::ISODate);
  parsed.setTimeSpec(Qt::UTC);
  return parsed;
}

}  // namespace

QString modelId(const Device& device) { return QString::fromUtf16(device.profile->id); }

QString newStorageSerial() {
  // The storage maker's prefix, then twelve digits at random.
  QString serial = QStringLiteral("9990");
  // bounded(10) gives 0 to 9, which is added to '0' to make one decimal digit, so each serial is
  // four prefix characters plus twelve digits.
  for (int i = 0; i < 12; ++i) serial += QChar(u'0' + QRandomGenerator::system()->bounded(10));
  return serial;
}

Storage::Storage(const Device& device)
    : device_(device),
      serial_(device.store.value(keys::installed(modelId(device))).value_or(QString())) {}

std::int64_t Storage::capacity() const { return device_.fiscal.settings.documentCapacity; }

int Storage::phase() const {
  return int(device_.store.number(keys::phase(serial_)).value_or(phase::Setup));
}

std::uint32_t Storage::lastNumber() const {
  return std::uint32_t(device_.store.number(keys::lastNumber(serial_)).value_or(0));
}

std::optional<StoredDocument> Storage::document(std::uint32_t number) const {
  const auto text = device_.store.value(keys::document(serial_, number));
  if (!text) return std::nullopt;
  return StoredDocument::fromText(*text);
}

std::vector<std::uint32_t> Storage::registrations() const {
  std::vector<std::uint32_t> numbers;
  const QString list = device_.store.value(keys::registrations(serial_)).value_or(QString());
  // The list is a comma-separated string of document numbers; empty pieces are skipped, so a
  // missing key yields an empty vector.
  for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) numbers.push_back(item.toUInt());
  return numbers;
}

std::optional<StoredDocument> Storage::lastRegistration() const {
  const auto numbers = registrations();
  if (numbers.empty()) return std::nullopt;
  return document(numbers.back());
}

std::optional<StoredDocument> Storage::registration(int number) const {
  const auto numbers = registrations();
  // The number is 1-based: registration(1) is the first registration, and 0 or anything past the
  // list size gives no value.
  if (number < 1 || number > int(numbers.size())) return std::nullopt;
  return document(numbers[std::size_t(number - 1)]);
}

std::optional<int> Storage::reasonCode(std::uint32_t documentNumber) const {
  const auto code = device_.store.number(keys::reasonCode(serial_, documentNumber));
  return code ? std::optional(int(*code)) : std::nullopt;
}

bool Storage::shiftOpen() const {
  return device_.store.number(keys::shiftOpen(serial_)).value_or(0) != 0;
}

std::uint32_t Storage::shiftOpening() const {
  return std::uint32_t(device_.store.number(keys::shiftOpening(serial_)).value_or(0));
}

std::uint32_t Storage::shiftReceipts() const {
  return std::uint32_t(device_.store.number(keys::shiftReceipts(serial_)).value_or(0));
}

int Storage::openKind() const {
  return int(device_.store.number(keys::openDocument(serial_)).value_or(open_kind::None));
}

QByteArray Storage::openTags() const {
  return QByteArray::fromHex(
      device_.store.value(keys::openTags(serial_)).value_or(QString()).toLatin1());
}

QByteArray Storage::pendingTags() const {
  return QByteArray::fromHex(
      device_.store.value(keys::pendingTags(serial_)).value_or(QString()).toLatin1());
}

bool Storage::correctionBegun() const {
  return device_.store.number(keys::correctionBegun(serial_)).value_or(0) != 0;
}

QByteArray Storage::secret() const {
  return QByteArray::fromHex(
      device_.store.value(keys::secret(serial_)).value_or(QString()).toLatin1());
}

QDateTime Storage::expiresAt() const {
  return storedDateTime(device_.store.value(keys::expiresAt(serial_)));
}

// The flags add up: with two days left, both ReplaceUrgently and TermRunningOut are set. The
// memory test multiplies rather than divides, so with a capacity of 1000, 900 documents raise it
// (9000 >= 9000). The oldest waiting document is the one right after lastConfirmed, and it must be
// over a day old to raise OfdAnswerOverdue.
int Storage::warningFlags(const QDateTime& now) const {
  constexpr qint64 Day = 24 * 3600;
  int flags = 0;
  const qint64 left = now.secsTo(expiresAt());
  if (left < 3 * Day) flags |= warning::ReplaceUrgently;
  if (left < 30 * Day) flags |= warning::TermRunningOut;
  if (qint64(lastNumber()) * 10 >= capacity() * 9) flags |= warning::MemoryNearlyFull;
  if (unconfirmedCount() > 0) {
    const auto oldest = document(lastConfirmed() + 1);
    if (oldest && oldest->dateTime.secsTo(now) > Day) flags |= warning::OfdAnswerOverdue;
  }
  return flags;
}

QString Storage::predecessor() const {
  return device_.store.value(keys::predecessor(serial_)).value_or(QString());
}

bool Storage::replacesRegistered() const {
  const QString previous = predecessor();
  // Tests only whether the predecessor's registrations key exists, not what it holds.
  return !previous.isEmpty() && device_.store.value(keys::registrations(previous)).has_value();
}

std::uint32_t Storage::lastConfirmed() const {
  return std::uint32_t(device_.store.number(keys::lastConfirmed(serial_)).value_or(0));
}

std::optional<QDateTime> Storage::ticket(std::uint32_t number) const {
  const auto text = device_.store.value(keys::ticket(serial_, number));
  if (!text) return std::nullopt;
  return storedDateTime(text);
}

// Unlike the other readers, this one reads in-memory device state, not the store.
bool Storage::exchangeSuspended() const { return !device_.fiscal.exchangeSuspendedBy.empty(); }

std::optional<QDateTime> Storage::exchangeResumedAt() const {
  const auto text = device_.store.value(keys::exchangeResumedAt(serial_));
  if (!text) return std::nullopt;
  return storedDateTime(text);
}

}  // namespace fiscal
