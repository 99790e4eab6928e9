#include "FeroxControl.h"

#include "BusyRetry.h"
#include "ControlDialogs.h"
#include "ControlSettings.h"
#include "DeviceSearch.h"
#include "DriverErrors.h"
#include "DriverGraphics.h"
#include "DriverVersion.h"
#include "FirmwareUpload.h"
#include "FnArchive.h"
#include "HexProperties.h"
#include "HexText.h"
#include "LocalPaymentService.h"
#include "PortMap.h"
#include "RepeatWithin.h"
#include "ResultCodes.h"
#include "TablesTransfer.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace {

using std::chrono::milliseconds;

// A device search that is given no SearchTimeout waits this long for each answer.
constexpr milliseconds defaultProbeTimeout{500};
constexpr milliseconds connectionRetryPause{100};
constexpr milliseconds busyRetryPause{50};

// Connecting asks the register who it is: a request that every register answers, with
// no password, and that fills the model's description for the caller.
constexpr std::string_view presenceCheck = "GetDeviceMetrics";

// No image of the register comes near this size; a larger file is not read.
constexpr qint64 maxFirmwareSize = 8 * 1024 * 1024;
constexpr int firmwareByXmodem = 1;  // UpdateFirmwareMethod; 0 is the USB link's DFU

// The register's mode while a receipt or another document is open.
constexpr int documentOpenMode = 8;

QString nameText(std::string_view name) {
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

const PropertyInfo& knownProperty(std::string_view name) {
  const PropertyInfo* info = findProperty(name);
  if (!info)
    throw DriverCallError(
        QStringLiteral("Неизвестное свойство драйвера \"%1\"").arg(nameText(name)));
  return *info;
}

// A link that failed may work a moment later; a setting that is wrong stays wrong.
bool mayConnectLater(std::int32_t code) {
  return code < result::Ok && code != result::InvalidSetting;
}

void setDriverVersion(PropertyBag& properties) {
  using namespace driver_version;
  properties.setDriverMajorVersion(Major);
  properties.setDriverMinorVersion(Minor);
  properties.setDriverRelease(Release);
  properties.setDriverBuild(Build);
  properties.setDriverVersion(
      QStringLiteral("%1.%2.%3.%4").arg(Major).arg(Minor).arg(Release).arg(Build));
}

}  // namespace

FeroxControl::FeroxControl() : FeroxControl(standardLinkFactory(savedEmbeddedStateDir())) {}

FeroxControl::FeroxControl(LinkFactory linkFactory)
    : linkFactory_(std::move(linkFactory)), client_(linkFactory_) {
  loadControlSettings(properties_);
  services_ = loadServiceSettings();
  setDriverVersion(properties_);
  finish(result::Ok);
}

FeroxControl::~FeroxControl() = default;

DriverValue FeroxControl::getProperty(std::string_view name) {
  const PropertyId id = knownProperty(name).id;
  if (id == PropertyId::UpdateFirmwareStatus)
    return DriverValue(std::int32_t(upload_.state().status));
  if (id == PropertyId::UpdateFirmwareStatusMessage) return DriverValue(upload_.state().message);
  return properties_.get(id);
}

void FeroxControl::setProperty(std::string_view name, const DriverValue& value) {
  const PropertyInfo& info = knownProperty(name);
  if (info.readOnly)
    throw DriverCallError(
        QStringLiteral("Свойство драйвера \"%1\" доступно только для чтения").arg(nameText(name)));
  if (info.id == PropertyId::Connected) {
    if (uploading(MethodId::Connect)) return;
    finish(valueToBool(value) ? connect() : disconnect());
    return;
  }
  hex_properties::set(properties_, info.id, value);
  noteTwoDimensionalSource(info.id);
}

void FeroxControl::noteTwoDimensionalSource(PropertyId id) {
  using driver_graphics::TwoDimensionalSource;
  if (id == PropertyId::BarCode) twoDimensionalSource_ = TwoDimensionalSource::BarCode;
  if (id == PropertyId::BlockData || id == PropertyId::BlockDataHex)
    twoDimensionalSource_ = TwoDimensionalSource::BlockData;
}

std::int32_t FeroxControl::callMethod(std::string_view name) {
  const MethodInfo* info = findMethod(name);
  if (!info)
    throw DriverCallError(QStringLiteral("Неизвестный метод драйвера \"%1\"").arg(nameText(name)));
  if (uploading(info->id)) return finish(result::PortBusy);
  return finish(run(info->id));
}

bool FeroxControl::uploading(MethodId method) {
  const bool busy = upload_.running() && method != MethodId::CancelFirmwareUpdate;
  if (busy) refusalReason_ = QStringLiteral("идёт обновление прошивки");
  return busy;
}

std::int32_t FeroxControl::finish(std::int32_t code) {
  properties_.setResultCode(code);
  const QString description = resultCodeDescription(code);
  properties_.setResultCodeDescription(
      code != result::Ok && !refusalReason_.isEmpty()
          ? QStringLiteral("%1: %2").arg(description, refusalReason_)
          : description);
  refusalReason_.clear();
  if (!upload_.running()) properties_.setConnected(deviceClient().isOpen());
  return code;
}

// Connected to a print server, the server answers what it keeps for all of its clients.
std::int32_t FeroxControl::run(MethodId method) {
  const std::span<const OwnMethod> own = ownMethods();
  const auto found = std::ranges::find(own, method, &OwnMethod::id);
  if (found == own.end() || (found->serverAnswers && server_))
    return callDevice(methodInfo(method).name);
  return found->run(*this);
}

std::int32_t FeroxControl::callDevice(std::string_view method, const wire::Properties& extraInputs,
                                      RegisterClient::LinkChoice linkChoice) {
  wire::Properties inputs = extraInputs;
  if (server_) inputs.push_back({PropertyId::ComNumber, properties_.ComNumber()});
  const RegisterClient::Exchange exchange =
      deviceClient().callMethod(method, properties_, inputs, linkChoice);
  showExchange(exchange);
  refusalReason_ = exchange.refusalReason;
  return exchange.result;
}

driver_graphics::DeviceCall FeroxControl::deviceCall() {
  return [this](std::string_view method) { return callDevice(method); };
}

void FeroxControl::showExchange(const RegisterClient::Exchange& exchange) {
  properties_.setECRInput(bytesToHexText(exchange.sent));
  properties_.setECROutput(bytesToHexText(exchange.received));
}

// The font file lies on this computer, not on the register's: the control reads it and
// sends the register its bytes. A file that cannot be read, or is larger than any font,
// is refused before anything is sent.
std::int32_t FeroxControl::loadFont() {
  constexpr qint64 MaxFontFileSize = 1 << 20;
  QFile file(properties_.FileName());
  if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFontFileSize)
    return result::InvalidParameters;
  return callDevice("LoadFont", {{PropertyId::DataBlock, file.readAll()}});
}

std::int32_t FeroxControl::connect() { return callDevice(presenceCheck); }

std::int32_t FeroxControl::disconnect() {
  deviceClient().close();
  return result::Ok;
}

std::int32_t FeroxControl::waitConnection() {
  return repeatWithin(
      milliseconds(properties_.ConnectionTimeout()), connectionRetryPause,
      [this] { return connect(); }, mayConnectLater);
}

std::int32_t FeroxControl::waitForPrinting() {
  return repeatWithin(
      milliseconds(properties_.ConnectionTimeout()), busyRetryPause,
      [this] { return callDevice("WaitForPrinting"); }, isBusyResult);
}

std::int32_t FeroxControl::waitForCheckClose() {
  bool documentOpen = false;
  const std::int32_t code = repeatWithin(
      milliseconds(properties_.ConnectionTimeout()), busyRetryPause,
      [this, &documentOpen] {
        const std::int32_t status = callDevice("GetShortECRStatus");
        documentOpen = status == result::Ok && properties_.ECRMode() == documentOpenMode;
        return status;
      },
      [&documentOpen](std::int32_t status) { return documentOpen || isBusyResult(status); });
  return documentOpen ? result::WaitTimedOut : code;
}

// The device's exchange parameters share their names with the control's connection
// settings, so they are sent explicitly rather than as changes.
// The new speed goes to the device over the line as it is now; the next call finds the
// line's settings changed and reopens it at the new speed.
std::int32_t FeroxControl::setExchangeParam() {
  return callDevice("SetExchangeParam",
                    {{PropertyId::BaudRate, properties_.get(PropertyId::BaudRate)},
                     {PropertyId::TCPPort, properties_.get(PropertyId::TCPPort)},
                     {PropertyId::Timeout, properties_.get(PropertyId::Timeout)}},
                    RegisterClient::LinkChoice::Current);
}

// A command that is refused before it is sent leaves no answer behind: TransferBytes is
// emptied, so the command typed never reads back as the register's answer.
std::int32_t FeroxControl::exchangeBytes() {
  const int conversion = properties_.BinaryConversion();
  const QString text = properties_.TransferBytes();
  properties_.setTransferBytes(QString());
  QByteArray command;
  if (conversion == 1) {
    const StrictHex typed = parseHexStrict(text);
    if (!typed.ok()) {
      refusalReason_ = typed.error;
      return result::InvalidParameters;
    }
    command = typed.bytes;
  } else if (conversion == 0) {
    for (const QChar c : text)
      if (c.unicode() > 0xFF) return result::InvalidParameters;
    command = text.toLatin1();
  } else {
    return result::InvalidParameters;
  }
  if (command.isEmpty()) return result::InvalidParameters;
  QByteArray answer;
  const RegisterClient::Exchange exchange = deviceClient().sendRaw(command, properties_, answer);
  showExchange(exchange);
  properties_.setTransferBytes(conversion == 1 ? bytesToHexText(answer)
                                               : QString::fromLatin1(answer));
  return exchange.result;
}

// A written field is read back at once, so that the field's structure and the value it
// holds (a number written as "007" holds 7) stand in the properties for the caller.
// The field is read back so that the caller sees what the device now holds. A read the
// register refuses (the service password may write a field it may not read) leaves the
// write's own success standing.
std::int32_t FeroxControl::writeTable() {
  if (const std::int32_t code = callDevice("WriteTable")) return code;
  if (callDevice("ReadTable") != result::Ok) refusalReason_.clear();
  return result::Ok;
}

// The transfer's own commands go to the register one by one; its reason for a refusal
// names the file's line or the table it stopped at.
std::int32_t FeroxControl::transferTables(TablesTransfer transfer) {
  const tables_transfer::Outcome outcome =
      transfer(properties_, [this](std::string_view method) { return callDevice(method); });
  refusalReason_ = outcome.reason;
  return outcome.code;
}

// The server is the computer ComputerName names, at TCPPort; the connection is checked
// with the same request Connect makes. A server that does not answer leaves the control
// as it was.
std::int32_t FeroxControl::serverConnect() {
  const QString host = properties_.ComputerName().trimmed();
  if (host.isEmpty()) {
    refusalReason_ = QStringLiteral("не задано имя компьютера сервера");
    return result::InvalidSetting;
  }
  serverDisconnect();
  const LinkFactory factory = linkFactory_;
  const auto toServer = [host](const PropertyBag& properties) {
    PropertyBag server = properties;
    server.setConnectionType(connection::Tcp);
    server.setUseIPAddress(false);
    server.setComputerName(host);
    return server;
  };
  // The link to the server depends on the server alone: choosing another COM port, or
  // another connection of the control's own, keeps it (and the locks held through it).
  server_ = std::make_unique<RegisterClient>(
      [factory, toServer](const PropertyBag& properties) { return factory(toServer(properties)); },
      [toServer](const PropertyBag& properties) { return linkSettingsOf(toServer(properties)); });
  client_.close();
  const std::int32_t code = connect();
  if (code != result::Ok) server_.reset();
  return code;
}

std::int32_t FeroxControl::serverDisconnect() {
  server_.reset();
  return result::Ok;
}

// The name the port lock goes by: the device path of a serial port (two COM numbers
// mapped to one line are one port), the address of a TCP register.
QString FeroxControl::portName() const {
  switch (properties_.ConnectionType()) {
    case connection::Serial:
      return serialPortPath(properties_.ComNumber())
          .value_or(QStringLiteral("COM%1").arg(properties_.ComNumber()));
    case connection::Tcp:
      return QStringLiteral("tcp-%1-%2")
          .arg(properties_.UseIPAddress() ? properties_.IPAddress() : properties_.ComputerName())
          .arg(properties_.TCPPort());
    case connection::Embedded:
      return QStringLiteral("embedded");
    default:
      return QStringLiteral("connection-%1").arg(properties_.ConnectionType());
  }
}

std::int32_t FeroxControl::findDevice() {
  // Our own open line would make its port look busy to the probe.
  client_.close();
  PropertyBag probeProperties = properties_;
  const int searchTimeout = properties_.SearchTimeout();
  probeProperties.setTimeout(searchTimeout > 0 ? searchTimeout : int(defaultProbeTimeout.count()));
  probeProperties.setConnectionType(connection::Serial);
  const auto found = findSerialDevice([&](int comNumber, int baudRateCode) {
    probeProperties.setComNumber(comNumber);
    probeProperties.setBaudRate(baudRateCode);
    RegisterClient probe(linkFactory_);
    return probe.callMethod(presenceCheck, probeProperties).result;
  });
  if (!found) return result::NoConnection;
  properties_.setConnectionType(connection::Serial);
  properties_.setComNumber(found->comNumber);
  properties_.setBaudRate(found->baudRateCode);
  return result::Ok;
}

// Reads the image and sends it on the upload's thread, which has the link to itself until
// it ends; its progress is read through UpdateFirmwareStatus and its message. A serial line
// carries the image by XMODEM-CRC, whichever method was chosen, since it has no DFU; the
// other links send it in raw command blocks, and have no XMODEM.
std::int32_t FeroxControl::updateFirmware() {
  const bool serial = properties_.ConnectionType() == connection::Serial;
  if (!serial && properties_.UpdateFirmwareMethod() == firmwareByXmodem) {
    upload_.fail(QStringLiteral("Обновление по XMODEM возможно только по RS-232"));
    return result::NotSupported;
  }
  QFile file(properties_.FileName());
  if (file.size() > maxFirmwareSize) {
    upload_.fail(QStringLiteral("Файл прошивки больше %1 МБ").arg(maxFirmwareSize >> 20));
    return result::InvalidParameters;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    upload_.fail(QStringLiteral("Файл прошивки не открывается: %1").arg(file.errorString()));
    return result::InvalidParameters;
  }
  QByteArray image = file.readAll();
  if (image.isEmpty()) {
    upload_.fail(QStringLiteral("Файл прошивки пуст"));
    return result::InvalidParameters;
  }
  auto settings = std::make_shared<PropertyBag>(properties_);
  FirmwareUpload::Register device{
      [this, settings](const QByteArray& command) {
        QByteArray answer;
        return client_.sendRaw(command, *settings, answer).result;
      },
      [this, settings] { return client_.callMethod("RebootKKT", *settings).result; },
      [](std::int32_t code) { return resultCodeDescription(code); },
      {}};
  if (serial) device.serialLine = [this] { return client_.bytePort(); };
  upload_.start(std::move(image), properties_.Password(), std::move(device));
  return result::Ok;
}

// With the embedded register the simulated payment service comes with it, as the register
// does.
std::int32_t FeroxControl::payment(PaymentCall call) {
  const payment_client::Settings settings{services_.paymentServiceAddress,
                                          services_.paymentDeviceKey, services_.paymentTimeoutMs};
  if (properties_.ConnectionType() == connection::Embedded)
    local_payment_service::ensureRunning(settings.address);
  return call(properties_, settings, refusalReason_);
}

// The new payment's QR code is what a two-dimensional barcode prints next.
std::int32_t FeroxControl::createPayData() {
  const std::int32_t code = payment(payment_client::createPayData);
  if (code == result::Ok) noteTwoDimensionalSource(PropertyId::BarCode);
  return code;
}

receipt_archive::Context FeroxControl::receiptDatabase() {
  return {properties_, services_.receiptDatabaseFolder, deviceCall(), refusalReason_};
}

// The dialog's page for the virtual register opens links of its own; the control's link
// goes first, so the two never share one serial line.
std::int32_t FeroxControl::showProperties() {
  const ControlDialogs dialogs = controlDialogs();
  if (!dialogs.showSettings) return noUserInterface();
  return dialogs.showSettings(properties_, services_, linkFactory_,
                              [this] { deviceClient().close(); });
}

std::int32_t FeroxControl::showTables() {
  const ControlDialogs dialogs = controlDialogs();
  if (!dialogs.showTables) return noUserInterface();
  return dialogs.showTables(properties_, deviceCall());
}

std::int32_t FeroxControl::noUserInterface() {
  refusalReason_ = QStringLiteral("в программе нет интерфейса пользователя");
  return result::NotSupported;
}

// The connection, the services and the cash-register link, as they stand now.
std::int32_t FeroxControl::saveParams() {
  saveControlSettings(properties_);
  saveServiceSettings(services_);
  return result::Ok;
}

// A reading begun again starts an empty archive, also when the register refuses it: what
// was read before belongs to a reading that has ended.
std::int32_t FeroxControl::beginReadArchive() {
  archive_ = {};
  const std::int32_t code = callDevice("FNBeginReadArchive");
  if (code == result::Ok) archive_.storageSerial = properties_.SerialNumber().trimmed();
  return code;
}

std::int32_t FeroxControl::readArchiveItem() {
  const std::int32_t code = callDevice("FNReadArchiveItem");
  if (code != result::Ok) return code;
  archive_.documents.push_back(
      {.number = std::uint32_t(properties_.DocumentNumber()),
       .type = properties_.DocumentType(),
       .dateTime = QDateTime(properties_.Date().date(), properties_.Time().time()),
       .fiscalSign = std::uint32_t(properties_.FiscalSign()),
       .ticketReceived = properties_.OFDTicketReceived(),
       .tlv = properties_.TLVData()});
  return code;
}

// The archive read so far goes to FileName whole or not at all: the file is written aside
// and renamed over the target, so a failed save leaves no part of it behind.
std::int32_t FeroxControl::saveArchive() {
  const int type = properties_.FNArchiveType();
  if (type != int(fn_archive::Format::Report) && type != int(fn_archive::Format::Text)) {
    refusalReason_ = QStringLiteral("неизвестный вид файла архива %1").arg(type);
    return result::InvalidParameters;
  }
  if (archive_.documents.empty()) {
    refusalReason_ = QStringLiteral("архив ФН не прочитан");
    return result::InvalidParameters;
  }
  const fn_archive::Archive chosen =
      properties_.MarkingOnly() ? fn_archive::markedOnly(archive_) : archive_;
  const QByteArray contents =
      type == int(fn_archive::Format::Report)
          ? fn_archive::encode(chosen)
          : (fn_archive::textLines(chosen).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
  QSaveFile file(properties_.FileName());
  if (properties_.FileName().isEmpty() || !file.open(QIODevice::WriteOnly) ||
      file.write(contents) != contents.size() || !file.commit()) {
    refusalReason_ = QStringLiteral("файл \"%1\" не записан: %2")
                         .arg(properties_.FileName(), file.errorString());
    return result::InvalidParameters;
  }
  return result::Ok;
}
