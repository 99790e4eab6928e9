#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The widths of a status report's aligned lines: a labelled value, a yes/no line and a
// separator (a row of minus signs).
struct ReportWidths {
  int label;
  int yesNo;
  int separator;
};

// Writes the lines of a plain-text status report, one at a time, to a sink: the page's
// memo, or a list in tests. Every form but the raw line starts with one space, so that
// the report reads as an indented column in a fixed-pitch memo. Labels, headings and the
// yes/no marks follow the interface language; values are written as they are.
class ReportWriter {
 public:
  using Sink = std::function<void(const QString& line)>;

  ReportWriter(ReportWidths widths, Sink sink);

  const ReportWidths& widths() const { return FWidths; }

  void plain(const QString& text);
  // A plain line whose text is a heading of the report, in the interface language.
  void heading(const QString& text);
  // The label padded to the width (a longer label is not cut), ": ", the value.
  void labelled(const QString& label, const QString& value);
  void labelled(const QString& label, const QString& value, int width);
  void labelled(const QString& label, long long value);
  void yesNo(const QString& label, bool value);
  void separator();
  void raw(const QString& text);

  // "[да]" or "[нет]".
  static QString yesNoText(bool value);

 private:
  ReportWidths FWidths;
  Sink FSink;
};

// A writer whose lines gather in a list.
class ReportLines {
 public:
  explicit ReportLines(ReportWidths widths)
      : FWriter(widths, [this](const QString& line) { FLines << line; }) {}

  ReportLines(const ReportLines&) = delete;
  ReportLines& operator=(const ReportLines&) = delete;

  ReportWriter& writer() { return FWriter; }
  const QStringList& lines() const { return FLines; }

 private:
  QStringList FLines;
  ReportWriter FWriter;
};
