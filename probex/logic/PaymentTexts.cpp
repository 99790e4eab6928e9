/*
 * Maps payment status codes to translated texts, works out how many characters fit on a printed
 * line, and centres a line within that width.
 */
#include "PaymentTexts.h"

#include "PageTexts.h"

#include <array>

namespace {

constexpr int fallbackCharacters = 40;

constexpr std::array<const char16_t*, 9> statusTexts = {
    u"новый",
    u"создан в процессинге",
    u"в процессе выполнения в процессинге",
    u"успешно выполнен",
    u"ошибка",
    u"отменен",
    u"частично возвращен",
    u"возвращен полностью",
    u"в процессе возврата",
};

}  // namespace

QString StatusCodeToStr(int status) {
  if (status < 1 || status > int(statusTexts.size()))
    return PageTexts::translate(QStringLiteral("Неизвестный"));
  // Codes 1 to 9 index the table from zero.
  return PageTexts::translate(QString::fromUtf16(statusTexts[std::size_t(status - 1)]));
}

int charactersPerLine(int printWidth, int charWidth, bool metricsRead) {
  if (!metricsRead || charWidth <= 0 || printWidth <= 0) return fallbackCharacters;
  // Integer division drops the remainder: a print width of 500 and a character width of 12 give
  // 41.
  return printWidth / charWidth;
}

QString centred(const QString& line, int width) {
  if (line.size() > width) return line;
  // Blanks go only before the line, with the odd one dropped: width 10 and length 5 give 2 blanks.
  return QString((width - line.size()) / 2, QLatin1Char(' ')) + line;
}
