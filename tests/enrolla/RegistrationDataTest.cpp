/*
 * Checks the registration data layer with no register and no window. It covers the texts for
 * reason and format codes, how TSlip lays out lines, what BuildRegReport writes onto a slip,
 * reading and writing the chain's parameter files, the OFD template XML, and the checks
 * RegParamsProblem runs before anything is written. filledParams builds one complete record, and
 * most tests change a single field of it so each case isolates one rule. errorOf turns a thrown
 * FeroxError into its message, so refusals compare as plain strings. Tests that write files do so
 * inside a QTemporaryDir, which removes them when the test ends.
 */
#include "EightBitCodePage.h"
#include "FeroxError.h"
#include "OFDTemplate.h"
#include "RegParamsCheck.h"
#include "RegReport.h"
#include "RegistrationNumber.h"
#include "RegistrationTexts.h"
#include "TSlip.h"
#include "X5File.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Enrolla;

namespace {

// Returns the message of a FeroxError thrown by the action, or an empty string when the action
// returns normally. Other exception types are not caught, so gtest reports them as a failure of
// the test instead of mistaking them for a refusal.
QString errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FeroxError& error) {
    return error.message();
  }
  return {};
}

// Each table is probed just outside its known codes (reason 0 and 5 around 1 and 4, format -1 and
// 5 around 0 and 4) as well as inside them. Unknown codes, including 255, must give an empty text.
TEST(RegistrationTextsTest, CodesHaveTheirTextsAndOthersNone) {
  const std::pair<std::int32_t, const char16_t*> reasons[] = {
      {0, u""}, {1, u"Замена ФН"}, {4, u"Изменение настроек ККТ"}, {5, u""}, {255, u""}};
  // The code is streamed into the failure message, so a mismatch names the row that failed.
  for (const auto& [code, text] : reasons) EXPECT_EQ(ReasonCodeText(code), text) << code;
  const std::pair<std::int32_t, const char16_t*> versions[] = {
      {-1, u""}, {0, u"ФФД 1.0 beta"}, {1, u"ФФД 1.0 new"}, {4, u"ФФД 1.2"}, {5, u""}};
  for (const auto& [code, text] : versions) EXPECT_EQ(FFDVersionText(code), text) << code;
}

TEST(TSlipTest, LinesAreCentredWrappedAndPaired) {
  // Holds the TSlip constructor's three arguments, then the call that adds text and the lines
  // expected after it.
  struct Case {
    int width;
    int labelWidth;
    bool right;
    std::function<void(TSlip&)> add;
    QStringList lines;
  };
  // Worked examples. Width 20 with a pair: "ЗН ФН: " is 7 characters and the value 16, so 23
  // overflows and the line breaks after 13 digits, leaving "001". Centring at width 10 puts
  // (10-5)/2 = 2 spaces before "ОТЧЕТ" and none after. Text wider than the width is centred whole,
  // not wrapped. Widths 0 and -5 fall back to one character per line. A label wider than its
  // column is not cut. Right alignment at 12 pads "Порт:" with 6 spaces so "7" ends at column 12.
  const Case cases[] = {
      {20,
       0,
       true,
       [](TSlip& s) { s.AddPair("ЗН ФН:", "0044000000000001"); },
       {"ЗН ФН: 0044000000000", "001"}},
      {10, 0, false, [](TSlip& s) { s.AddStr("ОТЧЕТ", true); }, {"  ОТЧЕТ"}},
      {4, 0, false, [](TSlip& s) { s.AddStr("ОЧЕНЬ ДЛИННЫЙ", true); }, {"ОЧЕНЬ ДЛИННЫЙ"}},
      {4, 0, false, [](TSlip& s) { s.AddStr("abcdefghij"); }, {"abcd", "efgh", "ij"}},
      {4, 0, false, [](TSlip& s) { s.AddStr(""); }, {}},
      {0, 0, false, [](TSlip& s) { s.AddStr("abc"); }, {"a", "b", "c"}},
      {-5, 0, true, [](TSlip& s) { s.AddPair("a", "b"); }, {"a", " ", "b"}},
      {80, 6, false, [](TSlip& s) { s.AddPair("ИНН:", "1"); }, {"ИНН:  : 1"}},
      {80, 2, false, [](TSlip& s) { s.AddPair2("Кассир:", "Иванов"); }, {"Кассир:: Иванов"}},
      {12, 0, true, [](TSlip& s) { s.AddPair("Порт:", "7"); }, {"Порт:      7"}},
  };
  // Each case gets a fresh slip. Clear must leave it empty so the same slip can be reused.
  for (const Case& c : cases) {
    TSlip slip(c.width, c.labelWidth, c.right);
    c.add(slip);
    EXPECT_EQ(slip.Lines(), c.lines) << c.width;
    slip.Clear();
    EXPECT_TRUE(slip.Lines().isEmpty());
  }
}

// Every field the report and the writers show is set, with values that cannot be confused with one
// another. CashierINN is left unset, so the optional cashier line stays out of the full report.
TRegParams filledParams() {
  TRegParams p;
  p.FirstTime = false;
  p.NewFN = false;
  // An INN that passes the check: the tests below change only its last digit to 5 to get it
  // refused.
  p.INN = "1234567894";
  // This RNM does not match the INN and serial. RegParamsCheckTest replaces it with a generated
  // one and uses this value as its "another register" case.
  p.RNM = "0000000007012345";
  p.KKTSerial = "0044000000000001";
  p.FNSerial = "9999078900001234";
  p.User = "ООО Ромашка";
  p.Cashier = "Иванов";
  p.Address = "Москва";
  p.PayPlace = "Магазин";
  p.SenderEmail = "shop@example.ru";
  p.TaxOfficeURL = "www.nalog.gov.ru";
  // Code 4 is the "ФФД 1.2" text in RegistrationTextsTest; code 3 below reports as "Изменение
  // реквизитов".
  p.FFD = 4;
  p.ReasonCode = 3;
  // Bits 0, 31 and 25. The report lists only 0 and 31, so a bit with no text of its own is left
  // out of the list.
  p.ReasonCodesEx = (1u << 0) | (1u << 31) | (1u << 25);
  p.OFDName = "ОФД";
  p.OFDINN = "7704211201";
  p.OFDServer = "ofd.example.ru";
  p.OFDPort = 7777;
  p.ServerKM = "km.example.ru";
  p.PortKM = 8888;
  // Bits 0 and 5, which the report shows as two tax-system entries.
  p.TaxSystem = 0b100001;
  // Bit 2, which the report shows as the automatic mode followed by the automat number.
  p.WorkMode = 0b100;
  p.AutomatNumber = "A-17";
  p.WorkModeEx = 0b1;
  p.Agent = 0;
  p.DocNumber = 5;
  p.FiscalSign = "123456";
  p.DateTime = QDateTime(QDate(2025, 3, 1), QTime(10, 20));
  return p;
}

TEST(RegReportTest, TheReportListsWhatTheRegistrationStates) {
  // A label column of 24, which the pair lambda below reproduces with leftJustified(24).
  TSlip slip(80, 24);
  // false leaves out the heading. The "heading" case in the next test shows that true adds the ФПД
  // line.
  BuildRegReport(slip, filledParams(), false);
  const QStringList lines = slip.Lines();
  // A label in its column of 24, then ": " and the value.
  const auto pair = [](const char* label, const char* value) {
    return QString::fromUtf8(label).leftJustified(24) + ": " + QString::fromUtf8(value);
  };
  // The exact order the report must keep. Agent 0 gives the single " Нет" entry instead of a list.
  const QStringList expected = {
      pair("РНМ ККТ:", "0000000007012345"),
      pair("ЗН ККТ:", "0044000000000001"),
      pair("ЗН ФН:", "9999078900001234"),
      pair("Пользователь:", "ООО Ромашка"),
      pair("ИНН пользователя:", "1234567894"),
      pair("Кассир:", "Иванов"),
      pair("Адрес расчета:", "Москва"),
      pair("Место расчета:", "Магазин"),
      pair("E-mail отправит.:", "shop@example.ru"),
      pair("Сайт налог. органа:", "www.nalog.gov.ru"),
      pair("Версия ФФД:", "ФФД 1.2"),
      pair("Причина перерегистр.:", "Изменение реквизитов"),
      "Расширенные коды причин изменения сведений о ККТ:",
      "  0 [Замена фискального накопителя]",
      "  31 [Иные причины]",
      pair("Имя ОФД:", "ОФД"),
      pair("ИНН ОФД:", "7704211201"),
      pair("Сервер ОФД:", "ofd.example.ru"),
      pair("Порт ОФД:", "7777"),
      pair("Сервер КМ:", "km.example.ru"),
      pair("Порт КМ:", "8888"),
      "Системы налогообложения",
      " [ОСН]",
      " [ПСН]",
      "Режим работы",
      " [Автоматический режим]",
      pair(" Номер автомата", "A-17"),
      " [Продажа подакцизного товара]",
      "Признак агента",
      " Нет",
  };
  EXPECT_EQ(lines, expected);
}

// Each case changes one field of the full record and checks one line that must appear and/or one
// that must not. An empty string skips that check.
TEST(RegReportTest, HeadingReasonsAndOptionalLinesFollowTheRecord) {
  struct Case {
    const char* name;
    std::function<void(TRegParams&)> change;
    bool heading;
    QString present;
    QString absent;
  };
  // The label "ФПД:" is 4 characters, so 20 spaces pad it to the column of 24 before ": ".
  const Case cases[] = {
      {"heading", [](TRegParams&) {}, true, "ФПД:" + QString(20, u' ') + ": 123456", {}},
      {"first registration",
       [](TRegParams& p) { p.FirstTime = true; },
       false,
       {},
       "Расширенные коды причин изменения сведений о ККТ:"},
      {"new storage", [](TRegParams& p) { p.NewFN = true; }, false, {}, "Причина перерегистр."},
      {"format 1.05", [](TRegParams& p) { p.FFD = 2; }, false, {}, "km.example.ru"},
      {"cashier INN",
       [](TRegParams& p) { p.CashierINN = "123456789047"; },
       false,
       "ИНН кассира:",
       {}},
      {"agents", [](TRegParams& p) { p.Agent = 0b101; }, false, " [Плат. агент]", " Нет"},
      {"bit set not chosen",
       [](TRegParams& p) { p.WorkModeEx = NotSetByte; },
       false,
       {},
       " [Продажа подакцизного товара]"},
  };
  for (const Case& c : cases) {
    TRegParams params = filledParams();
    c.change(params);
    TSlip slip(80, 24);
    BuildRegReport(slip, params, c.heading);
    // The lines are joined so a single contains() call searches the whole report.
    const QString text = slip.Lines().join('\n');
    if (!c.present.isEmpty()) {
      EXPECT_TRUE(text.contains(c.present)) << c.name;
    }
    if (!c.absent.isEmpty()) {
      EXPECT_FALSE(text.contains(c.absent)) << c.name;
    }
  }
}

// A registration-parameter file as the chain's system writes it.
QByteArray regParamsFile(const QString& replaceKey = {}, const QString& withLine = {}) {
  // Keys are mixed in case, and the address value contains a colon. The reading test relies on
  // this to show that lookup ignores case and splits only at the first colon.
  QStringList lines = {"Параметры регистрации",
                       "НАИМЕНОВАНИЕ ПОЛЬЗОВАТЕЛЯ: ООО Ромашка",
                       "Адрес: Москва, ул. Ленина: 1",
                       "ИНН пользователя: 1234567894",
                       "рег. номер ККТ: 0000000007012345",
                       "системы налогообложения: 2",
                       "Признак банковского агента: 1",
                       "Признак банковского субагента: 0",
                       "признак платежного агента: 1",
                       "Признак платежного субагента: 0",
                       "автономный режим: 1",
                       "признак АС БСО: 0",
                       "признак шифрования: 1",
                       "автоматический режим: 0",
                       "признак услуги: 0",
                       "признак расчетов в интернете: 1",
                       "признак лотереи: 1",
                       "признак развозной торговли: 0",
                       "признак продажи подакцизных товаров: 1",
                       "признак проведения игр: 0",
                       "признак платежный терминал: 1",
                       "признак установки принтера в автомате: 1",
                       "место расчетов: Магазин",
                       "наименование ОФД: ОФД",
                       "ИНН ОФД: 7704211201",
                       "Сервер ОФД: ofd.example.ru",
                       "Порт: 7777"};
  // Only a line starting with the exact key followed by ':' is replaced, so "Порт" matches the
  // port line but not "Сервер ОФД".
  if (!replaceKey.isEmpty()) {
    for (QString& line : lines)
      if (line.startsWith(replaceKey + ':')) line = withLine;
  }
  // Lines are joined with CRLF and encoded in windows-1251, matching the files the writer
  // produces.
  return EightBitCodePage::windows1251().encode(lines.join("\r\n"));
}

// The expected masks combine the file's signs. "системы налогообложения: 2" becomes bit 2 (1 <<
// 2), not the value 2. The four agent signs 1, 0, 1, 0 give 0b0101.
TEST(X5FileTest, ARegistrationFileFillsTheRecord) {
  TRegParams params;
  ParseX5RegParams(regParamsFile(), params);
  EXPECT_EQ(params.User, u"ООО Ромашка") << "a key in capitals is found";
  EXPECT_EQ(params.Address, u"Москва, ул. Ленина: 1");
  EXPECT_EQ(params.INN, u"1234567894");
  EXPECT_EQ(params.TaxSystem, 1 << 2);
  EXPECT_EQ(params.Agent, 0b0101);
  EXPECT_EQ(params.WorkMode, 0b100011);
  EXPECT_TRUE(params.LotterySign);
  EXPECT_FALSE(params.GameSign);
  EXPECT_TRUE(params.ExciseSign);
  EXPECT_TRUE(params.PayTerminalSign);
  EXPECT_TRUE(params.PrinterInAutomat);
  EXPECT_EQ(params.WorkModeEx, 0b1101) << "the extended modes come from the signs";
  EXPECT_EQ(params.OFDServer, u"ofd.example.ru");
  EXPECT_EQ(params.OFDPort, 7777);
}

// Each case expects its exact message. The record's two preset values must survive every refusal,
// including one that is hit after earlier keys have already been read.
TEST(X5FileTest, AMalformedFileIsRefusedAndTheRecordStaysWhole) {
  struct Case {
    QByteArray bytes;
    QString error;
  };
  // Cases in order: value 6 is refused where the valid file has 2; a non-numeric port; a renamed
  // key, which counts as missing; an empty value; a NUL byte, which marks the file as not text;
  // 70000 bytes, above the 65536 limit; and empty input, where the user name is the first
  // attribute reported missing.
  const Case cases[] = {
      {regParamsFile("системы налогообложения", "системы налогообложения: 6"),
       "Некорректная система налогообложения: 6"},
      {regParamsFile("Порт", "Порт: семь"), "Некорректное значение атрибута файла\"Порт\": семь"},
      {regParamsFile("ИНН ОФД", "ИНН-ОФД: 1"), "Не найден атрибут файла: ИНН ОФД"},
      {regParamsFile("системы налогообложения", "системы налогообложения: "),
       "Некорректное значение атрибута файла\"системы налогообложения\": "},
      {QByteArray("a\0b", 3), "Файл параметров не является текстовым файлом"},
      {QByteArray(70000, 'a'), "Файл параметров слишком велик (более 65536 байт)"},
      {QByteArray(), "Не найден атрибут файла: наименование пользователя"},
  };
  for (const Case& c : cases) {
    TRegParams params;
    params.User = "прежний";
    params.TaxSystem = 1;
    EXPECT_EQ(errorOf([&] { ParseX5RegParams(c.bytes, params); }), c.error);
    EXPECT_EQ(params.User, u"прежний") << c.error.toStdString();
    EXPECT_EQ(params.TaxSystem, 1) << c.error.toStdString();
  }
}

// EXPECT rather than ASSERT, so a missing file records a failure and the helper returns empty
// bytes instead of aborting.
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// The result file must start with its title line in windows-1251, end with CRLF, and carry each
// entered value on its own CRLF-delimited line.
TEST(X5FileTest, WrittenFilesAreWindows1251WithCrLfAndCarryWhatWasEntered) {
  QTemporaryDir folder;
  const QString path = folder.filePath("result.txt");
  TRegParams params = filledParams();
  params.TaxOfficeURL = "nalog.example.ru";
  params.SenderEmail = "kassa@example.ru";
  WriteX5RegResult(params, path);
  const QByteArray bytes = fileBytes(path);
  EXPECT_TRUE(bytes.startsWith(EightBitCodePage::windows1251().encode(u"Отчёт о регистрации\r\n")));
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  const QString text = EightBitCodePage::windows1251().decode(bytes);
  EXPECT_TRUE(text.contains("\r\nадрес сайта ФНС: nalog.example.ru\r\n"));
  EXPECT_TRUE(text.contains("\r\nадрес электронной почты отправителя чека: kassa@example.ru\r\n"));
  // The mask 0b100001 is written as 0. The round-trip test below reads it back as 1, which is bit
  // 0 alone.
  EXPECT_TRUE(text.contains("\r\nсистемы налогообложения: 0\r\n"));
  EXPECT_TRUE(text.contains("\r\nКод причины перерегистрации: 3\r\n"));
  // The date and time are written as dd.MM.yyyy HH:mm:ss: 1 March 2025 10:20 becomes 01.03.2025
  // 10:20:00.
  EXPECT_TRUE(text.contains("\r\nдата, время: 01.03.2025 10:20:00\r\n"));

  // "✓" has no windows-1251 byte, so the write must be refused and the earlier file left byte for
  // byte as it was.
  params.User = "Ромашка ✓";
  EXPECT_FALSE(errorOf([&] { WriteX5RegResult(params, path); }).isEmpty());
  EXPECT_EQ(fileBytes(path), bytes) << "a refused write leaves the old file";

  // The third line of the KKT parameter file holds the first field of the record, the factory
  // code. value(2) gives an empty string if the file is shorter.
  TX5KKTParamsRec kkt{"P", "S", "ВКР-80Ф", "F", "ФН", "44", ""};
  WriteX5KKTParams(kkt, path);
  EXPECT_EQ(EightBitCodePage::windows1251().decode(fileBytes(path)).split("\r\n").value(2),
            u"Код завода: P");
}

TEST(X5FileTest, AResultFileReadsBackAsRegistrationParameters) {
  QTemporaryDir folder;
  const QString path = folder.filePath("result.txt");
  TRegParams written = filledParams();
  written.Agent = 0b1010;
  written.LotterySign = true;
  written.PrinterInAutomat = true;
  WriteX5RegResult(written, path);
  // The result file names the address "адрес" and the port nowhere: the chain's file has
  // them, so the reader is given them here.
  QByteArray bytes = fileBytes(path);
  // Supplies the server and port that the result file lacks, since the reader refuses a file
  // without them.
  bytes += EightBitCodePage::windows1251().encode(u"Сервер ОФД: ofd\r\nПорт: 1\r\n");
  TRegParams read;
  ParseX5RegParams(bytes, read);
  EXPECT_EQ(read.User, written.User);
  EXPECT_EQ(read.INN, written.INN);
  EXPECT_EQ(read.RNM, written.RNM);
  // 0 written for 0b100001 reads back as bit 0, so only the lowest tax system survives the round
  // trip.
  EXPECT_EQ(read.TaxSystem, 1);
  EXPECT_EQ(read.Agent, written.Agent);
  EXPECT_EQ(read.WorkMode, written.WorkMode);
  EXPECT_EQ(read.LotterySign, true);
  EXPECT_EQ(read.PrinterInAutomat, true);
  EXPECT_EQ(read.PayPlace, written.PayPlace);
  EXPECT_EQ(read.OFDINN, written.OFDINN);
}

// Names follow yyyyMMdd_type_plant_serial.txt. KKTParams is type 04 and CloseFN is 03.
TEST(X5FileTest, FileNamesCarryDateTypePlantAndSerial) {
  EXPECT_EQ(X5FileName(X5DocType::KKTParams, "S", "P", QDate(2025, 3, 1)), u"20250301_04_P_S.txt");
  EXPECT_EQ(X5FileName(X5DocType::CloseFN, "0044", "77", QDate(2024, 12, 31)),
            u"20241231_03_77_0044.txt");
  // A plant code containing either slash or "..", any of which could steer the name into another
  // folder, must be refused.
  for (const char* plant : {"../x", "a/b", "a\\b", ".."})
    EXPECT_FALSE(errorOf([&] {
                   X5FileName(X5DocType::Registration, "S", plant, QDate(2025, 1, 1));
                 }).isEmpty())
        << plant;
}

// "<&>" in the name checks that the XML escapes markup characters and reads them back unchanged.
TEST(OFDTemplateTest, ATemplateRoundTripsAndMissingElementsAreEmpty) {
  const OFDTemplate fields{"ofd.example.ru",   "7777", "ОФД <&>", "www.ofd.ru", "7704211201",
                           "www.nalog.gov.ru", "km",   "8888",    "a@b.ru"};
  const QByteArray xml = OFDTemplateXml(fields);
  EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.constData();
  EXPECT_TRUE(xml.contains("\n    <OFDServer>ofd.example.ru</OFDServer>\n")) << "indented";
  EXPECT_EQ(ParseOFDTemplate(xml), fields);
  OFDTemplate nameOnly;
  nameOnly.OFDName = "Я";
  // An unknown element is ignored and absent elements stay empty, so the result equals a template
  // that has only its name set.
  EXPECT_EQ(ParseOFDTemplate("<OFDParams><OFDName>Я</OFDName><Extra>1</Extra></OFDParams>"),
            nameOnly);
}

// Every refusal starts with the same prefix and then names the line or the reason. Each part below
// is matched as a substring, not the whole message.
TEST(OFDTemplateTest, MalformedTemplatesAreRefusedWithTheReason) {
  const std::pair<QByteArray, const char*> cases[] = {
      {"", "(строка 1"},
      {"not xml", "(строка 1"},
      {"<Other><OFDName>x</OFDName></Other>", "корневой элемент \"Other\""},
      {"<OFDParams><OFDName><b>x</b></OFDName></OFDParams>", "строка 1"},
      {"<OFDParams><OFDName>x</OFDName>", "строка 1"},
      {"<OFDParams><OFDName>" + QByteArray(300, 'x') + "</OFDName></OFDParams>",
       "длиннее 256 символов"},
  };
  for (const auto& [xml, part] : cases) {
    const QString error = errorOf([&] { ParseOFDTemplate(xml); });
    EXPECT_TRUE(error.startsWith(u"Шаблон ОФД не прочитан")) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(part))) << error.toStdString();
  }
}

// The "e.txt" file must not be listed. One file whose name carries "ЯРУС (ОФД-Я)" leads the list,
// and the rest follow in alphabetical order.
TEST(OFDTemplateTest, TheRecommendedOperatorComesFirst) {
  QTemporaryDir folder;
  for (const char* name : {"a.xml", "b ЯРУС (ОФД-Я).xml", "c.xml", "d ЯРУС (ОФД-Я).xml", "e.txt"})
    SaveOFDTemplate({}, QDir(folder.path()).filePath(QString::fromUtf8(name)));
  QStringList names;
  for (const QString& file : OFDTemplateFiles(folder.path())) names << QFileInfo(file).fileName();
  EXPECT_EQ(names, QStringList({"d ЯРУС (ОФД-Я).xml", "a.xml", "b ЯРУС (ОФД-Я).xml", "c.xml"}));
}

// valid() enables the OFD and generates an RNM from the INN and serial, so the untouched record
// passes and each case breaks exactly one rule.
TEST(RegParamsCheckTest, EveryDetailIsCheckedBeforeAnythingIsWritten) {
  const QString serial = "0044000000000001";
  const auto valid = [&] {
    TRegParams p = filledParams();
    p.OFDEnabled = true;
    p.RNM = GenerateRNM("7", p.INN, serial, RnmPadding::KeepLonger);
    return p;
  };
  // Sizes as the register reports them: the OFD's name 20 characters, the rest 64.
  const FieldSizeOf sizes = [](std::int32_t table, std::int32_t field) {
    return table == 18 && field == 10 ? 20 : 64;
  };
  struct Case {
    const char* name;
    std::function<void(TRegParams&)> change;
    QString problem;
  };
  // A port of 0 passes once the OFD is disabled, and a marking port of 0 passes below format 4. An
  // automat number of spaces counts as missing. WorkMode 0b11 lacks bit 2, so it needs no automat
  // number.
  const Case cases[] = {
      {"valid", [](TRegParams&) {}, {}},
      {"no tax system", [](TRegParams& p) { p.TaxSystem = 0; },
       "Не выбрана система налогообложения"},
      {"tax system not set", [](TRegParams& p) { p.TaxSystem = NotSetByte; },
       "Не выбрана система налогообложения"},
      {"extended modes not set", [](TRegParams& p) { p.WorkModeEx = NotSetByte; },
       "Не заданы расширенные режимы работы ККТ"},
      {"no reason", [](TRegParams& p) { p.ReasonCode = NotSetCode; },
       "Не выбрана причина перерегистрации"},
      {"no reason needed with a new storage",
       [](TRegParams& p) {
         p.ReasonCode = NotSetCode;
         p.NewFN = true;
       },
       {}},
      {"unknown format", [](TRegParams& p) { p.FFD = 7; }, "Не выбрана версия ФФД"},
      {"user INN", [](TRegParams& p) { p.INN = "1234567895"; },
       "Некорректный ИНН пользователя: \"1234567895\""},
      {"RNM of another register", [](TRegParams& p) { p.RNM = "0000000007012345"; },
       "РНМ \"0000000007012345\" не соответствует ИНН \"1234567894\" и заводскому номеру ККТ "
       "\"0044000000000001\""},
      {"OFD INN", [](TRegParams& p) { p.OFDINN = "77"; }, "Некорректный ИНН ОФД: \"77\""},
      {"cashier INN", [](TRegParams& p) { p.CashierINN = "123456789048"; },
       "Некорректный ИНН кассира: \"123456789048\""},
      {"OFD port", [](TRegParams& p) { p.OFDPort = 70000; },
       "Порт сервера ОФД должен быть числом от 1 до 65535, а не 70000"},
      {"OFD port without the table",
       [](TRegParams& p) {
         p.OFDPort = 0;
         p.OFDEnabled = false;
       },
       {}},
      {"marking port", [](TRegParams& p) { p.PortKM = 0; },
       "Порт сервера КМ должен быть числом от 1 до 65535, а не 0"},
      {"marking port before 1.2",
       [](TRegParams& p) {
         p.PortKM = 0;
         p.FFD = 2;
       },
       {}},
      {"too long", [](TRegParams& p) { p.OFDName = QString(21, 'x'); },
       "Поле \"Имя ОФД\" длиннее 20 символов"},
      {"outside the code page", [](TRegParams& p) { p.Address = "Москва ✓"; },
       "Поле \"Адрес расчетов\" содержит символы вне кодовой страницы windows-1251"},
      {"automat number", [](TRegParams& p) { p.AutomatNumber = QString(65, '1'); },
       "Поле \"Номер автомата\" длиннее 64 символов"},
      {"automatic mode without its automat", [](TRegParams& p) { p.AutomatNumber = "  "; },
       "Введите номер автомата: в автоматическом режиме он обязателен"},
      {"no automat outside the automatic mode",
       [](TRegParams& p) {
         p.AutomatNumber.clear();
         p.WorkMode = 0b11;
       },
       {}},
  };
  for (const Case& c : cases) {
    TRegParams params = valid();
    c.change(params);
    EXPECT_EQ(RegParamsProblem(params, serial, sizes), c.problem) << c.name;
  }
}

// The automat table of a printing register, which the wizard maps to the model's own (a
// cash core's stands elsewhere, and its table 16 holds its network settings).
TEST(RegParamsCheckTest, TheAutomatNumberGoesWhereTheModelKeepsIt) {
  TRegParams p = filledParams();
  p.OFDEnabled = true;
  const auto automat = [&] {
    for (const RegTableText& item : RegistrationTableTexts(p))
      if (item.text == p.AutomatNumber) return std::pair(item.at.table, item.at.field);
    return std::pair(0, 0);
  };
  EXPECT_EQ(automat(), std::pair(24, 1));
  p.WorkMode = 0;
  // With WorkMode 0, bit 2 is clear, so the number is not written at all.
  EXPECT_EQ(automat(), std::pair(0, 0)) << "written only in the automatic mode";
}

}  // namespace
