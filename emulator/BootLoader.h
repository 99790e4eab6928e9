#pragma once

#include <QByteArrayView>
#include <QString>

#include <string_view>

struct Device;

// The register's boot loader. A command hands the register over to it to take a new
// firmware image; only a restart brings the firmware back. While the loader runs it
// answers its own few commands and refuses every other one with WrongMode.
namespace boot_loader {

void enter(Device& device);
// At a restart.
void leave(Device& device);
bool active(const Device& device);

bool takesMethod(std::string_view method);
// A raw command by its code: one byte, or the extended prefix and a second byte.
bool takesRawCommand(QByteArrayView code);
// The words shown beside the refusal.
QString refusal();

}  // namespace boot_loader
