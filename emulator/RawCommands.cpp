#include "RawCommands.h"

#include "BootLoader.h"
#include "CheckKeys.h"
#include "Device.h"
#include "DeviceCodePage.h"
#include "DeviceModes.h"
#include "DeviceStatus.h"
#include "DeviceTables.h"
#include "Firmware.h"
#include "Passwords.h"
#include "RegisterSession.h"
#include "RehearsalSettings.h"
#include "ResultCodes.h"
#include "SdCard.h"
#include "Speaker.h"
#include "Storage.h"

#include <algorithm>
#include <optional>
#include <span>

namespace {

constexpr std::uint8_t ExtendedPrefix = 0xFE;
constexpr qsizetype MaxCommandLength = 256;  // as model parameter 53 tells
constexpr qsizetype PasswordLength = 4;
// The setting byte of the network command that chooses the Ethernet link's speed.
constexpr std::uint64_t LinkSpeedSetting = 1;
// The firmware of the upgrade board the register talks to when table 14 links one.
const QString UpgradeBoardFirmware = QStringLiteral("УМ 2.4.1 14.03.2024");

// Reads a command's data; a read past the end gives nothing.
class ByteReader {
 public:
  explicit ByteReader(QByteArrayView bytes) : bytes_(bytes) {}
  std::optional<std::uint64_t> number(int size) {
    if (bytes_.size() < size) return std::nullopt;
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint64_t(std::uint8_t(bytes_[i])) << (8 * i);
    bytes_ = bytes_.sliced(size);
    return value;
  }
  QByteArrayView rest() const { return bytes_; }
  bool atEnd() const { return bytes_.isEmpty(); }

 private:
  QByteArrayView bytes_;
};

struct RawCall {
  ByteReader data;
  int operatorNumber;
  int linkInterface;
  QByteArray answer;  // the command's data after the error byte
};

using RawHandler = std::int32_t (*)(Device& device, RawCall& call);

struct RawCommand {
  std::uint8_t code;
  bool takesPassword;
  Access access;
  mode::Mask modes;
  RawHandler run;
};

void appendNumber(QByteArray& bytes, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.append(char((value >> (8 * i)) & 0xFF));
}

std::int32_t shortStatus(Device& device, RawCall& call) {
  if (!call.data.atEnd()) return result::InvalidParameters;
  call.answer.append(char(call.operatorNumber));
  appendNumber(call.answer, status::flagWord(device), 2);
  call.answer.append(char(mode::current(device)));
  call.answer.append(char(device.printer.subMode()));
  call.answer.append(char(device.printer.lastPrintResult()));
  return result::Ok;
}

std::int32_t beep(Device& device, RawCall& call) {
  if (!call.data.atEnd()) return result::InvalidParameters;
  speaker::beep(device);
  call.answer.append(char(call.operatorNumber));
  return result::Ok;
}

// Table, row (2 bytes) and field, as table commands address a field.
std::int32_t readAddress(const Device& device, RawCall& call, device_tables::Field& field) {
  const auto table = call.data.number(1);
  const auto row = call.data.number(2);
  const auto number = call.data.number(1);
  if (!table || !row || !number) return result::InvalidParameters;
  return device_tables::locate(*device.profile, {int(*table), int(*row), int(*number)}, field);
}

std::int32_t readTable(Device& device, RawCall& call) {
  device_tables::Field field{};
  if (const std::int32_t refused = readAddress(device, call, field)) return refused;
  if (!call.data.atEnd()) return result::InvalidParameters;
  const FieldValue value = device_tables::read(device.store, *device.profile, field);
  const int size = field.schema->size;
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    appendNumber(call.answer, std::uint64_t(*number), size);
  } else {
    call.answer.append(codepage::encode(std::get<QString>(value)).leftJustified(size, '\0'));
  }
  return result::Ok;
}

// A text may end early with a zero byte; a number takes exactly the field's width.
std::optional<FieldValue> valueBytes(const FieldSchema& schema, QByteArrayView bytes) {
  if (schema.kind == FieldKind::Text) {
    const qsizetype end = bytes.indexOf('\0');
    return codepage::decode(end < 0 ? bytes : bytes.first(end));
  }
  if (bytes.size() != schema.size) return std::nullopt;
  return std::int64_t(*ByteReader(bytes).number(schema.size));
}

std::int32_t writeTable(Device& device, RawCall& call) {
  device_tables::Field field{};
  if (const std::int32_t refused = readAddress(device, call, field)) return refused;
  const auto value = valueBytes(*field.schema, call.data.rest());
  if (!value) return result::InvalidParameters;
  return device_tables::write(device.store, *device.profile, field, *value);
}

std::int32_t deviceType(Device& device, RawCall& call) {
  if (!call.data.atEnd()) return result::InvalidParameters;
  const ModelProfile& profile = *device.profile;
  call.answer.append(char(device_type::CashRegister));
  call.answer.append(char(profile.minorType));
  call.answer.append(char(device_type::ProtocolMajor));
  call.answer.append(char(device_type::ProtocolMinor));
  call.answer.append(char(profile.modelId));
  call.answer.append(codepage::encode(QString::fromUtf16(profile.description)));
  return result::Ok;
}

std::int32_t refreshCheckKeys(Device& device, RawCall& call) {
  if (!call.data.atEnd()) return result::InvalidParameters;
  return fiscal::check_keys::refresh(device, call.answer);
}

// Commands without a password take four bytes that must be zero in its place.
bool reservedZeros(RawCall& call) {
  const auto reserved = call.data.number(4);
  return reserved && *reserved == 0 && call.data.atEnd();
}

std::int32_t formatSdCard(Device& device, RawCall& call) {
  if (!reservedZeros(call)) return result::InvalidParameters;
  return sd_card::format(device) ? result::Ok : result::StorageFailure;
}

// The register hands over to its boot loader once the answer is out.
std::int32_t enterBootLoader(Device& device, RawCall& call) {
  if (!reservedZeros(call)) return result::InvalidParameters;
  boot_loader::enter(device);
  return result::Ok;
}

// The setting (1, the link speed), the value (0 auto up to 10 Mbit, 1 up to 100 Mbit) and
// two zero bytes; the choice is the network table's field, read back as any other.
std::int32_t setLinkSpeed(Device& device, RawCall& call) {
  const auto setting = call.data.number(1);
  const auto fast = call.data.number(1);
  const auto reserved = call.data.number(2);
  if (!setting || *setting != LinkSpeedSetting || !fast || *fast > 1 || !reserved ||
      *reserved != 0 || !call.data.atEnd())
    return result::InvalidParameters;
  StateChange change;
  device_tables::stage(change, *device.profile, NamedField::FastEthernet, 1, std::int64_t(*fast));
  return device.store.commit(change) ? result::Ok : result::StorageFailure;
}

// The clock goes to the date and time of the storage's last fiscal document: a clock set
// ahead by mistake and put back is refused by the storage until it passes that document,
// and this is where the register picks up again.
std::int32_t clockToLastDocument(Device& device, RawCall& call) {
  if (!call.data.atEnd()) return result::InvalidParameters;
  const fiscal::Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const auto last = storage.document(storage.lastNumber());
  if (!last) return result::FNNoData;
  return device.clock.set(last->dateTime);
}

// The firmware version of the upgrade board in windows-1251; 55 while table 14 links no board.
std::int32_t upgradeBoardVersion(Device& device, RawCall& call) {
  if (!reservedZeros(call)) return result::InvalidParameters;
  const FieldValue link =
      device_tables::read(device.store, *device.profile, NamedField::UpgradeBoardLink);
  if (std::get<std::int64_t>(link) == 0) return result::NotSupported;
  call.answer.append(codepage::encode(UpgradeBoardFirmware));
  return result::Ok;
}

// The virtual register's rehearsal settings, which a real register does not have (it
// answers 55): whether the simulated OFD answers (1 byte), its delay in seconds (4), and
// which OFD the storage sends to (1: 0 the simulated one, 1 the network one).
std::int32_t readRehearsalSettings(Device& device, RawCall& call) {
  if (!call.data.atEnd()) return result::InvalidParameters;
  const FiscalStorageSettings& settings = device.fiscal.settings;
  call.answer.append(char(settings.ofdEnabled ? 1 : 0));
  appendNumber(call.answer, std::uint64_t(settings.ofdDelaySeconds), 4);
  call.answer.append(char(settings.ofdMode == FiscalStorageSettings::OfdMode::Network ? 1 : 0));
  return result::Ok;
}

// Whether the simulated OFD answers (0 or 1), its delay in seconds (4 bytes) and, when
// given, which OFD the storage sends to (1 byte, as the settings read them).
std::int32_t setRehearsalOfd(Device& device, RawCall& call) {
  const auto enabled = call.data.number(1);
  const auto delay = call.data.number(4);
  if (!enabled || *enabled > 1 || !delay || *delay > std::uint64_t(MaxOfdDelaySeconds))
    return result::InvalidParameters;
  std::optional<FiscalStorageSettings::OfdMode> mode;
  if (!call.data.atEnd()) {
    const auto network = call.data.number(1);
    if (!network || *network > 1 || !call.data.atEnd()) return result::InvalidParameters;
    mode = *network == 1 ? FiscalStorageSettings::OfdMode::Network
                         : FiscalStorageSettings::OfdMode::Simulated;
  }
  return fiscal::rehearsal::setOfd(device, *enabled == 1, int(*delay), mode);
}

// The new storage's serial number in 16 ASCII digits, or nothing for a made-up one; the
// answer is the number of the storage installed.
std::int32_t installRehearsalStorage(Device& device, RawCall& call) {
  QString installed;
  const std::int32_t code = fiscal::rehearsal::installReplacement(
      device, QString::fromLatin1(call.data.rest()), installed);
  if (code == result::Ok) call.answer.append(installed.toLatin1());
  return code;
}

// The model's name as register.ini gives it ("standard", "fiscalmemory"…), in ASCII; the
// register is that model from its next command on.
std::int32_t setRehearsalModel(Device& device, RawCall& call) {
  return fiscal::rehearsal::setModel(device, QString::fromLatin1(call.data.rest()));
}

// The block number (2 bytes) and the block.
std::int32_t firmwareBlock(Device& device, RawCall& call) {
  const auto number = call.data.number(2);
  if (!number) return result::InvalidParameters;
  return firmware::receiveBlock(device, int(*number), call.data.rest().toByteArray());
}

std::int32_t finishFirmware(Device& device, RawCall& call) {
  if (!call.data.atEnd()) return result::InvalidParameters;
  return firmware::finishUpload(device);
}

// The next bytes on the serial line are an image sent by XMODEM-CRC; 0xFE 0xF2 closes it
// as it closes an image sent in blocks.
std::int32_t armXmodemUpload(Device& device, RawCall& call) {
  if (!call.data.atEnd()) return result::InvalidParameters;
  if (call.linkInterface != link_interface::Serial) return result::NotSupported;
  device.xmodemUploadArmed = true;
  return result::Ok;
}

const RawCommand rawCommands[] = {
    {0x10, true, Access::Operator, mode::any, shortStatus},
    {0x13, true, Access::Operator, mode::any, beep},
    {0x1E, true, Access::TableEditor, mode::only({mode::ShiftClosed}), writeTable},
    {0x1F, true, Access::SystemAdministrator, mode::any, readTable},
    {0xFC, false, Access::Anyone, mode::any, deviceType},
};

// The commands after the extended prefix 0xFE, by their second byte.
const RawCommand extendedRawCommands[] = {
    {0xE1, true, Access::SystemAdministrator, mode::any, refreshCheckKeys},
    {0x04, false, Access::Anyone, mode::any, formatSdCard},
    {0xED, false, Access::Anyone, mode::only({mode::ShiftClosed}), enterBootLoader},
    {0x0E, false, Access::Anyone, mode::any, setLinkSpeed},
    {0xE2, true, Access::SystemAdministrator, mode::only({mode::ShiftClosed}), clockToLastDocument},
    {0xEB, false, Access::Anyone, mode::any, upgradeBoardVersion},
    {0xF1, true, Access::SystemAdministrator, mode::any, firmwareBlock},
    {0xF2, true, Access::SystemAdministrator, mode::any, finishFirmware},
    {0xF3, true, Access::SystemAdministrator, mode::any, armXmodemUpload},
    {0xF5, true, Access::SystemAdministrator, mode::any, readRehearsalSettings},
    {0xF6, true, Access::SystemAdministrator, mode::any, setRehearsalOfd},
    {0xF7, true, Access::SystemAdministrator, mode::only({mode::ShiftClosed}),
     installRehearsalStorage},
    {0xF8, true, Access::SystemAdministrator, mode::only({mode::ShiftClosed}), setRehearsalModel},
};

RawReply reply(QByteArrayView code, std::int32_t error, const QByteArray& data = {}) {
  QByteArray answer = code.toByteArray();
  answer.append(char(error));
  if (error == result::Ok) answer.append(data);
  return {error, answer};
}

std::int32_t runKnown(Device& device, const RawCommand& command, QByteArrayView rest,
                      int linkInterface, QByteArray& data) {
  std::int32_t password = 0;
  if (command.takesPassword) {
    if (rest.size() < PasswordLength) return result::InvalidParameters;
    password = std::int32_t(*ByteReader(rest).number(PasswordLength));
    rest = rest.sliced(PasswordLength);
  }
  const Admission admission = admit(device, command.access, password);
  if (admission.code != result::Ok) return admission.code;
  if (!mode::allows(command.modes, mode::current(device))) return result::WrongMode;
  RawCall call{ByteReader(rest), admission.operatorNumber, linkInterface, {}};
  const std::int32_t code = command.run(device, call);
  data = call.answer;
  return code;
}

// The command code: one byte, or two after the extended prefix (fewer when cut short).
QByteArrayView codeOf(QByteArrayView command) {
  const bool extended = !command.isEmpty() && std::uint8_t(command[0]) == ExtendedPrefix;
  return command.first(std::min<qsizetype>(extended ? 2 : 1, command.size()));
}

}  // namespace

RawReply refuseRawCommand(QByteArrayView command, std::int32_t error) {
  return reply(codeOf(command), error);
}

RawReply runRawCommand(Device& device, QByteArrayView command, int linkInterface) {
  if (command.isEmpty()) return {result::InvalidParameters, {}};
  const QByteArrayView code = codeOf(command);
  const bool extended = std::uint8_t(command[0]) == ExtendedPrefix;
  if ((extended && code.size() < 2) || command.size() > MaxCommandLength)
    return reply(code, result::InvalidParameters);
  const std::span<const RawCommand> table =
      extended ? std::span<const RawCommand>(extendedRawCommands) : rawCommands;
  const auto known = std::ranges::find(table, std::uint8_t(code.back()), &RawCommand::code);
  if (known == table.end()) return reply(code, result::NotSupported);
  if (boot_loader::active(device) && !boot_loader::takesRawCommand(code))
    return reply(code, result::WrongMode);
  QByteArray data;
  const std::int32_t error =
      runKnown(device, *known, command.sliced(code.size()), linkInterface, data);
  return reply(code, error, data);
}
