/*
 * Each form builds the whole line as one string before it reaches the sink. The label forms pass
 * the label through PageTexts::translate before padding, so a column lines up on the text that is
 * actually shown.
 */
#include "ReportWriter.h"

#include "PageTexts.h"

ReportWriter::ReportWriter(ReportWidths widths, Sink sink)
    : FWidths(widths), FSink(std::move(sink)) {}

void ReportWriter::plain(const QString& text) { FSink(QLatin1Char(' ') + text); }

void ReportWriter::heading(const QString& text) { plain(PageTexts::translate(text)); }

void ReportWriter::labelled(const QString& label, const QString& value) {
  labelled(label, value, FWidths.label);
}

void ReportWriter::labelled(const QString& label, const QString& value, int width) {
  FSink(QLatin1Char(' ') + PageTexts::translate(label).leftJustified(width, QLatin1Char(' ')) + QStringLiteral(": ") +
        value);
}

void ReportWriter::labelled(const QString& label, long long value) {
  labelled(label, QString::number(value));
}

// Yes/no lines pad to their own width, not to the label width of ordinary labelled lines.
void ReportWriter::yesNo(const QString& label, bool value) {
  labelled(label, yesNoText(value), FWidths.yesNo);
}

void ReportWriter::separator() {
  FSink(QLatin1Char(' ') + QString(FWidths.separator, QLatin1Char('-')));
}

void ReportWriter::raw(const QString& text) { FSink(text); }

QString ReportWriter::yesNoText(bool value) {
  return PageTexts::translate(value ? QStringLiteral("[да]") : QStringLiteral("[нет]"));
}
