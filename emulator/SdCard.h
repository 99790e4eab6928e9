#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

struct Call;
struct Device;

// The register's memory card: files in the state folder's "sdcard" folder, one per kind
// (a boot loader, a firmware image), written in consecutive blocks of at most 128 bytes.
// A file arrives under a staging name and takes its own name only when it is complete
// (a short or empty block, or its kind's whole size), replacing the old one at once, so a
// copy that stops half way never leaves half a file in the old one's place.
namespace sd_card {

constexpr int BlockSize = 128;

// Empties the card; false when a file could not be removed.
bool format(const Device& device);
// One block of a file of the kind (0 boot loader, 1 firmware): block 0 starts the file, then each next number.
std::int32_t loadBlock(Device& device, int kind, int number, const QByteArray& block);

}  // namespace sd_card

namespace sd_card_commands {
// FileType, BlockNumber (0 starts a file, then each next number), BlockData.
std::int32_t loadBlockOnSDCard(Device& device, Call& call);
}  // namespace sd_card_commands
