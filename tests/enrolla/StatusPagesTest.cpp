/*
 * Tests the wizard's status, report and closing pages against a RecordingDriver that scripts the
 * register's answers and journals every property write and method call. The StatusPages fixture
 * builds a three-page wizard: a scripted start page whose Next names the page under test, the page
 * itself, and a scripted follower. It runs the test's script to preset the register, clears the
 * journal and clicks Next, so each case begins with the page shown and only the start page's
 * trailing Disconnect in the journal. Tests then compare label texts, colours, spoken names,
 * button states, error messages and exact call sequences.
 */
#include "MessageBoxAnswers.h"
#include "StatusTexts.h"
#include "TFmCheckStatusBeforeCloseFN.h"
#include "TFmCheckStatusBeforeRegistration.h"
#include "TfmBeforeCloseFN.h"
#include "TfmCalculationStateReport.h"
#include "TfmCloseFN.h"
#include "TfmFinalMessage.h"
#include "TfmFiscalizationBefore.h"
#include "TfmFiscalizationInfo.h"
#include "TfmOFDExchangeState.h"
#include "WizardDriver.h"
#include "WizardTestSupport.h"
#include "X5File.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Enrolla;

namespace {

using P = PageClass;

// The register's clock in most cases; the clock-difference cases derive the computer's time from
// it by whole seconds and milliseconds.
const QDateTime RegisterTime(QDate(2026, 12, 13), QTime(11, 0, 0));

// The follower is a plain ScriptedPage, so leaving the page under test is checked by page class
// alone.
PageFactory scripted(PageClass pageClass) {
  return [pageClass] { return std::make_unique<ScriptedPage>(pageClass); };
}

// The page under test after a start page whose "Далее >" leads to it, and the page it
// leads to; the register is scripted before the page is first shown.
class StatusPages : public ::testing::Test {
 protected:
  // Each call builds a new wizard, so a loop over cases gets a fresh page per case; setup runs on
  // the page right after it is constructed inside the factory, which is how clocks and
  // Controller() flags reach it before it is shown.
  template <class Page>
  void open(PageClass pageClass, PageClass following, std::function<void(Page&)> setup = {}) {
    auto start = [pageClass] {
      auto page = std::make_unique<ScriptedPage>(P::TfmSelectWorkType);
      // Next on the start page names the page under test as the one to follow.
      page->onNext = [pageClass] { Controller().NextPageClass = pageClass; };
      return std::unique_ptr<TParamPage>(std::move(page));
    };
    auto tested = [setup] {
      auto page = std::make_unique<Page>();
      if (setup) setup(*page);
      return std::unique_ptr<TParamPage>(std::move(page));
    };
    // The window of the last case goes first: closing it frees the wizard's driver.
    wizard.reset();
    wizard = std::make_unique<WizardWindow>(
        std::vector<PageFactory>{start, tested, scripted(following)});
    // The table numbers and the test's script are applied after the window exists and before the
    // first Next, so the page reads them when shown; after clearJournal the first entry is the
    // start page's own Disconnect, which several expected lists begin with.
    usualTableNumbers(recorder());
    script(recorder());
    recorder().clearJournal();
    wizard->clickNext();
  }
  // Prepares the register before the page is shown.
  std::function<void(RecordingDriver&)> script = [](RecordingDriver&) {};

  RecordingDriver& recorder() { return wizard->recorder; }
  P current() { return wizard->currentPage()->GetPageClass(); }
  template <class Widget>
  Widget& child(const char* name) {
    // Looks the widget up by object name through the window, so it finds widgets of whichever page
    // is current.
    return wizard->child<Widget>(name);
  }
  QLabel& label(const char* name) { return child<QLabel>(name); }
  // What a screen reader announces for the label.
  QString spokenName(const char* name) {
    return QAccessible::queryAccessibleInterface(&label(name))->text(QAccessible::Name);
  }
  // Next is the window's button, not the page's, so it is fetched by name from the wizard.
  bool nextEnabled() { return wizard->button("btnNext").isEnabled(); }
  // Messages collected by the current window's error sink; a new window from open() starts with
  // none.
  QStringList errors() { return wizard->errors.messages; }

  // Lives for the whole test, across the windows of all cases, so tests clear questions, informed
  // and proposed themselves between cases.
  MessageBoxAnswers answers;
  std::unique_ptr<WizardWindow> wizard;
};

// Colour tests compare the WindowText role of the label's palette.
QColor colourOf(const QLabel& label) { return label.palette().color(QPalette::WindowText); }

// The register in a mode, with messages waiting for the OFD.
void registerIn(RecordingDriver& driver, std::int32_t mode, std::int32_t waiting) {
  // Date and Time are preset with the same value, so the register reads as RegisterTime in both.
  driver.preset("Date", RegisterTime).preset("Time", RegisterTime);
  // on(...).sets makes every call of that method write the property, so each re-read of the status
  // in a case sees the same mode and count.
  driver.on("GetECRStatus").sets("ECRMode", mode);
  driver.on("FNGetInfoExchangeStatus").sets("MessageCount", waiting);
}

// Under one minute the text has a leading space (45 gives " 45 сек."); minutes are not carried
// into hours (3605 gives 60 min 5 s); a negative value puts the sign before the minutes (-75 gives
// "-1 мин. 15 сек.").
TEST(StatusTexts, TheTimeDifferenceShowsMinutesSecondsAndItsSign) {
  const std::pair<std::int64_t, QString> cases[] = {
      {0, "время совпадает"},   {45, " 45 сек."},   {75, "1 мин. 15 сек."},
      {-75, "-1 мин. 15 сек."}, {-45, " -45 сек."}, {60, "1 мин. 0 сек."},
      {3605, "60 мин. 5 сек."}, {-1, " -1 сек."},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeDifferenceText(seconds), text) << seconds;
}

using CheckStatusPage = StatusPages;

// The computer's clock has milliseconds, the register's whole seconds: the difference is
// that of the two times shown. Each value is announced with its caption.
TEST_F(CheckStatusPage, TheClockDifferenceIsShownInItsColour) {
  // registerAhead is how many seconds the register's clock runs ahead of the computer's;
  // pcMilliseconds is added to the computer's time.
  struct Case {
    int registerAhead;
    int pcMilliseconds;
    QString text;
    QColor colour;
  };
  const Case cases[] = {
      {0, 0, "время совпадает", QColor(0, 128, 0)},
      {0, 999, "время совпадает", QColor(0, 128, 0)},
      {45, 0, " 45 сек.", QColor(255, 0, 0)},
      {75, 0, "1 мин. 15 сек.", QColor(255, 0, 0)},
      {-75, 0, "-1 мин. 15 сек.", QColor(255, 0, 0)},
      {300, 500, "5 мин. 0 сек.", QColor(255, 0, 0)},
      {-300, 500, "-5 мин. 0 сек.", QColor(255, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(
        QStringLiteral("%1 s, %2 ms").arg(c.registerAhead).arg(c.pcMilliseconds).toStdString());
    script = [](RecordingDriver& driver) { registerIn(driver, 4, 0); };
    // Worked case 300 s, 500 ms: the computer reads 10:55:00.500 against the register's 11:00:00,
    // a true gap of 4 min 59.5 s, yet the expected text is "5 мин. 0 сек.", because the page
    // subtracts the two shown whole-second times; likewise 999 ms still gives "время совпадает".
    const QDateTime pc = RegisterTime.addSecs(-c.registerAhead).addMSecs(c.pcMilliseconds);
    open<TFmCheckStatusBeforeRegistration>(
        P::TFmCheckStatusBeforeRegistration, P::TfmEnterSerial,
        [pc](TFmCheckStatusBeforeRegistration& page) { page.SetClock([pc] { return pc; }); });
    const QString pcText = pc.toString("dd.MM.yyyy hh:mm:ss");
    EXPECT_EQ(label("lblTimeKKT").text(), "13.12.2026 11:00:00");
    EXPECT_EQ(label("lblTimePC").text(), pcText);
    EXPECT_EQ(label("lblTimeDiff").text(), c.text);
    EXPECT_EQ(colourOf(label("lblTimeDiff")), c.colour);
    EXPECT_EQ(spokenName("lblTimeKKT"), "Дата и время в ККТ: 13.12.2026 11:00:00");
    EXPECT_EQ(spokenName("lblTimePC"), "Дата и время в ПК: " + pcText);
    // The difference is trimmed in the spoken name, so the leading space of short values is not
    // part of it.
    EXPECT_EQ(spokenName("lblTimeDiff"), "Разница во времени: " + c.text.trimmed());
  }
}

TEST_F(CheckStatusPage, OnlyAClosedShiftWithNothingWaitingLeadsOn) {
  struct Case {
    std::int32_t mode;
    std::int32_t waiting;
    QString text;
    QColor colour;
    bool next, skip, closeShift, update;
  };
  // Mode 4 is the closed shift and 2 the open one, as the texts show; with 3 waiting on a closed
  // shift, Next is off while Skip shows and Update is on, and an open shift enables close-shift
  // whatever waits, with Update on only when something waits.
  const Case cases[] = {
      {4, 0, "Смена закрыта. Все сообщения отправлены в ОФД.\r\nНажмите \"Далее\" для продолжения",
       Qt::black, true, false, false, false},
      {4, 3, "Внимание! Есть неотправленные сообщения для ОФД (3 шт.)\r\nПродолжение невозможно",
       QColor(255, 0, 0), false, true, false, true},
      {2, 0, "Внимание! Смена не закрыта.\r\nПродолжение невозможно", QColor(255, 0, 0), false,
       false, true, false},
      {2, 3, "Внимание! Смена не закрыта.\r\nПродолжение невозможно", QColor(255, 0, 0), false,
       false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("mode %1, %2 waiting").arg(c.mode).arg(c.waiting).toStdString());
    // The script captures the case by value because open() runs it after this lambda is stored in
    // the fixture.
    script = [c](RecordingDriver& driver) { registerIn(driver, c.mode, c.waiting); };
    open<TFmCheckStatusBeforeRegistration>(P::TFmCheckStatusBeforeRegistration, P::TfmEnterSerial);
    EXPECT_EQ(label("lblOFDStatus").text(), c.text);
    // simplified() turns the CRLF into one space, so the spoken name is the label text on one
    // line.
    EXPECT_EQ(spokenName("lblOFDStatus"), "Состояние смены и обмена с ОФД: " + c.text.simplified());
    EXPECT_EQ(colourOf(label("lblOFDStatus")), c.colour);
    EXPECT_EQ(nextEnabled(), c.next);
    EXPECT_EQ(child<QPushButton>("btnSkip").isVisible(), c.skip);
    EXPECT_EQ(child<QPushButton>("btnCloseSession").isEnabled(), c.closeShift);
    EXPECT_EQ(child<QPushButton>("btnUpdate").isEnabled(), c.update);
    // For every case the page writes OFDExchangeSuspended=false before reading the exchange
    // status, and ends with a Disconnect even when Next stays disabled.
    EXPECT_EQ(
        recorder().writesAndCalls(),
        (QStringList{"Disconnect()", "GetECRStatus()", "FNGetStatus()",
                     "OFDExchangeSuspended=false", "FNGetInfoExchangeStatus()", "Disconnect()"}))
        << "the register is let go also while documents wait";
    EXPECT_TRUE(errors().isEmpty());
  }
}

// Skip reaches the following page even though Next is disabled by the waiting documents.
TEST_F(CheckStatusPage, TheSkipButtonLeadsOnPastWaitingDocuments) {
  script = [](RecordingDriver& driver) { registerIn(driver, 4, 3); };
  open<TFmCheckStatusBeforeRegistration>(P::TFmCheckStatusBeforeRegistration, P::TfmEnterSerial);
  ASSERT_FALSE(nextEnabled());
  QTest::mouseClick(&child<QPushButton>("btnSkip"), Qt::LeftButton);
  EXPECT_EQ(current(), P::TfmEnterSerial);
}

// The close-FN variant of the status page: with the exchange status read failing with 2, Next
// stays disabled even though the shift is closed and nothing was counted as waiting, and the
// failure is reported once.
TEST_F(CheckStatusPage, AFailedReadKeepsTheWayOnClosed) {
  script = [](RecordingDriver& driver) {
    registerIn(driver, 4, 0);
    driver.on("FNGetInfoExchangeStatus").returns({2});
  };
  open<TFmCheckStatusBeforeCloseFN>(P::TFmCheckStatusBeforeCloseFN, P::TfmBeforeCloseFN);
  EXPECT_FALSE(nextEnabled());
  EXPECT_EQ(errors().value(0), "Ошибка 2, Ошибка 2");
}

// Trace with setsInTurn {2, 8, 4}: showing the page reads 2, an open shift; the click reads 8,
// which brings the question about an open receipt; on yes the receipt is cancelled, the report
// printed, and the re-read gives 4, a closed shift, enabling Next; on no only a Disconnect
// follows.
TEST_F(CheckStatusPage, ClosingTheShiftAsksBeforeItCancelsAnOpenReceipt) {
  const std::tuple<bool, QStringList> cases[] = {
      {false, {"GetECRStatus()", "Disconnect()"}},
      {true,
       {"GetECRStatus()", "SysAdminCancelCheck()", "WaitForPrinting()", "PrintReportWithCleaning()",
        "WaitForPrinting()", "Disconnect()", "GetECRStatus()", "FNGetStatus()",
        "FNGetInfoExchangeStatus()", "Disconnect()"}},
  };
  for (const auto& [cancel, calls] : cases) {
    SCOPED_TRACE(cancel);
    script = [](RecordingDriver& driver) {
      registerIn(driver, 2, 0);
      driver.on("GetECRStatus").setsInTurn("ECRMode", {2, 8, 4});
    };
    open<TFmCheckStatusBeforeRegistration>(P::TFmCheckStatusBeforeRegistration, P::TfmEnterSerial);
    recorder().clearJournal();
    // Cleared per case, since answers outlives each case's window.
    answers.questions.clear();
    answers.yes = cancel;
    QTest::mouseClick(&child<QPushButton>("btnCloseSession"), Qt::LeftButton);
    EXPECT_EQ(answers.questions,
              QStringList{"В ККТ открыт чек.\r\nАннулировать его и закрыть смену?"});
    EXPECT_EQ(recorder().calls(), calls);
    EXPECT_EQ(nextEnabled(), cancel);
    EXPECT_TRUE(errors().isEmpty());
  }
}

TEST_F(CheckStatusPage, ClosingAClosedOrShiftWithoutReceiptPrintsTheReportOnly) {
  script = [](RecordingDriver& driver) {
    registerIn(driver, 2, 0);
    // The click reads 2 again, an open shift with no receipt, so no question is asked and the
    // report is printed directly; the re-read of 4 then enables Next.
    driver.on("GetECRStatus").setsInTurn("ECRMode", {2, 2, 4});
  };
  open<TFmCheckStatusBeforeRegistration>(P::TFmCheckStatusBeforeRegistration, P::TfmEnterSerial);
  recorder().clearJournal();
  QTest::mouseClick(&child<QPushButton>("btnCloseSession"), Qt::LeftButton);
  EXPECT_TRUE(answers.questions.isEmpty());
  EXPECT_EQ(recorder().calls(),
            (QStringList{"GetECRStatus()", "PrintReportWithCleaning()", "WaitForPrinting()",
                         "Disconnect()", "GetECRStatus()", "FNGetStatus()",
                         "FNGetInfoExchangeStatus()", "Disconnect()"}));
  EXPECT_TRUE(nextEnabled());
}

// Cases: no document means FNFindDocument is never called; a last document at the very same second
// still lets the clock be set; one 90 seconds later, at 12:01:30 against 12:00:00, blocks both
// SetDate and SetTime with an error naming both times.
TEST_F(CheckStatusPage, TheClockIsSetFromOneReadingAndNeverBeforeTheLastDocument) {
  struct Case {
    const char* name;
    std::int32_t lastDocument;
    int lastDocumentAfterNow;  // seconds
    bool set;
  };
  const Case cases[] = {
      {"no document yet", 0, 0, true},
      {"last document earlier", 12, -3600, true},
      {"last document at the same second", 12, 0, true},
      {"last document later", 12, 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each reading of the computer's clock is a second later than the one before.
    auto readings = std::make_shared<int>(0);
    const QDateTime start(QDate(2026, 12, 13), QTime(12, 0, 0));
    const QDateTime lastDocument = start.addSecs(c.lastDocumentAfterNow);
    script = [c, lastDocument](RecordingDriver& driver) {
      registerIn(driver, 4, 0);
      driver.on("FNGetStatus").sets("DocumentNumber", c.lastDocument);
      driver.on("FNFindDocument").sets("Date", lastDocument).sets("Time", lastDocument);
    };
    open<TFmCheckStatusBeforeRegistration>(
        P::TFmCheckStatusBeforeRegistration, P::TfmEnterSerial,
        [readings, start](TFmCheckStatusBeforeRegistration& page) {
          page.SetClock([readings, start] { return start.addSecs((*readings)++); });
        });
    *readings = 0;
    recorder().clearJournal();
    QTest::mouseClick(&child<QPushButton>("btnSyncTime"), Qt::LeftButton);
    const QStringList journal = recorder().writesAndCalls();
    // The last document's time is looked up only when the storage reports a document number above
    // zero.
    EXPECT_EQ(recorder().callCount("FNFindDocument"), c.lastDocument > 0 ? 1 : 0);
    if (!c.set) {
      EXPECT_EQ(recorder().callCount("SetDate"), 0);
      EXPECT_EQ(recorder().callCount("SetTime"), 0);
      EXPECT_TRUE(errors().value(0).startsWith(
          "Время компьютера 13.12.2026 12:00:00 раньше времени последнего документа в ФН "
          "13.12.2026 12:01:30."))
          << errors().value(0).toStdString();
      continue;
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
    const QString stamp = journalValueText(start);
    // Both Date and Time written just before SetDate must carry the first reading's stamp, proving
    // a single reading feeds both, followed by ConfirmDate and SetTime; ASSERT_GE keeps mid(at -
    // 2) within the journal.
    const auto at = journal.indexOf("SetDate()");
    ASSERT_GE(at, 2) << journal.join(", ").toStdString();
    EXPECT_EQ(journal.mid(at - 2, 5), (QStringList{"Date=" + stamp, "Time=" + stamp, "SetDate()",
                                                   "ConfirmDate()", "SetTime()"}));
  }
}

// The three fields are the waiting count, whether the OFD link is up, and the last exchange text:
// a zero count gives the all-sent text; without a link the advice line is added, with the last
// exchange inserted before it when known; with a link there is no advice.
TEST(StatusTexts, TheOFDExchangePageCountsWaitingDocumentsAndSaysWhyTheyWait) {
  EXPECT_EQ(OFDExchangeStateText({0, false, {}}),
            "Все документы успешно отправлены в ОФД\r\nНажмите \"Далее\"");
  EXPECT_EQ(OFDExchangeStateText({3, false, {}}),
            "Кол-во неотправленных документов в ОФД: 3\r\nНет связи с ОФД\r\nПроверьте настройки "
            "соединения с Интернет");
  EXPECT_EQ(OFDExchangeStateText({3, false, "13.12.2026 12:00:05 ОФД отклонил соединение"}),
            "Кол-во неотправленных документов в ОФД: 3\r\nНет связи с ОФД\r\nПоследний обмен: "
            "13.12.2026 12:00:05 ОФД отклонил соединение\r\nПроверьте настройки соединения с "
            "Интернет");
  EXPECT_EQ(OFDExchangeStateText({1, true, "13.12.2026 12:00:05 квитанция ОФД на ФД 7"}),
            "Кол-во неотправленных документов в ОФД: 1\r\nСвязь с ОФД есть, документы "
            "отправляются\r\nПоследний обмен: 13.12.2026 12:00:05 квитанция ОФД на ФД 7");
}

using ReportPages = StatusPages;

// A register after a registration: the result, table 18 and a receipt font of 32
// characters a line.
void registeredRegister(RecordingDriver& driver) {
  // INN and RNM carry trailing spaces here, which the result page must trim, as checked below.
  driver.on("FNGetSerial").sets("SerialNumber", QStringLiteral("9999078900001234"));
  driver.on("FNGetFiscalizationResult")
      .sets("Date", RegisterTime)
      .sets("Time", RegisterTime)
      .sets("INN", QStringLiteral("123456789047  "))
      .sets("KKTRegistrationNumber", QStringLiteral("0000000007012345 "))
      .sets("TaxType", 2)
      .sets("WorkMode", 4)
      .sets("RegistrationReasonCode", 0)
      .sets("DocumentNumber", 1)
      .sets("FiscalSignAsString", QStringLiteral("3075093221"));
  answerTables(driver, {{{18, 1}, QStringLiteral("0044000000000777 ")},
                        {{18, 7}, QStringLiteral("ИП Иванов")},
                        {{18, 8}, QStringLiteral("Кассир Петров")},
                        {{18, 9}, QStringLiteral("г. Москва")},
                        {{18, 10}, QStringLiteral("ОФД")},
                        {{18, 11}, QStringLiteral("www.ofd.example")},
                        {{18, 12}, QStringLiteral("7704211201")}});
  // 384 dots of print width over 12 dots a character gives the 32 characters a line the memo is
  // checked against.
  driver.on("GetFontMetrics").sets("PrintWidth", 384).sets("CharWidth", 12);
}

TEST_F(ReportPages, TheResultPageShowsWhatTheStorageHolds) {
  script = registeredRegister;
  Controller().RegParams.FirstTime = true;
  open<TfmFiscalizationInfo>(
      P::TfmFiscalizationInfo, P::TfmFinalMessage,
      [](TfmFiscalizationInfo&) { Controller().RegParams.FirstTime = true; });
  ASSERT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
  const TRegParams& p = Controller().RegParams;
  // The storage values are kept without their trailing spaces.
  EXPECT_EQ(p.INN, "123456789047");
  EXPECT_EQ(p.RNM, "0000000007012345");
  EXPECT_EQ(p.KKTSerial, "0044000000000777");
  EXPECT_EQ(p.FNSerial, "9999078900001234");
  EXPECT_EQ(p.FiscalSign, "3075093221");
  EXPECT_EQ(p.DocType, 1);
  EXPECT_EQ(p.VersionKKT, "001");
  EXPECT_EQ(label("lbl1").text(), "Произведена фискализация ККТ со следующими параметрами:");
  const QStringList lines = child<QPlainTextEdit>("Memo").toPlainText().split('\n');
  ASSERT_GT(lines.size(), 5);
  // Every memo line fits the 32-character receipt width derived from the font metrics.
  for (const QString& line : lines) EXPECT_LE(line.size(), 32) << line.toStdString();
  EXPECT_TRUE(child<QPlainTextEdit>("Memo").toPlainText().contains("0000000007012345"));
  EXPECT_FALSE(child<QPushButton>("btnSaveX5").isVisible()) << "X5 mode only";
  const QStringList calls = recorder().calls();
  // The start page's step ends with the first.
  EXPECT_EQ(calls.mid(0, 4), (QStringList{"Disconnect()", "WaitForPrinting()", "FNGetSerial()",
                                          "FNGetFiscalizationResult()"}));
  // Three Disconnects: the start page's, the one after reading the storage, and the one after the
  // report.
  EXPECT_EQ(calls.count("Disconnect()"), 3) << "after the reading and after the report";
  wizard->clickNext();
  EXPECT_EQ(current(), P::TfmFinalMessage);
}

TEST_F(ReportPages, PrintingRetriesBusyLinesAndNamesTheLinesThatFailed) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> results;  // PrintString's results in turn, the last repeats
    int retries;
    bool cutter;
    QString error;
  };
  const Case cases[] = {
      {"the second line busy with 80 then 75, then printed", {0, 80, 75, 0}, 2, true, {}},
      {"the second line busy all five times",
       {0, 80, 80, 80, 80, 80, 0},
       4,
       true,
       "строка 2: ошибка 80, Ошибка 80"},
      {"the second line refused, no cutter",
       {0, 103, 0},
       0,
       false,
       "строка 2: ошибка 103, Ошибка 103"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script = registeredRegister;
    open<TfmFiscalizationInfo>(P::TfmFiscalizationInfo, P::TfmFinalMessage);
    // One PrintString per memo line is the count without retries.
    const int lines = int(child<QPlainTextEdit>("Memo").toPlainText().split('\n').size());
    recorder().on("PrintString").returns(c.results);
    const bool cutter = c.cutter;
    // Only a read of model parameter 35 gets the scripted value; that read sits right before the
    // cut decision in the tail below.
    recorder().on("ReadModelParamValue").does([cutter](RecordingDriver& driver) {
      if (std::get<std::int32_t>(driver.value("ModelParamNumber")) == 35)
        driver.preset("ModelParamValue", cutter);
    });
    recorder().clearJournal();
    QTest::mouseClick(&child<QPushButton>("btnPrint"), Qt::LeftButton);
    EXPECT_EQ(recorder().callCount("PrintString"), lines + c.retries);
    // Every print ends by feeding 8 lines, waiting, writing the cut type and reading parameter 35;
    // CutCheck follows only when that read returned true, and Disconnect ends the step either way.
    QStringList tail{"StringQuantity=8", "FeedDocument()",      "WaitForPrinting()",
                     "CutType=true",     "ModelParamNumber=35", "ReadModelParamValue()"};
    if (c.cutter) tail << "CutCheck()";
    tail << "Disconnect()";
    const QStringList journal = recorder().writesAndCalls();
    EXPECT_EQ(journal.mid(journal.size() - tail.size()), tail);
    if (c.error.isEmpty()) {
      EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
    } else {
      ASSERT_EQ(errors().size(), 1);
      // The error heads with the count of failed lines and ends with the line number, the code and
      // the driver's text.
      EXPECT_TRUE(errors()[0].startsWith("Не все строки чека напечатаны (1 из них):\r\n"));
      EXPECT_TRUE(errors()[0].endsWith(c.error)) << errors()[0].toStdString();
    }
  }
}

TEST_F(ReportPages, TheReportIsSavedAsTextAndInX5Form) {
  QTemporaryDir folder;
  script = registeredRegister;
  open<TfmFiscalizationInfo>(P::TfmFiscalizationInfo, P::TfmFinalMessage);
  // The path the save dialog answers with; the proposed name is recorded separately in proposed.
  answers.file = folder.filePath("report.txt");
  QTest::mouseClick(&child<QPushButton>("btnSave"), Qt::LeftButton);
  EXPECT_EQ(answers.proposed.value(0), "Fiscalization.txt");
  QFile saved(*answers.file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The saved text starts with the same three lines as the on-screen memo.
  EXPECT_EQ(QString::fromUtf8(saved.readAll()).split('\n').mid(0, 3),
            child<QPlainTextEdit>("Memo").toPlainText().split('\n').mid(0, 3));
  EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

TEST_F(ReportPages, InX5ModeTheResultIsSavedUnderTheX5Name) {
  QTemporaryDir folder;
  script = registeredRegister;
  open<TfmFiscalizationInfo>(P::TfmFiscalizationInfo, P::TfmFinalMessage,
                             [](TfmFiscalizationInfo&) {
                               Controller().X5Mode = true;
                               Controller().RegParams.X5FactoryCode = "3301";
                             });
  ASSERT_TRUE(child<QPushButton>("btnSaveX5").isVisible());
  answers.file = folder.filePath("result.txt");
  QTest::mouseClick(&child<QPushButton>("btnSaveX5"), Qt::LeftButton);
  EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
  // The proposed name joins the registration day, a type field the message ties to a
  // re-registration, the factory code from setup, and the register serial read back from table 18
  // field 1.
  EXPECT_EQ(answers.proposed.value(0), "20261213_02_3301_0044000000000777.txt")
      << "a re-registration's result, named for the register read back";
  QFile saved(*answers.file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The X5 file is windows-1251 with CRLF line ends, and its lines must equal X5RegResultLines of
  // the parameters read back.
  const QString text = QStringDecoder("windows-1251").decode(saved.readAll());
  EXPECT_EQ(text.split("\r\n", Qt::SkipEmptyParts), X5RegResultLines(Controller().RegParams));
}

TEST_F(ReportPages, ThePreviewShowsTheRecordAndAFailedRegistrationStays) {
  script = [](RecordingDriver& driver) {
    driver.on("ReadSerialNumber").sets("SerialNumber", QStringLiteral("0044000000000777"));
    driver.on("FNGetSerial").sets("SerialNumber", QStringLiteral("9999078900001234"));
  };
  // A re-registration preview: FirstTime is false and only the RNM is given, so the record has no
  // INN.
  open<TfmFiscalizationBefore>(P::TfmFiscalizationBefore, P::TfmFiscalizationInfo,
                               [](TfmFiscalizationBefore&) {
                                 Controller().RegParams.FirstTime = false;
                                 Controller().RegParams.RNM = "0000000007012345";
                               });
  EXPECT_EQ(label("lblInfo").text(),
            "Будет произведена перерегистрация ККТ со следующими параметрами:");
  EXPECT_EQ(Controller().RegParams.KKTSerial, "0044000000000777");
  EXPECT_EQ(Controller().RegParams.FNSerial, "9999078900001234");
  const QString preview = child<QPlainTextEdit>("Memo").toPlainText();
  EXPECT_TRUE(preview.contains("0000000007012345"));
  EXPECT_TRUE(preview.contains("9999078900001234"));
  // Showing the preview reads both serial numbers between two Disconnects.
  EXPECT_EQ(recorder().calls(),
            (QStringList{"Disconnect()", "ReadSerialNumber()", "FNGetSerial()", "Disconnect()"}));
  // A record without its INN is refused before anything is written.
  recorder().clearJournal();
  wizard->clickNext();
  // Refused: the page stays, one error is shown, nothing is written to the tables, and the
  // register is still let go last.
  EXPECT_EQ(current(), P::TfmFiscalizationBefore);
  EXPECT_EQ(errors().size(), 1);
  EXPECT_EQ(recorder().callCount("WriteTable"), 0);
  EXPECT_EQ(recorder().calls().value(recorder().calls().size() - 1), "Disconnect()");
}

TEST_F(ReportPages, TheSettlementReportStaysOnAFailureAndReportsSuccess) {
  // Code 0 leads to the work-type page and informs the user of success; 0x12, reported as 18,
  // keeps the page and shows an error without informing.
  const std::tuple<std::int32_t, P, QStringList, QStringList> cases[] = {
      {0, P::TfmSelectWorkType, {}, {"Отчет успешно распечатан"}},
      {0x12, P::TfmCalculationStateReport, {"Ошибка 18, Ошибка 18"}, {}},
  };
  for (const auto& [code, page, errorTexts, informed] : cases) {
    SCOPED_TRACE(code);
    answers.informed.clear();
    script = [code](RecordingDriver& driver) {
      driver.on("FNBuildCalculationStateReport").returns({code});
    };
    open<TfmCalculationStateReport>(P::TfmCalculationStateReport, P::TfmConnectDevice);
    EXPECT_EQ(label("lblInfo").text(),
              "Нажмите \"Далее\" чтобы распечатать отчет о состоянии расчетов");
    recorder().clearJournal();
    wizard->clickNext();
    EXPECT_EQ(current(), page);
    EXPECT_EQ(errors(), errorTexts);
    EXPECT_EQ(answers.informed, informed);
    QStringList calls{"FNBuildCalculationStateReport()", "Disconnect()"};
    // The work-type page shown next ends its own step so.
    if (code == 0) calls << "Disconnect()";
    EXPECT_EQ(recorder().calls(), calls);
  }
}

using ClosePages = StatusPages;

// The cashier's name goes into the system administrator's row, the operators' table's
// last: 30 on most models, 3 on a register for a single cash desk.
TEST_F(ClosePages, TheCashierMustFitTheRegistersField) {
  // The cashier's row is the last one GetTableStruct reports and its width the 24 of
  // GetFieldStruct: an empty name is refused before any table read, 25 characters are refused with
  // both numbers named, 24 fit with 30 rows or 3, while the edit itself takes up to 64.
  const struct {
    QString name;
    QString error;
    bool written;
    std::int32_t rows;
  } cases[] = {
      {"", "Введите имя и должность кассира", false, 30},
      {QString(25, u'Я'),
       "Имя и должность кассира длиннее, чем вмещает ККТ: не более 24 символов, введено 25", false,
       30},
      {QString(24, u'Я'), {}, true, 30},
      {QString(24, u'Я'), {}, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name.size() << " " << c.rows);
    script = [rows = c.rows](RecordingDriver& driver) {
      driver.on("GetTableStruct").sets("RowNumber", rows);
      driver.on("GetFieldStruct").sets("FieldSize", 24).sets("FieldType", true);
    };
    open<TfmBeforeCloseFN>(P::TfmBeforeCloseFN, P::TfmCloseFN);
    EXPECT_EQ(child<QLineEdit>("edtCashier").maxLength(), 64);
    child<QLineEdit>("edtCashier").setText(c.name);
    recorder().clearJournal();
    wizard->clickNext();
    EXPECT_EQ(errors().value(0), c.error);
    EXPECT_EQ(current(), c.written ? P::TfmCloseFN : P::TfmBeforeCloseFN);
    const QString row = QStringLiteral("RowNumber=%1").arg(c.rows);
    QStringList expected;
    // Table 2's structure is read only for a non-empty name, and written only when the name fits
    // the field.
    if (!c.name.isEmpty())
      expected << "TableNumber=2"
               << "GetTableStruct()"
               << "TableNumber=2" << row << "FieldNumber=2"
               << "GetFieldStruct()";
    if (c.written)
      expected << "TableNumber=2" << row << "FieldNumber=2"
               << "ValueOfFieldString=" + c.name << "WriteTable()";
    expected << "Disconnect()";
    EXPECT_EQ(recorder().writesAndCalls().mid(0, expected.size()), expected);
  }
}

TEST_F(ClosePages, TheCloseIsShownAndFillsTheX5RecordOnSuccess) {
  QTemporaryDir folder;
  const QDateTime closed(QDate(2026, 12, 13), QTime(11, 30));
  const auto scriptClose = [closed](std::int32_t code) {
    // describe gives code 2 the text the failure case expects in lblStatus.
    return [closed, code](RecordingDriver& driver) {
      usualTableNumbers(driver);
      driver.on("FNCloseFiscalMode")
          .returns({code})
          .sets("DocumentNumber", 17)
          .sets("FiscalSignAsString", QStringLiteral("1234567890"));
      driver.describe(code, QStringLiteral("Неверное состояние ФН"));
      answerTables(driver, {{{18, 1}, QStringLiteral("0044000000000777")},
                            {{18, 2}, QStringLiteral("123456789047")},
                            {{18, 3}, QStringLiteral("0000000007012345")},
                            {{18, 4}, QStringLiteral("9999078900001234")},
                            {{18, 7}, QStringLiteral("ИП Иванов")},
                            {{18, 8}, QStringLiteral("Кассир Петров")},
                            {{18, 9}, QStringLiteral("г. Москва")},
                            {{18, 14}, QStringLiteral("Магазин")},
                            {{17, 17}, std::int32_t(4)}});
      driver.on("FNFindDocument").sets("Date", closed).sets("Time", closed);
      driver.on("FNGetCurrentSessionParams").sets("SessionNumber", 9);
    };
  };
  struct Case {
    std::int32_t code;
    bool x5;
    QString text;
    QColor colour;
  };
  // Success shows its text, trailing space included, in black; a failure shows the code and the
  // driver's description in red, on the page rather than as an error message.
  const Case cases[] = {
      {0, false, "Архив ФН успешно закрыт ", Qt::black},
      {0, true, "Архив ФН успешно закрыт ", Qt::black},
      {2, true, "Ошибка при закрытии архива ФН: 2, Неверное состояние ФН", QColor(255, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + (c.x5 ? " X5" : ""));
    script = scriptClose(c.code);
    open<TfmCloseFN>(P::TfmCloseFN, P::TfmSelectWorkType,
                     [c](TfmCloseFN&) { Controller().X5Mode = c.x5; });
    Controller().X5Mode = c.x5;
    EXPECT_EQ(label("lblStatus").text(), c.text);
    EXPECT_EQ(spokenName("lblStatus"), "Результат закрытия архива ФН: " + c.text.trimmed());
    EXPECT_EQ(colourOf(label("lblStatus")), c.colour);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
    // The X5 save button and factory code field appear only after a successful close in X5 mode,
    // and only then are the session parameters read for the record.
    const bool saveShown = c.x5 && c.code == 0;
    EXPECT_EQ(child<QPushButton>("btnSaveX5").isVisible(), saveShown);
    EXPECT_EQ(child<QLineEdit>("edtX5FactoryCode").isVisible(), saveShown);
    EXPECT_EQ(recorder().callCount("FNGetCurrentSessionParams"), saveShown ? 1 : 0);
    if (saveShown) {
      child<QLineEdit>("edtX5FactoryCode").setText("3301");
      answers.proposed.clear();
      answers.file = folder.filePath("close.txt");
      QTest::mouseClick(&child<QPushButton>("btnSaveX5"), Qt::LeftButton);
      // The close's name differs from the registration's in the type field, 03 here against 02.
      EXPECT_EQ(answers.proposed.value(0), "20261213_03_3301_0044000000000777.txt");
      TX5CloseFNRec expected;
      expected.UserName = "ИП Иванов";
      expected.Address = "г. Москва";
      expected.PayPlace = "Магазин";
      expected.INN = "123456789047";
      expected.RNM = "0000000007012345";
      expected.KKTSerial = "0044000000000777";
      expected.FFD = 4;
      expected.SessionNumber = 9;
      expected.Cashier = "Кассир Петров";
      expected.FNSerial = "9999078900001234";
      expected.DateTime = closed;
      expected.DocNumber = 17;
      expected.FiscalSign = "1234567890";
      QFile saved(*answers.file);
      ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
      const QString text = QStringDecoder("windows-1251").decode(saved.readAll());
      // The expected record gathers table 18's fields, the session number, and the close
      // document's number, sign and found time.
      EXPECT_EQ(text.split("\r\n", Qt::SkipEmptyParts), X5CloseFNLines(expected));
    }
    wizard->clickNext();
    // The page leads on to the work-type page even after a failed close.
    EXPECT_EQ(current(), P::TfmSelectWorkType) << "a failed close leads on too";
  }
}

TEST_F(ClosePages, TheOFDExchangePageAndTheFinalPage) {
  script = [](RecordingDriver& driver) {
    // Showing the page reads 2 waiting documents and the Update button reads 0.
    driver.on("FNGetInfoExchangeStatus").setsInTurn("MessageCount", {2, 0});
  };
  open<TfmOFDExchangeState>(P::TfmOFDExchangeState, P::TfmFinalMessage);
  EXPECT_EQ(label("lblState").text(),
            "Кол-во неотправленных документов в ОФД: 2\r\nНет связи с ОФД\r\nПроверьте настройки "
            "соединения с Интернет");
  QTest::mouseClick(&child<QPushButton>("btnUpdate"), Qt::LeftButton);
  EXPECT_EQ(label("lblState").text(),
            "Все документы успешно отправлены в ОФД\r\nНажмите \"Далее\"");
  EXPECT_EQ(spokenName("lblState"),
            "Состояние обмена с ОФД: Все документы успешно отправлены в ОФД Нажмите \"Далее\"");
  // The page leaves the OFD exchange not suspended.
  EXPECT_FALSE(Driver().OFDExchangeSuspended()) << "the page lets the documents go";
  // After the start page's step, the show and the button: each step lets the register go.
  EXPECT_EQ(recorder().calls(),
            (QStringList{"Disconnect()", "FNGetInfoExchangeStatus()", "ReadTable()", "Disconnect()",
                         "FNGetInfoExchangeStatus()", "Disconnect()"}));
  wizard->clickNext();
  EXPECT_EQ(current(), P::TfmFinalMessage);
}

}  // namespace
