/*
 * Checks the fiscalization page: the checks done on input, the table writes and driver properties
 * sent around the registration reports, and how totals and document queries are shown. Check boxes
 * rebuild the tax, work mode and extended work mode bit values; the time zone box writes table 17
 * field 66. The extended mode goes to a table the model names, and the report runs under a longer
 * timeout that is restored afterwards. Ticking the box for work mode bit 6 makes the page query
 * support for the extended conditions of use before beginning a report. The reason codes come from
 * a dialog the program registers through program_reason_codes.
 */
#include "FNServicePageFixture.h"
#include "ProgramReasonCodes.h"
#include "TfmFNFiscalization.h"
#include "TfmReasonCodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

namespace {

// A valid INN of a person and of an organisation (their check digits agree).
const QString PersonInn = QStringLiteral("500100732259");
// Ten digits, so it fits the INN type whose length rule is 10.
const QString OrganisationInn = QStringLiteral("7707083893");

class TfmFNFiscalizationTest : public FNServicePageTest<TfmFNFiscalization> {
 protected:
  // The fixture starts with a valid personal INN and a registration number padded with spaces,
  // which the page trims before writing.
  TfmFNFiscalizationTest() {
    // A model that is not of type 2, whose storage table is 18 and automat table 24,
    // registering in format 1.2 (table 17 field 17 above 2).
    driver().on("ReadModelParamValue").does([](RecordingDriver& d) {
      const auto number = std::get<std::int32_t>(d.value("ModelParamNumber"));
      // Parameter 72 gives the storage table 18 and 75 gives 24; every other number, including 32,
      // gives 149.
      d.preset("ModelParamValue", number == 72 ? 18 : number == 75 ? 24 : 149);
    });
    // ReadTable reports 4 for any field, which is what table 17 field 17 yields here.
    driver().on("ReadTable").sets("ValueOfFieldInteger", 4).sets("FieldType", 0);
    driver().preset("Timeout", 5000);
    // The fiscal sign -7 comes back as a signed 32-bit value for the display test.
    driver().on("FNBuildRegistrationReport").sets("DocumentNumber", 1).sets("FiscalSign", -7);
    driver().on("FNBuildReregistrationReport").sets("DocumentNumber", 9).sets("FiscalSign", 77);
    setText("edtINN", PersonInn);
    setText("edtKKTRegistrationNumber", QStringLiteral(" 0000000001012345 "));
  }
  // Shorthand for a check box of the page by its object name.
  QCheckBox& box(const char* name) { return field<QCheckBox>(name); }
};

TEST_F(TfmFNFiscalizationTest, RegistrationWritesItsSettingsThenReportsWithALongerTimeout) {
  // Tax bits 0 and 5 give 1 + 32 = 33, work mode bit 3 gives 8, and extended bit 1 gives 2.
  box("chbTax0").click();
  box("chbTax5").click();
  box("chbWorkMode3").click();
  box("chkWorkModeEx1").click();
  // Zone index 4 is written as 5 to table 17 field 66, ahead of every other step.
  field<QComboBox>("cbTimeZone").setCurrentIndex(4);
  // The largest 32-bit unsigned value, written as -1 once it is reinterpreted as a signed field
  // value.
  setText("edtReasonCodeEx", QStringLiteral("4294967295"));
  click("btnFNBuildRegistrationReport");
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  // After the INN and tax values, the model's storage table (18) gets the extended mode in field
  // 21. Table 17 field 17 is read, and field 22 of table 18 gets the reason codes. Only then is
  // the timeout raised from 5000 to 10000 for the report and set back afterwards.
  EXPECT_EQ(driver().writesAndCalls(), (QStringList{"TableNumber=17",
                                                    "RowNumber=1",
                                                    "FieldNumber=66",
                                                    "ValueOfFieldInteger=5",
                                                    "WriteTable()",
                                                    "INN=500100732259",
                                                    "KKTRegistrationNumber=0000000001012345",
                                                    "TaxType=33",
                                                    "WorkMode=8",
                                                    "ModelParamNumber=32",
                                                    "ReadModelParamValue()",
                                                    "ModelParamNumber=72",
                                                    "ReadModelParamValue()",
                                                    "TableNumber=18",
                                                    "RowNumber=1",
                                                    "FieldNumber=21",
                                                    "ValueOfFieldInteger=2",
                                                    "WriteTable()",
                                                    "RowNumber=1",
                                                    "TableNumber=17",
                                                    "FieldNumber=17",
                                                    "ReadTable()",
                                                    "TableNumber=18",
                                                    "RowNumber=1",
                                                    "FieldNumber=22",
                                                    "ValueOfFieldInteger=-1",
                                                    "WriteTable()",
                                                    "Timeout=10000",
                                                    "FNBuildRegistrationReport()",
                                                    "Timeout=5000"}));
  // The fiscal sign -7 is shown as unsigned: 4294967296 − 7 = 4294967289.
  EXPECT_EQ(memoLines(),
            (QStringList{" Сформировать отчет о регистрации ККТ",
                         " ----------------------------------------",
                         " Номер ФД                : 1", " Фискальный признак      : 4294967289"}));
}

TEST_F(TfmFNFiscalizationTest, ReregistrationWritesTheStoragesMappedTableAndKeepsALongTimeout) {
  // With a current timeout of 30000 the page writes no Timeout=10000, so the longer value is kept.
  driver().preset("Timeout", 30000);
  driver().on("ReadModelParamValue").does([](RecordingDriver& d) {
    const auto number = std::get<std::int32_t>(d.value("ModelParamNumber"));
    d.preset("ModelParamValue", number == 72 ? 25 : 149);
  });
  // Reason index 2 is written as RegistrationReasonCode=3, the first entry in the journal.
  field<QComboBox>("cbReasonCode").setCurrentIndex(2);
  field<QComboBox>("cbTimeZone").setCurrentIndex(1);
  click("btnFNBuildReregistrationReport");
  const QStringList journal = driver().writesAndCalls();
  EXPECT_EQ(journal.first(), QStringLiteral("RegistrationReasonCode=3"));
  EXPECT_FALSE(journal.contains(QStringLiteral("FieldNumber=66"))) << "no time zone written";
  // Field 21 is written two entries after its table number, so the entry two places back shows
  // which table got the extended mode.
  const qsizetype extended = journal.indexOf(QStringLiteral("FieldNumber=21"));
  ASSERT_GT(extended, 0);
  EXPECT_EQ(journal[extended - 2], QStringLiteral("TableNumber=25"))
      << "the model's storage table, not 18";
  EXPECT_FALSE(journal.contains(QStringLiteral("Timeout=10000")));
  EXPECT_TRUE(journal.contains(QStringLiteral("FNBuildReregistrationReport()")));
  EXPECT_EQ(memoLines().first(), QStringLiteral(" Сформировать отчет о перерегистрации"));
}

// Every refused input stops the click before any property is written, with exactly one error
// naming the fault.
TEST_F(TfmFNFiscalizationTest, BadInputIsRefusedBeforeAnythingIsSent) {
  const struct {
    int innType;
    QString inn;
    QString reasons;
    const char* message;
  } cases[] = {
      {1, QStringLiteral("77070838"), QStringLiteral("0"), "Длина ИНН должна быть 10 символов"},
      {1, QStringLiteral("7707083894"), QStringLiteral("0"),
       "ИНН \"7707083894\" неверен: не сходятся контрольные цифры"},
      {0, OrganisationInn, QStringLiteral("0"), "Длина ИНН должна быть 12 символов"},
      {0, QStringLiteral("123456789012"), QStringLiteral("0"),
       "ИНН \"123456789012\" неверен: не сходятся контрольные цифры"},
      {1, OrganisationInn, QStringLiteral("4294967296"),
       "Некорректное значение в поле \"RegistrationReasonCodeEx\""},
      {1, OrganisationInn, QStringLiteral("-1"),
       "Некорректное значение в поле \"RegistrationReasonCodeEx\""},
  };
  // Each case sets the INN type first because it decides whether 10 or 12 digits are expected.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    field<QComboBox>("cbINNType").setCurrentIndex(c.innType);
    setText("edtINN", c.inn);
    setText("edtReasonCodeEx", c.reasons);
    errors.messages.clear();
    driver().clearJournal();
    click("btnFNBuildRegistrationReport");
    EXPECT_TRUE(driver().writesAndCalls().isEmpty());
    EXPECT_EQ(errors.messages, QStringList{QString::fromUtf8(c.message)});
  }
}

// Each case pairs the query's result code and support status with the start of the question
// expected, or none.
TEST_F(TfmFNFiscalizationTest, TheStarredModesAskAboutTheExtendedConditionsOfUse) {
  const struct {
    std::vector<std::int32_t> result;
    int status;
    const char* asks;
  } cases[] = {
      {{0}, 1, nullptr},
      {{0}, 255, "ФН не поддерживает ОСУ."},
      {{55}, 1, "Текущая прошивка ККТ"},
      {{51}, 1, "Текущая прошивка ККТ"},
  };
  // Checking mode 6 is what makes Begin query FNGetOSUSupportStatus first.
  box("chbWorkMode6").click();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    driver().on("FNGetOSUSupportStatus").returns(c.result).sets("FNOSUSupportStatus", c.status);
    questions.asked.clear();
    // Answering No to every question shows that a declined question ends the action after the
    // query.
    questions.answer = false;
    driver().clearJournal();
    click("btnFNBeginRegistrationReport");
    // Result 0 with status 1 asks nothing and goes straight to the begin call.
    if (!c.asks) {
      EXPECT_TRUE(questions.asked.isEmpty());
      EXPECT_EQ(driver().calls(),
                (QStringList{"FNGetOSUSupportStatus()", "FNBeginRegistrationReport()"}));
      continue;
    }
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_TRUE(questions.asked[0].text.startsWith(QString::fromUtf8(c.asks)));
    EXPECT_EQ(questions.asked[0].caption, QStringLiteral("Внимание"));
    // The question defaults to the negative button, so pressing Enter does not go on.
    EXPECT_TRUE(questions.asked[0].negativeDefault);
    EXPECT_EQ(driver().calls(), QStringList{"FNGetOSUSupportStatus()"}) << "Cancel ends it";
  }
  // Unchecking mode 6 removes the query and leaves only the report type write and the begin call.
  box("chbWorkMode6").click();
  driver().clearJournal();
  click("btnFNBeginRegistrationReport");
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"ReportTypeInt=0", "FNBeginRegistrationReport()"}))
      << "no starred box, no query";
}

TEST_F(TfmFNFiscalizationTest, BoxesRebuildTheirBitSetsAndTheChosenTimeZoneStays) {
  auto& zones = field<QComboBox>("cbTimeZone");
  // No zone is chosen at first, so no zone is written unless the operator picks one.
  EXPECT_EQ(zones.currentIndex(), -1);
  EXPECT_EQ(zones.count(), 11);
  EXPECT_EQ(field<QLabel>("lblTimeZone").text(),
            QStringLiteral("Выберите часовой пояс, если необходимо"));
  zones.setCurrentIndex(0);
  // The label numbers zones from 1, so index 0 is the first zone.
  EXPECT_EQ(field<QLabel>("lblTimeZone").text(),
            QStringLiteral("1-я часовая зона (МСК-1, московское время минус 1 час, UTC+2):"));
  EXPECT_TRUE(
      field<QLabel>("lblTimeZone").toolTip().endsWith(QStringLiteral("Калининградская область")));
  // Modes 2 and 7 give 4 + 128 = 132, extended 7 gives 128, and taxes 1 and 4 give 2 + 16 = 18.
  box("chbWorkMode2").click();
  box("chbWorkMode7").click();
  box("chkWorkModeEx7").click();
  box("chbTax1").click();
  box("chbTax4").click();
  EXPECT_EQ(field<QLineEdit>("edtWorkMode").text(), QStringLiteral("132"));
  EXPECT_EQ(field<QLineEdit>("edtWorkModeEx").text(), QStringLiteral("128"));
  EXPECT_EQ(field<QLineEdit>("edtTaxType").text(), QStringLiteral("18"));
  EXPECT_TRUE(field<QLineEdit>("edtAutomatNumber").isEnabled()) << "automatic mode checked";
  EXPECT_EQ(zones.currentIndex(), 0) << "the operator's zone is kept";
  // Hiding and showing the page again keeps the chosen zone.
  page.hide();
  page.show();
  EXPECT_EQ(zones.currentIndex(), 0);
  // Type 1 limits the INN field to 10 characters.
  field<QComboBox>("cbINNType").setCurrentIndex(1);
  EXPECT_EQ(field<QLineEdit>("edtINN").maxLength(), 10);
}

TEST_F(TfmFNFiscalizationTest, TotalsFallBackToTheStorageTableAndLoadTheBoxes) {
  // The OFD INN comes back empty and the extended mode as 0, which sends the page to table reads
  // for both.
  driver()
      .on("FNGetFiscalizationResult")
      .sets("INN", QStringLiteral("7707083893  "))
      .sets("INNOFD", QString())
      .sets("KKTRegistrationNumber", QStringLiteral("0000000001012345    "))
      .sets("TaxType", 11)
      .sets("WorkMode", 0x21)
      .sets("WorkModeEx", 0)
      .sets("Date", QDateTime(QDate(2026, 3, 9), QTime(0, 0)))
      .sets("Time", QDateTime(QDate(1899, 12, 30), QTime(8, 5, 3)))
      .sets("RegistrationReasonCode", 2)
      .sets("RegistrationReasonCodeEx", 1)
      .sets("DocumentNumber", 11)
      .sets("FiscalSign", 12);
  // Field 21 returns 5 and every field returns the same string, which the page uses for the OFD
  // INN.
  driver().on("ReadTable").does([](RecordingDriver& d) {
    const auto number = std::get<std::int32_t>(d.value("FieldNumber"));
    d.preset("ValueOfFieldString", QStringLiteral("7704211201"));
    d.preset("ValueOfFieldInteger", number == 21 ? 5 : 0);
  });
  click("btnFNGetFiscalizationResult");
  const QStringList lines = memoLines();
  ASSERT_GE(lines.size(), 8);
  EXPECT_EQ(lines[0], QStringLiteral(" Запрос итогов фискализации ФН"));
  EXPECT_EQ(lines[3], QStringLiteral(" ИНН ОФД                 : 7704211201"));
  EXPECT_TRUE(lines.contains(QStringLiteral(" Расширенные признаки работы ККТ: 5")));
  EXPECT_TRUE(lines.contains(QStringLiteral(" Код причины перерегистрации: 2, Замена ОФД")));
  EXPECT_TRUE(lines.contains(QStringLiteral(" Время                   : 08:05:03")));
  EXPECT_EQ(lines.last(), QStringLiteral(" Фискальный признак      : 12"));
  // The INN is copied untrimmed while the registration number loses its padding.
  EXPECT_EQ(field<QLineEdit>("edtINN").text(), QStringLiteral("7707083893  ")) << "as given";
  EXPECT_EQ(field<QLineEdit>("edtKKTRegistrationNumber").text(),
            QStringLiteral("0000000001012345"));
  // TaxType 11 is 1 + 2 + 8, so boxes 0 and 1 are checked; bit 3 has no box on this page.
  EXPECT_TRUE(box("chbTax0").isChecked());
  EXPECT_TRUE(box("chbTax1").isChecked());
  EXPECT_EQ(page.findChild<QCheckBox*>("chbTax3"), nullptr) << "no new registration takes ЕНВД";
  box("chbTax4").click();
  // The value is rebuilt from the boxes, so bit 3 is dropped: 1 + 2 + 16 = 19.
  EXPECT_EQ(field<QLineEdit>("edtTaxType").text(), QStringLiteral("19"))
      << "the value is rebuilt from the boxes: a read-back ЕНВД goes with the next click";
  // WorkMode 0x21 is 33, bits 0 and 5; the table value 5 has bit 2 set for the extended box.
  EXPECT_TRUE(box("chbWorkmode0").isChecked());
  EXPECT_TRUE(box("chbWorkMode5").isChecked());
  EXPECT_TRUE(box("chkWorkModeEx2").isChecked());
  EXPECT_EQ(field<QLineEdit>("edtWorkMode").text(), QStringLiteral("33"));

  driver().on("FNGetFiscalizationResultByNumber").sets("INN", QStringLiteral(" 7707083893 "));
  setText("edtRegistrationNumber", QStringLiteral("2"));
  driver().clearJournal();
  click("btnFNGetFiscalizationResultByNumber");
  // The query by number writes only the number and makes no table reads, even for empty fields.
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"RegistrationNumber=2", "FNGetFiscalizationResultByNumber()"}))
      << "no fallbacks by number";
  EXPECT_EQ(memoLines()[0], QStringLiteral(" Запрос итогов фискализации ФН по номеру"));
  EXPECT_EQ(field<QLineEdit>("edtINN").text(), QStringLiteral("7707083893"));
}

TEST_F(TfmFNFiscalizationTest, DocumentQueriesShowWhatTheDriverGivesWithoutStopping) {
  // The call returns 8, yet the page still shows the StringForPrinting lines.
  driver()
      .on("FNGetDocumentAsString")
      .returns({8})
      .sets("StringForPrinting", QStringLiteral("A\nB"));
  driver().on("FNRequestRegistrationTLV").sets("TLVData", QByteArray::fromHex("b50401000000"));
  setText("edtTagNumber", QStringLiteral("1205"));
  click("btnFNGetDocumentAsString");
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"RequestDocumentType=1", "ShowTagNumber=true", "RegistrationNumber=1",
                         "FNGetDocumentAsString()"}));
  EXPECT_EQ(memoLines(), (QStringList{"A", "B"}));
  driver().clearJournal();
  click("btnFNRequestRegistrationTLV");
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"TagNumber=1205", "RegistrationNumber=1", "FNRequestRegistrationTLV()"}));
  EXPECT_EQ(memoLines(), QStringList{"B5 04 01 00 00 00"});
}

}  // namespace

namespace {

// "..." opens the program's own reason dialog, the one kept between runs, with the field's
// reasons; OK brings its choice back. Without it the page says so instead of opening another.
TEST_F(TfmFNFiscalizationTest, TheReasonsComeFromTheProgramsOwnDialog) {
  // 2 has only bit 1 set, so reason 2 is the one offered as checked.
  setText("edtReasonCodeEx", QStringLiteral("2"));
  // With no program dialog registered, the page shows an error instead of building a dialog of its
  // own.
  click("btnReasonCodes");
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_EQ(errors.messages.first(), QStringLiteral("Окно кодов причин не создано"));

  TfmReasonCodes programs;
  program_reason_codes::set(&programs);
  // The timer fires inside the event loop the dialog runs when opened, so the lambda answers it
  // while the click is still waiting.
  QTimer::singleShot(0, &programs, [&programs] {
    EXPECT_TRUE(programs.findChild<QCheckBox*>(QStringLiteral("cbReason2"))->isChecked())
        << "the field's reasons are offered";
    programs.findChild<QCheckBox*>(QStringLiteral("cbReason3"))->setChecked(true);
    programs.accept();
  });
  click("btnReasonCodes");
  // Adding reason 3 to reason 2 gives 2 + 4 = 6.
  EXPECT_EQ(field<QLineEdit>("edtReasonCodeEx").text(), QStringLiteral("6"));
  // The registration is cleared before the local dialog goes out of scope, so the page never keeps
  // a pointer to it.
  program_reason_codes::set(nullptr);
}

}  // namespace
