/*
 * Tracks whether the register runs its boot loader, as a flag on the device, and says which calls
 * the loader still answers. enter and leave only flip the flag. takesMethod and takesRawCommand
 * compare whole method names or whole byte sequences against two names and four raw codes, so a
 * code with extra or missing bytes does not match.
 */
#include "BootLoader.h"

#include "Device.h"

#include <QString>

#include <algorithm>
#include <array>

namespace {

// What the loader answers: its version, the restart, and the firmware image in blocks.
constexpr std::array<std::string_view, 2> loaderMethods{"ReadLoaderVersion", "RebootKKT"};
// The sizes are given explicitly, so each view covers exactly its bytes: three two-byte extended
// codes and one single-byte code.
const std::array<QByteArrayView, 4> loaderRawCommands{
    QByteArrayView("\xFE\xF1", 2), QByteArrayView("\xFE\xF2", 2), QByteArrayView("\xFE\xF3", 2),
    QByteArrayView("\xFC", 1)};

}  // namespace

namespace boot_loader {

void enter(Device& device) { device.inBootLoader = true; }

void leave(Device& device) { device.inBootLoader = false; }

bool active(const Device& device) { return device.inBootLoader; }

bool takesMethod(std::string_view method) {
  return std::ranges::find(loaderMethods, method) != loaderMethods.end();
}

bool takesRawCommand(QByteArrayView code) {
  return std::ranges::find(loaderRawCommands, code) != loaderRawCommands.end();
}

QString refusal() { return QStringLiteral("ККТ в режиме загрузчика: перезагрузите ККТ"); }

}  // namespace boot_loader
