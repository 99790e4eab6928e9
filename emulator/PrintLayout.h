#pragma once

#include <QString>
#include <QStringList>

// How the printer lays a string out on lines of a given width in characters.
namespace layout {

// One line: line breaks print as spaces and what does not fit is cut off.
QString singleLine(const QString& text, int width);
// As many lines as the text needs, broken at line breaks and at the width; an empty
// text is one empty line. The printer's own carrying over, which knows no words.
QStringList wrapped(const QString& text, int width);
// As many lines as the text needs, broken at line breaks and between words, as a
// document's text is set: a word longer than a line is broken by characters, the last
// resort. A paragraph's indentation holds for each of its lines; an empty text is one
// empty line.
QStringList atWords(const QString& text, int width);
// A label and its value: the label on the left and the value flush right on one line
// when both fit; otherwise the label set at words and the value on the lines after it,
// flush right and whole, broken only when it is longer than a line, as atWords breaks.
// Without a value the label stands alone.
QStringList labelled(const QString& label, const QString& value, int width);
// Each line of the text set at words, centred.
QStringList centred(const QString& text, int width);
// Double-width characters: each takes two places, shown with a space after it.
QString wide(const QString& line);

}  // namespace layout
