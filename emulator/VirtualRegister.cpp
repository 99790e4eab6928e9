/*
 * Wraps one Device behind a single mutex, so each public call runs alone. A driver call goes from
 * callMethod to callLocked, which re-reads register.ini if it changed and applies any injected
 * fault. It then clears the last refusal and goes through dispatch, where the command is found,
 * admitted and run. After the call, the mode it left is recorded as the previous mode, the network
 * OFD sender is woken, and any restart observer is notified outside the lock. The OFD sender's
 * work also runs under the same mutex, through the callback that startOfdSender hands it.
 */
#include "VirtualRegister.h"

#include "BootLoader.h"
#include "CallPreparation.h"
#include "CommandTable.h"
#include "Device.h"
#include "DeviceIdentity.h"
#include "DeviceStatus.h"
#include "Firmware.h"
#include "FullReport.h"
#include "OfdLink.h"
#include "OfdSender.h"
#include "ResultCodes.h"
#include "StorageLifecycle.h"
#include "TaxInspector.h"

#include <QDebug>
#include <QDir>

#include <chrono>
#include <thread>
#include <utility>

namespace {

// The method name that fault injection matches for raw byte exchanges, so a fault aimed at
// "ExchangeBytes" hits exchangeBytes.
const char ExchangeBytesMethod[] = "ExchangeBytes";

}  // namespace

VirtualRegister::VirtualRegister(const QString& stateDir)
    : device_(std::make_unique<Device>(stateDir)), settingsFile_(settingsFilePath(stateDir)) {
  // Construction carries on after a store failure. From then on, any call that gets past dropLink,
  // busy and method faults answers StorageFailure from injectedFault.
  if (!device_->store.open(stateDir) || !device_->clock.start())
    qWarning().noquote() << QStringLiteral("Виртуальная ККТ: %1").arg(device_->store.error());
  // apply may start the OFD sender, whose callback locks this same mutex, so settings are applied
  // under the lock like any other change to shared state.
  std::lock_guard lock(mutex_);
  refreshSettings();
  device_->previousMode = mode::current(*device_);
}

VirtualRegister::~VirtualRegister() = default;

QString VirtualRegister::stateDir() const { return device_->folder; }

QString VirtualRegister::storageError() const {
  std::lock_guard lock(mutex_);
  return device_->store.isOpen() ? QString() : device_->store.error();
}

QString VirtualRegister::settingsPath() const { return settingsFile_.path(); }

void VirtualRegister::refreshSettings() {
  // When the file has not changed, nothing is applied, so settings given through setSettings stay
  // in force.
  const auto loaded = settingsFile_.reloadIfChanged();
  if (!loaded) return;
  for (const QString& problem : loaded->problems)
    qWarning().noquote() << QStringLiteral("%1: %2").arg(settingsFile_.path(), problem);
  apply(loaded->settings);
}

void VirtualRegister::apply(const RegisterSettings& settings) {
  settings_ = settings;
  device_->profile = findProfile(settings.profile);
  // A profile name the table does not know falls back to the default profile, so profile is never
  // null after apply.
  if (!device_->profile) device_->profile = &defaultProfile();
  device_->printer.configure(*device_->profile, settings.printer);
  device_->fiscal.settings = settings.fiscalStorage;
  // Every apply restarts the busy count. With busyCount 3, the next three calls answer busyCode
  // and the fourth runs.
  busyLeft_ = settings.faults.busyCount;
  // prepareStorage is tried only once a serial number is ready. A failure of either is only
  // logged, and only while the store is open.
  const bool serialReady = settings.withoutSerialNumber || identity::ensureSerialNumber(*device_);
  if (device_->store.isOpen() && (!serialReady || !fiscal::prepareStorage(*device_)))
    qWarning().noquote() << QStringLiteral("Виртуальная ККТ: %1").arg(device_->store.error());
  // This only ever starts the sender; startOfdSender does nothing when one already exists.
  if (settings.fiscalStorage.ofdMode == FiscalStorageSettings::OfdMode::Network) startOfdSender();
}

void VirtualRegister::startOfdSender() {
  if (ofdSender_) return;
  // The callback takes the register's mutex, so sender work never overlaps a call. It answers
  // false, without running the work, while the store is closed.
  ofdSender_ = std::make_unique<OfdSender>([this](const std::function<void(Device&)>& work) {
    std::lock_guard lock(mutex_);
    if (!device_->store.isOpen()) return false;
    refreshSettings();
    work(*device_);
    return true;
  });
}

RegisterSettings VirtualRegister::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void VirtualRegister::setSettings(const RegisterSettings& settings) {
  std::lock_guard lock(mutex_);
  apply(settings);
}

// Needs the mutex held. The latency sleep comes before any fault and happens inside the lock, so
// other callers wait out the delay too.
std::optional<std::int32_t> VirtualRegister::injectedFault(std::string_view method) {
  const FaultSettings& faults = settings_.faults;
  if (faults.latencyMs > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(faults.latencyMs));
  if (busyLeft_ > 0) {
    --busyLeft_;
    return faults.busyCode;
  }
  if (!faults.method.isEmpty() && faults.method == QLatin1StringView(method))
    return faults.methodResult;
  // Checked last, so busy and method faults still answer even when the state failed to open.
  if (!device_->store.isOpen()) return result::StorageFailure;
  return std::nullopt;
}

// The checks run in a fixed order. First comes a command known to this profile; then the full
// report advances and the boot loader refuses other methods. Next the OFD and stale tags are
// caught up, the password is admitted, a tax-inspector block is applied, and the mode is checked.
// Only then does the command run.
std::int32_t VirtualRegister::dispatch(std::string_view method, Call& call) {
  const Command* command = findCommand(method, *device_->profile);
  if (!command) return result::NotSupported;
  full_report::advance(*device_);
  if (boot_loader::active(*device_) && !boot_loader::takesMethod(method)) {
    device_->refusalReason = boot_loader::refusal();
    return result::WrongMode;
  }
  // The simulated OFD catches up with the clock before anyone looks at the queue.
  if (!fiscal::prepareForCall(*device_))
    qWarning().noquote() << QStringLiteral("Виртуальная ККТ: %1").arg(device_->store.error());
  const Admission admission = admit(*device_, command->access, call.properties.Password());
  if (admission.code != result::Ok) return admission.code;
  if (const std::int32_t code = tax_inspector::refuseWhileBlocked(*device_, *command)) return code;
  // An operator the password admitted becomes the call's operator number, which the command then
  // reads from the properties.
  if (admission.operatorNumber > 0) call.properties.setOperatorNumber(admission.operatorNumber);
  if (!mode::allows(command->modes, mode::current(*device_))) return result::WrongMode;
  return command->run(*device_, call);
}

std::uint64_t VirtualRegister::openSession() {
  std::lock_guard lock(mutex_);
  // Session numbers start at 1, leaving 0 as the default for callers without a session.
  return ++lastSession_;
}

void VirtualRegister::closeSession(std::uint64_t session) {
  std::lock_guard lock(mutex_);
  if (!fiscal::ofd::endSession(*device_, session))
    qWarning().noquote() << QStringLiteral("Виртуальная ККТ: %1").arg(device_->store.error());
}

std::optional<std::int32_t> VirtualRegister::callMethod(std::string_view method,
                                                        PropertyBag& properties,
                                                        std::span<const PropertyId> sent,
                                                        int linkInterface, std::uint64_t session) {
  std::unique_lock lock(mutex_);
  // A rise in the restart counter during the call is how a reboot command is detected.
  const int restartsBefore = device_->restarts;
  auto answer = callLocked(method, properties, sent, linkInterface, session);
  // A command may have made a document: the network OFD need not wait for its next round.
  if (ofdSender_) ofdSender_->wake();
  const bool restarted = device_->restarts != restartsBefore;
  // The observer is copied under the lock and called after unlocking. The observer can then call
  // back into the register without deadlocking on the non-recursive mutex.
  const std::function<void()> observer = restartObserver_;
  lock.unlock();
  if (restarted && observer) observer();
  return answer;
}

std::optional<std::int32_t> VirtualRegister::callLocked(std::string_view method,
                                                        PropertyBag& properties,
                                                        std::span<const PropertyId> sent,
                                                        int linkInterface, std::uint64_t session) {
  refreshSettings();
  // A dropped link runs nothing, not even the latency delay, and gives no answer.
  if (settings_.faults.dropLink) return std::nullopt;
  if (const auto fault = injectedFault(method)) return fault;
  const int modeBefore = mode::current(*device_);
  Call call{properties, sent, linkInterface, session};
  // Both are cleared first, so a refusal text from an earlier call cannot travel with this answer.
  device_->refusalReason.clear();
  properties.setResultCodeDescription(QString());
  const std::int32_t code = dispatch(method, call);
  // previousMode changes only when the mode did. A call taking the mode from 2 to 4 leaves
  // previousMode at 2; a call that keeps it leaves previousMode untouched.
  if (mode::current(*device_) != modeBefore) device_->previousMode = modeBefore;
  // The register's own words on a refusal travel with the answer; the control adds them
  // to the description of the code.
  if (code != result::Ok) properties.setResultCodeDescription(device_->refusalReason);
  return code;
}

void VirtualRegister::reportNumberFormat(PropertyBag& properties) const {
  std::lock_guard lock(mutex_);
  status::reportNumberFormat(*device_, properties);
}

std::optional<RawReply> VirtualRegister::exchangeBytes(QByteArrayView command, int linkInterface) {
  std::lock_guard lock(mutex_);
  refreshSettings();
  if (settings_.faults.dropLink) return std::nullopt;
  if (const auto fault = injectedFault(ExchangeBytesMethod))
    return refuseRawCommand(command, *fault);
  const int modeBefore = mode::current(*device_);
  RawReply reply = runRawCommand(*device_, command, linkInterface);
  if (mode::current(*device_) != modeBefore) device_->previousMode = modeBefore;
  return reply;
}

bool VirtualRegister::takeXmodemUpload() {
  std::lock_guard lock(mutex_);
  // Clears the flag while reading it, so one arming gives true to exactly one caller.
  return std::exchange(device_->xmodemUploadArmed, false);
}

std::int32_t VirtualRegister::stageXmodemImage(const QByteArray& received) {
  std::lock_guard lock(mutex_);
  return firmware::stageReceivedImage(*device_, received);
}

QString VirtualRegister::serialNumber() const {
  std::lock_guard lock(mutex_);
  return identity::serialNumber(*device_);
}

ExchangeParams VirtualRegister::exchangeParams(int portNumber) const {
  std::lock_guard lock(mutex_);
  return exchange_params::read(device_->store, portNumber);
}

NetworkAddressing VirtualRegister::networkAddressing() const {
  std::lock_guard lock(mutex_);
  return register_network::read(device_->store, *device_->profile);
}

bool VirtualRegister::recordListening(std::uint32_t address, int port) {
  std::lock_guard lock(mutex_);
  StateChange change;
  register_network::stageListening(change, *device_->profile, address, port);
  return device_->store.commit(change);
}

bool VirtualRegister::recordDhcpState(int dhcpState) {
  std::lock_guard lock(mutex_);
  StateChange change;
  register_network::stageDhcpState(change, *device_->profile, dhcpState);
  return device_->store.commit(change);
}

void VirtualRegister::setRestartObserver(std::function<void()> observer) {
  std::lock_guard lock(mutex_);
  restartObserver_ = std::move(observer);
}

QString VirtualRegister::tapePath(PaperTape::Station station) const {
  // Reads only the folder path set at construction, without taking the lock.
  return QDir(device_->folder).filePath(PaperTape::fileName(station));
}
