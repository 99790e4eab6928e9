#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>

class StateChange;
struct Device;

// The register's firmware: the version it runs, and a new image arriving in blocks. An
// upload is staged in the state folder; a complete image whose header and checksum read
// waits there until the next restart (RebootKKT), which installs it. A corrupt image is
// refused and dropped, and the firmware that runs stays.
namespace firmware {

constexpr int MaxBlockSize = 200;
// The largest image the register takes by XMODEM.
constexpr qsizetype MaxXmodemImage = 16 * 1024 * 1024;

struct Running {
  QString version;
  int build;
  QDate date;
};

// The installed image's version, or the model's own until an update.
Running running(const Device& device);

// One block of an image: 0 starts a new upload, then each next number.
std::int32_t receiveBlock(Device& device, int number, const QByteArray& data);
// An image that arrived whole by XMODEM, staged as the blocks above stage one; the
// transfer's padding after the end the header gives is cut.
std::int32_t stageReceivedImage(Device& device, const QByteArray& received);
// Checks the uploaded image and keeps it for the next restart.
std::int32_t finishUpload(Device& device);
// At a restart: the waiting image's version into the change. Call forgetInstalled once the
// change is committed.
void install(const Device& device, StateChange& change);
void forgetInstalled(const Device& device);

}  // namespace firmware
