#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// What the printer puts on paper, kept as text files in the state folder, one per station
// (receipt-tape.txt, journal-tape.txt, and slip-tape.txt for the slip documents). Lines are
// appended as they are printed, so a user can follow a station with tail -f, or delete a file to
// start a clean roll; a cut shows as a marked line of its own.
class PaperTape {
 public:
  enum class Station { Receipt, Journal, Slip };

  explicit PaperTape(QString folder) : folder_(std::move(folder)) {}

  static QString fileName(Station station);
  static QString cutMark(bool partial);
  // The line that marks where the journal was cleared: what a journal print shows starts
  // after the last of them.
  static QString clearedMark();

  QString path(Station station) const;
  // False when the file cannot be written.
  bool append(Station station, const QStringList& lines) const;
  // The lines of a station's tape; none when the file is missing or unreadable.
  QStringList lines(Station station) const;

  // A printed picture goes beside its tape as a PNG of its own (receipt-tape-0001.png,
  // and on), written whole or not at all; the tape gets a line naming it, so a reader of
  // the text knows which picture stands where. False when either cannot be written.
  bool appendPicture(Station station, const QImage& picture) const;
  static QString pictureLine(const QString& pictureFile, QSize size);

 private:
  QString folder_;
};
