/*
 * Saves text or raw bytes through QSaveFile, turning any failure into a translated FeroxError.
 */
#include "TextFiles.h"

#include "FeroxError.h"
#include "PageTexts.h"

#include <QSaveFile>

void saveTextLines(const QString& fileName, const QStringList& lines) {
  QByteArray text;
  for (const QString& line : lines) text += line.toUtf8() + '\n';
  saveBytes(fileName, text);
}

void saveBytes(const QString& fileName, const QByteArray& bytes) {
  QSaveFile file(fileName);
  // A short write counts as failure too; an uncommitted QSaveFile discards its temporary file and
  // leaves the target as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw FeroxError(PageTexts::translate(QStringLiteral("Не удалось сохранить файл \"%1\": %2"))
                         .arg(fileName, file.errorString()));
}
