/*
 * Parses trimmed decimal text; each failure throws FeroxError quoting the text as given.
 */
#include "IntegerText.h"

#include "FeroxError.h"

std::int32_t parseInteger(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  if (!ok) throw FeroxError(QStringLiteral("\"%1\" не является целым числом").arg(text));
  return value;
}

std::uint32_t parseUnsigned32(const QString& text) {
  bool ok = false;
  const qulonglong value = text.trimmed().toULongLong(&ok, 10);
  // toULongLong reads up to 64 bits, so values above 32 bits are refused here, not truncated.
  if (!ok || value > 0xFFFFFFFFULL)
    throw FeroxError(
        QStringLiteral("\"%1\" не является целым числом от 0 до 4294967295").arg(text));
  return std::uint32_t(value);
}
