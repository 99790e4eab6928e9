/*
 * Runs the firmware upload on a thread of its own. start sets Running and launches run, which
 * sends the image by XMODEM when the Register has a serialLine function, or as numbered raw blocks
 * otherwise, then sends the closing command and asks for a reboot. Every outcome goes through set
 * under the mutex, so state() can be read from the control's thread while the upload runs. cancel_
 * is checked between blocks and is also handed to the XMODEM sender. The destructor and the next
 * start both join the thread, so two uploads never overlap.
 */
#include "FirmwareUpload.h"

#include "ResultCodes.h"
#include "XmodemSender.h"

namespace {

// The register takes at most this many bytes of the image in one raw command.
constexpr qsizetype BlockSize = 200;

// Frames a raw command as 0xFE, the command code, then the password as four little-endian bytes;
// password 30 gives FE, the code, 1E 00 00 00.
QByteArray command(std::uint8_t code, std::int32_t password) {
  QByteArray bytes;
  bytes.append(char(0xFE)).append(char(code));
  for (int i = 0; i < 4; ++i) bytes.append(char((std::uint32_t(password) >> (8 * i)) & 0xFF));
  return bytes;
}

}  // namespace

// Cancelling first lets a running upload stop after its current block instead of sending the rest
// before the join returns.
FirmwareUpload::~FirmwareUpload() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

FirmwareUpload::State FirmwareUpload::state() const {
  const std::lock_guard lock(mutex_);
  return state_;
}

void FirmwareUpload::set(int status, const QString& message) {
  const std::lock_guard lock(mutex_);
  state_ = {status, message};
}

void FirmwareUpload::fail(const QString& message) { set(Failed, message); }

void FirmwareUpload::start(QByteArray image, std::int32_t password, Register device) {
  // Waits for any earlier thread before clearing cancel_, so a cancel meant for the old upload
  // cannot stop the new one.
  if (thread_.joinable()) thread_.join();
  cancel_ = false;
  set(Running, QStringLiteral("Загрузка: 0%"));
  thread_ = std::thread([this, image = std::move(image), password, device = std::move(device)] {
    run(image, password, device);
  });
}

void FirmwareUpload::showProgress(qsizetype sent, qsizetype total) {
  set(Running, QStringLiteral("Загрузка: %1%").arg(sent * 100 / total));
}

bool FirmwareUpload::sendInBlocks(const QByteArray& image, std::int32_t password,
                                  const Register& device) {
  // Rounds up: a 450-byte image makes 3 blocks, and the last holds 50 bytes; each block carries
  // its number as two little-endian bytes ahead of its data.
  const qsizetype blocks = (image.size() + BlockSize - 1) / BlockSize;
  for (qsizetype number = 0; number < blocks; ++number) {
    if (cancel_) {
      set(Cancelled, QStringLiteral("Обновление прервано"));
      return false;
    }
    QByteArray block = command(0xF1, password);
    block.append(char(number & 0xFF)).append(char((number >> 8) & 0xFF));
    block.append(image.mid(number * BlockSize, BlockSize));
    if (const std::int32_t code = device.sendRaw(block)) {
      set(Failed, QStringLiteral("Блок %1 не принят: %2").arg(number).arg(device.describe(code)));
      return false;
    }
    showProgress(number + 1, blocks);
  }
  return true;
}

bool FirmwareUpload::sendByXmodem(const QByteArray& image, std::int32_t password,
                                  const Register& device) {
  if (const std::int32_t code = device.sendRaw(command(0xF3, password))) {
    set(Failed,
        QStringLiteral("ККТ не готова принять прошивку по XMODEM: %1").arg(device.describe(code)));
    return false;
  }
  BytePort* line = device.serialLine();
  if (!line) {
    set(Failed, QStringLiteral("Линия связи с ККТ закрыта"));
    return false;
  }
  const auto outcome = xmodem::send(*line, image, cancel_, [&](qsizetype acknowledged) {
    showProgress(acknowledged, image.size());
  });
  if (outcome.kind == xmodem::SendOutcome::Sent) return true;
  if (outcome.kind == xmodem::SendOutcome::Cancelled)
    set(Cancelled, QStringLiteral("Обновление прервано"));
  else
    set(Failed, QStringLiteral("Передача по XMODEM не удалась: %1").arg(outcome.message));
  return false;
}

void FirmwareUpload::run(const QByteArray& image, std::int32_t password, const Register& device) {
  const bool sent = device.serialLine ? sendByXmodem(image, password, device)
                                      : sendInBlocks(image, password, device);
  if (!sent) return;
  if (const std::int32_t code = device.sendRaw(command(0xF2, password)))
    return set(Failed, QStringLiteral("Образ прошивки не принят: %1").arg(device.describe(code)));
  set(Running, QStringLiteral("Перезагрузка ККТ"));
  if (const std::int32_t code = device.reboot())
    return set(Failed, QStringLiteral("ККТ не перезагружена: %1").arg(device.describe(code)));
  set(Done, QStringLiteral("Прошивка обновлена"));
}
