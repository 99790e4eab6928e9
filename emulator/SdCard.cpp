#include "SdCard.h"

#include "Device.h"
#include "DeviceCall.h"
#include "ResultCodes.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace sd_card {
namespace {

struct Kind {
  const char* name;
  qint64 wholeSize;  // the size of an image of this kind that needs no closing block
};
const Kind kinds[] = {{"loader.bin", 0x7000}, {"firmware.bin", 0x78000}};

QString cardFolder(const Device& device) {
  return QDir(device.folder).filePath(QStringLiteral("sdcard"));
}
QString finalPath(const Device& device, int kind) {
  return QDir(cardFolder(device)).filePath(QString::fromLatin1(kinds[kind].name));
}
QString stagingPath(const Device& device, int kind) {
  return finalPath(device, kind) + QStringLiteral(".part");
}

// The staged file becomes the card's file in one step.
bool publish(const Device& device, int kind) {
  QFile staged(stagingPath(device, kind));
  if (!staged.open(QIODevice::ReadOnly)) return false;
  QSaveFile target(finalPath(device, kind));
  if (!target.open(QIODevice::WriteOnly)) return false;
  target.write(staged.readAll());
  return target.commit();
}

std::int32_t refuse(Device& device, const QString& reason) {
  device.refusalReason = reason;
  return result::InvalidParameters;
}

}  // namespace

bool format(const Device& device) {
  QDir card(cardFolder(device));
  return !card.exists() || card.removeRecursively();
}

std::int32_t loadBlock(Device& device, int kind, int number, const QByteArray& block) {
  if (kind < 0 || kind >= int(std::size(kinds)))
    return refuse(device, QStringLiteral("тип файла %1 неизвестен").arg(kind));
  if (block.size() > BlockSize)
    return refuse(device, QStringLiteral("блок длиннее %1 байт").arg(BlockSize));
  if (!QDir().mkpath(cardFolder(device))) return result::StorageFailure;

  QFile staged(stagingPath(device, kind));
  const qint64 received = staged.exists() ? staged.size() : -1;
  const qint64 blocksReceived = (received + BlockSize - 1) / BlockSize;
  // A block comes in turn: the next number, and data only right after a full block; the
  // empty closing block may follow a short one.
  const bool inTurn = number == 0 || (received >= 0 && number == blocksReceived &&
                                      (block.isEmpty() || received % BlockSize == 0));
  if (!inTurn) return refuse(device, QStringLiteral("блок %1 не следует за принятыми").arg(number));
  if (!staged.open(number == 0 ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append))
    return result::StorageFailure;
  if (staged.write(block) != block.size() || !staged.flush()) return result::StorageFailure;
  staged.close();

  const bool complete = block.size() < BlockSize || staged.size() == kinds[kind].wholeSize;
  if (complete && !publish(device, kind)) return result::StorageFailure;
  // The closing block ends the file for good.
  if (block.isEmpty()) QFile::remove(stagingPath(device, kind));
  return result::Ok;
}

}  // namespace sd_card

namespace sd_card_commands {

std::int32_t loadBlockOnSDCard(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  return sd_card::loadBlock(device, in.FileType(), in.BlockNumber(), in.BlockData());
}

}  // namespace sd_card_commands
