#pragma once

#include <QStringList>

class QLineEdit;
class QWidget;

// Small pieces the fiscal storage pages share.

// A numeric edit that takes the digits and "." only (with backspace and tab): every other
// key is swallowed. The text is still converted strictly when an action runs.
void acceptDigitKeysOnly(QLineEdit& edit);

// Asks for a text file (".txt" added to a bare name; an existing file is replaced only
// after the dialog has asked) and writes the lines to it, or does nothing when the dialog
// is cancelled. A failure to write is shown by the error handler.
void saveLinesToChosenFile(QWidget* form, const QStringList& lines);
