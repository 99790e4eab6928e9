#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Memos and reports saved by the pages: UTF-8 text, a line feed after every line, written
// to a temporary file and renamed over the target, so a failed save leaves the old file
// whole. Throws FeroxError with the reason, in the interface language.
void saveTextLines(const QString& fileName, const QStringList& lines);

// The bytes as they are, written the same atomic way (for files in an 8-bit code page).
void saveBytes(const QString& fileName, const QByteArray& bytes);
