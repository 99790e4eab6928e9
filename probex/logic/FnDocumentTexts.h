#pragma once

#include "Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

// What a row of the storage's document list says of a document, and how far a range
// reading has come.

// The kind of document as the list names it: "чек прихода", "откр. смены №14", "неизв.".
QString FNDocumentTypeToStr(int type, int operation, int session);

// Whether the list shows a sum for the kind (receipts and corrections, paper or strict).
bool documentHasSum(int type);

// The share of the range first..last read once `number` is done, rounded, in percent.
int rangeProgressPercent(qint64 first, qint64 number, qint64 last);

// One document of the storage's list, as FNFindDocument describes it.
struct TDocumentRec {
  std::uint32_t DocNumber = 0;
  QDateTime DocDate;
  std::int32_t DocType = 0;
  std::int32_t DocOperation = 0;
  Currency DocSum;  // receipts and corrections only; zero for other kinds
  std::int32_t DocSession = 0;
  QString DocFS;
  bool HasOFDTicket = false;
};

// The list's columns for a document: number, date and time, kind, sum ("-" for kinds
// without one) and fiscal sign.
QStringList documentRowTexts(const TDocumentRec& document);

// The name proposed for an archive file: "Arc_" and the storage's serial number in 16
// digits, then the first and the last document in at least two. Throws FeroxError when
// the serial number is no decimal number.
QString proposedArchiveName(const QString& storageSerial, qint64 first, qint64 last);

// The file an archive is written to and its kind (FNArchiveType), as the save dialog's
// filter chose them: the first filter a read report (0, ".crpt"), the second a text
// listing (1, ".txt"). The kind's extension is added unless the name ends in it already.
struct ArchiveTarget {
  QString fileName;
  int archiveType = 0;
};
ArchiveTarget archiveTarget(const QString& chosenName, int chosenFilter);
