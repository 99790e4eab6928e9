#pragma once

#include <QString>
#include <QStringList>

namespace Enrolla {

// Builds a block of text lines of a fixed width: centred titles, wrapped texts and
// label-value pairs, either aligned to the right edge or with the labels in a column.
class TSlip {
 public:
  // A width below 1 is taken as 1, so that wrapping always moves on.
  explicit TSlip(int width, int labelWidth = 0, bool rightAligned = false);

  void AddStr(const QString& text, bool centred = false);
  void AddPair(const QString& label, const QString& value);
  void AddPair2(const QString& label, const QString& value);
  void Clear() { FLines.clear(); }

  const QStringList& Lines() const { return FLines; }
  void SetWidth(int width);
  void SetWidth2(int labelWidth) { FWidth2 = labelWidth; }
  void SetRightAligned(bool value) { FRightAligned = value; }

 private:
  QStringList FLines;
  int FWidth = 1;
  int FWidth2 = 0;
  bool FRightAligned = false;
};

}  // namespace Enrolla
