/*
 * Checks, for each tape the suite is instantiated for, that printed forms show every expected
 * label with its whole value, in order, within the line width and before the form's foot. Each
 * Case issues a document through the fixture's helpers, then the tape is read from the mark with
 * cut marks dropped. shownAt searches the lines for each Shown entry, starting after the previous
 * entry's match.
 */
#include "SalesFixture.h"

#include "PaperTape.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using P = PropertyId;

// A label as the tape shows it and its value: a pattern the whole value matches, empty for
// a line that is a label alone.
struct Shown {
  QString label;
  QString value;
};

// On the model the case names: its tape's width sets the lines.
class PrintedFormsTest : public SalesTest, public ::testing::WithParamInterface<const char*> {
 public:
  // Characters to a line of the ordinary font, as the model prints them.
  int width() {
    EXPECT_EQ(run("GetFontMetrics", {{P::FontType, std::int32_t(1)}}), 0);
    // Places on a line are the print width over the character width; a zero character width gives
    // 0, which the test stops on rather than dividing by it.
    return caller.CharWidth() > 0 ? caller.PrintWidth() / caller.CharWidth() : 0;
  }

  // Sends a tag of type 7 with a text value; the method is FNSendTag by default, FNAddTag for
  // members of a composite tag and FNSendTagOperation for a line's tag.
  std::int32_t text(std::int32_t tag, const QString& value, const char* method = "FNSendTag") {
    return run(method,
               {{P::TagNumber, tag}, {P::TagType, std::int32_t(7)}, {P::TagValueStr, value}});
  }

  std::int32_t composite(std::int32_t tag,
                         const std::vector<std::pair<std::int32_t, QString>>& members) {
    // Begins the composite tag, adds each member and sends it; the first non-zero code stops the
    // sequence and is returned, so a half-built composite is never sent.
    if (const std::int32_t code = run("FNBeginSTLVTag", {{P::TagNumber, tag}})) return code;
    for (const auto& [member, value] : members)
      if (const std::int32_t code = text(member, value, "FNAddTag")) return code;
    return run("FNSendSTLVTagOperation", {{P::TagNumber, tag}});
  }

  std::int32_t closeReceipt() {
    // A cash close of 100 with TaxType 1, matching the ИТОГ =100.00 the receipt cases expect.
    return run("FNCloseCheckEx", {{P::Summ1, money("100")},
                                  {P::TaxType, std::int32_t(1)},
                                  {P::StringForPrinting, QString()}});
  }

  std::int32_t userAttribute(const QString& name, const QString& value) {
    return run("FNSendUserAttribute",
               {{P::UserAttributeName, name}, {P::UserAttributeValue, value}});
  }
};

// The line the label is on, when the tape shows the value whole beside it, flush right, or
// flush right on the lines after it, broken only between words.
std::optional<qsizetype> shownAt(const QStringList& lines, qsizetype from, const Shown& shown,
                                 int width) {
  // The pattern is anchored, so the whole value must match, not a prefix or a piece of it.
  const QRegularExpression value(QRegularExpression::anchoredPattern(shown.value));
  const auto flushRight = [width](const QString& line) {
    // The untrimmed line is measured: it must fill the width exactly and end in a visible
    // character.
    return line.size() == width && !line.endsWith(u' ');
  };
  for (qsizetype at = from; at < lines.size(); ++at) {
    const QString line = lines[at].trimmed();
    // Lines are trimmed before the label test, and lines before from are never looked at, which
    // keeps the matches in order.
    if (!line.startsWith(shown.label)) continue;
    const QString rest = line.mid(shown.label.size()).trimmed();
    // A label-only entry matches only a line with nothing after the label.
    if (shown.value.isEmpty()) {
      if (rest.isEmpty()) return at;
      continue;
    }
    // Value beside the label: the label's own line must be flush right and the text after the
    // label must be the whole value.
    if (!rest.isEmpty()) {
      if (flushRight(lines[at]) && value.match(rest).hasMatch()) return at;
      continue;
    }
    // Value under the label: the flush-right lines that follow are gathered, joined with one space
    // and tested after each; a value broken over two lines matches once both are joined, while a
    // break inside a word, split by that space, never does. Gathering stops at the first line that
    // is not flush right.
    QStringList set;
    for (qsizetype next = at + 1; next < lines.size() && flushRight(lines[next]); ++next) {
      set << lines[next].trimmed();
      if (value.match(set.join(u' ')).hasMatch()) return at;
    }
  }
  // No line from from on holds the label with its value.
  return std::nullopt;
}

// What each printed form must show, in this order and before its foot begins: the
// form is issued by the case's steps, the tape read from the mark on.
struct Case {
  const char* name;
  std::function<void(PrintedFormsTest&)> issue;
  std::vector<Shown> shown;
  QString end;  // the line that starts the form's foot
};

// Date and time as dd.mm.yyyy hh:mm.
const QString DateTime = QStringLiteral(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d)");
// Longer than a line of either tape, so it must wrap under its label.
const QString LongValue =
    QStringLiteral("Доставка: подъезд 3, этаж 5, домофон 45, позвонить курьеру за час до приезда");

TEST_P(PrintedFormsTest, EveryValueIsPrintedWholeBesideOrUnderItsLabelWithinTheTape) {
  // Documents wait for the OFD, so that the settlement state names the first of them.
  configure([](RegisterSettings& s) {
    s.profile = QString::fromLatin1(GetParam());
    s.fiscalStorage.ofdEnabled = false;
  });
  // The cases share one register in order: the first runs before any shift, the second opens the
  // shift that the later ones use.
  const Case cases[] = {
      {"the settlement state",
       [](PrintedFormsTest& t) { ASSERT_EQ(t.run("FNBuildCalculationStateReport"), 0); },
       {{QStringLiteral("Количество непереданных ФД:"), QStringLiteral("\\d+")},
        {QStringLiteral("Дата первого из непереданных ФД:"), DateTime},
        {QStringLiteral("Номер ФД:"), QStringLiteral("\\d+")}},
       QStringLiteral("ФП документа:")},
      {"a receipt with the buyer's, the user's and the agent's attributes",
       [](PrintedFormsTest& t) {
         t.openShift();
         ASSERT_EQ(t.fnSale(QStringLiteral("Оплата услуг связи")), 0);
         ASSERT_EQ(t.run("FNSendTagOperation", {{P::TagNumber, std::int32_t(1222)},
                                                {P::TagType, std::int32_t(0)},
                                                {P::TagValueInt, std::int32_t(32)}}),
                   0);
         ASSERT_EQ(t.composite(1223, {{1044, QStringLiteral("Оплата")},
                                      {1075, QStringLiteral("+79001112233")}}),
                   0);
         ASSERT_EQ(t.composite(1224, {{1171, QStringLiteral("+79005556677")},
                                      {1225, QStringLiteral("ООО \"Связь и сеть\"")}}),
                   0);
         ASSERT_EQ(t.text(1226, QStringLiteral("7707083893"), "FNSendTagOperation"), 0);
         ASSERT_EQ(
             t.run("FNSendCustomerEmail", {{P::CustomerEmail, QStringLiteral("buyer@example.ru")}}),
             0);
         ASSERT_EQ(t.userAttribute(QStringLiteral("Стол"), QStringLiteral("7")), 0);
         ASSERT_EQ(t.text(1192, QStringLiteral("А-17")), 0);
         ASSERT_EQ(t.closeReceipt(), 0);
       },
       {{QStringLiteral("Оплата услуг связи"), {}},
        {QStringLiteral("КОМИССИОНЕР"), {}},
        {QStringLiteral("ОПЕРАЦИЯ АГЕНТА:"), QStringLiteral("Оплата")},
        {QStringLiteral("ТЕЛ. ОПЕРАТОРА ПЕРЕВОДА:"), QStringLiteral("\\+79001112233")},
        {QStringLiteral("ПОСТАВЩИК:"), QStringLiteral("ООО \"Связь и сеть\"")},
        {QStringLiteral("ИНН ПОСТАВЩИКА:"), QStringLiteral("7707083893")},
        {QStringLiteral("ТЕЛ. ПОСТАВЩИКА:"), QStringLiteral("\\+79005556677")},
        {QStringLiteral("ИТОГ"), QStringLiteral("=100\\.00")},
        {QStringLiteral("ПОКУПАТЕЛЬ:"), QStringLiteral("buyer@example\\.ru")},
        {QStringLiteral("Стол:"), QStringLiteral("7")},
        {QStringLiteral("ДОП. РЕКВИЗИТ ЧЕКА:"), QStringLiteral("А-17")}},
       QStringLiteral("ФД ")},
      {"a receipt with a value longer than a line",
       [](PrintedFormsTest& t) {
         ASSERT_EQ(t.fnSale(QStringLiteral("Доставка")), 0);
         ASSERT_EQ(t.userAttribute(QStringLiteral("Комментарий"), LongValue), 0);
         ASSERT_EQ(t.closeReceipt(), 0);
       },
       {{QStringLiteral("Комментарий:"), QRegularExpression::escape(LongValue)}},
       QStringLiteral("ФД ")},
      {"a correction with its basis",
       [](PrintedFormsTest& t) {
         ASSERT_EQ(t.run("FNBeginCorrectionReceipt"), 0);
         ASSERT_EQ(t.run("FNSendTag", {{P::TagNumber, std::int32_t(1178)},
                                       {P::TagType, std::int32_t(6)},
                                       {P::TagValueDateTime,
                                        QDateTime(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC)}}),
                   0);
         ASSERT_EQ(t.text(1179, QStringLiteral("ЗГ-17/2026")), 0);
         ASSERT_EQ(t.run("FNBuildCorrectionReceipt2", {{P::Summ1, money("300")},
                                                       {P::Summ2, money("300")},
                                                       {P::CorrectionType, std::int32_t(1)},
                                                       {P::CalculationSign, std::int32_t(1)},
                                                       {P::TaxType, std::int32_t(1)}}),
                   0);
       },
       {{QStringLiteral("ИТОГ"), QStringLiteral("=300\\.00")},
        {QStringLiteral("ТИП КОРРЕКЦИИ:"), QStringLiteral("ПО ПРЕДПИСАНИЮ")},
        {QStringLiteral("ОСНОВАНИЕ ДЛЯ КОРРЕКЦИИ:"), {}},
        {QStringLiteral("ДАТА РАСЧЕТА:"), QStringLiteral("14\\.03\\.2026")},
        {QStringLiteral("НОМЕР ПРЕДПИСАНИЯ:"), QStringLiteral("ЗГ-17/2026")}},
       QStringLiteral("ФД ")},
  };
  // Read once per model; it bounds every line and sets the flush-right test.
  const int lineWidth = width();
  ASSERT_GT(lineWidth, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    markTape();
    c.issue(*this);
    // An ASSERT inside the case's lambda only leaves the lambda, so a fatal failure is checked
    // here to stop the test.
    if (HasFatalFailure()) return;
    // The cut marks are the tape's notes, not print.
    QStringList lines = tapeLines(newTape());
    lines.removeAll(PaperTape::cutMark(false));
    lines.removeAll(PaperTape::cutMark(true));
    for (const QString& line : lines) EXPECT_LE(line.size(), lineWidth) << line.toStdString();
    // The foot is the last line starting with the case's end text, searched from the bottom so
    // that an earlier line with the same start is not taken.
    const auto end = std::find_if(lines.rbegin(), lines.rend(),
                                  [&c](const QString& line) { return line.startsWith(c.end); });
    ASSERT_NE(end, lines.rend()) << newTape().toStdString();
    qsizetype from = 0;
    for (const Shown& shown : c.shown) {
      const auto at = shownAt(lines, from, shown, lineWidth);
      ASSERT_TRUE(at) << shown.label.toStdString() << "\n" << newTape().toStdString();
      // rend − end − 1 turns the reverse iterator into the foot's index: for a foot at index 7,
      // rend − end is 8, giving 7; every value must lie above it.
      EXPECT_LT(*at, lines.rend() - end - 1) << shown.label.toStdString();
      // The next entry is searched from the line after this match, so entries must appear in their
      // listed order.
      from = *at + 1;
    }
  }
}

// 48 places to a line on 80 mm paper, 32 on 57 mm.
INSTANTIATE_TEST_SUITE_P(Tapes, PrintedFormsTest, ::testing::Values("standard", "compact"));

}  // namespace
