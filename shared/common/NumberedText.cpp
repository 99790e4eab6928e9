/*
 * Joins a code and its text as "code. text" for list captions.
 */
#include "NumberedText.h"

QString numberedText(std::int64_t code, QStringView text) {
  return QStringLiteral("%1. %2").arg(QString::number(code), text.toString());
}
