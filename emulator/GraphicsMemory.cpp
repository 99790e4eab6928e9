#include "GraphicsMemory.h"

#include "MonochromeRows.h"

GraphicsMemory::GraphicsMemory(int rowBytes, int rowCount)
    : rowBytes_(rowBytes), rows_(rowCount, QByteArray(rowBytes, '\0')) {}

bool GraphicsMemory::load(int first, const QList<QByteArray>& rows) {
  if (rows.isEmpty() || first < 1 || first - 1 + rows.size() > rows_.size()) return false;
  for (const QByteArray& row : rows)
    if (row.size() > rowBytes_) return false;
  for (qsizetype i = 0; i < rows.size(); ++i)
    rows_[first - 1 + i] = rows[i].leftJustified(rowBytes_, '\0');
  return true;
}

std::optional<QImage> GraphicsMemory::picture(int first, int last) const {
  if (first < 1 || last < first || last > rows_.size()) return std::nullopt;
  return printer_rows::pictureOf(rows_.mid(first - 1, last - first + 1), rowBytes_ * 8);
}

std::optional<QList<QByteArray>> splitRows(const QByteArray& data, int rowLength) {
  if (rowLength < 1 || data.isEmpty() || data.size() % rowLength != 0) return std::nullopt;
  QList<QByteArray> rows;
  for (qsizetype at = 0; at < data.size(); at += rowLength) rows.append(data.mid(at, rowLength));
  return rows;
}
