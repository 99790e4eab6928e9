/*
 * Checks the service pages against a recording driver, looking at exactly which properties a page
 * writes and which methods it calls. It also checks what the page shows for the values and results
 * the recorder is told to give. The fixture looks widgets up by object name and throws when one is
 * missing, so a renamed widget fails the test with its name. Tests clear the journal before the
 * step they check, so earlier steps are not counted. errors collects the message boxes the pages
 * would show.
 */
#include "ObjectTag.h"
#include "RecordingDriverScope.h"
#include "RegisteredPage.h"
#include "ReportMemo.h"
#include "ShellTestSupport.h"
#include "TfmAuthKey.h"
#include "TfmLoader.h"
#include "TfmMinimizeEF.h"
#include "TfmNonClearableSumm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class ServicePages : public ::testing::Test {
 protected:
  template <class Widget>
  static Widget& field(QWidget& page, const QString& name) {
    auto* widget = page.findChild<Widget*>(name);
    if (!widget) throw std::runtime_error("no field " + name.toStdString());
    return *widget;
  }
  static void click(QWidget& page, const QString& button) {
    field<QPushButton>(page, button).click();
  }

  RecordingDriverScope scope;
  RecordingDriver& recorder = scope.recorder();
  ErrorCapture errors;
};

// The boxes of the page, by bit; bit 14 and above have none.
const int boxBits[] = {0, 1, 2, 3, 4, 5, 10, 11, 12};

// Returns the bit numbers of the checked boxes in boxBits order, ready to compare with an expected
// list.
QStringList checkedBits(QWidget& page) {
  QStringList checked;
  for (const int bit : boxBits)
    if (page.findChild<QCheckBox*>(QStringLiteral("chbBit%1").arg(bit))->isChecked())
      checked << QString::number(bit);
  return checked;
}

// A read shows the whole value and checks the boxes it has; the write sends only what the
// boxes say, so a bit without a box is cleared, and reads nothing first.
TEST_F(ServicePages, MinimisationReadsTheWholeValueAndWritesOnlyTheBitsOfTheBoxes) {
  RegisteredPage<TfmMinimizeEF> page;
  // 16384 + 1024 + 1 = 17409, which is what the value field shows.
  constexpr std::int32_t Stored = 0x4401;  // bits 0, 10 and 14
  recorder.on("ReadTable").sets("ValueOfFieldInteger", Stored);
  click(page, "btnRead");
  EXPECT_EQ(field<QLineEdit>(page, "edtValue").text(), "17409");
  EXPECT_EQ(checkedBits(page), (QStringList{"0", "10"}));
  // The read addresses row 1 of table 17, field 28, and calls nothing before ReadTable.
  EXPECT_EQ(recorder.writesAndCalls(),
            (QStringList{"RowNumber=1", "TableNumber=17", "FieldNumber=28", "ReadTable()"}));

  recorder.clearJournal();
  click(page, "btnWrite");
  // The write sends 1025 (0x401): bits 0 and 10 are kept, and bit 14 is dropped because it has no
  // box.
  EXPECT_EQ(recorder.writes().filter("ValueOfFieldInteger="),
            QStringList{"ValueOfFieldInteger=1025"});
  EXPECT_EQ(recorder.calls(), QStringList{"WriteTable()"});
  EXPECT_EQ(field<QLineEdit>(page, "edtValue").text(), "1025") << "the value written";

  recorder.clearJournal();
  field<QCheckBox>(page, "chbBit1").click();
  field<QCheckBox>(page, "chbBit0").click();
  // Ticking bit 1 and unticking bit 0 turns 1025 into 0x402 (1026) in the field at once.
  EXPECT_EQ(field<QLineEdit>(page, "edtValue").text(), QString::number(0x402));
  EXPECT_TRUE(recorder.writesAndCalls().isEmpty()) << "a box writes nothing";
}

TEST_F(ServicePages, MinimisationWritesTheBoxesAsTheyAreCheckedWithoutARead) {
  struct Case {
    QStringList boxes;  // clicked, on a page never read
    std::int32_t written;
  };
  // 0x821 is 1 + 32 + 2048, for bits 0, 5 and 11. With nothing clicked, the write sends 0.
  const Case cases[] = {
      {{}, 0},
      {{"chbBit12"}, 0x1000},
      {{"chbBit0", "chbBit5", "chbBit11"}, 0x821},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boxes.join(' ').toStdString());
    // Each case gets a fresh page, so no box is left checked from the case before.
    RegisteredPage<TfmMinimizeEF> page;
    recorder.clearJournal();
    for (const QString& box : c.boxes) field<QCheckBox>(page, box).click();
    click(page, "btnWrite");
    EXPECT_EQ(recorder.writes().filter("ValueOfFieldInteger="),
              QStringList{QStringLiteral("ValueOfFieldInteger=%1").arg(c.written)});
    EXPECT_EQ(recorder.callCount("ReadTable"), 0);
  }
}

TEST_F(ServicePages, MinimisationShowsNothingNewWhenTheWriteFails) {
  RegisteredPage<TfmMinimizeEF> page;
  // WriteTable returns 93. The typed 7 stays in the field, because the written value is shown only
  // when the write succeeds.
  recorder.on("WriteTable").returns({93});
  field<QCheckBox>(page, "chbBit3").click();
  field<QLineEdit>(page, "edtValue").setText("7");
  click(page, "btnWrite");
  EXPECT_EQ(recorder.callCount("WriteTable"), 1);
  EXPECT_EQ(field<QLineEdit>(page, "edtValue").text(), "7");
  EXPECT_TRUE(errors.messages.isEmpty()) << "a device error ends the action silently";
}

TEST_F(ServicePages, NonResettableTotalsAreListedAsTheDriverGivesThem) {
  RegisteredPage<TfmNonClearableSumm> page;
  auto& memo = field<ReportMemo>(page, "Memo");
  // Summ2 and Summ3 are left unset and show as 0.00. Summ4 is the fourth line, the returned
  // expense.
  recorder.on("FNGetNonClearableSumm")
      .sets("Summ1", Currency::fromString(u"1500.5"))
      .sets("Summ4", Currency::fromString(u"0.01"));
  click(page, "btnFNGetNonClearableSumm");
  EXPECT_EQ(memo.lines(), (QStringList{"Приход: 1500.50", "Возврат прихода: 0.00", "Расход: 0.00",
                                       "Возврат расхода: 0.01"}));

  recorder.clearJournal();
  // Combo index 4 is sent as CheckType 5, the corrections, whose block has a header and four
  // lines. Summ3 lands on the third line.
  field<QComboBox>(page, "cbCheckType").setCurrentIndex(4);
  recorder.on("FNGetNonClearableSummEx").sets("Summ3", Currency::fromString(u"12"));
  click(page, "btnFNGetNonClearableSummEx");
  EXPECT_EQ(recorder.writesAndCalls(), (QStringList{"CheckType=5", "FNGetNonClearableSummEx()"}));
  EXPECT_EQ(memo.lines().first(), "Необн. суммы коррекции:");
  EXPECT_EQ(memo.lines().size(), 5);
  EXPECT_EQ(memo.lines()[3], "Коррекция расхода         : 12.00");
}

TEST_F(ServicePages, AllTypesAreReadInTurnAndAFailureKeepsTheBlocksRead) {
  RegisteredPage<TfmNonClearableSumm> page;
  auto& memo = field<ReportMemo>(page, "Memo");
  click(page, "btnAllNonClearableSummEx");
  // There is one call per type from 1 to 4, each made after its CheckType is set.
  EXPECT_EQ(recorder.writesAndCalls(),
            (QStringList{"CheckType=1", "FNGetNonClearableSummEx()", "CheckType=2",
                         "FNGetNonClearableSummEx()", "CheckType=3", "FNGetNonClearableSummEx()",
                         "CheckType=4", "FNGetNonClearableSummEx()"}));
  const QStringList lines = memo.lines();
  ASSERT_EQ(lines.size(), 4 * 20);
  EXPECT_EQ(lines[0], "Необн. суммы прихода:");
  EXPECT_EQ(lines[17], QString(25, '-'));
  EXPECT_EQ(lines[18], "Total : 0.00");
  EXPECT_EQ(lines[19], QString(25, '-'));
  EXPECT_EQ(lines[60], "Необн. суммы возврата расхода:");
  // The cursor is left at the start of the memo.
  EXPECT_EQ(memo.textCursor().position(), 0);

  recorder.clearJournal();
  // The third call fails with 2. The memo keeps the two blocks already read, and no fourth call is
  // made.
  recorder.on("FNGetNonClearableSummEx").returns({0, 0, 2});
  click(page, "btnAllNonClearableSummEx");
  EXPECT_EQ(recorder.callCount("FNGetNonClearableSummEx"), 3);
  EXPECT_EQ(memo.lines().size(), 2 * 20);
  // Redrawing is paused while the memo fills, and it has to resume on the failing path too.
  EXPECT_TRUE(memo.updatesEnabled()) << "redrawing resumes after a failure";
}

TEST_F(ServicePages, TheLoaderVersionIsReadIntoItsField) {
  RegisteredPage<TfmLoader> page;
  recorder.on("ReadLoaderVersion").sets("LoaderVersion", QStringLiteral("3.1"));
  click(page, "btnReadLoaderVersion");
  EXPECT_EQ(field<QLineEdit>(page, "edtLoaderVersion").text(), "3.1");
  EXPECT_EQ(field<QPushButton>(page, "btnReadLoaderVersion").toolTip(), "ReadLoaderVersion");

  // On -1 the field keeps 3.1 even though the recorder also sets a new LoaderVersion, so the
  // result is checked before the property is read.
  recorder.on("ReadLoaderVersion").returns({-1}).sets("LoaderVersion", QStringLiteral("9"));
  click(page, "btnReadLoaderVersion");
  EXPECT_EQ(field<QLineEdit>(page, "edtLoaderVersion").text(), "3.1") << "a failure stops first";
}

TEST_F(ServicePages, TheAuthorizationKeyIsCheckedSentAndThenWipedFromTheField) {
  RegisteredPage<TfmAuthKey> page;
  auto& key = field<QLineEdit>(page, "edtAuthKey");
  // The tag keeps the typed key out of the saved settings.
  EXPECT_EQ(tagOf(&key), NotStoredTag) << "the key is never kept in the settings";
  struct Case {
    const char* button;
    const char* typed;
    std::int32_t result;
    QStringList journal;
    const char* left;  // the field afterwards
    bool refused;      // a message instead of a call
  };
  // A lowercase key is sent in uppercase and then cleared. A write answered with 115 keeps the
  // typed key. A short or non-hex key is refused with a message before any driver call. Reset
  // sends no key at all.
  const Case cases[] = {
      {"btnWriteAuthKey",
       "00112233445566778899aabbccddeeff",
       0,
       {"AuthKey=00112233445566778899AABBCCDDEEFF", "WriteAuthKey()"},
       "",
       false},
      {"btnRewriteAuthKey",
       "FFEEDDCCBBAA99887766554433221100",
       0,
       {"AuthKey=FFEEDDCCBBAA99887766554433221100", "RewriteAuthKey()"},
       "",
       false},
      {"btnWriteAuthKey",
       "FFEEDDCCBBAA99887766554433221100",
       115,
       {"AuthKey=FFEEDDCCBBAA99887766554433221100", "WriteAuthKey()"},
       "FFEEDDCCBBAA99887766554433221100",
       false},
      {"btnWriteAuthKey", "0011", 0, {}, "0011", true},
      {"btnRewriteAuthKey",
       "00112233445566778899AABBCCDDEEFG",
       0,
       {},
       "00112233445566778899AABBCCDDEEFG",
       true},
      {"btnResetAuthKey", "", 0, {"ResetAuthKey()"}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.typed);
    recorder.clearJournal();
    errors.messages.clear();
    // Only WriteAuthKey's result varies between cases; rewrite and reset keep the recorder's
    // default.
    recorder.on("WriteAuthKey").returns({c.result});
    key.setText(QString::fromLatin1(c.typed));
    click(page, QString::fromLatin1(c.button));
    EXPECT_EQ(recorder.writesAndCalls(), c.journal);
    EXPECT_EQ(key.text(), QString::fromLatin1(c.left));
    EXPECT_EQ(errors.messages.size(), c.refused ? 1 : 0);
    if (c.refused) {
      EXPECT_TRUE(errors.messages.first().contains(u"32 шестнадцатеричных"));
    }
  }
}

}  // namespace
