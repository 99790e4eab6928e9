#include "FirmwareUpload.h"

#include "ResultCodes.h"

namespace {

// The register takes at most this many bytes of the image in one raw command.
constexpr qsizetype BlockSize = 200;

QByteArray command(std::uint8_t code, std::int32_t password) {
  QByteArray bytes;
  bytes.append(char(0xFE)).append(char(code));
  for (int i = 0; i < 4; ++i) bytes.append(char((std::uint32_t(password) >> (8 * i)) & 0xFF));
  return bytes;
}

}  // namespace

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
  if (thread_.joinable()) thread_.join();
  cancel_ = false;
  set(Running, QStringLiteral("Загрузка: 0%"));
  thread_ = std::thread([this, image = std::move(image), password, device = std::move(device)] {
    run(image, password, device);
  });
}

void FirmwareUpload::run(const QByteArray& image, std::int32_t password, const Register& device) {
  const qsizetype blocks = (image.size() + BlockSize - 1) / BlockSize;
  for (qsizetype number = 0; number < blocks; ++number) {
    if (cancel_) return set(Cancelled, QStringLiteral("Обновление прервано"));
    QByteArray block = command(0xF1, password);
    block.append(char(number & 0xFF)).append(char((number >> 8) & 0xFF));
    block.append(image.mid(number * BlockSize, BlockSize));
    if (const std::int32_t code = device.sendRaw(block))
      return set(Failed, QStringLiteral("Блок %1 не принят: %2").arg(number).arg(device.describe(code)));
    set(Running, QStringLiteral("Загрузка: %1%").arg((number + 1) * 100 / blocks));
  }
  if (const std::int32_t code = device.sendRaw(command(0xF2, password)))
    return set(Failed, QStringLiteral("Образ прошивки не принят: %1").arg(device.describe(code)));
  set(Running, QStringLiteral("Перезагрузка ККТ"));
  if (const std::int32_t code = device.reboot())
    return set(Failed, QStringLiteral("ККТ не перезагружена: %1").arg(device.describe(code)));
  set(Done, QStringLiteral("Прошивка обновлена"));
}
