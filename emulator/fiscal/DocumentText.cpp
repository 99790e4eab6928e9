#include "DocumentText.h"

#include "TagCatalogue.h"
#include "Tlv.h"

#include <QStringList>

namespace fiscal {
namespace {

constexpr int IndentPerLevel = 2;

QString kopecksText(std::uint64_t kopecks) {
  return QStringLiteral("%1.%2").arg(kopecks / 100).arg(kopecks % 100, 2, 10, QLatin1Char('0'));
}

// A variable-length number with a point: one byte of decimals, then the digits.
QString quantityText(const QByteArray& value) {
  if (value.isEmpty()) return QString();
  const int decimals = static_cast<unsigned char>(value[0]);
  const std::uint64_t digits = TlvRecord{0, value.mid(1)}.number();
  QString text = QString::number(digits).rightJustified(decimals + 1, u'0');
  if (decimals > 0) text.insert(text.size() - decimals, u'.');
  return text;
}

QString valueText(const TlvRecord& record, TagKind kind) {
  switch (kind) {
    case TagKind::Text:
      return record.text();
    case TagKind::Number:
      return QString::number(record.number());
    case TagKind::Money:
      return kopecksText(record.number());
    case TagKind::DateTime:
      return record.dateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    case TagKind::Flag:
      return record.number() != 0 ? QStringLiteral("да") : QStringLiteral("нет");
    case TagKind::Quantity:
      return quantityText(record.value);
    case TagKind::Structure:
    case TagKind::Bytes:
      break;
  }
  return QString::fromLatin1(record.value.toHex(' ').toUpper());
}

void addRecords(QStringList& lines, QByteArrayView bytes, int level, bool showTagNumbers) {
  const auto records = TlvReader::parse(bytes);
  const QString indent(level * IndentPerLevel, u' ');
  if (!records) {
    lines << indent + QStringLiteral("Данные повреждены: %1")
                          .arg(QString::fromLatin1(bytes.toByteArray().toHex(' ').toUpper()));
    return;
  }
  for (const TlvRecord& record : *records) {
    const TagInfo* info = findTag(record.tag);
    const QString name =
        info ? QString::fromUtf16(info->name) : QStringLiteral("Тег %1").arg(record.tag);
    const QString label =
        indent + (showTagNumbers ? QStringLiteral("[%1] ").arg(record.tag) : QString()) + name;
    if (info && info->kind == TagKind::Structure) {
      lines << label + u':';
      addRecords(lines, record.value, level + 1, showTagNumbers);
      continue;
    }
    lines << label + QStringLiteral(": ") + valueText(record, info ? info->kind : TagKind::Bytes);
  }
}

}  // namespace

QString documentText(const StoredDocument& document, bool showTagNumbers) {
  QStringList lines{documentTypeName(document.type).toUpper()};
  addRecords(lines, document.tlv, 0, showTagNumbers);
  return lines.join(u'\n');
}

}  // namespace fiscal
