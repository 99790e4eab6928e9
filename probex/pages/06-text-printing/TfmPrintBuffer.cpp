#include "TfmPrintBuffer.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "ReportMemo.h"
#include "TDriver.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The label is translated before formatting: a label "X" with value 5 gives "X : 5".
QString countLine(const char16_t* label, int value) {
  return QStringLiteral("%1 : %2").arg(PageTexts::translate(QString::fromUtf16(label))).arg(value);
}

}  // namespace

TfmPrintBuffer::TfmPrintBuffer(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  seLineNumber = form.add(Field::spin(QStringLiteral("seLineNumber"),
                                      QStringLiteral("Номер строки:"), PropertyId::LineNumber)
                              .range(0, 65535)
                              .value(0));
  cbPrintBufferFormat = form.add(
      Field::list(QStringLiteral("cbPrintBufferFormat"), QStringLiteral("Формат строки:"),
                  PropertyId::PrintBufferFormat,
                  QStringList{QStringLiteral("Без изменений"), QStringLiteral("Только текст"),
                              QStringLiteral("Все символы")})
          .value(2));
  form.buttonColumns(2);
  form.add(Button::action(QStringLiteral("btnReadLineCount"),
                          QStringLiteral("Получить количество строк"),
                          {&TFerox::ReadPrintBufferLineNumber}, [this] { readLineCount(); }));
  form.add(Button::action(QStringLiteral("btnReadLine"),
                          QStringLiteral("Получить строку по номеру"),
                          {&TFerox::ReadPrintBufferLine}, [this] { readLine(); }));
  // The whole buffer runs its own action cycle once it knows it is not a second press.
  form.add(Button::local(QStringLiteral("btnReadBuffer"), QStringLiteral("Получить весь буфер"),
                         QStringLiteral("ReadPrintBufferLineNumber, ReadPrintBufferLine"),
                         [this] { readBuffer(); }));
  form.add(Button::action(QStringLiteral("btnClearPrintBuffer"),
                          QStringLiteral("Очистить буфер печати"), {&TFerox::ClearPrintBuffer},
                          [] { Check(Driver().ClearPrintBuffer()); }));
  btnStop = FStep.addStopButton(form, QStringLiteral("btnStop"),
                                QStringLiteral("Прервать чтение буфера"));
  form.add(Button::local(QStringLiteral("btnClear"), QStringLiteral("Очистить"),
                         QStringLiteral("Очистить поле вывода"), [this] { Memo->startReport(); }));
  form.band();
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Строки буфера печати")));
}

void TfmPrintBuffer::readLineCount() {
  Memo->startReport();
  Check(Driver().ReadPrintBufferLineNumber());
  // Both counts come from the one ReadPrintBufferLineNumber call above.
  Memo->addLine(countLine(u"Количество строк в буфере печати", Driver().PrintBufferLineNumber()));
  Memo->addLine(countLine(u"Количество напечатаных строк", Driver().LineNumber()));
}

void TfmPrintBuffer::readLine() {
  Memo->startReport();
  // The line number and format go to the driver before the read that uses them.
  field_binding::send({seLineNumber, cbPrintBufferFormat});
  Check(Driver().ReadPrintBufferLine());
  Memo->addLine(Driver().StringForPrinting());
}

void TfmPrintBuffer::readBuffer() {
  FStep.run(*btnStop, [this] {
    Memo->startReport();
    // Only the format is sent; the line number is set for each line in the loop.
    field_binding::send({cbPrintBufferFormat});
    Check(Driver().ReadPrintBufferLineNumber());
    // The count is taken once, so lines added to the buffer during the read are not fetched.
    const int count = Driver().PrintBufferLineNumber();
    for (int number = 0; number < count && !FStep.stopped(); ++number) {
      Driver().setLineNumber(number);
      Check(Driver().ReadPrintBufferLine());
      Memo->addLine(QStringLiteral("%1: %2").arg(
          QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')), Driver().StringForPrinting()));
      // A false result from processEvents ends the read; lines already shown stay in the memo.
      if (!FStep.processEvents()) return;
    }
  });
}
