/*
 * Appends formatted lines to FLines according to the width, label width and alignment set on the
 * slip.
 */
#include "TSlip.h"

#include <algorithm>

namespace Enrolla {

TSlip::TSlip(int width, int labelWidth, bool rightAligned)
    : FWidth2(labelWidth), FRightAligned(rightAligned) {
  SetWidth(width);
}

void TSlip::SetWidth(int width) { FWidth = std::max(1, width); }

void TSlip::AddStr(const QString& text, bool centred) {
  if (centred) {
    // Any odd blank goes to the right: width 40 and a 19-character title give 10 blanks. A wider
    // title is neither padded nor wrapped.
    const auto blanks = std::max<qsizetype>(0, (FWidth - text.size()) / 2);
    FLines << QString(blanks, u' ') + text;
    return;
  }
  // Cuts the text into lines of FWidth characters; an empty text adds no line.
  for (qsizetype from = 0; from < text.size(); from += FWidth) FLines << text.mid(from, FWidth);
}

void TSlip::AddPair(const QString& label, const QString& value) {
  if (!FRightAligned) {
    AddPair2(label, value);
    return;
  }
  const auto blanks = std::max<qsizetype>(1, FWidth - label.size() - value.size());
  AddStr(label + QString(blanks, u' ') + value);
}

void TSlip::AddPair2(const QString& label, const QString& value) {
  const auto blanks = std::max<qsizetype>(0, FWidth2 - label.size());
  FLines << label + QString(blanks, u' ') + QStringLiteral(": ") + value;
}

}  // namespace Enrolla
