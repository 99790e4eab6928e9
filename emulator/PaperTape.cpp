/*
 * Maps each station to its own text file under folder_ and writes in append mode, opening the file
 * afresh on every call so nothing stays open between prints. Pictures are saved as numbered PNGs
 * next to the tape, with a line naming them.
 */
#include "PaperTape.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

QString PaperTape::fileName(Station station) {
  switch (station) {
    case Station::Receipt:
      return QStringLiteral("receipt-tape.txt");
    case Station::Journal:
      return QStringLiteral("journal-tape.txt");
    case Station::Slip:
      return QStringLiteral("slip-tape.txt");
  }
  return {};
}

QString PaperTape::cutMark(bool partial) {
  return partial ? QStringLiteral("✂- - - - - - - - - неполная отрезка - - - - - - - - -✂")
                 : QStringLiteral("✂------------------ полная отрезка ------------------✂");
}

QString PaperTape::path(Station station) const { return QDir(folder_).filePath(fileName(station)); }

bool PaperTape::append(Station station, const QStringList& lines) const {
  QFile tape(path(station));
  if (!tape.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  QByteArray text;
  for (const QString& line : lines) text.append(line.toUtf8()).append('\n');
  // A short write or a failed flush reports false, though the lines already written stay in the
  // file.
  return tape.write(text) == text.size() && tape.flush();
}

QString PaperTape::clearedMark() {
  return QStringLiteral("=============== контрольная лента очищена ===============");
}

QStringList PaperTape::lines(Station station) const {
  QFile tape(path(station));
  if (!tape.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(tape.readAll()).split(u'\n');
  // A file ending in a newline splits into a last empty string, which is dropped; an empty file
  // gives no lines.
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

namespace {

// The next free number among the pictures already beside the tape.
QString nextPictureName(const QDir& folder, const QString& stem) {
  int last = 0;
  const QString prefix = stem + QLatin1Char('-');
  for (const QString& name : folder.entryList({prefix + QStringLiteral("*.png")}, QDir::Files))
    last = std::max(last, QStringView(name).mid(prefix.size()).chopped(4).toInt());
  // The number is padded to at least four digits; past 9999 it simply grows wider.
  return prefix + QStringLiteral("%1.png").arg(last + 1, 4, 10, QLatin1Char('0'));
}

}  // namespace

QString PaperTape::pictureLine(const QString& pictureFile, QSize size) {
  return QStringLiteral("[рисунок %1 %2x%3]").arg(pictureFile).arg(size.width()).arg(size.height());
}

bool PaperTape::appendPicture(Station station, const QImage& picture) const {
  const QDir folder(folder_);
  const QString name = nextPictureName(folder, QFileInfo(fileName(station)).completeBaseName());
  // QSaveFile writes to a temporary file and renames it on commit, so a failed save leaves no
  // partial PNG under the name.
  QSaveFile file(folder.filePath(name));
  if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
    return false;
  // The PNG is written before the tape line, so a line never names a picture that failed to save;
  // a picture can still be left without its line if this append fails.
  return append(station, {pictureLine(name, picture.size())});
}
