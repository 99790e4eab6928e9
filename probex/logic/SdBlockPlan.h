#pragma once

#include <QtGlobal>

#include <optional>

// How a file goes to the register's memory card: blocks of 128 bytes, the last one
// shorter, and for images longer than their kind's whole size an empty closing block.
namespace sd_block_plan {

constexpr int BlockSize = 128;
// Larger files are refused before they are read: no image of either kind comes near it.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

enum class FileType { Loader = 0, Firmware = 1 };

struct Plan {
  qint64 blocks;      // data blocks
  bool closingBlock;  // an empty block after them
};

// None when the size is below its kind's smallest or above MaxFileSize. On devices whose
// firmware version begins with "D.3" a boot loader gets no closing block.
std::optional<Plan> plan(qint64 size, FileType type, bool versionD3);

// The progress in percent once blocksSent blocks of a file of the size are sent: the whole
// part of (1 + 128 × blocks) / size × 100, at most 100.
int progress(qint64 blocksSent, qint64 size);

}  // namespace sd_block_plan
