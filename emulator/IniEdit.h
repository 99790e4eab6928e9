#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Changes values in the user's register.ini and leaves everything else as the user wrote
// it: other lines, their order, comments, and a comment after a changed value.
namespace ini_edit {

struct Value {
  QString section;  // "OFD"
  QString key;      // "Enabled"
  QString value;
};

// The text with key set to value in its section: the key's line is rewritten, or added
// at the end of the section, or the section is added at the end of the text.
QByteArray withValue(const QByteArray& text, const Value& value);

// Writes the values into the file at path, atomically; a missing file is created. False,
// with the reason in error, when the file cannot be read or written.
bool write(const QString& path, const std::vector<Value>& values, QString& error);

}  // namespace ini_edit
