#pragma once

#include <QPlainTextEdit>

// The read-only memo a status page writes its report into: a fixed-pitch font, lines
// that never wrap, both scroll bars.
class ReportMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ReportMemo(QWidget* parent = nullptr);

  // Empties the memo for a new report.
  void startReport();
  // The report's lines, one per memo line.
  QStringList lines() const;
  // Replaces the memo's text with the lines at once, caret at the start.
  void showLines(const QStringList& lines);
  // Adds one line at the end, shown at once.
  void addLine(const QString& line);
  void caretToStart();

 private:
  // Counted rather than read from the document, which cannot tell an empty memo from
  // one that holds a single empty line.
  qsizetype FLineCount = 0;
};
