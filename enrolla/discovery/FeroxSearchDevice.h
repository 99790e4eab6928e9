#pragma once

#include "FeroxDevice.h"
#include "SearchDeviceIntf.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class TNotifyThread;

namespace Enrolla {

// Looks for a register on one serial port with a driver control of its own, on its own
// thread: it tries each rate of the list in turn until a register answers. Several probes
// run at once, one per port, sharing nothing. A probe of the virtual register inside this
// process asks it once.
class TFeroxSearchDevice : public ISearchDevice {
 public:
  // Creates the probe's control through the driver factory; throws DriverCallError.
  TFeroxSearchDevice();
  // Waits for the probe's thread to end, then closes the port.
  ~TFeroxSearchDevice() override;

  void Search() override;
  void Stop() override;
  void Added() override;
  QString GetName() const override;
  QString GetSerial() const override;
  TSearchState GetState() const override;
  TSearchParamsRec GetParams() const override;
  void SetParams(const TSearchParamsRec& params) override;
  std::vector<std::int32_t> GetBaudrates() const override { return FBaudrates; }

 private:
  struct Found;
  void Probe();
  // One attempt at one rate: what was found, or nothing when no register answered.
  std::optional<Found> Attempt(std::int32_t baudrate);
  std::optional<Found> AttemptEmbedded();
  // The register that answered the device metrics with this code, found where.
  Found Describe(std::int32_t metrics, const QString& where);
  // The serial number, or empty with the reason it could not be read.
  QString ReadSerial(QString& failure);
  void SetText(const QString& text);
  void Finish(bool succeeded, const QString& text);

  std::vector<std::int32_t> FBaudrates;
  std::unique_ptr<TFeroxDevice> FDevice;
  std::unique_ptr<TNotifyThread> FThread;
  std::atomic<bool> FCancel{false};
  // The state, parameters and names are written by the probe's thread and read by the
  // page's: every access holds the lock.
  mutable std::mutex FLock;
  TSearchParamsRec FParams;
  TSearchState FState;
  QString Name;
  QString Serial;
};

}  // namespace Enrolla
