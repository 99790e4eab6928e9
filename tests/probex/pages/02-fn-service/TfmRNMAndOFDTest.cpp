/*
 * Covers the RNM page and the OFD exchange page. For the RNM page, the serial number is read from
 * the register and the registration number is computed locally. TfmFNOFDTest swaps the global
 * service-query hook for a lambda that records each unit name and returns serviceState. It
 * restores the previous hook in its destructor, so other tests see the real query. It also presets
 * a default exchange status. Two free tests check the service-state texts and a real query for an
 * unknown unit.
 */
#include "FNServicePageFixture.h"
#include "RegistrationNumber.h"
#include "ServiceManager.h"
#include "TfmFNOFD.h"
#include "TfmRNM.h"

#include <QDateTime>

namespace {

using TfmRNMTest = FNServicePageTest<TfmRNM>;

TEST_F(TfmRNMTest, TheSerialComesFromTheRegisterAndTheNumberIsComputedHere) {
  // The read button copies SerialNumber into edtSerial.
  driver().on("ReadSerialNumber").sets("SerialNumber", QStringLiteral("0000000000123456"));
  click("btnReadSerialNumber");
  EXPECT_EQ(driver().writesAndCalls(), QStringList{"ReadSerialNumber()"});
  EXPECT_EQ(field<QLineEdit>("edtSerial").text(), QStringLiteral("0000000000123456"));
  setText("edtINN", QStringLiteral("7707083893"));
  setText("edtNumber", QStringLiteral("1"));
  driver().clearJournal();
  // Generating the number makes no driver traffic. The result must equal GenerateRNM with
  // CutToWidth over the number, INN and serial typed, and it is always 16 characters long.
  click("btnGenerateRNM");
  EXPECT_TRUE(driver().all().isEmpty());
  EXPECT_EQ(field<QLineEdit>("edtRNM").text(),
            GenerateRNM(QStringLiteral("1"), QStringLiteral("7707083893"),
                        QStringLiteral("0000000000123456"), RnmPadding::CutToWidth));
  EXPECT_EQ(field<QLineEdit>("edtRNM").text().size(), 16);
  // The field limits are part of the contract: 12 for the INN, 20 for the serial and 10 for the
  // number.
  EXPECT_EQ(field<QLineEdit>("edtINN").maxLength(), 12);
  EXPECT_EQ(field<QLineEdit>("edtSerial").maxLength(), 20);
  EXPECT_EQ(field<QLineEdit>("edtNumber").maxLength(), 10);
}

class TfmFNOFDTest : public FNServicePageTest<TfmFNOFD> {
 protected:
  TfmFNOFDTest() {
    // The previous hook is kept here and put back by the destructor.
    previousQuery = setServiceQueryHook([this](const QString& unit) {
      askedUnits << unit;
      return serviceState;
    });
    // This default status, with seven pending items and a real date, is what any click reads
    // unless a test re-registers the method.
    driver()
        .on("FNGetInfoExchangeStatus")
        .sets("InfoExchangeStatus", 7)
        .sets("MessageState", 0)
        .sets("MessageCount", 2)
        .sets("DocumentNumber", 5)
        .sets("Date", QDateTime(QDate(2026, 3, 9), QTime(0, 0)))
        .sets("Time", QDateTime(QDate(1899, 12, 30), QTime(8, 5, 3)));
  }
  ~TfmFNOFDTest() override { setServiceQueryHook(std::move(previousQuery)); }

  // serviceState is what the hook answers. askedUnits records every unit name that the page
  // queries.
  ServiceState serviceState = ServiceState::NotInstalled;
  QStringList askedUnits;
  ServiceQueryHook previousQuery;
};

TEST_F(TfmFNOFDTest, TicketsAndCountsTakeDocumentNumbersUpToTheUnsignedLimit) {
  // The OFD fiscal sign is raw bytes and is shown as upper-case hex pairs, "0A 0B".
  driver()
      .on("FNGetOFDTicketByDocNumber")
      .sets("FiscalSignOFD", QByteArray::fromHex("0a0b"))
      .sets("Date", QDateTime(QDate(2026, 3, 9), QTime(0, 0)))
      .sets("Time", QDateTime(QDate(1899, 12, 30), QTime(8, 5, 3)));
  driver().on("FNGetUnconfirmedDocCount").sets("DocumentCount", 3);
  // 4294967295 is written as DocumentNumber=-1, but the memo prints the number unsigned.
  setText("edtDocumentNumber", QStringLiteral("4294967295"));
  click("btnFNGetOFDTicketByDocNumber");
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"DocumentNumber=-1", "FNGetOFDTicketByDocNumber()"}));
  EXPECT_EQ(memoLines(), (QStringList{" ----------------------------------------", " Квитанция",
                                      " ----------------------------------------",
                                      " Дата и время            : 09.03.2026 08:05:03",
                                      " Фискальный признак ОФД  : 0A 0B",
                                      " Номер ФД                : 4294967295"}));
  click("btnFNGetUnconfirmedDocCount");
  EXPECT_EQ(memoLines(), QStringList{" Кол-во неподтвержденных документов: 3"});

  driver().clearJournal();
  // The print fails with code 8, yet the memo keeps the count line from the previous query.
  driver().on("FNPrintOperatorConfirm").returns({8});
  click("btnFNPrintOperatorConfirm");
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"DocumentNumber=-1", "FNPrintOperatorConfirm()"}));
  EXPECT_EQ(memoLines(), QStringList{" Кол-во неподтвержденных документов: 3"})
      << "printing the confirmation keeps the memo";

  // 4294967296 is one past the unsigned limit. It is refused with one error and no driver traffic.
  setText("edtDocumentNumber", QStringLiteral("4294967296"));
  driver().clearJournal();
  click("btnFNGetOFDTicketByDocNumber");
  EXPECT_TRUE(driver().writesAndCalls().isEmpty());
  EXPECT_EQ(errors.messages.size(), 1);
}

// With nothing waiting the register answers its zero date: the page shows no date.
TEST_F(TfmFNOFDTest, AnEmptyQueueShowsNoDateForItsFirstDocument) {
  // 1899-12-30 00:00 is the register's zero date. The page must print "—" in its place and never
  // the year 1899.
  driver()
      .on("FNGetInfoExchangeStatus")
      .sets("InfoExchangeStatus", 1)
      .sets("MessageCount", 0)
      .sets("DocumentNumber", 0)
      .sets("Date", QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
      .sets("Time", QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
  click("btnFNGetInfoExchangeStatus");
  const QStringList lines = memoLines();
  // The date line is found by its label because the other lines of the report are not fixed here.
  const auto date = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
    return line.trimmed().startsWith("Дата и время документа для ОФД первого в очереди");
  });
  ASSERT_NE(date, lines.end()) << lines.join('\n').toStdString();
  EXPECT_TRUE(date->trimmed().endsWith("—")) << date->toStdString();
  EXPECT_FALSE(lines.join('\n').contains("1899")) << lines.join('\n').toStdString();
}

TEST_F(TfmFNOFDTest, NotificationTransferWithNoDateSaysEveryTicketCame) {
  // With state 2 and a zero date, the current-notification date line is replaced by the text
  // saying a ticket came for every notification.
  driver()
      .on("FNGetKMServerExchangeStatus")
      .sets("MessageState", 2)
      .sets("MessageCount", 0)
      .sets("MessageNumber", 0)
      .sets("Date", QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
      .sets("Time", QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
      .sets("FreeMemorySize", 12);
  click("btnFNGetKMServerExchangeStatus");
  EXPECT_EQ(
      memoLines(),
      (QStringList{"Состояние передачи уведомлений   : 2, ожидание квитанции на уведомление",
                   "Количество уведомлений в очереди : 0", "Номер текущего уведомления       : 0",
                   "Дата и время текущего уведомления: на все уведомления получена квитанция",
                   "Заполн. обл. хранения уведомлений  : 12%"}));
}

TEST_F(TfmFNOFDTest, TheExtendedStatusReadsTheRegistersTablesAndTheProxyService) {
  // The model parameter answer depends on the number asked: 72 gives 18, 73 gives 19 and anything
  // else gives 0.
  driver().on("ReadModelParamValue").does([](RecordingDriver& d) {
    const auto number = std::get<std::int32_t>(d.value("ModelParamNumber"));
    d.preset("ModelParamValue", number == 72 ? 18 : number == 73 ? 19 : 0);
  });
  // Table answers depend on table and field. Table 18's string appears as the OFD INN and table
  // 19's integer as the port. Table 20 field 8 gives the only non-empty log string, and every
  // other pair gives an empty string or zero.
  driver().on("ReadTable").does([](RecordingDriver& d) {
    const auto table = std::get<std::int32_t>(d.value("TableNumber"));
    const auto field = std::get<std::int32_t>(d.value("FieldNumber"));
    d.preset("ValueOfFieldString", table == 20 && field == 8 ? QStringLiteral("квитанция на ФД 1")
                                   : table == 19             ? QStringLiteral("ofd.example")
                                   : table == 18             ? QStringLiteral("7704211201")
                                                             : QString());
    d.preset("ValueOfFieldInteger", table == 20 && field == 6   ? 1
                                    : table == 20 && field == 7 ? 3
                                    : table == 16 && field == 3 ? 10
                                    : table == 19               ? 7777
                                                                : 0);
  });
  setText("edtProxyService", QStringLiteral("ofd-proxy.service"));
  // Both service states run against the same presets. Only the last line, the proxy service's
  // state, may differ.
  for (const ServiceState state : {ServiceState::NotInstalled, ServiceState::Running}) {
    serviceState = state;
    click("btnExtendedStatus");
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    const QStringList lines = memoLines();
    ASSERT_GT(lines.size(), 20);
    EXPECT_TRUE(lines.contains(QStringLiteral(" Лог обмена с ОФД")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" Код ответа ОФД: 3, Неверный номер ФД")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" квитанция на ФД 1")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" ИНН ОФД    : 7704211201")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" Порт ОФД   : 7777")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" IP KKT     : Динамический")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" IP ККТ     : 10.0.0.0")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" Socks5 клиент: Выключен")));
    EXPECT_EQ(lines.last(), state == ServiceState::Running
                                ? QStringLiteral(" Stavnet    : Служба запущена")
                                : QStringLiteral(" Stavnet    : Служба не установлена"));
  }
  // The hook is queried once per click, with the text of edtProxyService.
  EXPECT_EQ(askedUnits, (QStringList{"ofd-proxy.service", "ofd-proxy.service"}));
  const QStringList lines = memoLines();
  // The log text follows the answer-code line directly because empty log strings are left out. A
  // separator then closes the block.
  const qsizetype code = lines.indexOf(QStringLiteral(" Код ответа ОФД: 3, Неверный номер ФД"));
  EXPECT_EQ(lines[code + 1], QStringLiteral(" квитанция на ФД 1")) << "empty log lines are skipped";
  EXPECT_EQ(lines[code + 2], QStringLiteral(" ----------------------------------------"));
}

TEST_F(TfmFNOFDTest, ACashCoreShowsOnlyTheExchangeStatus) {
  // A true ModelParamValue limits the report to the 14 exchange-status lines. No table is read and
  // no service is queried.
  driver().on("ReadModelParamValue").sets("ModelParamValue", true);
  click("btnExtendedStatus");
  EXPECT_EQ(memoLines().size(), 14);
  EXPECT_EQ(driver().callCount("ReadTable"), 0);
  EXPECT_TRUE(askedUnits.isEmpty());
}

TEST_F(TfmFNOFDTest, PrintingSendsTheMemoInFontFiveAndFinishesTheDocument) {
  // Two memo lines give two PrintStringWithFont calls, and FinishDocument is always the last call.
  driver().on("GetFontMetrics").sets("CharWidth", 12).sets("PrintWidth", 576);
  field<QPlainTextEdit>("Memo").setPlainText(QStringLiteral("строка 1\nстрока 2"));
  click("btnPrint");
  EXPECT_EQ(driver().callCount("PrintStringWithFont"), 2);
  EXPECT_EQ(driver().calls().last(), QStringLiteral("FinishDocument()"));
  // A failing FinishDocument (code 55) must not open an error dialog.
  driver().on("FinishDocument").returns({55});
  click("btnPrint");
  EXPECT_TRUE(errors.messages.isEmpty()) << "the result shows in the status panel";
}

TEST(ServiceStateTexts, EachStateReadsAsItsText) {
  // Each of the three states has its own text.
  EXPECT_EQ(ServiceStateText(ServiceState::NotInstalled), QStringLiteral("Служба не установлена"));
  EXPECT_EQ(ServiceStateText(ServiceState::Running), QStringLiteral("Служба запущена"));
  EXPECT_EQ(ServiceStateText(ServiceState::Stopped), QStringLiteral("Служба остановлена"));
}

TEST(ServiceQuery, AUnitSystemdDoesNotKnowIsNotInstalled) {
  // This queries systemd itself. A unit name that no system has must read as NotInstalled, and
  // both boolean helpers must return false.
  const ServiceState state = ServiceGetStatus(QStringLiteral("ferox-no-such-unit-4711.service"));
  EXPECT_EQ(state, ServiceState::NotInstalled);
  EXPECT_FALSE(ServiceInstalled(QStringLiteral("ferox-no-such-unit-4711.service")));
  EXPECT_FALSE(ServiceRunning(QStringLiteral("ferox-no-such-unit-4711.service")));
}

}  // namespace
