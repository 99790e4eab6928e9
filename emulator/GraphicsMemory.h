#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

#include <optional>

// One of the register's graphics memories: rows of printer dots (one bit per dot, the
// least significant bit leftmost) loaded by number and printed by range. It is kept
// while the register runs and starts white.
class GraphicsMemory {
 public:
  GraphicsMemory(int rowBytes, int rowCount);

  int rowBytes() const { return rowBytes_; }
  int rowCount() const { return int(rows_.size()); }

  // Stores consecutive rows from row `first` (rows count from 1). A row shorter than the
  // memory is white to its end. False, and nothing stored, when a row is too long or
  // falls outside the memory.
  bool load(int first, const QList<QByteArray>& rows);
  // Rows first to last, each as wide as the memory; none when the range is empty or
  // outside the memory.
  std::optional<QList<QByteArray>> rows(int first, int last) const;

 private:
  int rowBytes_;
  QList<QByteArray> rows_;
};

// The memories: 320 dots by 1200 rows, whose first 200 rows are all that the older
// commands (LoadLineData, Draw) reach, and 512 dots by 1200 rows.
struct GraphicsMemories {
  static constexpr int StandardRows = 200;
  GraphicsMemory dots320{40, 1200};
  GraphicsMemory dots512{64, 1200};
};

// Each dot of the rows as `horizontal` × `vertical` dots, keeping only the first
// `widthDots` dots of each row.
QList<QByteArray> enlarged(const QList<QByteArray>& rows, int horizontal, int vertical,
                           int widthDots);

// Cuts `data` into rows of `rowLength` bytes; none when it does not divide evenly.
std::optional<QList<QByteArray>> splitRows(const QByteArray& data, int rowLength);
