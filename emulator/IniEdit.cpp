/*
 * Sets keys in ini text line by line and keeps every other byte as it was. withValue finds the
 * section, rewrites the first matching key line in it, or else inserts the key after the section's
 * last non-blank line, or else appends a new section. write reads the file, applies each value in
 * turn, and saves through QSaveFile so a failed write leaves the old file in place.
 */
#include "IniEdit.h"

#include <QFile>
#include <QSaveFile>

namespace ini_edit {
namespace {

// Empty for a line that is not a header, and also for "[]" or "[ ]", so withValue treats such
// lines as ordinary lines.
QByteArray sectionOf(const QByteArray& line) {
  const QByteArray trimmed = line.trimmed();
  if (!trimmed.startsWith('[') || !trimmed.endsWith(']')) return {};
  return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

bool isKeyLine(const QByteArray& line, const QByteArray& key) {
  const qsizetype equals = line.indexOf('=');
  // The equals sign must not be the first character. The key is compared exactly after trimming,
  // case included.
  return equals > 0 && line.left(equals).trimmed() == key;
}

// The key's line with the new value, keeping the indentation, a trailing comment and a
// carriage return.
QByteArray rewritten(const QByteArray& line, const QByteArray& key, const QByteArray& value) {
  const qsizetype equals = line.indexOf('=');
  qsizetype indent = 0;
  while (line[indent] == ' ' || line[indent] == '\t') ++indent;
  QByteArray result = line.left(indent) + key + '=' + value;
  // The comment is searched only after the '=', so a ';' inside the old value also counts as the
  // start of a comment. Example: "  Enabled = 0 ; off" becomes "  Enabled=1 ; off", with the space
  // before ';' kept.
  const qsizetype comment = line.indexOf(';', equals);
  if (comment >= 0) {
    qsizetype start = comment;
    while (start > equals + 1 && (line[start - 1] == ' ' || line[start - 1] == '\t')) --start;
    return result + line.mid(start);
  }
  // Without a comment the carriage return is added back, so CRLF files stay CRLF; with a comment
  // it travels in the kept tail.
  return line.endsWith('\r') ? result + '\r' : result;
}

}  // namespace

QByteArray withValue(const QByteArray& text, const Value& value) {
  const QByteArray section = value.section.toUtf8();
  const QByteArray key = value.key.toUtf8();
  const QByteArray setting = value.value.toUtf8();
  // A text ending in '\n' splits with a final empty piece; it is dropped here and the newline is
  // restored when joining.
  QList<QByteArray> lines = text.isEmpty() ? QList<QByteArray>() : text.split('\n');
  const bool endsWithNewline = text.endsWith('\n');
  if (endsWithNewline) lines.removeLast();
  qsizetype sectionEnd = -1;  // the line after the section's last setting
  bool inSection = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray header = sectionOf(lines[i]);
    if (!header.isEmpty()) {
      // A repeated header with the same name re-enters the section. sectionEnd points just after
      // the header, so an empty section gets the key right below it.
      inSection = header == section;
      if (inSection) sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    if (isKeyLine(lines[i], key)) {
      lines[i] = rewritten(lines[i], key, setting);
      QByteArray joined = lines.join('\n');
      return endsWithNewline ? joined + '\n' : joined;
    }
    // Blank lines do not move sectionEnd, so a new key goes before a section's trailing blank
    // lines. With repeated sections, the key is added to the last one.
    if (!lines[i].trimmed().isEmpty()) sectionEnd = i + 1;
  }
  const QByteArray line = key + '=' + setting;
  if (sectionEnd >= 0) {
    lines.insert(sectionEnd, line);
  } else {
    // A blank line separates the new section unless the text is empty or already ends blank.
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QByteArray());
    lines.append('[' + section + ']');
    lines.append(line);
  }
  // When a line was added, the result always ends with a newline, even if the input did not.
  return lines.join('\n') + '\n';
}

bool write(const QString& path, const std::vector<Value>& values, QString& error) {
  QByteArray text;
  QFile current(path);
  if (current.exists()) {
    if (!current.open(QIODevice::ReadOnly)) {
      // On a read failure nothing is written, and error carries the path and Qt's error text.
      error = QStringLiteral("%1: файл не читается: %2").arg(path, current.errorString());
      return false;
    }
    text = current.readAll();
  }
  // Values apply in order, so a later value for the same key wins.
  for (const Value& value : values) text = withValue(text, value);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
    error = QStringLiteral("%1: файл не записывается: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

}  // namespace ini_edit
