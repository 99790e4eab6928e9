/*
 * Parses one script line for ferox-cli. The first word picks the command, and a parser for that
 * command reads the rest. Each returns a ParsedLine holding the command, or Nothing with an error
 * text. Blank lines and lines whose first word starts with '#' give Nothing with no error.
 * Property and method names are looked up through findProperty and findMethod after conversion to
 * Latin-1. Values are checked with parseValue against the property's type while parsing, except
 * when expect names a variant property.
 */
#include "ScriptParser.h"

#include "ValueText.h"

#include <algorithm>
#include <optional>

namespace script {
namespace {

ParsedLine failure(const QString& error) { return {Nothing{}, error}; }

QString quoted(QStringView text) { return u'"' + text.toString() + u'"'; }

// The first word of the text and what follows it.
std::pair<QStringView, QStringView> splitWord(QStringView text) {
  // Example: "  set Foo  1 2 " gives "set" and "Foo  1 2". Empty text gives two empty views.
  text = text.trimmed();
  qsizetype end = 0;
  while (end < text.size() && !text[end].isSpace()) ++end;
  return {text.first(end), text.sliced(end).trimmed()};
}

struct ValueText {
  std::optional<QString> text;
  QString error;
};

// A quoted value ends at its closing quote; an unquoted one is the rest of the line.
ValueText readValue(QStringView rest) {
  // The rest has already been trimmed. An unquoted value is kept verbatim, inner spaces and quotes
  // included: `a "b"` stays `a "b"`.
  if (!rest.startsWith(u'"')) return {rest.toString(), {}};
  QString value;
  for (qsizetype i = 1; i < rest.size(); ++i) {
    const QChar c = rest[i];
    if (c == u'\\' && i + 1 < rest.size() && (rest[i + 1] == u'"' || rest[i + 1] == u'\\')) {
      value += rest[++i];
    } else if (c == u'"') {
      // Anything but spaces after the closing quote is refused, as in `"abc" x`.
      if (!rest.sliced(i + 1).trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("лишний текст после закрывающей кавычки")};
      return {value, {}};
    } else {
      value += c;
    }
  }
  // Reached when no closing quote follows, including a value made of a lone `"`.
  return {std::nullopt, QStringLiteral("нет закрывающей кавычки")};
}

struct NamedProperty {
  const PropertyInfo* property = nullptr;
  QString error;
};

NamedProperty findNamedProperty(QStringView name) {
  if (name.isEmpty()) return {nullptr, QStringLiteral("не указано имя свойства")};
  const QByteArray latin = name.toLatin1();
  const PropertyInfo* property = findProperty(std::string_view(latin.constData(), latin.size()));
  if (!property) return {nullptr, QStringLiteral("неизвестное свойство %1").arg(quoted(name))};
  return {property, {}};
}

QString badValue(const QString& value, const PropertyInfo& property) {
  return QStringLiteral("значение %1 не подходит для свойства %2 (%3)")
      .arg(quoted(value), nameText(property.name), typeDescription(property.type));
}

// The property and the value text of set and expect.
struct Assignment {
  const PropertyInfo* property = nullptr;
  QString value;
  QString error;
};

Assignment readAssignment(QStringView rest) {
  const auto [name, valuePart] = splitWord(rest);
  const NamedProperty named = findNamedProperty(name);
  if (!named.property) return {nullptr, {}, named.error};
  // The name is checked first, so an unknown name is reported even when the value is also missing.
  if (valuePart.isEmpty())
    return {nullptr, {}, QStringLiteral("не указано значение свойства %1").arg(name)};
  const ValueText value = readValue(valuePart);
  if (!value.text) return {nullptr, {}, value.error};
  return {named.property, *value.text, {}};
}

ParsedLine parseSet(QStringView rest) {
  const Assignment assignment = readAssignment(rest);
  if (!assignment.property) return failure(assignment.error);
  const PropertyInfo& property = *assignment.property;
  // A read-only property is refused before its value is parsed.
  if (property.readOnly)
    return failure(QStringLiteral("свойство %1 только для чтения").arg(nameText(property.name)));
  // set stores the value already parsed to the property's type. expect keeps the text, which is
  // compared by type when it runs.
  const auto value = parseValue(property.type, assignment.value);
  if (!value) return failure(badValue(assignment.value, property));
  return {SetProperty{&property, *value}, {}};
}

ParsedLine parseExpect(QStringView rest) {
  const Assignment assignment = readAssignment(rest);
  if (!assignment.property) return failure(assignment.error);
  const PropertyInfo& property = *assignment.property;
  // A variant property is read by the kind of value it holds, known only when it runs.
  if (property.type != PropertyType::Variant && !parseValue(property.type, assignment.value))
    return failure(badValue(assignment.value, property));
  return {ExpectProperty{&property, assignment.value}, {}};
}

// The single word get and call take.
std::optional<QStringView> singleName(QStringView rest) {
  const auto [name, extra] = splitWord(rest);
  // A missing name and any extra word, as in "get A B", are both refused.
  if (name.isEmpty() || !extra.isEmpty()) return std::nullopt;
  return name;
}

ParsedLine parseGet(QStringView rest) {
  const auto name = singleName(rest);
  if (!name) return failure(QStringLiteral("после get нужно одно имя свойства"));
  const NamedProperty named = findNamedProperty(*name);
  if (!named.property) return failure(named.error);
  return {GetProperty{named.property}, {}};
}

ParsedLine parseCall(QStringView rest) {
  const auto name = singleName(rest);
  if (!name) return failure(QStringLiteral("после call нужно одно имя метода"));
  const QByteArray latin = name->toLatin1();
  const MethodInfo* method = findMethod(std::string_view(latin.constData(), latin.size()));
  if (!method) return failure(QStringLiteral("неизвестный метод %1").arg(quoted(*name)));
  return {CallMethod{method}, {}};
}

ParsedLine parseExpectResult(QStringView rest) {
  const auto word = singleName(rest);
  bool ok = false;
  // Without a word, ok stays false and the line fails. toInt accepts a sign, so "-1" is a valid
  // code.
  const int code = word ? word->toInt(&ok) : 0;
  if (!ok) return failure(QStringLiteral("после expect-result нужен код результата, целое число"));
  return {ExpectResult{code}, {}};
}

// Counts only ASCII 0–9, not other Unicode digits; the text must be non-empty and at most
// `longest` long.
bool allDigits(QStringView text, int longest) {
  return !text.isEmpty() && text.size() <= longest &&
         std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

ParsedLine parseGenerateRnm(QStringView rest) {
  const auto [number, afterNumber] = splitWord(rest);
  const auto [inn, extra] = splitWord(afterNumber);
  // The number (up to 10 digits) and the INN (up to 12 digits) are kept as text, so leading zeros
  // survive.
  if (!allDigits(number, 10) || !allDigits(inn, 12) || !extra.isEmpty())
    return failure(QStringLiteral("после generate-rnm нужны номер ККТ (до 10 цифр) и ИНН "
                                  "(до 12 цифр)"));
  return {GenerateRegistrationNumber{number.toString(), inn.toString()}, {}};
}

ParsedLine parseMarkingCode(QStringView rest) {
  const auto [gtin, afterGtin] = splitWord(rest);
  const auto [serial, afterSerial] = splitWord(afterGtin);
  const auto [length, extra] = splitWord(afterSerial);
  const bool serialOk =
      !serial.isEmpty() && serial.size() <= 20 &&
      std::ranges::all_of(serial, [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
  const bool lengthOk = length.isEmpty() || length == u"88" || length == u"44";
  // The GTIN must be exactly 14 ASCII digits, and nothing may follow the optional length.
  if (gtin.size() != 14 || !allDigits(gtin, 14) || !serialOk || !lengthOk || !extra.isEmpty())
    return failure(
        QStringLiteral("после marking-code нужны GTIN (14 цифр), серийный номер "
                       "(от 1 до 20 символов ASCII) и, если нужно, длина подписи "
                       "(88 или 44)"));
  // A missing length gives 88. Only "44" selects the shorter signature.
  return {GenerateMarkingCode{gtin.toString(), serial.toString(), length == u"44" ? 44 : 88}, {}};
}

}  // namespace

QString nameText(std::string_view name) {
  // The explicit size means the view needs no terminating zero.
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

ParsedLine parseLine(QStringView line) {
  const auto [command, rest] = splitWord(line);
  // Only a first word starting with '#' makes a comment; in "set X #a", "#a" is the value.
  if (command.isEmpty() || command.startsWith(u'#')) return {Nothing{}, {}};
  if (command == u"set") return parseSet(rest);
  if (command == u"get") return parseGet(rest);
  if (command == u"call") return parseCall(rest);
  if (command == u"expect") return parseExpect(rest);
  if (command == u"expect-result") return parseExpectResult(rest);
  if (command == u"generate-rnm") return parseGenerateRnm(rest);
  if (command == u"marking-code") return parseMarkingCode(rest);
  return failure(QStringLiteral("неизвестная команда %1 (допустимы set, get, call, expect, "
                                "expect-result, generate-rnm, marking-code)")
                     .arg(quoted(command)));
}

}  // namespace script
