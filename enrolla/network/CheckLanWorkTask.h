#pragma once

#include "WorkThread.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class TFerox;

namespace Enrolla {

// Checks, after the register's network settings were written and it restarted, that it
// is reachable over the network: waits for its DHCP address when it has none fixed, then
// opens a connection of its own to the address and port and asks for the status. It
// reads the tables through the wizard's driver, so the page keeps every other user of the
// driver away while it runs.
class TCheckLANWorkTask : public TWorkThread {
  Q_OBJECT

 public:
  using ControlFactory = std::function<std::unique_ptr<TFerox>()>;

  // The private controls made from now on; the default makes a real one.
  static ControlFactory SetControlFactory(ControlFactory factory);

  // How long the register may take to obtain its address, and to answer on the network.
  void SetTimeouts(std::chrono::milliseconds dhcpWait, std::chrono::milliseconds connectWait);

  void Cancel() override;

 protected:
  void DoExecute() override;
  // The address is found, then the register answers.
  std::int32_t StepCount() const override { return 2; }

 private:
  struct Target {
    QString host;
    std::int32_t port = 0;
  };
  void Check();
  Target ReadTarget();
  void WaitForAddress();
  // Fails unless the register answers the status request without an error.
  void TestConnection(const Target& target, std::int32_t password);
  void Pause(std::chrono::milliseconds time);

  std::chrono::milliseconds FDhcpWait{60000};
  std::chrono::milliseconds FConnectWait{10000};
};

}  // namespace Enrolla
