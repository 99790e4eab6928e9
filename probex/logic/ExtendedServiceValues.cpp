#include "ExtendedServiceValues.h"

#include "EightBitCodePage.h"
#include "PageTexts.h"

namespace {

// The echo of an extended command's two code bytes and the error byte.
constexpr qsizetype AnswerHeader = 3;

struct PrintFormValues {
  int receiptFormat;    // table 1, field 16
  int documentPattern;  // table 1, field 29
  int formOfPrint;      // table 17, fields 18 (receipts) and 56 (reports)
  int elementFont;      // table 8, fields 2 to 17 and 19 to 23
  int totalFont;        // table 8, field 18
};

constexpr PrintFormValues classic{1, 4, 0, 1, 2};
constexpr PrintFormValues compact{3, 2, 6, 5, 4};

// The fonts of table 8: the cliché keeps font 1 and the QR code's caption font 5 in both
// forms; the total has a font of its own.
constexpr int ClicheFontField = 1;
constexpr int TotalFontField = 18;
constexpr int QrCaptionFontField = 24;
constexpr int ClicheFont = 1;
constexpr int QrCaptionFont = 5;

}  // namespace

std::vector<TableWrite> printFormWrites(PrintForm form) {
  const PrintFormValues& v = form == PrintForm::Classic ? classic : compact;
  std::vector<TableWrite> writes{{1, 16, v.receiptFormat},
                                 {1, 29, v.documentPattern},
                                 {17, 18, v.formOfPrint},
                                 {17, 56, v.formOfPrint},
                                 {8, ClicheFontField, ClicheFont}};
  for (int field = ClicheFontField + 1; field < QrCaptionFontField; ++field)
    writes.push_back({8, field, field == TotalFontField ? v.totalFont : v.elementFont});
  writes.push_back({8, QrCaptionFontField, QrCaptionFont});
  return writes;
}

QString OsuSupportValueToString(int value) {
  switch (value) {
    case 0:
      return PageTexts::translate(
          QStringLiteral("0x00, ФН поддерживает ОСУ, режим ОСУ не активен"));
    case 1:
      return PageTexts::translate(QStringLiteral("0x01, ФН поддерживает ОСУ и ОСУ активна"));
    case 255:
      return PageTexts::translate(QStringLiteral("0xFF, ФН не поддерживает ОСУ"));
    default:
      return PageTexts::translate(QStringLiteral("%1, Неизвестное значение")).arg(value);
  }
}

QString boardVersionFromAnswer(const QByteArray& answer) {
  if (answer.size() <= AnswerHeader) return {};
  return EightBitCodePage::windows1251().decode(answer.sliced(AnswerHeader)).trimmed();
}
