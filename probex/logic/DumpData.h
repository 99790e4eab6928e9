#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <QStringList>

// What the dump pages show and keep of a memory dump.

// A data block as the page shows it: lines of 16 bytes, each byte as two upper-case hex
// digits followed by a space; an empty block is one empty line.
QStringList dumpBlockLines(const QByteArray& block);

// The dump as a grid: column 0 the offset of each row as six upper-case hex digits,
// columns 1 to 16 the row's bytes as two upper-case hex digits, empty past the end; the
// header names the columns "00" to "0F". One row per 16 bytes, at least one.
class DumpGridModel : public QAbstractTableModel {
 public:
  static constexpr int BytesPerRow = 16;

  explicit DumpGridModel(QByteArray dump, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QByteArray dump_;
};

// Writes the bytes to the file whole or not at all: a failed save leaves an earlier file
// as it was. Throws FeroxError with the reason.
void saveDump(const QString& fileName, const QByteArray& dump);

// Whether the file holds exactly the dump's bytes. The sizes are compared first, then the
// contents in pieces, so a large reference is never read whole. Throws FeroxError when the
// file cannot be read.
bool dumpMatchesFile(const QString& fileName, const QByteArray& dump);
