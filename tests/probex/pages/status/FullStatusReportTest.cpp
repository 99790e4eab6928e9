/*
 * Runs FullStatusReport directly on a ReportWriter that collects the lines, with the recording
 * driver scripted per method. The tests check which sections the report writes, where it stops and
 * what its last line says. run() gives the report two callbacks: the first counts event rounds,
 * and the second asks stopNow, so a test can stop the report at a chosen point. The fixture's
 * driver has four readable tables of one row and two fields, a fifth GetTableStruct that answers
 * 93, and cash and operation registers that all read with fixed names and contents.
 */
#include "DriverErrors.h"
#include "FullStatusReport.h"
#include "StatusTestSupport.h"
#include "TDriver.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The widths are label 24, yes/no label 33 and separator 52, which is why the headers below are 52
// dashes long.
constexpr ReportWidths Widths{24, 33, 52};

// A register with four tables of one row and two fields, a fifth that does not exist,
// and registers that all read.
class FullReport : public StatusTest {
 protected:
  FullReport() {
    answerModelParams(recorder, {{71, true}});
    recorder.on("GetTableStruct")
        .returns({0, 0, 0, 0, 93})
        .sets("RowNumber", 1)
        .sets("FieldNumber", 2)
        .does([](RecordingDriver& driver) {
          // Table and value texts are built from TableNumber and FieldNumber, so each line shows
          // where it came from: table 4, field 2 gives the value 4*10+2 = 42.
          driver.preset("TableName", QStringLiteral("Таблица %1").arg(tableNumber(driver)));
        });
    recorder.on("ReadTable").does([](RecordingDriver& driver) {
      const int field = valueToInt(driver.value("FieldNumber"));
      driver.preset("FieldName", QStringLiteral("Поле %1").arg(field));
      driver.preset("ValueOfFieldString", QString::number(tableNumber(driver) * 10 + field));
    });
    recorder.on("GetCashReg").does([](RecordingDriver& driver) {
      driver.preset("NameCashReg", QStringLiteral("Накопление продаж"));
      driver.preset("ContentsOfCashRegister", Currency::fromString(u"12.5"));
    });
    recorder.on("GetOperationReg").sets("NameOperationReg", QStringLiteral("Чеков продаж"))
        .sets("ContentsOfOperationRegister", 7);
    recorder.preset("PointPosition", true);
  }

  // Returns the last heading of this list that appears in the lines. The list follows the report's
  // section order, so the result names the section the report had reached when it ended.
  QString lastSectionBegun() const {
    QString last;
    for (const char* heading : {"Запрос состояния:", "Краткий запрос состояния:",
                                "Параметры принтера:", "ТАБЛИЦЫ:", "ДЕНЕЖНЫЕ РЕГИСТРЫ:",
                                "ОПЕРАЦИОННЫЕ РЕГИСТРЫ:"})
      if (lines.contains(' ' + QString::fromUtf8(heading))) last = QString::fromUtf8(heading);
    return last;
  }

  static int tableNumber(RecordingDriver& driver) {
    return valueToInt(driver.value("TableNumber"));
  }

  bool run() {
    ReportWriter writer(Widths, [this](const QString& line) { lines << line; });
    FullStatusReport report(Driver(), writer,
                            {[this] { ++eventRounds; }, [this] { return stopNow(); }});
    return report.run();
  }

  QStringList lines;
  int eventRounds = 0;
  std::function<bool()> stopNow = [] { return false; };
};

TEST_F(FullReport, ListsTablesUntilTheFirstMissingOneAndEveryRegister) {
  // The 93 on the fifth GetTableStruct ends the table list without failing the report, unlike code
  // 1 in the failure cases below.
  EXPECT_TRUE(run());
  EXPECT_EQ(lines.mid(0, 4), QStringList({"", ' ' + QString(52, '-'), " Полное состояние",
                                          ' ' + QString(52, '-')}));
  EXPECT_EQ(linesWith(lines, " ТАБЛИЦА ").size(), 4);
  EXPECT_TRUE(lines.contains(" ТАБЛИЦА 4. Таблица 4. Рядов:1 Полей:2"));
  // This is row 01, field 02 of table 4, so its value is 4*10+2 = 42.
  EXPECT_TRUE(lines.contains(" 01.02. Поле 2:42"));
  EXPECT_EQ(recorder.callCount("GetTableStruct"), 5);

  const QString name = QStringLiteral("Накопление продаж").leftJustified(44);
  // Register numbers are right-aligned to four characters and names are padded to 44. With
  // PointPosition preset, the amount 12.5 prints as 12,50 and the operation count 7 as 7,00.
  EXPECT_TRUE(lines.contains("   0." + name + " : 12,50"));
  EXPECT_TRUE(lines.contains(" 255." + name + " : 12,50"));
  EXPECT_TRUE(lines.contains(" 255." + QStringLiteral("Чеков продаж").leftJustified(44) + " : 7,00"));
  // Each kind of register is read for numbers 0 to 255, which makes 256 reads each.
  EXPECT_EQ(recorder.callCount("GetCashReg"), 256);
  EXPECT_EQ(recorder.callCount("GetOperationReg"), 256);
  EXPECT_EQ(lines.last(), ' ' + QString(52, '-'));
  // There is more than one event round for each of the 512 register reads.
  EXPECT_GT(eventRounds, 512) << "events run between the steps";
}

TEST_F(FullReport, StatusSectionShowsNumbersAndTheCoreFlagsOfAFiscalMemoryRegister) {
  // With model parameter 71 false and 28 true, the section gains the lines checked here. The value
  // 0x11 prints as two hex digits followed by its decimal value: 11h, 17.
  answerModelParams(recorder, {{71, false}, {28, true}});
  recorder.preset("ECRMode", 4)
      .preset("ECRModeDescription", QStringLiteral("Смена закрыта"))
      .preset("PortNumber", 2)
      .preset("FMFlagsEx", 0x11)
      .preset("FMResultCode", 3)
      .preset("BatteryVoltage", 3.05);
  run();
  const auto labelled = [](const char* label, const char* value) {
    return ' ' + QString::fromUtf8(label).leftJustified(24) + ": " + QString::fromUtf8(value);
  };
  EXPECT_TRUE(lines.contains(" 4, Смена закрыта"));
  EXPECT_TRUE(lines.contains(labelled("Интерфейс подключения", "2")));
  EXPECT_TRUE(lines.contains(labelled("Доп. Флаги ФП", "11h, 17")));
  EXPECT_TRUE(lines.contains(labelled("Ошибка ФП", "3")));
  EXPECT_TRUE(lines.contains(labelled("Напряжение батареи, В", "3,05")));
  EXPECT_EQ(linesWith(lines, "Заводской номер").size(), 1);
  EXPECT_EQ(linesWith(lines, "Режим АСПД").size(), 1);
  EXPECT_TRUE(linesWith(lines, "Температура ТПГ").isEmpty());
}

TEST_F(FullReport, AFiscalStorageRegisterHasNoSerialNumberOrMemoryLines) {
  run();
  // With parameter 71 answered true, as the fixture sets, none of these lines appear in the
  // report.
  for (const char* label : {"Заводской номер", "Флаги ФП", "Ошибка ФП", "ЭКЛЗ есть"})
    EXPECT_TRUE(linesWith(lines, QString::fromUtf8(label)).isEmpty()) << label;
}

TEST_F(FullReport, AFailingCallEndsTheReportWithTheAbortTextAfterWhatWasWritten) {
  struct Case {
    const char* method;
    std::vector<std::int32_t> codes;
    const char* lastHeading;  // the last section begun
  };
  // Each code list gives the results of successive calls, so the method fails on the call matching
  // its last code: GetFieldStruct fails on its fourth call, which is still inside the tables.
  const Case cases[] = {
      {"GetShortECRStatus", {80}, "Запрос состояния:"},
      {"GetTableStruct", {0, 0, 0, 0, 1}, "ТАБЛИЦЫ:"},
      {"GetFieldStruct", {0, 0, 0, 4}, "ТАБЛИЦЫ:"},
      {"GetOperationReg", {0, 0, 5}, "ОПЕРАЦИОННЫЕ РЕГИСТРЫ:"},
  };
  for (const Case& c : cases) {
    lines.clear();
    recorder.on(c.method).returns(c.codes);
    EXPECT_FALSE(run()) << c.method;
    // A failing call ends the report with this plain text after the lines already written, and
    // run() returns false.
    EXPECT_EQ(lines.last(), "Operation aborted") << c.method;
    EXPECT_EQ(lastSectionBegun(), QString::fromUtf8(c.lastHeading)) << c.method;
    // The method is set back to success so that the next case fails only at its own method.
    recorder.on(c.method).returns({0});
  }
}

TEST_F(FullReport, ACashRegisterThatCannotBeReadEndsTheReportWithItsCode) {
  recorder.describe(55, QStringLiteral("Команда не поддерживается"));
  recorder.on("GetCashReg").returns({0, 0, 55});
  EXPECT_FALSE(run());
  // A read failing with 55 ends the report with the code and the description registered for it. It
  // comes after the lines for registers 0 and 1, and no operation register is read.
  EXPECT_EQ(lines.last(), "<Прервано в результате ошибки: 55 Команда не поддерживается>");
  EXPECT_EQ(lines.filter(QRegularExpression("^ +[0-9]+\\.Накопление")).size(), 2);
  EXPECT_EQ(recorder.callCount("GetOperationReg"), 0);
}

TEST_F(FullReport, StoppingDuringTheCashRegistersEndsTheReportAtOnce) {
  // This turns true once the third read has happened, and the report then makes no fourth read.
  stopNow = [this] { return recorder.callCount("GetCashReg") == 3; };
  EXPECT_FALSE(run());
  EXPECT_EQ(lines.last(), "<Прервано пользователем>");
  EXPECT_EQ(recorder.callCount("GetCashReg"), 3);
  EXPECT_EQ(recorder.callCount("GetOperationReg"), 0);

  lines.clear();
  stopNow = [] { return true; };
  EXPECT_FALSE(run());
  // The result is the four header lines plus the stop message.
  EXPECT_EQ(lines.size(), 5) << "stopped at the first step: the heading and the message";
}

TEST_F(FullReport, AFailureOfTheCallMechanismIsNotPartOfTheReport) {
  recorder.on("GetOperationReg").throws(QStringLiteral("Нет связи с драйвером"));
  // An error from the call mechanism itself escapes run() as DriverCallError instead of becoming
  // an abort line.
  EXPECT_THROW(run(), DriverCallError);
}

}  // namespace
