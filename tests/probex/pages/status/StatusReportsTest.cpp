/*
 * Builds the single status reports against the recording driver and compares their lines with the
 * expected text. The reports are long and short status, model parameters, error descriptions,
 * device metrics, driver version and serial number. labelled, yesNo and separator rebuild the
 * writer's line forms at StatusWidths, so the expected lines read like the report itself.
 * presetStatus fills the properties a status request reads, and build runs one report function on
 * a fresh ReportLines and returns what it wrote. Properties that are not preset read as zero or
 * empty, which is why several expected values below are 0 or blank.
 */
#include "DeviceInfoReports.h"
#include "DriverErrors.h"
#include "StatusReports.h"
#include "StatusTestSupport.h"
#include "TDriver.h"

#include <gtest/gtest.h>

namespace {

// The widths are label 26, yes/no label 33 and separator 40.
constexpr ReportWidths StatusWidths{26, 33, 40};

// Matches the writer's labelled form: a one-space indent, the label padded to the label width,
// then ": " and the value.
QString labelled(const char* label, const QString& value) {
  return ' ' + QString::fromUtf8(label).leftJustified(StatusWidths.label) + ": " + value;
}
QString yesNo(const char* label, bool value) {
  return ' ' + QString::fromUtf8(label).leftJustified(StatusWidths.yesNo) + ": " +
         (value ? "[да]" : "[нет]");
}
const QString separator = ' ' + QString(40, '-');

class StatusReports : public StatusTest {
 protected:
  void presetStatus() {
    recorder.preset("ECRMode", 4)
        .preset("ECRModeDescription", QStringLiteral("Смена закрыта"))
        .preset("ECRSoftVersion", QStringLiteral("C.1"))
        .preset("ECRBuild", 1234)
        .preset("ECRSoftDate", QDateTime(QDate(2026, 3, 15), QTime(0, 0)))
        .preset("ECRAdvancedMode", 0)
        .preset("ECRAdvancedModeDescription", QStringLiteral("Бумага есть"))
        .preset("LogicalNumber", 1)
        .preset("OpenDocumentNumber", 17)
        .preset("PortNumber", 2)
        .preset("SessionNumber", 42)
        .preset("Date", QDateTime(QDate(2026, 12, 11), QTime(0, 0)))
        .preset("Time", QDateTime(QDate(1899, 12, 30), QTime(9, 5, 7)))
        .preset("INN", QStringLiteral("7701234567"))
        .preset("ECRFlags", 10)
        .preset("IsDrawerOpen", true)
        .preset("ReceiptRibbonIsPresent", true);
  }

  // Each call gets its own ReportLines, so no lines carry over from one build to the next.
  QStringList build(const std::function<void(ReportWriter&, TDriver&)>& report) {
    ReportLines lines(StatusWidths);
    report(lines.writer(), Driver());
    return lines.lines();
  }
};

TEST_F(StatusReports, LongReportOfARegisterWithAFiscalStorageHasNoFiscalMemoryLines) {
  presetStatus();
  answerModelParams(recorder, {{71, true}});
  // The serial number is not preset, so it shows the text for an empty one. Only 09:05:07 of the
  // time property is shown, and ECRFlags 10 prints with four hex digits as 000ah, 10.
  const QStringList expected = {
      "",
      separator,
      " Запрос состояния:",
      separator,
      " Режим: ",
      "  4, Смена закрыта",
      separator,
      labelled("Версия ПО", "C.1"),
      labelled("Сборка ПО", "1234"),
      labelled("Дата ПО", "15.03.2026"),
      separator,
      labelled("Подрежим", "0, Бумага есть"),
      labelled("Статус режима", "0"),
      labelled("Номер ККМ в зале", "1"),
      labelled("Номер документа", "17"),
      labelled("Интерфейс подключения", "2, TCP сокет (RNDIS, Ethernet, WI-FI, ppp)"),
      labelled("Последняя закрытая смена", "42"),
      labelled("Дата", "11.12.2026"),
      labelled("Время", "09:05:07"),
      labelled("Заводской номер", "не введен"),
      labelled("ИНН", "7701234567"),
      separator,
      labelled("Флаги кассовой техники", "000ah, 10"),
      separator,
      yesNo("Увеличенная точность количества", false),
      yesNo("Бумага на выходе из накопителя", false),
      yesNo("Бумага на входе в накопитель", false),
      yesNo("Денежный ящик открыт", true),
      yesNo("Крышка корпуса поднята", false),
      yesNo("Рычаг термоголовки чека опущен", false),
      yesNo("Рычаг термоголовки журнала опущен", false),
      yesNo("Оптический датчик чека", false),
      yesNo("Оптический датчик журнала", false),
      yesNo("2 знака после запятой в цене", false),
      yesNo("Нижний датчик ПД", false),
      yesNo("Верхний датчик ПД", false),
      yesNo("Рулон чековой ленты", true),
      yesNo("Рулон контрольной ленты", false),
      separator,
  };
  EXPECT_EQ(build(addLongStatusReport), expected);
}

TEST_F(StatusReports, LongReportOfAFiscalMemoryCashCoreRegisterShowsItsMemoryAndCoreLines) {
  presetStatus();
  // IsBatteryLow false shows as yes on the "charged over 80 %" line, and FMFlags 0x0b prints as
  // 0bh, 11.
  recorder.preset("FMFlags", 0x0b).preset("IsBatteryLow", false).preset("LastFMRecordType", 1);
  answerModelParams(recorder, {{71, false}, {28, true}, {57, true}});
  recorder.preset("SKNOStatus", 0x40);
  const QStringList lines = build(addLongStatusReport);

  for (const char* label : {"Версия ПО ФП", "Количество фискализаций", "Осталось фискализаций",
                            "Свободных записей в ФП", "ЭКЛЗ почти заполнена", "ЭКЛЗ есть",
                            "Режим АСПД", "Повреждена запись фискализации"})
    EXPECT_EQ(linesWith(lines, QString::fromUtf8(label)).size(), 1) << label;
  EXPECT_TRUE(lines.contains(labelled("Флаги ФП", "0bh, 11")));
  EXPECT_TRUE(lines.contains(yesNo("Батарея ФП заряжена более 80 %", true)));
  EXPECT_TRUE(lines.contains(labelled("Тип последней записи ФП", "Сменный итог")));
  EXPECT_TRUE(linesWith(lines, "Доп. Флаги ФП").isEmpty()) << "only in the full report";
  // The tax-monitoring block closes the report, after the separator.
  ASSERT_GE(lines.size(), 14);
  // The last 14 lines are the separator followed by the 13 tax-monitoring lines, which have no
  // leading space.
  EXPECT_EQ(lines[lines.size() - 14], separator);
  EXPECT_EQ(lines[lines.size() - 13], "Статус СКНО: 0040h");
  // 0x40 leaves bit 11 clear, so the last line reads no.
  EXPECT_EQ(lines.last(), "СКНО исправно: [нет]");
}

TEST_F(StatusReports, ShortReportShowsTheKeyUpdateOnlyForItsModel) {
  recorder.preset("ECRMode", 2)
      .preset("ECRModeDescription", QStringLiteral("Открытая смена, 24 часа не кончились"))
      .preset("BatteryVoltage", 3.049)
      .preset("PowerSourceVoltage", 24.1)
      .preset("UpdateKeysResultCode", 0)
      .preset("UpdateKeysStatus", (3 << 2) | 1)
      .preset("LastPrintResult", 0);
  // When model parameter 32 answers 254, the report has three key-update lines; when it answers
  // 19, it has none.
  for (const auto& [model, keyLines] : {std::pair{254, 3}, std::pair{19, 0}}) {
    answerModelParams(recorder, {{71, true}, {32, model}, {50, true}});
    const QStringList lines = build(addShortStatusReport);
    EXPECT_EQ(lines.mid(0, 7),
              QStringList({"", separator, " Краткий запрос состояния:", separator, " Режим: ",
                           " 2, Открытая смена, 24 часа не кончились", separator}));
    // 3.049 is rounded to two decimals and shows as 3,05, and 24.1 shows as 24,10.
    EXPECT_TRUE(lines.contains(labelled("Напряжение батареи, В", "3,05")));
    EXPECT_TRUE(lines.contains(labelled("Напряжение источника, В", "24,10")));
    EXPECT_TRUE(lines.contains(labelled("Результат последней печати", "0")));
    EXPECT_EQ(linesWith(lines, "ключ").size(), keyLines) << model;
    if (keyLines) {
      EXPECT_TRUE(lines.contains(
          labelled("Код ошибки при обновлении ключей", "0, ОБНОВЛЕНО КЛЮЧЕЙ: 3, ОШИБОК НЕТ")));
      // 13 = (3<<2)|1: the low bits, 1, choose the status text, and 13>>2 = 3 is the key count.
      EXPECT_TRUE(lines.contains(labelled("Статус обновления ключей", "13, Требуется обновление")));
      EXPECT_TRUE(lines.contains(labelled("Кол-во обновленных ключей", "3")));
    }
    EXPECT_EQ(lines.last(), separator);
  }
}

TEST_F(StatusReports, ModelParametersAreListedUntilOneCannotBeRead) {
  recorder.preset("ModelParamCount", 3);
  // The count is 3, but the third read fails with 33, so only two parameters are listed.
  recorder.on("ReadModelParam")
      .returns({0, 0, 33})
      .setsInTurn("ModelParamNumber", {1, 24})
      .setsInTurn("ModelParamDescription",
                  {QStringLiteral("Датчик контрольной ленты"), QStringLiteral("Символов в строке")})
      .setsInTurn("ModelParamValue", {true, 48});
  const QStringList lines = build(addModelParamsReport);
  // The listed number is the parameter's own ModelParamNumber, right-aligned, and not its index.
  EXPECT_EQ(lines, QStringList({"", separator, " Параметры Модели:", separator,
                                "    1. Датчик контрольной ленты              : [да]",
                                "   24. Символов в строке                     : 48"}));
  // Before each read the zero-based ModelParamIndex is written, including before the read that
  // failed.
  EXPECT_EQ(recorder.writes(), QStringList({"ModelParamIndex=0", "ModelParamIndex=1",
                                            "ModelParamIndex=2"}));

  recorder.preset("ModelParamCount", 0);
  EXPECT_EQ(build(addModelParamsReport).size(), 4) << "a model without parameters: the header";
}

TEST_F(StatusReports, ErrorDescriptionsRunFromZeroUntilACodeHasNone) {
  // Twelve codes read successfully, then the thirteenth read returns 33 and the list stops there.
  recorder.on("ReadErrorDescription")
      .returns({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 33})
      .does([](RecordingDriver& driver) {
        driver.preset("ErrorDescription",
                      QStringLiteral("Текст %1").arg(valueToInt(driver.value("ErrorCode"))));
      });
  const QStringList lines = build(addErrorDescriptionsReport);
  ASSERT_EQ(lines.size(), 4 + 12);
  EXPECT_EQ(lines[2], " Описания ошибок");
  // Codes are written as two lowercase hex digits, so 11 appears as 0b.
  EXPECT_EQ(lines[4], " 00: Текст 0");
  EXPECT_EQ(lines.last(), " 0b: Текст 11");

  recorder.on("ReadErrorDescription").returns({0});
  EXPECT_EQ(build(addErrorDescriptionsReport).size(), 4 + 256) << "codes 00 to ff";
}

TEST_F(StatusReports, DeviceMetricsAndDriverVersionAreAligned) {
  recorder.preset("UCodePage", 1251)
      .preset("UCodePageText", QStringLiteral("Русский"))
      .preset("UDescription", QStringLiteral("ККТ Ферокс"))
      .preset("UModel", 19);
  // mid(2) drops the blank line and the separator that come before the heading.
  EXPECT_EQ(build([](ReportWriter& r, TDriver& d) {
              addDeviceMetricsLines(r, d, CodePageForm::WithName);
            }).mid(2),
            QStringList({" Параметры принтера:", separator, " Кодовая страница    : 1251, Русский",
                         " Описание устройства : ККТ Ферокс", " Версия протокола    : 0",
                         " Подверсия протокола : 0", " Тип устройства      : 0",
                         " Подтип устройства   : 0", " Модель устройства   : 19"}));
  // NumberOnly leaves out the code page's name; index 4 is the first line after the header.
  EXPECT_EQ(build([](ReportWriter& r, TDriver& d) {
              addDeviceMetricsLines(r, d, CodePageForm::NumberOnly);
            })[4],
            " Кодовая страница    : 1251");
  // Unset version properties print as 0, and the full version prints as empty.
  EXPECT_EQ(build(addDriverVersionReport).mid(2),
            QStringList({" Версия драйвера:", separator, " Версия        : 0",
                         " Подверсия     : 0", " Релиз         : 0", " Сборка        : 0",
                         " Полная версия : "}));
}

TEST_F(StatusReports, ASerialNumberThatCannotBeReadIsNotShown) {
  recorder.preset("SerialNumber", QStringLiteral("0000000001"));  // left from an earlier read
  recorder.on("ReadSerialNumber").returns({1});
  ReportLines lines(StatusWidths);
  // The failed read throws SilentAbort before anything is written, so the value left from the
  // earlier read never reaches the report.
  EXPECT_THROW(addSerialNumberReport(lines.writer(), Driver()), SilentAbort);
  EXPECT_TRUE(lines.lines().isEmpty());

  recorder.on("ReadSerialNumber").returns({0}).sets("SerialNumber", QString());
  // A successful read of an empty number shows the text for a number that was not entered.
  EXPECT_EQ(build(addSerialNumberReport), QStringList{labelled("Заводской номер", "не введен")});
}

}  // namespace
