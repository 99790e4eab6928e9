#include "ReportMemo.h"

#include <QFontDatabase>
#include <QTextCursor>

ReportMemo::ReportMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("Memo"));
  setAccessibleName(QStringLiteral("Отчет"));
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Courier New where it is installed, the system's fixed-pitch font otherwise: the
  // report's columns line up only in a fixed pitch.
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  if (!font.exactMatch()) font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  setFont(font);
}

void ReportMemo::startReport() {
  clear();
  FLineCount = 0;
}

QStringList ReportMemo::lines() const {
  if (FLineCount == 0) return {};
  return toPlainText().split(QLatin1Char('\n'));
}

void ReportMemo::showLines(const QStringList& lines) {
  setPlainText(lines.join(QLatin1Char('\n')));
  FLineCount = lines.size();
  caretToStart();
}

void ReportMemo::addLine(const QString& line) {
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  if (FLineCount++ > 0) cursor.insertBlock();
  cursor.insertText(line);
  // The caret follows the report, so the newest line is in view.
  setTextCursor(cursor);
}

void ReportMemo::caretToStart() { moveCursor(QTextCursor::Start); }
