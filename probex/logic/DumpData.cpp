/*
 * Turns a memory dump into hex text for the dump pages, and saves it to or compares it with a
 * file. The text comes either as plain lines of sixteen bytes or as a table model in which row r
 * holds bytes r × 16 to r × 16 + 15. hexByte formats both the bytes and the model's column
 * headers, so both read as two upper-case digits. Saving goes through QSaveFile, and comparing
 * reads the reference in 64 KiB pieces. Both report file errors by throwing FeroxError.
 */
#include "DumpData.h"

#include "FeroxError.h"
#include "PageTexts.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr qint64 ComparedPiece = 65536;

QString hexByte(char byte) {
  return QStringLiteral("%1").arg(std::uint8_t(byte), 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QStringList dumpBlockLines(const QByteArray& block) {
  QStringList lines;
  // mid clips the last row, so 20 bytes give a line of 16 and a line of 4, each ending with a
  // space.
  for (qsizetype start = 0; start < block.size(); start += DumpGridModel::BytesPerRow) {
    QString line;
    for (const char byte : block.mid(start, DumpGridModel::BytesPerRow)) line += hexByte(byte) + QLatin1Char(' ');
    lines << line;
  }
  return lines.isEmpty() ? QStringList{QString()} : lines;
}

DumpGridModel::DumpGridModel(QByteArray dump, QObject* parent)
    : QAbstractTableModel(parent), dump_(std::move(dump)) {}

int DumpGridModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // Rounds up: 17 bytes make 2 rows, and 0 bytes still make 1 row, so the grid is never empty.
  return std::max<int>(1, int((dump_.size() + BytesPerRow - 1) / BytesPerRow));
}

int DumpGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : BytesPerRow + 1;
}

QVariant DumpGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const qsizetype rowStart = qsizetype(index.row()) * BytesPerRow;
  if (index.column() == 0)
    return QStringLiteral("%1").arg(rowStart, 6, 16, QLatin1Char('0')).toUpper();
  // Column c holds byte rowStart + c − 1, and a cell past the dump's end is left empty.
  const qsizetype at = rowStart + index.column() - 1;
  return at < dump_.size() ? hexByte(dump_[at]) : QString();
}

QVariant DumpGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return section == 0 ? QString() : hexByte(char(section - 1));
}

void saveDump(const QString& fileName, const QByteArray& dump) {
  QSaveFile file(fileName);
  // A failed open, a short write or a failed commit each throws. Without a commit, the target file
  // is not replaced.
  if (!file.open(QIODevice::WriteOnly) || file.write(dump) != dump.size() || !file.commit())
    throw FeroxError(PageTexts::translate(QStringLiteral("Не удалось сохранить файл \"%1\": %2"))
                         .arg(fileName, file.errorString()));
}

bool dumpMatchesFile(const QString& fileName, const QByteArray& dump) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw FeroxError(PageTexts::translate(QStringLiteral("Не удалось открыть файл \"%1\": %2"))
                         .arg(fileName, file.errorString()));
  // Different sizes settle the answer before anything is read.
  if (file.size() != dump.size()) return false;
  for (qint64 at = 0; at < dump.size(); at += ComparedPiece) {
    const QByteArray piece = file.read(ComparedPiece);
    // An empty read means the file ended early or could not be read, and a piece is compared only
    // with the same span of the dump.
    if (piece.isEmpty() || piece != dump.mid(at, piece.size())) return false;
  }
  // After the last piece the file must hold nothing more, in case it grew after its size was
  // taken.
  return file.atEnd() || file.read(1).isEmpty();
}
