/*
 * Formats a table's or a field's structure as "label: value" lines, translating each label. The
 * indent flag puts four spaces only before the field's name and size lines.
 */
#include "TableStructLines.h"

#include "PageTexts.h"

namespace {

QString labelled(const char* label, const QString& value, bool indent = false) {
  return (indent ? QStringLiteral("    ") : QString()) +
         QStringLiteral("%1: %2").arg(PageTexts::translate(QString::fromUtf8(label)), value);
}

// Limits are shown as unsigned 32-bit values, so -1 prints as 4294967295.
QString unsignedText(std::int32_t value) { return QString::number(std::uint32_t(value)); }

}  // namespace

QStringList tableStructLines(const TableStructure& table) {
  return {labelled("Название таблицы", table.name),
          labelled("Количество рядов", QString::number(table.rows)),
          labelled("Количество полей", QString::number(table.fields))};
}

QStringList fieldStructLines(const FieldStructure& field, bool indent) {
  QStringList lines{labelled("Название поля", field.name, indent),
                    PageTexts::translate(field.text ? QStringLiteral("Тип поля: строка")
                                                    : QStringLiteral("Тип поля: число")),
                    labelled("Размер поля", QString::number(field.size), indent)};
  if (!field.text) {
    lines << labelled("Мин. значение", unsignedText(field.min))
          << labelled("Макс. значение", unsignedText(field.max));
  }
  return lines;
}
