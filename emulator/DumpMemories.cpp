/*
 * Builds the dumpable memory images from the device's current state: the clock's date and time,
 * every settings table field read through device_tables, and a program image derived from the
 * model profile. image picks one by device code and returns none for any other code.
 */
#include "DumpMemories.h"

#include "Device.h"
#include "DeviceCodePage.h"
#include "DeviceTables.h"

#include <QDateTime>

namespace dump_memories {
namespace {

constexpr std::int32_t Clock = 3;
constexpr std::int32_t NonVolatileMemory = 4;
constexpr std::int32_t ProgramMemory = 6;

constexpr int LastTableNumber = 255;
constexpr qsizetype ProgramMemorySize = 16384;

void appendLittleEndian(QByteArray& bytes, std::uint64_t value, int width) {
  // Writes the low width bytes, least significant first: 0x1234 in two bytes gives 34 12.
  for (int i = 0; i < width; ++i) bytes.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray clockImage(const Device& device) {
  const QDateTime now = device.clock.now();
  QByteArray bytes;
  appendLittleEndian(bytes, std::uint64_t(now.date().year()), 2);
  for (const int part : {now.date().month(), now.date().day(), now.time().hour(),
                         now.time().minute(), now.time().second()})
    bytes.append(char(part));
  return bytes;
}

QByteArray tablesImage(const Device& device) {
  QByteArray bytes;
  for (int number = 1; number <= LastTableNumber; ++number) {
    const TableSchema* table = device_tables::findTable(*device.profile, number);
    if (!table) continue;
    // Table numbers with no table are skipped, so the image joins the existing tables in ascending
    // order with no gaps.
    for (int row = 1; row <= rowCount(*device.profile, *table); ++row) {
      for (int field = 1; field <= int(table->fields.size()); ++field) {
        const FieldSchema& schema = table->fields[std::size_t(field - 1)];
        const FieldValue value =
            device_tables::read(device.store, *device.profile, *table, row, field);
        if (const auto* text = std::get_if<QString>(&value))
          bytes.append(codepage::encode(*text).leftJustified(schema.size, '\0', true));
        else
          appendLittleEndian(bytes, std::uint64_t(std::get<std::int64_t>(value)), schema.size);
      }
    }
  }
  return bytes;
}

// The firmware: a header naming the model and build, then code bytes that a fixed
// generator seeded by the build makes the same on every run.
QByteArray programImage(const Device& device) {
  const ModelProfile& profile = *device.profile;
  QByteArray bytes = codepage::encode(
      QStringLiteral("%1 %2 build %3")
          .arg(QString::fromUtf16(profile.description), QString::fromUtf16(profile.softVersion))
          .arg(profile.softBuild));
  bytes.append('\0');
  std::uint32_t state =
      std::uint32_t(profile.softBuild) * 2654435761u + std::uint32_t(profile.modelId);
  while (bytes.size() < ProgramMemorySize) {
    // A linear congruential step; the top byte of each state is appended, so the same build and
    // model id always give the same bytes, up to 16384 in all.
    state = state * 1664525u + 1013904223u;
    bytes.append(char(state >> 24));
  }
  return bytes;
}

}  // namespace

std::optional<QByteArray> image(const Device& device, std::int32_t deviceCode) {
  switch (deviceCode) {
    case Clock:
      return clockImage(device);
    case NonVolatileMemory:
      return tablesImage(device);
    case ProgramMemory:
      return programImage(device);
    default:
      return std::nullopt;
  }
}

}  // namespace dump_memories
