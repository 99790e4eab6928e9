/*
 * Turns table rows into semicolon-separated UTF-8 text and back. write quotes every name and text
 * value and leaves numbers bare. read decodes UTF-8, checks the header, then lets Scanner split
 * records while rowOf turns each record's five cells into a Row. It stops at the first fault and
 * names the line where that record began; whether a cell was quoted decides whether its value is
 * text or a number.
 */
#include "TablesFile.h"

#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace tables_file {
namespace {

constexpr QStringView header = u"table;row;field;name;value";
constexpr int columnCount = 5;
constexpr int maxNumberDigits = 18;  // fits std::int64_t with room to spare

QString quoted(const QString& text) {
  QString escaped = text;
  // A quote inside becomes two, so a"b is written as "a""b".
  escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// One cell as read: its text and whether it was quoted.
struct Cell {
  QString text;
  bool quoted = false;
};

// Splits the text into records of cells, honouring quotes; refuses a quote in a bare cell,
// anything between a closing quote and the next separator, and an unclosed quote.
class Scanner {
 public:
  explicit Scanner(QStringView text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  int line() const { return line_; }

  // The cells of the next record, or an error text.
  std::variant<std::vector<Cell>, QString> record() {
    std::vector<Cell> cells;
    for (;;) {
      auto cell = this->cell();
      if (auto* error = std::get_if<QString>(&cell)) return *error;
      cells.push_back(std::get<Cell>(std::move(cell)));
      if (atEnd()) return cells;
      // The separator is consumed here: ';' starts the next cell, while LF or CR LF ends the
      // record and moves the line count on; a lone CR is refused.
      const QChar separator = text_[pos_++];
      if (separator == u';') continue;
      if (separator == u'\r') {
        if (atEnd() || text_[pos_] != u'\n') return QStringLiteral("возврат каретки без перевода строки");
        ++pos_;
      }
      ++line_;
      return cells;
    }
  }

 private:
  std::variant<Cell, QString> cell() {
    Cell cell;
    if (!atEnd() && text_[pos_] == u'"') {
      cell.quoted = true;
      ++pos_;
      for (;;) {
        if (atEnd()) return QStringLiteral("кавычка не закрыта");
        const QChar c = text_[pos_++];
        if (c == u'"') {
          // A doubled quote stands for one quote: the first is skipped here and the second
          // appended below; any other quote closes the cell.
          if (atEnd() || text_[pos_] != u'"') break;
          ++pos_;
        } else if (c == u'\n') {
          // Line breaks inside a quoted cell stay in its text and are still counted, so later
          // records keep their file line numbers.
          ++line_;
        }
        cell.text += c;
      }
      if (!atEnd() && text_[pos_] != u';' && text_[pos_] != u'\r' && text_[pos_] != u'\n')
        return QStringLiteral("после закрывающей кавычки ожидается \";\"");
      return cell;
    }
    // A bare cell runs to the next separator; an empty line thus gives one empty cell, which rowOf
    // refuses for too few columns.
    while (!atEnd() && text_[pos_] != u';' && text_[pos_] != u'\r' && text_[pos_] != u'\n') {
      if (text_[pos_] == u'"') return QStringLiteral("кавычка внутри значения без кавычек");
      cell.text += text_[pos_++];
    }
    return cell;
  }

  QStringView text_;
  qsizetype pos_ = 0;
  int line_ = 1;
};

bool isDecimal(QStringView text, bool allowMinus) {
  QStringView digits = text;
  if (allowMinus && digits.startsWith(u'-')) digits = digits.mid(1);
  // A lone minus leaves no digits and is refused; at most 18 digits keeps toLongLong from
  // overflowing.
  if (digits.isEmpty() || digits.size() > maxNumberDigits) return false;
  for (const QChar c : digits)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A table, row or field number: 1 to 65535, bare.
std::optional<std::int32_t> position(const Cell& cell) {
  if (cell.quoted || !isDecimal(cell.text, false)) return std::nullopt;
  const qlonglong number = cell.text.toLongLong();
  if (number < 1 || number > 65535) return std::nullopt;
  return std::int32_t(number);
}

std::variant<Row, QString> rowOf(const std::vector<Cell>& cells) {
  if (int(cells.size()) != columnCount)
    return QStringLiteral("ожидается %1 значений через \";\", а не %2").arg(columnCount).arg(cells.size());
  static const char* const positionNames[] = {"номер таблицы", "номер ряда", "номер поля"};
  std::int32_t numbers[3] = {};
  for (int i = 0; i < 3; ++i) {
    const auto number = position(cells[std::size_t(i)]);
    if (!number)
      return QStringLiteral("%1 должен быть числом от 1 до 65535").arg(QString::fromUtf8(positionNames[i]));
    numbers[i] = *number;
  }
  // The name is taken as written, quoted or not; line is filled in by read.
  Row row{numbers[0], numbers[1], numbers[2], cells[3].text, {}, 0};
  const Cell& value = cells[4];
  // The quotes alone choose the kind: "12" is the text 12, bare 12 is the number 12, and a bare
  // word or empty cell is refused.
  if (value.quoted) {
    row.value = value.text;
  } else if (isDecimal(value.text, true)) {
    row.value = std::int64_t(value.text.toLongLong());
  } else {
    return QStringLiteral("значение должно быть числом или текстом в кавычках");
  }
  return row;
}

}  // namespace

QByteArray write(const std::vector<Row>& rows) {
  QString text = header.toString() + QLatin1Char('\n');
  for (const Row& row : rows) {
    const QString value = std::holds_alternative<QString>(row.value)
                              ? quoted(std::get<QString>(row.value))
                              : QString::number(std::get<std::int64_t>(row.value));
    // Name and value go in one two-argument arg call, so a percent sign followed by a digit inside
    // either text is not taken for a further placeholder.
    text += QStringLiteral("%1;%2;%3;%4;%5\n")
                .arg(row.table).arg(row.row).arg(row.field).arg(quoted(row.name), value);
  }
  return text.toUtf8();
}

Reading read(QByteArrayView bytes) {
  auto refused = [](int line, const QString& why) {
    return Reading{{}, QStringLiteral("Строка %1 файла таблиц: %2").arg(line).arg(why)};
  };
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(bytes);
  // Bytes that are not valid UTF-8 refuse the whole file before any record is read.
  if (decoder.hasError()) return refused(1, QStringLiteral("файл не в кодировке UTF-8"));
  Scanner scanner(text);
  const auto first = scanner.record();
  const auto* headerCells = std::get_if<std::vector<Cell>>(&first);
  QStringList headerTexts;
  if (headerCells)
    for (const Cell& cell : *headerCells) headerTexts << cell.text;
  // Only cell texts are compared, so a quoted header passes too; a first record that failed to
  // scan leaves the list empty and is refused as a wrong header.
  if (headerTexts.join(QLatin1Char(';')) != header)
    return refused(1, QStringLiteral("ожидается заголовок \"%1\"").arg(header));
  Reading reading;
  while (!scanner.atEnd()) {
    // Taken before record() moves on, so a row whose quoted text spans lines is reported at the
    // line it starts on.
    const int line = scanner.line();
    const auto cells = scanner.record();
    if (const auto* error = std::get_if<QString>(&cells)) return refused(line, *error);
    auto row = rowOf(std::get<std::vector<Cell>>(cells));
    if (const auto* error = std::get_if<QString>(&row)) return refused(line, *error);
    reading.rows.push_back(std::get<Row>(std::move(row)));
    reading.rows.back().line = line;
  }
  return reading;
}

}  // namespace tables_file
