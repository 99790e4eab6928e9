#include "ExtendedServiceValues.h"

#include "EightBitCodePage.h"
#include "PageTexts.h"
#include "RegisterTables.h"

namespace {

// The echo of an extended command's two code bytes and the error byte.
constexpr qsizetype AnswerHeader = 3;

struct PrintFormValues {
  int receiptFormat;
  int documentPattern;
  int formOfPrint;  // of receipts and of reports
  int elementFont;  // every document font between the cliché's and the QR caption's
  int totalFont;
};

constexpr PrintFormValues classic{1, 4, 0, 1, 2};
constexpr PrintFormValues compact{3, 2, 6, 5, 4};

// The document fonts: the cliché keeps font 1 and the QR code's caption font 5 in both
// forms; the total has a font of its own.
constexpr int ClicheFontInBothForms = 1;
constexpr int QrCaptionFontInBothForms = 5;

TableWrite writeOf(register_tables::FieldRef at, int value) { return {at.table, at.field, value}; }

}  // namespace

std::vector<TableWrite> printFormWrites(PrintForm form) {
  const PrintFormValues& v = form == PrintForm::Classic ? classic : compact;
  using namespace register_tables;
  std::vector<TableWrite> writes{
      writeOf(ReceiptFormat, v.receiptFormat),    writeOf(DocumentPattern, v.documentPattern),
      writeOf(ReceiptPrintForm, v.formOfPrint),   writeOf(ReportPrintForm, v.formOfPrint),
      writeOf(ClicheFont, ClicheFontInBothForms),
  };
  for (int field = ClicheFont.field + 1; field < QrCaptionFont.field; ++field)
    writes.push_back(
        {Table::DocumentFonts, field, field == TotalFont.field ? v.totalFont : v.elementFont});
  writes.push_back(writeOf(QrCaptionFont, QrCaptionFontInBothForms));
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
