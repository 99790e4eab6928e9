/*
 * Requests the register's IBM-style status in a long or a short form and writes every value as a
 * labelled line into a memo. Both requests clear the memo first and stop silently, with the memo
 * left empty, when the driver call returns nonzero. Otherwise they read the status bytes and flags
 * from driver properties that request has just filled. The long form adds operator, date,
 * counters, session start and five flag bits. The short form adds only the operator and one flag
 * bit. The line layout and the byte explanations come from the shared IBM status helpers.
 */
#include "TfmIBMPrinter.h"

#include "IbmStatusTexts.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "ReportMemo.h"
#include "TDriver.h"

#include <QLocale>

namespace {

// The Russian source text arrives as a UTF-16 literal and is shown in the page's current language.
QString text(const char16_t* russian) { return PageTexts::translate(QString::fromUtf16(russian)); }

// Collects status bytes 1 to 8 in that order. They only mean something right after GetIBMStatus or
// GetShortIBMStatus has succeeded.
IbmStatusBytes statusBytes() {
  TDriver& d = Driver();
  return {d.IBMStatusByte1(), d.IBMStatusByte2(), d.IBMStatusByte3(), d.IBMStatusByte4(),
          d.IBMStatusByte5(), d.IBMStatusByte6(), d.IBMStatusByte7(), d.IBMStatusByte8()};
}

// "dd.mm.yy" or "hh:mm:ss": three numbers of two digits each.
QString twoDigits(int a, int b, int c, QChar separator) {
  QStringList parts;
  // Each value is padded to at least two digits with zeros, so 5, 3 and 24 with '.' give
  // "05.03.24". A value above 99 keeps all its digits.
  for (const int value : {a, b, c})
    parts << QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
  return parts.join(separator);
}

// With flags 13 this reads "Флаги: 13", the label translated.
QString flagsLine(int flags) { return QStringLiteral("%1: %2").arg(text(u"Флаги")).arg(flags); }

}  // namespace

TfmIBMPrinter::TfmIBMPrinter(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Состояние принтера")));
  form.column();
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnShortStatus"), QStringLiteral("Краткий запрос"),
                          {&TFerox::GetShortIBMStatus}, [this] { shortStatus(); }));
  form.add(Button::action(QStringLiteral("btnLongStatus"), QStringLiteral("Длинный запрос"),
                          {&TFerox::GetIBMStatus}, [this] { longStatus(); }));
  // A local button, so it never calls the driver. It only empties the memo.
  form.add(Button::local(QStringLiteral("btnClear"), QStringLiteral("Очистить"),
                         QStringLiteral("Очистить поле вывода"), [this] { Memo->startReport(); }));
}

void TfmIBMPrinter::longStatus() {
  Memo->startReport();
  TDriver& d = Driver();
  if (d.GetIBMStatus() != 0) return;
  // The default locale gives the date in the system's short date format.
  const QLocale locale;
  // Each entry is the value first, then its label, in the order ibmValueLine takes them.
  const QStringList values[] = {
      {QString::number(d.OperatorNumber()), text(u"Номер оператора")},
      {locale.toString(d.Date().date(), QLocale::ShortFormat), text(u"Текущая дата")},
      {d.Time().time().toString(QStringLiteral("HH:mm:ss")), text(u"Текущее время")},
      {QString::number(d.SessionNumber()), text(u"Последняя закрытая смена")},
      {QString::number(d.IBMDocumentNumber()), text(u"Номер документа")},
      {QString::number(d.IBMLastSaleReceiptNumber()), text(u"Количество чеков продаж")},
      {QString::number(d.IBMLastBuyReceiptNumber()), text(u"Количество чеков покупок")},
      {QString::number(d.IBMLastReturnSaleReceiptNumber()),
       text(u"Количество чеков возврата продаж")},
      {QString::number(d.IBMLastReturnBuyReceiptNumber()),
       text(u"Количество чеков возврата покупок")},
      {twoDigits(d.IBMSessionDay(), d.IBMSessionMonth(), d.IBMSessionYear(), u'.'),
       text(u"Дата начала открытой смены")},
      {twoDigits(d.IBMSessionHour(), d.IBMSessionMin(), d.IBMSessionSec(), u':'),
       text(u"Время начала открытой смены")},
      {d.AmountToStr(d.Summ1()), text(u"Наличные в кассе")},
  };
  QStringList lines;
  for (const QStringList& value : values) lines << ibmValueLine(value[0], value[1]);
  const IbmStatusBytes bytes = statusBytes();
  const int flags = d.IBMFlags();
  lines << ibmStatusByteLines(bytes) << flagsLine(flags);
  const char16_t* const flagTexts[] = {u"Сериализована", u"Фискализирована", u"Активизирована",
                                       u"Смена открыта", u"24 часа кончились"};
  // Bit n of the flags goes with flagTexts[n]. Flags 13 (binary 01101) marks bits 0, 2 and 3:
  // serialised, activated and session open.
  for (int bit = 0; bit < 5; ++bit) lines << ibmFlagLine((flags >> bit) & 1, text(flagTexts[bit]));
  Memo->showLines(lines + ibmStatusExplanation(bytes));
}

void TfmIBMPrinter::shortStatus() {
  Memo->startReport();
  TDriver& d = Driver();
  if (d.GetShortIBMStatus() != 0) return;
  const IbmStatusBytes bytes = statusBytes();
  const int flags = d.IBMFlags();
  QStringList lines{QStringLiteral("%1: %2").arg(text(u"Номер оператора")).arg(d.OperatorNumber())};
  // In the short status, bit 0 has its own meaning: the print buffer is empty. It is not the
  // serialised bit of the long form.
  lines << ibmStatusByteLines(bytes) << flagsLine(flags)
        << ibmFlagLine(flags & 1, text(u"Буфер печати пуст"));
  Memo->showLines(lines + ibmStatusExplanation(bytes));
}
