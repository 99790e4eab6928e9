/*
 * Keeps rows of dots for a graphics memory, checks the ranges of loads and reads, and provides the
 * enlarging and row-cutting helpers the graphics commands use. Rows are numbered from 1 at the
 * interface and from 0 in rows_.
 */
#include "GraphicsMemory.h"

#include <algorithm>

GraphicsMemory::GraphicsMemory(int rowBytes, int rowCount)
    : rowBytes_(rowBytes), rows_(rowCount, QByteArray(rowBytes, '\0')) {}

bool GraphicsMemory::load(int first, const QList<QByteArray>& rows) {
  // Example: in a 1200-row memory, loading 2 rows from row 1199 fits (1198 + 2 = 1200), while 3
  // rows do not.
  if (rows.isEmpty() || first < 1 || first - 1 + rows.size() > rows_.size()) return false;
  // Every row's length is checked before any row is stored, so a refused load leaves the memory
  // unchanged.
  for (const QByteArray& row : rows)
    if (row.size() > rowBytes_) return false;
  for (qsizetype i = 0; i < rows.size(); ++i)
    rows_[first - 1 + i] = rows[i].leftJustified(rowBytes_, '\0');
  return true;
}

std::optional<QList<QByteArray>> GraphicsMemory::rows(int first, int last) const {
  if (first < 1 || last < first || last > rows_.size()) return std::nullopt;
  return rows_.mid(first - 1, last - first + 1);
}

QList<QByteArray> enlarged(const QList<QByteArray>& rows, int horizontal, int vertical,
                           int widthDots) {
  QList<QByteArray> result;
  for (const QByteArray& row : rows) {
    // A row is never wider than widthDots or than its own dots times the scale.
    const int width = std::min<int>(widthDots, int(row.size()) * 8 * horizontal);
    QByteArray wide((width + 7) / 8, '\0');
    for (int x = 0; x < width; ++x) {
      // Each output dot copies source dot x / horizontal: with horizontal 2, output dots 0 and 1
      // both come from source dot 0.
      const int dot = x / horizontal;
      if ((quint8(row[dot / 8]) >> (dot % 8)) & 1) wide[x / 8] = char(wide[x / 8] | (1 << (x % 8)));
    }
    // Each widened row is repeated `vertical` times.
    for (int copy = 0; copy < vertical; ++copy) result.append(wide);
  }
  return result;
}

std::optional<QList<QByteArray>> splitRows(const QByteArray& data, int rowLength) {
  // Example: 100 bytes in rows of 40 leave 20 over, so there are no rows; empty data and a row
  // length below 1 also give none.
  if (rowLength < 1 || data.isEmpty() || data.size() % rowLength != 0) return std::nullopt;
  QList<QByteArray> rows;
  for (qsizetype at = 0; at < data.size(); at += rowLength) rows.append(data.mid(at, rowLength));
  return rows;
}
