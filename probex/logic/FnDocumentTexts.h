#pragma once

#include <QString>

// What a row of the storage's document list says of a document, and how far a range
// reading has come.

// The kind of document as the list names it: "чек прихода", "откр. смены №14", "неизв.".
QString FNDocumentTypeToStr(int type, int operation, int session);

// Whether the list shows a sum for the kind (receipts and corrections, paper or strict).
bool documentHasSum(int type);

// The share of the range first..last read once `number` is done, rounded, in percent.
int rangeProgressPercent(qint64 first, qint64 number, qint64 last);
