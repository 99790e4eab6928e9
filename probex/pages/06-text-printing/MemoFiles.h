#pragma once

class QPlainTextEdit;
class QWidget;

// A text page's memo to and from a text file the user chooses (UTF-8). Nothing happens
// when the dialog is cancelled; a file that cannot be read, or that holds more than the
// memo takes, leaves the memo as it was and says why. Saving asks before it overwrites.
void loadMemoFromFile(QWidget& page, QPlainTextEdit& memo);
void saveMemoToFile(QWidget& page, const QPlainTextEdit& memo);
