/*
 * Keeps firmware updates as files in a firmware folder under the device's state folder. Blocks or
 * an XMODEM image go to a staging file, finishUpload checks it and moves it to a waiting file, and
 * install at restart writes the waiting image's version, build and date into the store. running
 * reads those keys back, falling back to the model profile until a first install.
 */
#include "Firmware.h"

#include "Device.h"
#include "FirmwareImage.h"
#include "ResultCodes.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace firmware {
namespace {

const QString VersionKey = QStringLiteral("firmware/version");
const QString BuildKey = QStringLiteral("firmware/build");
const QString DateKey = QStringLiteral("firmware/date");

QString folderOf(const Device& device) {
  return QDir(device.folder).filePath(QStringLiteral("firmware"));
}
QString stagingPath(const Device& device) {
  return QDir(folderOf(device)).filePath(QStringLiteral("upload.part"));
}
QString waitingPath(const Device& device) {
  return QDir(folderOf(device)).filePath(QStringLiteral("waiting.bin"));
}

std::int32_t refuse(Device& device, const QString& reason) {
  device.refusalReason = reason;
  return result::InvalidParameters;
}

}  // namespace

Running running(const Device& device) {
  const ModelProfile& profile = *device.profile;
  const auto version = device.store.value(VersionKey);
  if (!version) return {QString::fromUtf16(profile.softVersion), profile.softBuild, profile.softDate};
  // A stored version with no build reads as build 0, and an unreadable date as an invalid QDate.
  return {*version, int(device.store.number(BuildKey).value_or(0)),
          QDate::fromString(device.store.value(DateKey).value_or(QString()), Qt::ISODate)};
}

std::int32_t receiveBlock(Device& device, int number, const QByteArray& data) {
  if (data.isEmpty() || data.size() > MaxBlockSize)
    return refuse(device, QStringLiteral("блок образа пуст или длиннее %1 байт").arg(MaxBlockSize));
  if (!QDir().mkpath(folderOf(device))) return result::StorageFailure;
  QFile staged(stagingPath(device));
  // -1 marks no staged file, which makes any number but 0 out of turn.
  const qint64 received = staged.exists() ? staged.size() : -1;
  // Every block but the last is full, so the number of blocks received is the size over
  // a full block's.
  const bool inTurn = number == 0 || (received > 0 && received % MaxBlockSize == 0 &&
                                      number == received / MaxBlockSize);
  if (!inTurn) return refuse(device, QStringLiteral("блок образа %1 не по порядку").arg(number));
  if (!staged.open(number == 0 ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append))
    return result::StorageFailure;
  return staged.write(data) == data.size() && staged.flush() ? result::Ok : result::StorageFailure;
}

std::int32_t stageReceivedImage(Device& device, const QByteArray& received) {
  QByteArray image = received;
  // XMODEM fills the last block with SUB up to a whole block of 128 bytes.
  const auto size = firmware_image::declaredSize(received);
  if (size && *size <= received.size() && received.size() - *size < 128 &&
      received.sliced(*size).count(char(0x1A)) == received.size() - *size)
    image.truncate(*size);
  if (!QDir().mkpath(folderOf(device))) return result::StorageFailure;
  QSaveFile staged(stagingPath(device));
  if (!staged.open(QIODevice::WriteOnly)) return result::StorageFailure;
  staged.write(image);
  return staged.commit() ? result::Ok : result::StorageFailure;
}

std::int32_t finishUpload(Device& device) {
  QFile staged(stagingPath(device));
  if (!staged.open(QIODevice::ReadOnly))
    return refuse(device, QStringLiteral("образ прошивки не загружался"));
  const QByteArray bytes = staged.readAll();
  staged.close();
  // The staged file is removed before decoding, so a refused image is dropped and a new upload
  // must start from block 0.
  staged.remove();
  const auto decoded = firmware_image::decode(bytes);
  if (const auto* reason = std::get_if<QString>(&decoded)) return refuse(device, *reason);
  // QSaveFile replaces waiting.bin only on commit, so a failed write leaves any earlier waiting
  // image whole.
  QSaveFile waiting(waitingPath(device));
  if (!waiting.open(QIODevice::WriteOnly)) return result::StorageFailure;
  waiting.write(bytes);
  return waiting.commit() ? result::Ok : result::StorageFailure;
}

void install(const Device& device, StateChange& change) {
  QFile waiting(waitingPath(device));
  if (!waiting.open(QIODevice::ReadOnly)) return;
  const auto decoded = firmware_image::decode(waiting.readAll());
  const auto* image = std::get_if<FirmwareImage>(&decoded);
  // A missing or unreadable waiting image leaves the change untouched, and the running version
  // stays.
  if (!image) return;
  change.put(VersionKey, image->version);
  change.put(BuildKey, qint64(image->build));
  change.put(DateKey, image->date.toString(Qt::ISODate));
}

void forgetInstalled(const Device& device) { QFile::remove(waitingPath(device)); }

}  // namespace firmware
