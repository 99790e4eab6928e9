/*
 * Runs buildFiscalizationReport on a scripted recording driver, then compares the journal of
 * property writes and calls with the report lines it wrote. freshRegister scripts the model
 * parameters, the storage format read, the default timeout and both report commands; each test
 * changes only what its case needs. build() collects the report lines even when the build throws,
 * so the refusal cases can check how far the report got. The order pinned down is: time zone
 * (registration only), registration details, automat number, extended modes, change reasons, then
 * the report command under a raised timeout that is put back afterwards.
 */
#include "DriverErrors.h"
#include "FNServiceTexts.h"
#include "FiscalizationReport.h"
#include "QtPrinters.h"
#include "RecordingDriverScope.h"
#include "ReportWriter.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The registration report over the recording driver, without a window. The register is
// not of type 2, maps the storage's table to 18 and the automat's to 24, and keeps
// documents of format 1.2 (table 17 field 17 above 2).
class FiscalizationReportTest : public ::testing::Test {
 protected:
  FiscalizationReportTest() { freshRegister(); }

  // A driver whose scripts start anew.
  void freshRegister() {
    // The old scope ends before a new one is made, so each case starts with an empty journal and
    // the default scripts.
    scope.reset();
    scope.emplace();
    answerModelParams(149, 18);
    // Table reads return 4, so table 17 field 17 reads above 2 and the storage counts as keeping
    // format 1.2.
    driver().on("ReadTable").sets("ValueOfFieldInteger", 4).sets("FieldType", 0);
    // The report raises this 5000 ms timeout to 10000 ms and then restores it.
    driver().preset("Timeout", 5000);
    // A fiscal sign of -7 is shown unsigned, as 4294967289.
    driver().on("FNBuildRegistrationReport").sets("DocumentNumber", 1).sets("FiscalSign", -7);
    driver().on("FNBuildReregistrationReport").sets("DocumentNumber", 9).sets("FiscalSign", 77);
  }
  void answerModelParams(int model, int storageTable) {
    // Parameter 32 answers the model, 72 the storage's table and any other the automat's table 24.
    // For example, answerModelParams(149, 18) gives 149, 18, and 24 for 75.
    driver().on("ReadModelParamValue").does([model, storageTable](RecordingDriver& d) {
      const auto number = std::get<std::int32_t>(d.value("ModelParamNumber"));
      d.preset("ModelParamValue", number == 32 ? model : number == 72 ? storageTable : 24);
    });
  }
  RecordingDriver& driver() { return scope->recorder(); }

  void build() {
    ReportLines report(FNReportWidths);
    // The guard copies the lines on the way out, also when the build throws SilentAbort.
    const auto keep = qScopeGuard([&] { lines = report.lines(); });
    buildFiscalizationReport(Driver(), params, report.writer());
  }

  std::optional<RecordingDriverScope> scope;
  // changeReasons 0x80000001 is written as the signed -2147483647, and timeZone 5 goes unchanged
  // to table 17 field 66.
  FiscalizationReportParams params{.kind = FiscalizationReportKind::Registration,
                                   .inn = QStringLiteral("500100732259"),
                                   .kktRegistrationNumber = QStringLiteral("0000000001012345"),
                                   .taxType = 33,
                                   .workMode = 12,
                                   .workModeEx = 2,
                                   .automatNumber = QStringLiteral("А-17"),
                                   .reasonCode = 3,
                                   .changeReasons = 0x80000001,
                                   .timeZone = 5};
  QStringList lines;
};

TEST_F(FiscalizationReportTest, RegistrationWritesTheZoneTheAutomatAndTheStorageSettings) {
  build();
  // Parameter 75 answers 24, so the automat number goes to table 24; 72 answers 18, so the
  // extended modes and change reasons go to table 18.
  EXPECT_EQ(driver().writesAndCalls(), (QStringList{"TableNumber=17",
                                                    "RowNumber=1",
                                                    "FieldNumber=66",
                                                    "ValueOfFieldInteger=5",
                                                    "WriteTable()",
                                                    "INN=500100732259",
                                                    "KKTRegistrationNumber=0000000001012345",
                                                    "TaxType=33",
                                                    "WorkMode=12",
                                                    "ModelParamNumber=75",
                                                    "ReadModelParamValue()",
                                                    "TableNumber=24",
                                                    "RowNumber=1",
                                                    "FieldNumber=1",
                                                    "ValueOfFieldString=А-17",
                                                    "WriteTable()",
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
                                                    "ValueOfFieldInteger=-2147483647",
                                                    "WriteTable()",
                                                    "Timeout=10000",
                                                    "FNBuildRegistrationReport()",
                                                    "Timeout=5000"}));
  // Four lines: heading, rule, document number and fiscal sign.
  EXPECT_EQ(lines,
            (QStringList{" Сформировать отчет о регистрации ККТ",
                         " ----------------------------------------",
                         " Номер ФД                : 1", " Фискальный признак      : 4294967289"}));
}

// Re-registration sends its reason first and writes no time zone; a model of type 2 keeps
// no storage table, and a long timeout stays as it is.
TEST_F(FiscalizationReportTest, ReregistrationOfATypeTwoModelSendsItsReasonAndNoTables) {
  // A model answer of 16 leaves out the storage table writes, and resetting the automat number
  // leaves out parameter 75 and table 24.
  answerModelParams(16, 18);
  // 30000 ms is already above the 10000 ms the report needs, so no raise is written.
  driver().preset("Timeout", 30000);
  params.kind = FiscalizationReportKind::Reregistration;
  params.automatNumber.reset();
  build();
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"RegistrationReasonCode=3", "INN=500100732259",
                         "KKTRegistrationNumber=0000000001012345", "TaxType=33", "WorkMode=12",
                         "ModelParamNumber=32", "ReadModelParamValue()",
                         "FNBuildReregistrationReport()", "Timeout=30000"}));
  EXPECT_EQ(lines, (QStringList{" Сформировать отчет о перерегистрации",
                                " ----------------------------------------",
                                " Номер ФД                : 9", " Фискальный признак      : 77"}));
}

// A storage of format 1.05 keeps no change-reason set; re-registration writes the modes to
// the table the model maps the storage to.
TEST_F(FiscalizationReportTest, TheChangeReasonsGoOnlyToAStorageThatKeepsThem) {
  answerModelParams(149, 25);
  // A format read of 2 is not above 2, so the change reasons are skipped.
  driver().on("ReadTable").sets("ValueOfFieldInteger", 2);
  params.kind = FiscalizationReportKind::Reregistration;
  build();
  const QStringList journal = driver().writesAndCalls();
  EXPECT_FALSE(journal.contains(QStringLiteral("FieldNumber=22")));
  const qsizetype modes = journal.indexOf(QStringLiteral("FieldNumber=21"));
  // The table write comes two entries before the field write, with the row between; the assertion
  // keeps index modes - 2 valid.
  ASSERT_GT(modes, 1);
  EXPECT_EQ(journal[modes - 2], QStringLiteral("TableNumber=25"));
}

// Each table write that the register refuses ends the report before the storage is asked:
// no report call, the timeout untouched, only the heading when it was already written.
TEST_F(FiscalizationReportTest, ARefusedTableWriteEndsTheReport) {
  // codes are the WriteTable results in turn, and the last one, 55, refuses the write; lineCount
  // is what the report had written by then.
  const struct {
    const char* write;
    std::vector<std::int32_t> codes;
    qsizetype lineCount;
  } cases[] = {
      {"the time zone", {55}, 0},
      {"the automat number", {0, 55}, 2},
      {"the extended modes", {0, 0, 55}, 2},
      {"the change reasons", {0, 0, 0, 55}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.write);
    // A fresh register resets the journal and the scripts, so each case's call counts start at
    // zero.
    freshRegister();
    driver().on("WriteTable").returns(c.codes);
    EXPECT_THROW(build(), SilentAbort);
    EXPECT_EQ(driver().calls().last(), QStringLiteral("WriteTable()"));
    // One WriteTable per code and no call after the refused one.
    EXPECT_EQ(driver().callCount("WriteTable"), int(c.codes.size()));
    EXPECT_FALSE(driver().writes().contains(QStringLiteral("Timeout=10000")));
    EXPECT_EQ(lines.size(), c.lineCount);
    EXPECT_EQ(driver().writes().contains(QStringLiteral("INN=500100732259")), c.lineCount > 0)
        << "the details are sent after the time zone";
  }
}

TEST_F(FiscalizationReportTest, ARefusedReportRestoresTheTimeoutAndShowsNoDocument) {
  // The report command fails with code 1, yet the timeout is still restored afterwards.
  driver().on("FNBuildRegistrationReport").returns({1});
  EXPECT_THROW(build(), SilentAbort);
  EXPECT_EQ(driver().writesAndCalls().mid(driver().writesAndCalls().size() - 3),
            (QStringList{"Timeout=10000", "FNBuildRegistrationReport()", "Timeout=5000"}));
  EXPECT_EQ(lines.size(), 2) << "the heading and its rule only";
}

}  // namespace
