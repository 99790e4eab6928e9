#pragma once

#include <QString>

class QColor;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace Enrolla {

// The building blocks of the registration data pages: labelled fields in a grid, the
// questions they ask and the messages they raise.

// A line edit in the grid's next row under its label (the label is its buddy). A
// maxLength of 0 leaves the length free.
QLineEdit* addEdit(QGridLayout& grid, const char* name, const QString& caption, int maxLength = 0);
// Typing accepts digits only.
void acceptDigitsOnly(QLineEdit& edit);
// The label of a field, as addEdit made it.
QLabel* labelOf(const QLineEdit& edit);
// Enables or disables the field together with its label.
void enableWithLabel(QLineEdit& edit, bool enabled);

// A read-only memo in a fixed-pitch font, so that the report's columns line up. Without
// wrapping the long lines scroll sideways.
QPlainTextEdit* createMemo(const char* name, bool wrapLines);

// The colours the state texts are shown in.
QColor StatusRed();
QColor StatusGreen();
QColor StatusBlack();
// Makes the label the value shown under a caption: screen readers then hear both,
// "Разница во времени: 5 мин. 0 сек.". A label is otherwise named by its text alone, and a
// fixed name would hide the value.
void nameValueLabel(QLabel& label, const QString& caption);
// Shows the text; a label made a value by nameValueLabel is named with it.
void showValue(QLabel& label, const QString& text);
// Shows the text in the colour, as showValue does.
void showColoured(QLabel& label, const QString& text, const QColor& colour);

// A question with OK and Cancel and a warning icon; true for OK. Cancel is the default
// button unless okDefault.
bool askWarning(QWidget* page, const QString& caption, const QString& text, bool okDefault = false);

// "Введите значение "name"!" when the text is empty.
void requireValue(const QString& text, const QString& name);
// An e-mail address needs its at sign neither first nor last.
bool isEmailAddress(const QString& text);

}  // namespace Enrolla
