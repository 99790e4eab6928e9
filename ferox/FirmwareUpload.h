#pragma once

#include <QByteArray>
#include <QString>

class BytePort;

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// A firmware image sent to the register on a thread of its own: blocks of raw commands,
// or over a serial line an XMODEM-CRC transfer the register is asked to take first; then
// the closing command that has the register check the image, and the register's restart,
// which installs it. The state and its message can be read at any time from any
// thread while it runs; a cancel takes effect after the block in flight.
class FirmwareUpload {
 public:
  // UpdateFirmwareStatus.
  enum Status { Idle = 0, Running = 1, Done = 2, Failed = 3, Cancelled = 4 };

  struct State {
    int status = Idle;
    QString message;
  };

  // How the upload reaches the register: raw command bytes, and the restart. serialLine,
  // when set, gives the serial line's plain bytes for the XMODEM transfer.
  struct Register {
    std::function<std::int32_t(const QByteArray& command)> sendRaw;
    std::function<std::int32_t()> reboot;
    std::function<QString(std::int32_t code)> describe;
    std::function<BytePort*()> serialLine;
  };

  FirmwareUpload() = default;
  ~FirmwareUpload();
  FirmwareUpload(const FirmwareUpload&) = delete;
  FirmwareUpload& operator=(const FirmwareUpload&) = delete;

  // Starts the upload of the image; the previous upload must have ended.
  void start(QByteArray image, std::int32_t password, Register device);
  void cancel() { cancel_ = true; }
  bool running() const { return state().status == Running; }
  State state() const;
  // Sets the state of an upload that did not start, with the reason.
  void fail(const QString& message);

 private:
  void run(const QByteArray& image, std::int32_t password, const Register& device);
  // Each is false once the state tells the upload's end.
  bool sendInBlocks(const QByteArray& image, std::int32_t password, const Register& device);
  bool sendByXmodem(const QByteArray& image, std::int32_t password, const Register& device);
  void showProgress(qsizetype sent, qsizetype total);
  void set(int status, const QString& message);

  mutable std::mutex mutex_;
  State state_;
  std::atomic<bool> cancel_ = false;
  std::thread thread_;
};
