#pragma once

#include "DriverSurface.h"
#include "ExchangeParams.h"
#include "PaperTape.h"
#include "PropertyBag.h"
#include "RawCommands.h"
#include "RegisterNetwork.h"
#include "RegisterSettings.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>

class OfdSender;
struct Call;
struct Device;

// The virtual cash register: a device model whose state lives in a state folder (an
// SQLite database, the paper tapes and register.ini). Many sessions may use one register;
// it serves one call at a time. A call that finds the link dropped by fault injection
// gets no answer at all (an empty optional).
class VirtualRegister {
 public:
  explicit VirtualRegister(const QString& stateDir);
  ~VirtualRegister();
  VirtualRegister(const VirtualRegister&) = delete;
  VirtualRegister& operator=(const VirtualRegister&) = delete;

  QString stateDir() const;
  // Empty when the state opened; otherwise why every command answers StorageFailure.
  QString storageError() const;

  // A caller's session begins and ends: what a session switches on for itself (the OFD
  // exchange suspended) ends with it.
  std::uint64_t openSession();
  void closeSession(std::uint64_t session);

  // Runs a driver method on the caller's properties: reads its inputs there and leaves
  // its outputs there; sent names the properties the request carried. Unknown and
  // unimplemented methods answer NotSupported.
  std::optional<std::int32_t> callMethod(std::string_view method, PropertyBag& properties,
                                         std::span<const PropertyId> sent, int linkInterface,
                                         std::uint64_t session = 0);
  // Sets how the register writes amounts and quantities (PointPosition,
  // QuantityPointPosition) in the caller's properties.
  void reportNumberFormat(PropertyBag& properties) const;
  // Runs one command of the register's own byte command set.
  std::optional<RawReply> exchangeBytes(QByteArrayView command, int linkInterface);
  // True once after a command asked the serial line for an XMODEM reception of firmware.
  bool takeXmodemUpload();
  // Keeps an image received by XMODEM for 0xFE 0xF2, as blocks of 0xFE 0xF1 would.
  std::int32_t stageXmodemImage(const QByteArray& received);

  // The settings of register.ini, re-read whenever the file changes. Settings given here
  // hold until then.
  RegisterSettings settings() const;
  void setSettings(const RegisterSettings& settings);
  QString settingsPath() const;

  QString serialNumber() const;
  ExchangeParams exchangeParams(int portNumber) const;

  // The network settings of the tables, which the host follows when the register restarts.
  NetworkAddressing networkAddressing() const;
  // Writes where the register really listens into its network tables; false when the
  // state could not keep it.
  bool recordListening(std::uint32_t address, int port);
  bool recordDhcpState(int dhcpState);
  // Called after a command restarted the register (RebootKKT), on the caller's thread,
  // once the register is free again.
  void setRestartObserver(std::function<void()> observer);
  QString tapePath(PaperTape::Station station) const;

 private:
  void refreshSettings();
  void apply(const RegisterSettings& settings);
  void startOfdSender();
  // The answer a fault gives instead of the command; none when the command runs.
  std::optional<std::int32_t> injectedFault(std::string_view method);
  std::int32_t dispatch(std::string_view method, Call& call);
  std::optional<std::int32_t> callLocked(std::string_view method, PropertyBag& properties,
                                         std::span<const PropertyId> sent, int linkInterface,
                                         std::uint64_t session);

  mutable std::mutex mutex_;
  std::unique_ptr<Device> device_;
  SettingsFile settingsFile_;
  RegisterSettings settings_;
  int busyLeft_ = 0;
  std::function<void()> restartObserver_;
  std::uint64_t lastSession_ = 0;
  // Made when the settings first ask for the network OFD; last, so it stops first.
  std::unique_ptr<OfdSender> ofdSender_;
};
