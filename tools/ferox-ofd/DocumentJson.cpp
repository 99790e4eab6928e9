/*
 * A fiscal document's TLV records are turned into JSON, together with a list of what is wrong with
 * them. valueJson picks each value's form from the catalogue type, recursing through recordsJson
 * into nested structures. checkLevel holds one level of records to the format's rows, for the
 * document type or for a structure, at the document's format version. It then descends into each
 * structure with that structure's rows. documentJson decodes the message, gathers the problems and
 * assembles the object.
 */
#include "DocumentJson.h"

#include "FiscalTagCatalogue.h"
#include "FiscalTagNumbers.h"
#include "HexText.h"
#include "fiscal/DocumentTagRules.h"

#include <QJsonArray>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <span>

namespace {

using fiscal::FiscalTag;
using fiscal::TlvRecord;

// The widest number a record holds; a longer value is shown as its bytes.
constexpr qsizetype LongestNumber = 8;

// A tag the catalogue does not know is labelled by its number alone.
QString tagLabel(std::uint16_t tag) {
  const FiscalTag* known = fiscal::findFiscalTag(tag);
  if (!known) return QString::number(tag);
  return QStringLiteral("%1 «%2»").arg(tag).arg(QString::fromUtf16(known->name));
}

QString lengthLimits(const FiscalTag& tag) {
  if (tag.minLength == tag.maxLength) return QString::number(tag.maxLength);
  return QStringLiteral("от %1 до %2").arg(tag.minLength).arg(tag.maxLength);
}

// JSON numbers hold 53 bits exactly; a longer one is written as its decimal text.
QJsonValue numberJson(std::uint64_t number) {
  // 2^53 itself is still exact, but 2^53 + 1 = 9007199254740993 would round, so it goes out as
  // text.
  constexpr std::uint64_t ExactInJson = std::uint64_t(1) << 53;
  if (number <= ExactInJson) return qint64(number);
  return QString::number(number);
}

QJsonArray recordsJson(const std::vector<TlvRecord>& records);

QJsonValue valueJson(const TlvRecord& record) {
  using enum TagValueType;
  const FiscalTag* known = fiscal::findFiscalTag(record.tag);
  if (!known) return bytesToHexText(record.value);
  // The fiscal sign is always shown as a number through fiscalSignOf, whatever type the catalogue
  // gives it.
  if (record.tag == fiscal::tag::FiscalSign) return qint64(fiscal::fiscalSignOf(record.value));
  switch (known->type) {
    case Stlv:
      return recordsJson(record.nested);
    case String:
      return record.text();
    case Byte:
    case UInt16:
    case UInt32:
    case Vln:
    case BitField:
      // A value over eight bytes cannot fit a 64-bit number, so it falls through to hex text.
      if (record.value.size() > LongestNumber) break;
      return numberJson(record.number());
    case UnixTime:
      return record.dateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    case Fvln:
    case FvlnListed:
      return record.fvlnText();
    case ByteArray:
      break;
  }
  return bytesToHexText(record.value);
}

QJsonArray recordsJson(const std::vector<TlvRecord>& records) {
  QJsonArray out;
  for (const TlvRecord& record : records) {
    const FiscalTag* known = fiscal::findFiscalTag(record.tag);
    // The name is JSON null for a tag the catalogue lacks, and the value is then hex.
    out.append(QJsonObject{
        {QStringLiteral("tag"), record.tag},
        {QStringLiteral("name"),
         known ? QJsonValue(QString::fromUtf16(known->name)) : QJsonValue()},
        {QStringLiteral("value"), valueJson(record)},
    });
  }
  return out;
}

// The rows one level of records is held to. A level without rows (a structure the format
// lists no members of, or a document of no known type or version) is held to the catalogue
// alone; nothing is held to rows without the format version to read them in.
struct Rows {
  std::span<const fiscal::TagRule> rules;
  const char16_t* place;  // what the level is, for the texts
};

void checkLevel(const std::vector<TlvRecord>& records, const std::optional<Rows>& rows,
                std::optional<int> version, const QString& where, QStringList& problems) {
  // Required tags are checked only when there are both rows and a known version, and only among
  // the records of this level.
  if (rows && version) {
    for (const fiscal::TagRule& rule : rows->rules)
      if (rule.in(*version) == fiscal::Presence::Required &&
          std::ranges::none_of(records, [&](const TlvRecord& r) { return r.tag == rule.tag; }))
        problems << where + QStringLiteral("нет обязательного тега %1").arg(tagLabel(rule.tag));
  }
  std::map<std::uint16_t, int> seen;
  for (const TlvRecord& record : records) {
    const FiscalTag* known = fiscal::findFiscalTag(record.tag);
    // An unknown tag gets no length check, and its nested records are not examined.
    if (!known) {
      problems << where + QStringLiteral("тег %1 неизвестен справочнику тегов").arg(record.tag);
      continue;
    }
    if (rows && version) {
      const auto rule = std::ranges::find(rows->rules, record.tag, &fiscal::TagRule::tag);
      // A tag missing from the rows is reported, and so is one that is listed but not signed in
      // this version.
      if (rule == rows->rules.end() || !rule->signedIn(*version))
        problems << where + QStringLiteral("тег %1 не входит в %2 по ФФД %3")
                                .arg(tagLabel(record.tag), QString::fromUtf16(rows->place),
                                     fiscal::formatVersionName(*version));
    }
    if (record.value.size() < known->minLength || record.value.size() > known->maxLength)
      problems << where + QStringLiteral("тег %1: длина %2 байт, допустимо %3")
                              .arg(tagLabel(record.tag))
                              .arg(record.value.size())
                              .arg(lengthLimits(*known));
    // Only STLV records go deeper. A structure with no rows is held to the catalogue alone, but
    // the version still passes down.
    if (known->type != TagValueType::Stlv) continue;
    const auto structure = fiscal::structureOf(record.tag);
    std::optional<Rows> members;
    if (structure) members = Rows{fiscal::structureRules(*structure), u"структуру"};
    // seen counts the repeats of each tag from 1, so the second record of one tag at this level
    // gets number 2 in the prefix, which is added after the caller's own prefix.
    checkLevel(
        record.nested, members, version,
        where +
            QStringLiteral("в теге %1 № %2: ").arg(tagLabel(record.tag)).arg(++seen[record.tag]),
        problems);
  }
}

// A value over eight bytes gives no version, and a larger number is clamped to INT_MAX so that it
// does not wrap.
std::optional<int> formatVersionOf(const std::vector<TlvRecord>& records) {
  const auto found = fiscal::TlvReader::find(records, fiscal::tag::FormatVersion);
  if (!found || found->value.size() > LongestNumber) return std::nullopt;
  return int(std::min<std::uint64_t>(found->number(), std::numeric_limits<int>::max()));
}

}  // namespace

QStringList documentProblems(int documentType, const std::vector<TlvRecord>& records) {
  QStringList problems;
  const QString unchecked = QStringLiteral("состав документа не сверен со строками формата");
  const auto rules = fiscal::documentRules(fiscal::DocumentType(documentType));
  std::optional<int> version = formatVersionOf(records);
  if (!version) {
    problems
        << QStringLiteral("нет тега %1: %2").arg(tagLabel(fiscal::tag::FormatVersion), unchecked);
  } else if (!fiscal::knownFormatVersion(*version)) {
    problems << QStringLiteral("неизвестная версия ФФД %1 (тег %2): %3")
                    .arg(*version)
                    .arg(fiscal::tag::FormatVersion)
                    .arg(unchecked);
    // With the version cleared, checkLevel skips every row check and keeps only the catalogue and
    // length checks.
    version.reset();
  }
  if (rules.empty())
    problems << QStringLiteral("неизвестный тип документа %1: %2").arg(documentType).arg(unchecked);
  std::optional<Rows> rows;
  // An unknown document type gets no rows, so only the catalogue holds the top level.
  if (!rules.empty()) rows = Rows{rules, u"подписываемый документ"};
  checkLevel(records, rows, version, QString(), problems);
  return problems;
}

QJsonObject documentJson(const ofd_message::Message& message) {
  const fiscal::TlvDecoding decoded = fiscal::TlvReader::decodeNested(message.records);
  QStringList problems = documentProblems(message.documentType, decoded.records);
  // A decoding error goes first, and the problems found in whatever records did decode follow it.
  if (!decoded.ok()) problems.prepend(decoded.error);
  // formatVersion is null only when the tag is missing or its value is over eight bytes.
  const auto version = formatVersionOf(decoded.records);
  return {
      {QStringLiteral("storageSerial"), message.storageSerial},
      {QStringLiteral("documentType"), message.documentType},
      {QStringLiteral("documentNumber"), qint64(message.documentNumber)},
      {QStringLiteral("formatVersion"),
       version ? QJsonValue(fiscal::formatVersionName(*version)) : QJsonValue()},
      // As the two bytes stand on the wire: "01 10" for 1.1 and 1.2.
      {QStringLiteral("applicationVersion"),
       bytesToHexText(fiscal::littleEndian(message.applicationVersion, 2))},
      {QStringLiteral("records"), recordsJson(decoded.records)},
      {QStringLiteral("problems"), QJsonArray::fromStringList(problems)},
  };
}
