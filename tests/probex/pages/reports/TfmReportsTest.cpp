/*
 * Checks the reports page over the recording driver. Each report button's caption, hint and single
 * driver call are tested, as is the shift opening with its key update text shown only for one
 * model. Further tests cover the silent endings when a call fails and the four aligned lines of
 * the settlement state report.
 */
#include "ReportsPageFixture.h"
#include "TfmReports.h"

#include <QDateTime>

namespace {

using TfmReportsTest = ReportsPageTest<TfmReports>;

TEST_F(TfmReportsTest, EachReportButtonClearsTheResultAndCallsItsMethod) {
  const struct {
    const char* button;
    const char* caption;
    const char* method;
  } cases[] = {
      {"btnPrintDepartmentReport", "Снять отчёт по отделам", "PrintDepartmentReport"},
      {"btnPrintReportWithCleaning", "Закрыть смену", "PrintReportWithCleaning"},
      {"btnPrintTaxReport", "Снять отчет по налогам", "PrintTaxReport"},
      {"btnPrintOperationReg", "Печать операционных регистров", "PrintOperationReg"},
      {"btnPrintReportWithoutCleaning", "Снять отчёт без гашения", "PrintReportWithoutCleaning"},
      {"btnPrintZReportInBuffer", "Снять отчёт с гашением в буфер", "PrintZReportInBuffer"},
      {"btnPrintZReportFromBuffer", "Распечатать отчёт с гашением из буфера",
       "PrintZReportFromBuffer"},
      {"btnPrintCashierReport", "Снять отчёт по кассирам", "PrintCashierReport"},
      {"btnPrintHourlyReport", "Снять отчёт почасовой", "PrintHourlyReport"},
      {"btnPrintWareReport", "Снять отчёт по товарам", "PrintWareReport"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    auto& button = field<QAbstractButton>(c.button);
    EXPECT_EQ(button.text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(button.toolTip(), QString::fromLatin1(c.method)) << "the hint names the method";
    // Old text is placed in the result memo first, which shows that the click clears it.
    field<QPlainTextEdit>("memResult").setPlainText(QStringLiteral("прошлый отчёт"));
    // A failing report shows its code through the result display, not here.
    driver().on(c.method).returns({78});
    driver().clearJournal();
    button.click();
    // Only the method is called, with no property writes before it.
    EXPECT_EQ(driver().writesAndCalls(), QStringList{QString::fromLatin1(c.method) + "()"});
    EXPECT_TRUE(field<QPlainTextEdit>("memResult").toPlainText().isEmpty());
    // The button stays enabled after a failing call.
    EXPECT_TRUE(button.isEnabled());
  }
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(TfmReportsTest, OpeningAShiftReportsTheKeyUpdateOnlyOnTheModelThatDoesIt) {
  const struct {
    std::int32_t model;
    QStringList journal;
    QString result;
  } cases[] = {
      {254,
       {"OpenSession()", "ModelParamNumber=32", "ReadModelParamValue()", "GetShortECRStatus()"},
       "Состояние обновления ключей:\nОБНОВЛЕНО КЛЮЧЕЙ: 5, ОШИБОК НЕТ\n"
       "Обновление ключей проверки не выполнено."},
      {16, {"OpenSession()", "ModelParamNumber=32", "ReadModelParamValue()"}, ""},
  };
  // Result 0 with status 0x15 gives five keys updated and the "not performed" notice.
  driver().on("GetShortECRStatus").sets("UpdateKeysResultCode", 0).sets("UpdateKeysStatus", 0x15);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    // With model 254 the page reads the short status and shows the key update. With model 16 it
    // stops after reading model parameter 32, leaving the memo empty.
    driver().on("ReadModelParamValue").sets("ModelParamValue", c.model);
    driver().clearJournal();
    click("btnOpenSession");
    EXPECT_EQ(driver().writesAndCalls(), c.journal);
    EXPECT_EQ(field<QPlainTextEdit>("memResult").toPlainText(), c.result);
  }
}

TEST_F(TfmReportsTest, AShiftThatDoesNotOpenOrAStatusThatFailsEndsTheActionSilently) {
  driver().on("ReadModelParamValue").sets("ModelParamValue", 254);
  // The first OpenSession returns 78 and the action ends before the model is read. The next call
  // returns 0.
  driver().on("OpenSession").returns({78, 0});
  click("btnOpenSession");
  EXPECT_EQ(driver().writesAndCalls(), QStringList{"OpenSession()"});

  // Now the status read fails with 1. Nothing is shown and no message reaches the error handler.
  driver().on("GetShortECRStatus").returns({1});
  driver().clearJournal();
  click("btnOpenSession");
  // calls() leaves out the ModelParamNumber write and checks only the call order.
  EXPECT_EQ(driver().calls(),
            (QStringList{"OpenSession()", "ReadModelParamValue()", "GetShortECRStatus()"}));
  EXPECT_TRUE(field<QPlainTextEdit>("memResult").toPlainText().isEmpty());
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(TfmReportsTest, SettlementStateReportShowsFourAlignedLines) {
  // FiscalSign -1 shows as 4294967295, an unsigned 32-bit reading. Date supplies the day and Time
  // the time of day, whose date part is not shown.
  driver()
      .on("FNBuildCalculationStateReport")
      .sets("DocumentNumber", 1234)
      .sets("FiscalSign", -1)
      .sets("DocumentCount", 7)
      .sets("Date", QDateTime(QDate(2026, 3, 9), QTime(0, 0)))
      .sets("Time", QDateTime(QDate(1899, 12, 30), QTime(8, 5, 3)));
  click("btnFNBuildCalculationStateReport");
  EXPECT_EQ(driver().writesAndCalls(), QStringList{"FNBuildCalculationStateReport()"});
  // The first two labels are padded so their colons line up.
  EXPECT_EQ(memoLines("memResult"),
            (QStringList{" Номер ФД                : 1234", " Фискальный признак      : 4294967295",
                         " Кол-во неподтвержденных документов: 7",
                         " Дата первого неподтвержденного документа: 09.03.2026 08:05:03"}));

  // A failing build, code 2, leaves the memo empty instead of keeping the previous four lines.
  driver().on("FNBuildCalculationStateReport").returns({2});
  click("btnFNBuildCalculationStateReport");
  EXPECT_TRUE(field<QPlainTextEdit>("memResult").toPlainText().isEmpty());
}

}  // namespace
