/*
 * Probes one port for a register on a worker thread. Search clears the state and starts Probe,
 * which goes through the search rates (or makes one attempt at the embedded register), sets up the
 * private driver control for each and asks for the device metrics. The first answer fills name,
 * serial, model and rate under the lock and finishes the state as succeeded. Other threads only
 * take copies through the getters or set FCancel, which the loop checks before each rate.
 */
#include "FeroxSearchDevice.h"

#include "BaudRates.h"
#include "FeroxBaudrate.h"
#include "FeroxError.h"
#include "TNotifyThread.h"

namespace Enrolla {
namespace {

// The time the driver waits for each answer during the search, and for the first byte.
constexpr std::int32_t AnswerTimeout = 1000;
constexpr std::int32_t SearchTimeout = 600;
// Used until SetParams supplies a time-out.
constexpr std::int32_t DefaultProbeTimeout = 600;

const QString CancelledText = QStringLiteral("Поиск отменен");
const QString NotFoundText = QStringLiteral("Не найдено");
const QString EmbeddedRegisterText = QStringLiteral("встроенная виртуальная ККТ");

std::vector<std::int32_t> searchRates() {
  std::vector<std::int32_t> rates;
  // The search order is given as codes, and CodeToBaudrate turns any code not in the table into
  // 115200, so the list can hold that rate more than once.
  for (const int code : baudRateSearchOrder) rates.push_back(TFeroxBaudrate::CodeToBaudrate(code));
  return rates;
}

}  // namespace

struct TFeroxSearchDevice::Found {
  QString name;
  QString serial;
  QString text;
  std::int32_t model = 0;
};

TFeroxSearchDevice::TFeroxSearchDevice()
    : FBaudrates(searchRates()), FDevice(std::make_unique<TFeroxDevice>()) {
  FDevice->setOFDExchangeSuspended(true);
  FParams.Timeout = DefaultProbeTimeout;
}

TFeroxSearchDevice::~TFeroxSearchDevice() {
  FCancel = true;
  // Cancel is set first, so a running Probe leaves its loop at the next rate; the thread is
  // released before the control is disconnected beneath it.
  FThread.reset();
  FDevice->Disconnect();
}

void TFeroxSearchDevice::SetParams(const TSearchParamsRec& params) {
  {
    std::lock_guard lock(FLock);
    FParams = params;
  }
  // The control is set up outside the lock, which guards only the parameters, the state and the
  // names.
  FDevice->Disconnect();
  FDevice->setComNumber(params.PortNumber);
  FDevice->setTimeout(params.Timeout);
  FDevice->setConnectionType(params.ConnectionType);
  FDevice->setProtocolType(0);
}

void TFeroxSearchDevice::Search() {
  // The previous probe's thread is released before the state is cleared, so that probe has no
  // chance to write into the new state.
  FThread.reset();
  {
    std::lock_guard lock(FLock);
    FState = TSearchState{};
  }
  // Cleared only after the old thread is gone, so a Stop from before this call does not cancel the
  // new probe.
  FCancel = false;
  FThread = std::make_unique<TNotifyThread>([this](TNotifyThread&) { Probe(); });
  FThread->start();
}

// Only a flag: the current attempt runs to its end, and Probe sees the flag before the next rate.
void TFeroxSearchDevice::Stop() { FCancel = true; }

void TFeroxSearchDevice::Added() {
  std::lock_guard lock(FLock);
  FState.Added = true;
}

QString TFeroxSearchDevice::GetName() const {
  std::lock_guard lock(FLock);
  return Name;
}

QString TFeroxSearchDevice::GetSerial() const {
  std::lock_guard lock(FLock);
  return Serial;
}

TSearchState TFeroxSearchDevice::GetState() const {
  std::lock_guard lock(FLock);
  return FState;
}

TSearchParamsRec TFeroxSearchDevice::GetParams() const {
  std::lock_guard lock(FLock);
  return FParams;
}

void TFeroxSearchDevice::SetText(const QString& text) {
  std::lock_guard lock(FLock);
  FState.Text = text;
}

void TFeroxSearchDevice::Finish(bool succeeded, const QString& text) {
  std::lock_guard lock(FLock);
  FState.Finished = true;
  FState.Succeded = succeeded;
  FState.Text = text;
}

void TFeroxSearchDevice::Probe() {
  // The register inside this process answers at once or not at all: one attempt, no rate.
  const bool embedded = GetParams().ConnectionType == connection::Embedded;
  // The 0 only makes the loop run once and is never given to the driver; on success it is recorded
  // as the rate.
  const std::vector<std::int32_t> rates = embedded ? std::vector<std::int32_t>{0} : FBaudrates;
  for (const std::int32_t rate : rates) {
    if (FCancel) break;
    SetText(embedded ? EmbeddedRegisterText : QStringLiteral("Поиск: %1").arg(rate));
    std::optional<Found> found;
    try {
      found = embedded ? AttemptEmbedded() : Attempt(rate);
    } catch (const FeroxError&) {
      // A refused port or a broken call fails this rate only; the next one is tried.
    }
    // The control is disconnected after every attempt, found, failed or thrown.
    FDevice->Disconnect();
    if (!found) continue;
    {
      std::lock_guard lock(FLock);
      Name = found->name;
      Serial = found->serial;
      FState.DeviceID = found->model;
      FParams.Baudrate = rate;
    }
    Finish(true, found->text);
    return;
  }
  // With FCancel set this reports a cancelled search, even when the last rate simply found
  // nothing.
  Finish(false, FCancel ? CancelledText : NotFoundText);
}

std::optional<TFeroxSearchDevice::Found> TFeroxSearchDevice::AttemptEmbedded() {
  TFeroxDevice& device = *FDevice;
  device.Disconnect();
  device.setConnectionType(connection::Embedded);
  device.setTimeout(AnswerTimeout);
  // A negative code means nothing answered, 0 a clean answer, and a positive code the register's
  // own error, which Describe appends.
  const std::int32_t metrics = device.GetDeviceMetrics();
  if (metrics < 0) return std::nullopt;
  return Describe(metrics, EmbeddedRegisterText);
}

std::optional<TFeroxSearchDevice::Found> TFeroxSearchDevice::Attempt(std::int32_t baudrate) {
  TFeroxDevice& device = *FDevice;
  const std::int32_t port = GetParams().PortNumber;
  device.Disconnect();
  device.setConnectionType(connection::Serial);
  device.setProtocolType(0);
  device.setComNumber(port);
  device.setTimeout(AnswerTimeout);
  device.setSearchTimeout(SearchTimeout);
  // One send and one read per command keep each rate's attempt to a single exchange.
  device.setMaxCommandSendCount(1);
  device.setMaxAnswerReadCount(1);
  device.setBaudRate(TFeroxBaudrate::BaudrateToCode(baudrate));
  // A refused lock throws before the Unlock guard exists, so UnlockPort runs only after a
  // successful LockPort; Probe catches the error and tries the next rate.
  device.Check(device.LockPort());
  // The port is released on every way out, so that the next rate, or another program,
  // can open it.
  struct Unlock {
    TFeroxDevice& device;
    ~Unlock() { device.UnlockPort(); }
  } unlock{device};

  const std::int32_t metrics = device.GetDeviceMetrics();
  if (metrics < 0) return std::nullopt;  // nothing answered on the line
  return Describe(metrics, QStringLiteral("COM%1, %2").arg(port).arg(baudrate));
}

// A positive code of the metrics is the register's own error: it did answer, and the
// error is shown after what was found.
TFeroxSearchDevice::Found TFeroxSearchDevice::Describe(std::int32_t metrics, const QString& where) {
  TFeroxDevice& device = *FDevice;
  // Taken before the model, name and serial are read, since those calls replace the driver's last
  // result and the text must describe the metrics call.
  const QString status = device.ResultCodeDescription();
  Found found;
  found.model = device.UModel();
  found.name = device.UDescription().trimmed();
  QString serialFailure;
  found.serial = ReadSerial(serialFailure);
  const QString serialText = found.serial.isEmpty() ? serialFailure : found.serial;
  // For example, name "X" found on COM3 at 115200 with an unread serial gives "X, COM3, 115200,
  // ЗН: не прочитан (<code>, <description>)".
  found.text = QStringLiteral("%1, %2, ЗН: %3").arg(found.name, where, serialText);
  // A metrics code of 5 appends ": 5, <description>" to the text.
  if (metrics > 0) found.text += QStringLiteral(": %1, %2").arg(metrics).arg(status);
  return found;
}

QString TFeroxSearchDevice::ReadSerial(QString& failure) {
  const std::int32_t code = FDevice->ReadSerialNumber();
  // Only code 0 counts as read, and failure is then left as it was.
  if (code == 0) return FDevice->SerialNumber().trimmed();
  failure = QStringLiteral("не прочитан (%1, %2)").arg(code).arg(FDevice->ResultCodeDescription());
  return {};
}

}  // namespace Enrolla
