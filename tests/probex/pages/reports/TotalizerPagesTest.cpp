/*
 * Drives the reports pages that read the device's registers through a scripted RecordingDriver,
 * and checks what they write to the driver, what they show and when they stop. A single read fills
 * two fields. A sweep writes a three-line caption to the memo, then one line per register. It ends
 * at the last register, on an error line, or on the user's stop. scriptRegisters answers each read
 * from the register number the page wrote, and succeedThenFail picks the read at which a sweep
 * meets its error. Each test then compares the driver's journal, the memo lines or the captured
 * error messages.
 */
#include "DriverErrors.h"
#include "RegisteredPage.h"
#include "ReportsPageFixture.h"
#include "TfmCashDrawer.h"
#include "TfmCashTotalizer.h"
#include "TfmTotalizers.h"
#include "TfmWorkTotalizer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>

namespace {

// Reads back the RegisterNumber the page wrote before its call. std::get throws if the value is
// not held as a 32-bit integer.
std::int32_t registerNumber(const RecordingDriver& driver) {
  return std::get<std::int32_t>(driver.value("RegisterNumber"));
}

// Each read answers with the register's own name, "Регистр N", and the content given.
void scriptRegisters(RecordingDriver& driver, const char* method, const char* nameProperty,
                     const char* contentProperty,
                     std::function<DriverValue(std::int32_t number)> content) {
  // The script copies the property names and the content function, so it keeps working after this
  // helper returns. Each call reads the number anew, so every register in a sweep gets its own
  // name and content.
  driver.on(method).does([=](RecordingDriver& d) {
    const std::int32_t number = registerNumber(d);
    d.preset(nameProperty, QStringLiteral("Регистр %1").arg(number));
    d.preset(contentProperty, content(number));
  });
}

// The next `successes` reads succeed, the ones after answer `failure`. A script counts
// its calls from the first, so the calls made so far are skipped.
void succeedThenFail(RecordingDriver& driver, const char* method, int successes,
                     std::int32_t failure) {
  // Example: if 6 reads were already made and successes is 3, the list holds 9 zeros and then the
  // failure. Reads 7 to 9 succeed and read 10 answers the code.
  std::vector<std::int32_t> codes(std::size_t(driver.callCount(method) + successes), 0);
  codes.push_back(failure);
  driver.on(method).returns(std::move(codes));
}

// The three caption lines of an operation-register sweep: an empty line, the title, and a rule of
// 54 dashes after one space.
const QStringList operationCaption = {"", " ОПЕРАЦИОННЫЕ РЕГИСТРЫ:", ' ' + QString(54, '-')};

using TfmTotalizersTest = ReportsPageTest<TfmTotalizers>;

// Each read writes the spin box's number as RegisterNumber before the call. Integers and currency
// both show with a comma and two decimals, and currency is rounded: 1234.567 gives "1234,57".
TEST_F(TfmTotalizersTest, ReadsOneRegisterOfEachKind) {
  const struct {
    const char* button;
    const char* method;
    const char* nameProperty;
    const char* contentProperty;
    DriverValue content;
    const char* shown;
  } cases[] = {
      {"btnGetOperationReg", "GetOperationReg", "NameOperationReg", "ContentsOfOperationRegister",
       std::int32_t(5), "5,00"},
      {"btnGetCashReg", "GetCashReg", "NameCashReg", "ContentsOfCashRegister",
       Currency::fromString(u"1234.567"), "1234,57"},
      {"btnGetCashRegEx", "GetCashRegEx", "NameCashRegEx", "ContentsOfCashRegister",
       Currency::fromString(u"-0.5"), "-0,50"},
  };
  driver().preset("PointPosition", true);
  field<QSpinBox>("seRegisterNumber").setValue(4228);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    driver()
        .on(c.method)
        .sets(c.nameProperty, QStringLiteral("Имя"))
        .sets(c.contentProperty, c.content);
    // Clearing before each click keeps the previous case's journal out of the comparison.
    driver().clearJournal();
    click(c.button);
    EXPECT_EQ(driver().writesAndCalls(),
              (QStringList{"RegisterNumber=4228", QString::fromLatin1(c.method) + "()"}));
    EXPECT_EQ(field<QLineEdit>("edtRegName").text(), QStringLiteral("Имя"));
    EXPECT_EQ(field<QLineEdit>("edtRegContent").text(), QString::fromUtf8(c.shown));

    // An error code, here 3, must leave both fields empty rather than keep the successful read's
    // text.
    driver().on(c.method).returns({3});
    click(c.button);
    EXPECT_TRUE(field<QLineEdit>("edtRegName").text().isEmpty()) << "a failed read clears both";
    EXPECT_TRUE(field<QLineEdit>("edtRegContent").text().isEmpty());
  }
}

using TfmWorkTotalizerTest = ReportsPageTest<TfmWorkTotalizer>;

TEST_F(TfmWorkTotalizerTest, SweepEndsQuietlyWhereTheRegistersEnd) {
  // Register n holds n * 10, so the first register line shows 0 and the last, register 119, shows
  // 1190.
  scriptRegisters(driver(), "GetOperationReg", "NameOperationReg", "ContentsOfOperationRegister",
                  [](std::int32_t n) { return DriverValue(n * 10); });
  // Registers 0 to 119 succeed and register 120 answers 51. The sweep ends there with no error
  // line and no message.
  succeedThenFail(driver(), "GetOperationReg", 120, 51);
  click("btnReadAll");

  const QStringList lines = memoLines();
  ASSERT_EQ(lines.size(), 3 + 120);
  EXPECT_EQ(lines.mid(0, 3), operationCaption);
  // Numbers are right-aligned to four places before the dot, and names are padded to 50 characters
  // before " : ".
  EXPECT_EQ(lines[3], "   0." + QStringLiteral("Регистр 0").leftJustified(50) + " : 0");
  EXPECT_EQ(lines.last(), " 119." + QStringLiteral("Регистр 119").leftJustified(50) + " : 1190");
  const QStringList journal = driver().writesAndCalls();
  // Before reading any register, the sweep writes ModelParamNumber and reads that parameter once.
  EXPECT_EQ(journal.mid(0, 4), (QStringList{"ModelParamNumber=71", "ReadModelParamValue()",
                                            "RegisterNumber=0", "GetOperationReg()"}));
  // The failing read is the last call: nothing is tried after register 120.
  EXPECT_EQ(journal.last(2), (QStringList{"RegisterNumber=120", "GetOperationReg()"}));
  EXPECT_EQ(field<QPlainTextEdit>("Memo").textCursor().position(), 0) << "caret at the start";
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(TfmWorkTotalizerTest, SweepStopsAtAnyOtherErrorWithItsCodeAndText) {
  scriptRegisters(driver(), "GetOperationReg", "NameOperationReg", "ContentsOfOperationRegister",
                  [](std::int32_t) { return DriverValue(std::int32_t(1)); });
  // Two reads succeed and the third answers 80 with the text described for it. The memo holds the
  // caption, two register lines and one error line with the code and text.
  succeedThenFail(driver(), "GetOperationReg", 2, 80);
  driver().describe(80, QStringLiteral("Идет печать предыдущей команды"));
  click("btnReadAll");
  const QStringList lines = memoLines();
  ASSERT_EQ(lines.size(), 3 + 2 + 1);
  EXPECT_EQ(lines.last(),
            QStringLiteral("<Прервано в результате ошибки: 80 Идет печать предыдущей команды>"));
}

// Counters that outgrew 16 bits go on in the next register: the high register's line
// shows the whole 32-bit total.
TEST_F(TfmWorkTotalizerTest, SplitCountersShowTheirTotalOnTheHighRegister) {
  // Traced through the first case: the low register's lowest 16 bits give 0x0010 and the high
  // register's give 0x0002, so the total is 2 * 65536 + 16 = 131088. Bits above 16 are dropped, so
  // 0x12345 counts as 0x2345. The 32 bits are read as signed, so 0xFFFF with 0x8000 gives
  // -2147418113.
  const struct {
    bool withFiscalStorage;
    std::int32_t low, high;
    std::int32_t lowContent, highContent;
    const char* total;
  } cases[] = {
      {true, 185, 186, 0x0010, 0x0002, "131088"},      {true, 196, 197, 0x12345, 0x0001, "74565"},
      {true, 198, 199, 0xFFFF, 0x8000, "-2147418113"}, {false, 195, 196, 0x0001, 0x0001, "65537"},
      {false, 197, 198, 0x0003, 0x10000, "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.high);
    // The parameter's value chooses the pairs: true pairs 185/186, 196/197 and 198/199, false
    // pairs 195/196 and 197/198.
    driver().on("ReadModelParamValue").sets("ModelParamValue", c.withFiscalStorage);
    scriptRegisters(
        driver(), "GetOperationReg", "NameOperationReg", "ContentsOfOperationRegister",
        [&c](std::int32_t n) {
          return DriverValue(n == c.low ? c.lowContent : n == c.high ? c.highContent : 7);
        });
    // Reading two past the high register shows that the total appears only on the high register's
    // line.
    succeedThenFail(driver(), "GetOperationReg", c.high + 2, 51);
    click("btnReadAll");
    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 3 + c.high + 2);
    const QString name = QStringLiteral("Регистр %1").arg(c.high).leftJustified(50);
    // The low register of a pair prints its raw content without a total.
    EXPECT_EQ(lines[3 + c.low], QStringLiteral(" %1.%2 : %3")
                                    .arg(c.low)
                                    .arg(QStringLiteral("Регистр %1").arg(c.low).leftJustified(50))
                                    .arg(c.lowContent));
    EXPECT_EQ(lines[3 + c.high], QStringLiteral(" %1.%2 : %3 (Total: %4)")
                                     .arg(c.high)
                                     .arg(name)
                                     .arg(c.highContent)
                                     .arg(QString::fromLatin1(c.total)));
    EXPECT_FALSE(lines[3 + c.high + 1].contains("Total")) << "the register after the pair";
  }
  // Registers paired only on the other kind of device print plainly.
  driver().on("ReadModelParamValue").sets("ModelParamValue", true);
  // With true, 196 becomes a low register and 197 a high one, the reverse of their roles in the
  // false pairing.
  succeedThenFail(driver(), "GetOperationReg", 200, 51);
  click("btnReadAll");
  EXPECT_FALSE(memoLines()[3 + 196].contains("Total"));
  EXPECT_TRUE(memoLines()[3 + 197].contains("Total"));
}

using TfmCashTotalizerTest = ReportsPageTest<TfmCashTotalizer>;

TEST_F(TfmCashTotalizerTest, CashSweepStopsAtAnErrorIncludingNoSuchRegister) {
  // With PointPosition set, cash contents show two decimals: fromUnits(9) appears as "9,00".
  driver().preset("PointPosition", true);
  scriptRegisters(driver(), "GetCashReg", "NameCashReg", "ContentsOfCashRegister",
                  [](std::int32_t n) { return DriverValue(Currency::fromUnits(n)); });
  driver().describe(3, QStringLiteral("Команда не поддерживается в данном режиме"));
  // Code 3 has a described text and 51 has none, so 51 shows the default "Ошибка 51". Unlike the
  // operation sweep, both codes end with an error line.
  for (const std::int32_t code : {3, 51}) {
    succeedThenFail(driver(), "GetCashReg", 10, code);
    click("btnReadCashRegisters");
    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 3 + 10 + 1);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"", " ДЕНЕЖНЫЕ РЕГИСТРЫ:", ' ' + QString(54, '-')}));
    // Cash register names are padded to 56 characters, six more than operation registers.
    EXPECT_EQ(lines[3 + 9],
              QStringLiteral("   9.") + QStringLiteral("Регистр 9").leftJustified(56) + " : 9,00");
    EXPECT_EQ(lines.last(),
              QStringLiteral("<Прервано в результате ошибки: %1 %2>")
                  .arg(code)
                  .arg(code == 3 ? QStringLiteral("Команда не поддерживается в данном режиме")
                                 : QStringLiteral("Ошибка 51")));
  }
}

// Registers 4096 to 4522 are read, and the sweep ends after 4522 with no error. Registers 4228 to
// 4361 show whole numbers, rounded so that 2.5 shows 3. The registers just outside that range,
// 4227 and 4362, show two decimals.
TEST_F(TfmCashTotalizerTest, ExtendedRegistersShowCountsAsWholeNumbers) {
  driver().preset("PointPosition", true);
  scriptRegisters(
      driver(), "GetCashRegEx", "NameCashRegEx", "ContentsOfCashRegister", [](std::int32_t n) {
        return DriverValue(n == 4230 ? Currency::fromString(u"2.5") : Currency::fromUnits(5));
      });
  click("btnReadCashRegistersEx");
  const QStringList lines = memoLines();
  // 4522 - 4096 + 1 = 427 register lines follow the three caption lines.
  ASSERT_EQ(lines.size(), 3 + (4522 - 4096 + 1));
  EXPECT_EQ(lines[1], QStringLiteral(" ДЕНЕЖНЫЕ РЕГИСТРЫ (К):"));
  const auto lineOf = [&](int number) { return lines[3 + number - 4096]; };
  EXPECT_TRUE(lineOf(4096).startsWith(QStringLiteral(" 4096.Регистр 4096")));
  EXPECT_TRUE(lineOf(4227).endsWith(QStringLiteral(" : 5,00")));
  EXPECT_TRUE(lineOf(4228).endsWith(QStringLiteral(" : 5")));
  EXPECT_TRUE(lineOf(4230).endsWith(QStringLiteral(" : 3"))) << "rounded";
  EXPECT_TRUE(lineOf(4361).endsWith(QStringLiteral(" : 5")));
  EXPECT_TRUE(lineOf(4362).endsWith(QStringLiteral(" : 5,00")));
  const QStringList calls = driver().calls();
  EXPECT_EQ(calls.count("GetCashRegEx()"), 427);
  EXPECT_EQ(driver().writes().last(), QStringLiteral("RegisterNumber=4522"));
}

TEST_F(TfmCashTotalizerTest, StopButtonIsTheOnlyOneEnabledDuringASweepAndStopsIt) {
  scriptRegisters(driver(), "GetCashReg", "NameCashReg", "ContentsOfCashRegister",
                  [](std::int32_t) { return DriverValue(Currency()); });
  auto& stop = field<QPushButton>("btnStop");
  EXPECT_FALSE(stop.isEnabled()) << "idle";
  QStringList enabledDuringSweep;
  // While register 5 is read, the script records which buttons are enabled. It then queues a click
  // that runs only when the sweep lets pending events be processed.
  driver().on("GetCashReg").does([&](RecordingDriver& d) {
    if (registerNumber(d) != 5) return;
    for (QPushButton* button : page->findChildren<QPushButton*>())
      if (button->isEnabled()) enabledDuringSweep << button->objectName();
    // The user presses the button while the sweep lets events run.
    QTimer::singleShot(0, &stop, &QPushButton::click);
  });
  click("btnReadCashRegisters");
  EXPECT_EQ(enabledDuringSweep, QStringList{"btnStop"});
  const QStringList lines = memoLines();
  // Registers 0 to 5 each print before the stop takes effect, then one line says the user
  // interrupted.
  ASSERT_EQ(lines.size(), 3 + 6 + 1);
  EXPECT_EQ(lines.last(), QStringLiteral("<Прервано пользователем>"));
  // Once the sweep ends, stop is disabled again and the read buttons are enabled.
  EXPECT_FALSE(stop.isEnabled());
  EXPECT_TRUE(field<QPushButton>("btnReadCashRegisters").isEnabled());

  // The flag is cleared when the next sweep starts.
  succeedThenFail(driver(), "GetCashReg", 3, 51);
  click("btnReadCashRegisters");
  EXPECT_EQ(memoLines().size(), 3 + 3 + 1);
}

TEST_F(TfmCashTotalizerTest, OtherPagesWaitWhileASweepRuns) {
  // A second page is registered alongside. The window title set below is the name the refusal
  // message must quote.
  RegisteredPage<TfmCashDrawer> drawer;
  page->setWindowTitle(QStringLiteral("Денежные регистры"));
  QPushButton& openDrawer = *drawer.findChild<QPushButton*>(QStringLiteral("btnOpenDrawer"));
  driver().on("GetCashReg").does([&](RecordingDriver& d) {
    // The drawer click is queued during the register 5 read, so it arrives while the sweep still
    // runs.
    if (registerNumber(d) == 5) QTimer::singleShot(0, &openDrawer, &QPushButton::click);
  });
  succeedThenFail(driver(), "GetCashReg", 10, 51);
  click("btnReadCashRegisters");
  // The drawer command is refused during the sweep, and one error names the busy page by its title
  // in guillemets.
  EXPECT_EQ(driver().callCount("OpenDrawer"), 0);
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].contains(QStringLiteral("«Денежные регистры»")));

  errors.messages.clear();
  openDrawer.click();
  EXPECT_EQ(driver().callCount("OpenDrawer"), 1) << "free again once the sweep ended";
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(TfmCashTotalizerTest, AFailureOfTheCallMechanismReachesTheErrorHandler) {
  // A thrown failure, unlike an error code, reaches the error handler with its text, and the
  // buttons still return to their idle state.
  driver().on("GetCashReg").throws(QStringLiteral("Нет связи с драйвером"));
  click("btnReadCashRegisters");
  EXPECT_EQ(errors.messages, QStringList{"Нет связи с драйвером"});
  EXPECT_FALSE(field<QPushButton>("btnStop").isEnabled());
  EXPECT_TRUE(field<QPushButton>("btnReadCashRegistersEx").isEnabled());
}

TEST_F(TfmCashTotalizerTest, SynchronisingTheCountersMustSucceed) {
  // This command writes no register number and is a single call.
  click("btnFNCountersSync");
  EXPECT_EQ(driver().writesAndCalls(), QStringList{"FNCountersSync()"});
  EXPECT_FALSE(field<QPushButton>("btnStop").isEnabled()) << "no sweep, no stop button";
}

}  // namespace
