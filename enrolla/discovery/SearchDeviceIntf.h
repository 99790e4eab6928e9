#pragma once

#include "ConnectionTypes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Enrolla {

// What a probe of one port is given: the COM number, the rate found (after success), the
// answer time-out in milliseconds, and the control's connection: a serial line, or the
// virtual register inside this process (no port and no rate).
struct TSearchParamsRec {
  std::int32_t PortNumber = 0;
  std::int32_t Baudrate = 0;
  std::int32_t Timeout = 0;
  std::int32_t ConnectionType = connection::Serial;
};

// How a probe stands: ended or not, whether a register answered, the text shown for the
// port, the model number of the register found, and whether the page listed the result.
struct TSearchState {
  bool Finished = false;
  bool Succeded = false;
  QString Text;
  std::int32_t DeviceID = 0;
  bool Added = false;
};

// A search for a register on one port, in the background.
class ISearchDevice {
 public:
  virtual ~ISearchDevice() = default;

  // Starts the probe on its own thread.
  virtual void Search() = 0;
  // Asks the probe to stop and returns at once.
  virtual void Stop() = 0;
  // Marks the result as listed.
  virtual void Added() = 0;
  virtual QString GetName() const = 0;
  virtual QString GetSerial() const = 0;
  // A copy of the state, safe while the probe runs.
  virtual TSearchState GetState() const = 0;
  virtual TSearchParamsRec GetParams() const = 0;
  virtual void SetParams(const TSearchParamsRec& params) = 0;
  virtual std::vector<std::int32_t> GetBaudrates() const = 0;
};

using ISearchDevicePtr = std::unique_ptr<ISearchDevice>;

}  // namespace Enrolla
