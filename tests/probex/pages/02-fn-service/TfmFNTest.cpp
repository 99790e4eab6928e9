/*
 * Exercises the FN service page through a recording driver. Each test presets the properties a
 * driver method will return with driver().on(...).sets(...), clicks page buttons, and compares the
 * journal of property writes ("Name=value") and calls ("Method()") and the memo lines with fixed
 * expectations. The fixture's errors, questions and files objects collect error messages,
 * confirmation prompts and save-dialog requests; questions.answer and files.answer decide how
 * those prompts are answered. clearJournal() runs before each click under test so that the journal
 * holds only that click's traffic.
 */
#include "FNServicePageFixture.h"
#include "TfmFN.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace {

using TfmFNTest = FNServicePageTest<TfmFN>;

// Date carries only the calendar day and Time only the time of day on the 1899-12-30 base date.
// The page merges the two, so the status line reads 09.03.2026 08:05:03.
const QDateTime Date(QDate(2026, 3, 9), QTime(0, 0));
const QDateTime Time(QDate(1899, 12, 30), QTime(8, 5, 3));

TEST_F(TfmFNTest, EachActionSetsItsInputsCallsItsMethodAndWritesItsLines) {
  // These presets are registered once and served to every later call of the method. DocumentNumber
  // -2 comes out unsigned as 4294967294. Current document 0x99 shows as "99h" with the
  // unknown-type text.
  driver()
      .on("FNGetStatus")
      .sets("FNLifeState", 3)
      .sets("FNCurrentDocument", 0x99)
      .sets("FNDocumentData", 1)
      .sets("FNSessionState", 0)
      .sets("FNWarningFlags", 8)
      .sets("Date", Date)
      .sets("Time", Time)
      .sets("SerialNumber", QStringLiteral("9999078900012345"))
      .sets("DocumentNumber", -2);
  driver().on("FNGetVersion").sets("FNSoftVersion", QStringLiteral("v.3")).sets("FNSoftType", 0);
  // FNMarkingFillPercentage -1 yields no line: the expected memory report has only the two
  // resource lines.
  driver()
      .on("FNGetFreeMemoryResource")
      .sets("FN5YearResource", 249990)
      .sets("FN30DayResource", 2047)
      .sets("FNMarkingFillPercentage", -1);
  driver().on("FNGetOSUSupportStatus").sets("FNOSUSupportStatus", 255);
  driver().on("FNReadFiscalBarcode").sets("BarCode", QStringLiteral("t=20260309T0805&s=1.00"));
  // FiscalSign -1 is shown as the unsigned 4294967295.
  driver().on("FNCloseFiscalMode").sets("DocumentNumber", 12).sets("FiscalSign", -1);
  // Each case names the button, the exact writes and calls it must make, and the memo it must
  // leave. An empty lines list means the old memo is cleared even when the action reports nothing.
  const struct {
    const char* button;
    QStringList journal;
    QStringList lines;
  } cases[] = {
      {"btnFNGetStatus",
       {"FNGetStatus()"},
       {" ----------------------------------------", " Состояние фазы жизни    : 03h, 3",
        " ----------------------------------------", "   Проведена настройка ФН: [да]",
        "   Открыт фискальный режим: [да]", "   Закрыт фискальный режим: [нет]",
        "   Закончена передача фискальных данных в ОФД: [нет]",
        " ----------------------------------------",
        " Текущий документ        : 99h, Неизвестный тип документа",
        " Данные документа        : 01h, Получены данные документа",
        " Состояние смены         : 00h, Смена закрыта", " Флаги предупреждения    : 08h, 8",
        " Дата и время ФН         : 09.03.2026 08:05:03",
        " Номер ФН                : 9999078900012345", " Номер последнего ФД     : 4294967294"}},
      {"btnFNGetVersion",
       {"FNGetVersion()"},
       {" Версия ПО ФН            : v.3", " Тип ПО ФН               : 00h, Отладочная версия"}},
      {"btnFNGetFreeMemoryResource",
       {"FNGetFreeMemoryResource()"},
       {" Ресурс данных 5 летнего хранения: 249990 документов",
        " Ресурс данных 30 дневного хранения: 2047 Кб"}},
      {"btnFNGetOSUSupportStatus",
       {"FNGetOSUSupportStatus()"},
       {" Статус поддержки ОСУ:   : 255, ФН не поддерживает ОСУ"}},
      {"btnFNReadFiscalBarcode",
       {"DocumentNumber=-1", "FNReadFiscalBarcode()"},
       {"t=20260309T0805&s=1.00"}},
      {"btnFNCloseFiscalMode",
       {"FNCloseFiscalMode()"},
       {" Номер ФД                : 12", " Фискальный признак      : 4294967295"}},
      {"btnFNResetState", {"RequestType=22", "FNResetState()"}, {}},
      {"btnFNBeginOpenSession", {"FNBeginOpenSession()"}, {}},
      {"btnPrintReportWithCleaning", {"PrintReportWithCleaning()"}, {}},
  };
  // The number field holds the unsigned maximum. It reaches the driver as DocumentNumber=-1, the
  // same 32 bits as a signed value, as the barcode case's journal shows.
  setText("edtDocumentNumber", QStringLiteral("4294967295"));
  setText("edtRequestType", QStringLiteral("22"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // The memo is seeded with old text before each click, so every case also proves that its
    // output replaces the old report rather than being appended to it.
    field<QPlainTextEdit>("Memo").setPlainText(QStringLiteral("прошлый отчёт"));
    driver().clearJournal();
    click(c.button);
    // The close and reset cases show their calls here, so the fixture's default confirmation
    // answer lets confirmed actions run.
    EXPECT_EQ(driver().writesAndCalls(), c.journal);
    EXPECT_EQ(memoLines(), c.lines);
  }
  // Errors are gathered over all nine clicks and checked once at the end.
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(TfmFNTest, FoundDocumentsShowTheLinesOfTheirKind) {
  // Every case shares this preset. Only DocumentType is re-registered per case. FiscalSign -5
  // reads back as 4294967291.
  driver()
      .on("FNFindDocument")
      .sets("OFDTicketReceived", true)
      .sets("Date", Date)
      .sets("Time", Time)
      .sets("DocumentNumber", 5)
      .sets("FiscalSign", -5)
      .sets("SessionNumber", 3)
      .sets("OperationType", 1)
      .sets("Summ1", Currency::fromString(u"123.4"));
  // Type 2 adds the shift number, and type 3 adds the operation type and the sum with two decimals
  // (123.4 → 123.40). Type 7 stops after the ticket flag, so the date and numbers are not shown
  // for it.
  const struct {
    int type;
    QStringList lines;
  } cases[] = {
      {2,
       {" Тип фиск. документа     : 2, Отчет об открытии смены",
        " Получена ли квитанция из ОФД: [да]", " Дата                    : 09.03.2026 08:05:03",
        " Номер ФД                : 5", " Фискальный признак      : 4294967291",
        " Номер смены             : 3"}},
      {3,
       {" Тип фиск. документа     : 3, Кассовый чек", " Получена ли квитанция из ОФД: [да]",
        " Дата                    : 09.03.2026 08:05:03", " Номер ФД                : 5",
        " Фискальный признак      : 4294967291", " Тип операции            : 1",
        " Сумма операции          : 123.40"}},
      {7,
       {" Тип фиск. документа     : 7, Подтверждение оператора",
        " Получена ли квитанция из ОФД: [да]"}},
  };
  setText("edtDocumentNumber", QStringLiteral("5"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    driver().on("FNFindDocument").sets("DocumentType", c.type);
    driver().clearJournal();
    click("btnFNFindDocument");
    // The number field is written to DocumentNumber before each search, whatever type comes back.
    EXPECT_EQ(driver().writesAndCalls(), (QStringList{"DocumentNumber=5", "FNFindDocument()"}));
    EXPECT_EQ(memoLines(), c.lines);
  }
}

// Closing fiscal mode and resetting the state must each be confirmed with an Ok/Cancel prompt
// carrying its own caption.
TEST_F(TfmFNTest, IrreversibleStepsAskFirstAndCancelLeavesEverythingUntouched) {
  const struct {
    const char* button;
    const char* method;
    const char* caption;
  } cases[] = {
      {"btnFNCloseFiscalMode", "FNCloseFiscalMode", "Закрытие фискального режима?"},
      {"btnFNResetState", "FNResetState", "Сброс состояния ФН?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    field<QPlainTextEdit>("Memo").setPlainText(QStringLiteral("прошлый отчёт"));
    questions.asked.clear();
    // Answering false is Cancel. Afterwards, not even a property write may reach the driver (all()
    // rather than writesAndCalls()), and the memo keeps its old text.
    questions.answer = false;
    driver().clearJournal();
    click(c.button);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(questions.asked[0].buttons, MessageBoxes::Buttons::OkCancel);
    EXPECT_TRUE(driver().all().isEmpty()) << "no driver call after Cancel";
    EXPECT_EQ(memoLines(), QStringList{"прошлый отчёт"});
    // After Ok, the same button calls its method exactly once.
    questions.answer = true;
    click(c.button);
    EXPECT_EQ(driver().callCount(c.method), 1);
  }
  // The last prompt asked comes from the reset case, since that case runs last in the loop.
  EXPECT_TRUE(questions.asked.last().text.contains(QStringLiteral("удалены")))
      << "the reset says that every document goes";
}

TEST_F(TfmFNTest, QueriesWriteTheirLinesOnlyWhenTheyAnswerAndNumbersMustConvert) {
  // returns({2}) makes the method report result code 2. The page then writes no lines and raises
  // no error dialog.
  driver().on("FNGetImplementation").returns({2}).sets("FNImplementation", QStringLiteral("x"));
  click("btnFNGetImplementation");
  EXPECT_TRUE(memoLines().isEmpty());
  EXPECT_TRUE(errors.messages.isEmpty()) << "a failed query ends quietly";

  driver().on("FNGetStatus").returns({2});
  click("btnFNGetStatus");
  EXPECT_TRUE(memoLines().isEmpty());

  // These inputs are refused before any write: one is above the unsigned 32-bit range, one is
  // fractional and one is empty. Each refusal produces exactly one error message.
  for (const char* text : {"4294967296", "1.5", ""}) {
    SCOPED_TRACE(text);
    setText("edtDocumentNumber", QString::fromLatin1(text));
    driver().clearJournal();
    errors.messages.clear();
    click("btnFNFindDocument");
    EXPECT_TRUE(driver().writesAndCalls().isEmpty());
    EXPECT_EQ(errors.messages.size(), 1);
  }
  // A request type that is not a number stops the reset before any driver traffic.
  setText("edtRequestType", QStringLiteral("x"));
  driver().clearJournal();
  click("btnFNResetState");
  EXPECT_TRUE(driver().writesAndCalls().isEmpty());
}

TEST_F(TfmFNTest, TheKeyRefreshSendsItsCommandAndReadsTheAnswerByte) {
  // The answers differ in their last byte, and a three-byte answer yields no lines at all.
  const struct {
    const char* answer;
    QStringList lines;
  } cases[] = {
      {"FE E1 00 02", {"Результат обновления ключей ОКП: ", "Успешно. 2 ключа обновлено"}},
      {"FE E1 00 03", {"Результат обновления ключей ОКП: ", "Неизвестный ответ"}},
      {"FE E1 00 FE",
       {"Результат обновления ключей ОКП: ", "Ошибка. См. напечатанное.",
        " Либо не поддерживается данной прошивкой,", " либо ключи уже обновлены"}},
      {"FE E1 00", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The answer is supplied as hex text in TransferBytes, as the driver reads it after the
    // exchange.
    driver().on("ExchangeBytes").sets("TransferBytes", QString::fromLatin1(c.answer));
    driver().clearJournal();
    click("btnUpdateKeys");
    // The command sent is the same in every case and is preceded by BinaryConversion=1.
    EXPECT_EQ(
        driver().writesAndCalls(),
        (QStringList{"BinaryConversion=1", "TransferBytes=FE E1 1E 00 00 00", "ExchangeBytes()"}));
    EXPECT_EQ(memoLines(), c.lines);
  }
  EXPECT_EQ(field<QAbstractButton>("btnUpdateKeys").toolTip(),
            QStringLiteral("Требуется прошивка 13.02.23 и новее"));
}

TEST_F(TfmFNTest, SavingWritesTheMemoAndACancelledDialogWritesNothing) {
  // QTemporaryDir deletes the folder and the saved file when the test ends.
  QTemporaryDir folder;
  driver().on("FNGetSerial").sets("SerialNumber", QStringLiteral("9999078900012345"));
  // This fills the memo with the single serial-number line that is then saved.
  click("btnFNGetSerial");
  driver().clearJournal();
  click("btnSave");
  // files.answer is still unset here, so the dialog counts as cancelled: it is asked once and no
  // file is written.
  ASSERT_EQ(files.asked.size(), 1);
  files.answer = folder.filePath(QStringLiteral("fn.txt"));
  click("btnSave");
  QFile saved(*files.answer);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The file holds the memo in UTF-8 with a trailing newline.
  EXPECT_EQ(QString::fromUtf8(saved.readAll()),
            QStringLiteral(" Номер ФН                : 9999078900012345\n"));
  // Saving makes no driver traffic at all.
  EXPECT_TRUE(driver().all().isEmpty());
}

}  // namespace
