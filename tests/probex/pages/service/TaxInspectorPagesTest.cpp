/*
 * Checks the tax inspector and serial-programming pages against a recording driver that journals
 * each property write and method call in order. Questions scripts the yes/no boxes and records
 * what was asked, and withLock() sets the model-parameter answer the pages query before every
 * inspector action. The fixture sets a Russian default locale for dates and sums and presets
 * Password to 30. Most expected journals therefore begin with LockQuery.
 */
#include "MessageBoxes.h"
#include "RecordingDriverScope.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"
#include "TfmTaxOfficer.h"
#include "TfmTaxOfficer2.h"
#include "TfmWriteSerial.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The question boxes answered as the test says, in turn; what was asked is kept.
class Questions {
 public:
  // Each question is recorded before it is answered; queued answers are used front first, and once
  // the queue is empty every further question gets yes.
  Questions() {
    previous_ = MessageBoxes::setQuestionHook([this](QWidget*, const MessageBoxes::Question& q) {
      asked << q;
      return answers.isEmpty() ? true : answers.takeFirst();
    });
  }
  ~Questions() { MessageBoxes::setQuestionHook(std::move(previous_)); }

  QList<bool> answers;
  QList<MessageBoxes::Question> asked;

 private:
  MessageBoxes::QuestionHook previous_;
};

// The texts must match exactly, including the \r\n breaks, because the tests compare them with the
// question texts as asked.
const QString Irreversible = "Фискализацию аппарата нельзя отменить.\r\nВы хотите продолжить?";
const QString InspectorPassword =
    "Будет введен пароль налогового инспектора (30)\r\nВ случае ошибки принтер будет "
    "заблокирован до ввода правильного пароля.\r\nПродолжить?";
// How the pages learn whether the model has the inspector's password lock.
const QStringList LockQuery{"ModelParamNumber=40", "ReadModelParamValue()"};

// The Russian default locale produces "13.12.2026" and "1500,50" in the fields; the destructor
// sets the C locale back so later tests are not formatted in Russian.
class TaxInspectorPages : public ::testing::Test {
 protected:
  TaxInspectorPages() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    recorder.preset("Password", std::int32_t(30));
  }
  ~TaxInspectorPages() override { QLocale::setDefault(QLocale::c()); }

  // Makes every later ReadModelParamValue call report the given lock flag through ModelParamValue.
  void withLock(bool lock) { recorder.on("ReadModelParamValue").sets("ModelParamValue", lock); }

  // A widget that cannot be found throws with its name, so a renamed field fails the test with a
  // message instead of a null dereference.
  template <class Widget = QWidget>
  static Widget& field(QWidget& page, const char* name) {
    auto* widget = page.findChild<Widget*>(QLatin1String(name));
    if (!widget) throw std::runtime_error(std::string("no field ") + name);
    return *widget;
  }
  static void click(QWidget& page, const char* name) { field<QAbstractButton>(page, name).click(); }
  static QString text(QWidget& page, const char* name) {
    return field<QLineEdit>(page, name).text();
  }

  // Members initialise in declaration order, so scope exists before recorder binds to
  // scope.recorder().
  RecordingDriverScope scope;
  RecordingDriver& recorder = scope.recorder();
  ErrorCapture errors;
  Questions questions;
};

// With the lock, the page asks twice and then sends the password, RNM and INN before calling
// Fiscalization. The results the call sets (2, 14, 7 and the date) appear in the fields.
TEST_F(TaxInspectorPages, FiscalizationAsksTwiceThenSendsTheInspectorsDetails) {
  RegisteredPage<TfmTaxOfficer> page;
  withLock(true);
  field<QLineEdit>(page, "edtNewPasswordTI").setText("1234");
  field<QLineEdit>(page, "edtRNM").setText("0001234567");
  field<QLineEdit>(page, "edtINN").setText("7701234567");
  recorder.on("Fiscalization")
      .sets("RegistrationNumber", std::int32_t(2))
      .sets("FreeRegistration", std::int32_t(14))
      .sets("SessionNumber", std::int32_t(7))
      .sets("Date", QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
  click(page, "btnFiscalization");
  ASSERT_EQ(questions.asked.size(), 2);
  EXPECT_EQ(questions.asked[0].caption, "Внимание!");
  EXPECT_EQ(questions.asked[0].text, Irreversible);
  // negativeDefault is checked only on the irreversibility question, where "Нет" must be the
  // default button.
  EXPECT_TRUE(questions.asked[0].negativeDefault) << "\"Нет\" is the default";
  EXPECT_EQ(questions.asked[1].text, InspectorPassword);
  const QStringList sent{"NewPasswordTI=1234", "RNM=0001234567", "INN=7701234567",
                         "Fiscalization()"};
  EXPECT_EQ(recorder.writesAndCalls(), LockQuery + sent);
  EXPECT_EQ(field<QSpinBox>(page, "seRegistrationNumber").value(), 2);
  EXPECT_EQ(text(page, "edtFreeRegistration"), "14");
  EXPECT_EQ(text(page, "edtSessionNumber"), "7");
  EXPECT_EQ(text(page, "edtDate"), "13.12.2026");
  EXPECT_TRUE(errors.messages.isEmpty());

  recorder.clearJournal();
  // A nonzero result on the second press must empty the fields that the first press had filled.
  recorder.on("Fiscalization").returns({79});
  click(page, "btnFiscalization");
  EXPECT_EQ(text(page, "edtFreeRegistration"), "");
  EXPECT_EQ(text(page, "edtDate"), "") << "a refusal clears the results";
}

// Only a model with the inspector's password lock asks that a fiscalization cannot be
// taken back, then the inspector's question; a model without the lock asks nothing. A
// "Нет" to either sends nothing but the lock query.
TEST_F(TaxInspectorPages, FiscalizationIsAskedForOnlyWithThePasswordLock) {
  // The cases are traced in order. Without the lock, nothing is asked and the call is sent, so the
  // unused answers do not matter. With the lock, "Нет" to the first question stops there. "Да"
  // then "Нет" asks both questions and still sends nothing, while two "Да" answers send the call.
  struct Case {
    bool lock;
    QList<bool> answers;
    QStringList asked;
    bool sent;
  };
  const Case cases[] = {
      {false, {false, false}, {}, true},
      {true, {false}, {Irreversible}, false},
      {true, {true, false}, {Irreversible, InspectorPassword}, false},
      {true, {true, true}, {Irreversible, InspectorPassword}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lock << " " << c.answers.size());
    // A new page for each case, so nothing a previous case left in its fields carries over.
    RegisteredPage<TfmTaxOfficer> page;
    withLock(c.lock);
    questions.asked.clear();
    questions.answers = c.answers;
    recorder.clearJournal();
    click(page, "btnFiscalization");
    QStringList asked;
    for (const MessageBoxes::Question& question : questions.asked) asked << question.text;
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(recorder.callCount("Fiscalization"), c.sent ? 1 : 0);
    if (!c.sent) {
      EXPECT_EQ(recorder.writesAndCalls(), LockQuery);
    }
    EXPECT_TRUE(errors.messages.isEmpty());
  }
}

// Entered 30 equals the preset Password, and the question is skipped. Entered 0 asks on the main
// page only with the lock, but asks on the journal page even without it. The answer is always
// "Нет", so an asked case must not make its call, giving a call count of 0.
TEST_F(TaxInspectorPages, TheInspectorsQuestionIsSkippedOnlyWhereItNeedNotBeAsked) {
  struct Case {
    bool lock;
    std::int32_t entered;  // EnteredTaxPassword; the driver's Password is 30
    bool journalPage;
    bool asked;
  };
  const Case cases[] = {
      {true, 0, false, true}, {true, 30, false, false}, {false, 0, false, false},
      {false, 0, true, true}, {true, 30, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lock << " " << c.entered << " " << c.journalPage);
    withLock(c.lock);
    recorder.preset("EnteredTaxPassword", c.entered);
    questions.asked.clear();
    questions.answers = {false};
    recorder.clearJournal();
    if (c.journalPage) {
      RegisteredPage<TfmTaxOfficer2> page;
      click(page, "btnReadEKLZActivizationParams");
      EXPECT_EQ(recorder.callCount("ReadEKLZActivizationParams"), c.asked ? 0 : 1);
    } else {
      RegisteredPage<TfmTaxOfficer> page;
      click(page, "btnGetRangeDatesAndSessions");
      EXPECT_EQ(recorder.callCount("GetRangeDatesAndSessions"), c.asked ? 0 : 1);
    }
    EXPECT_EQ(questions.asked.size(), c.asked ? 1 : 0);
  }
}

// "Нет" to the password question is as if the button had not been pressed: the result
// display keeps the previous action's result, not the lock query that came before the
// question.
TEST_F(TaxInspectorPages, NoToThePasswordQuestionLeavesTheResultDisplayAsItWas) {
  // The first press has no queued answers, so the inspector question gets yes and the call fails
  // with code 3; that failure is the display to keep.
  DisplayedActions displayed;
  RegisteredPage<TfmTaxOfficer> page;
  withLock(true);
  recorder.on("GetRangeDatesAndSessions").returns({3});
  recorder.describe(3, QStringLiteral("Команда не поддерживается в данном режиме"));
  click(page, "btnGetRangeDatesAndSessions");
  const ResultTexts before = displayed.display.texts();
  ASSERT_TRUE(before.result.startsWith("(3)")) << before.result.toStdString();

  questions.answers = {false};
  // Moving the tick forward means any new display write would differ from before.
  displayed.tick = 500;
  click(page, "btnGetRangeDatesAndSessions");
  // Two questions in all: one answered yes on the first press and one answered no on the second.
  EXPECT_EQ(questions.asked.size(), 2);
  EXPECT_EQ(displayed.display.texts(), before);
  EXPECT_TRUE(errors.messages.isEmpty());
}

// Without the lock, no question is asked, so each button sends only LockQuery followed by its own
// writes and call. Combo index 1 is journaled as ReportType=true, and dates are journaled through
// journalValueText at midnight.
TEST_F(TaxInspectorPages, EachInspectorActionSendsItsPropertiesInOrder) {
  RegisteredPage<TfmTaxOfficer> page;
  withLock(false);
  field<QSpinBox>(page, "seRegistrationNumber").setValue(3);
  field<QSpinBox>(page, "seFirstSessionNumber").setValue(5);
  field<QSpinBox>(page, "seLastSessionNumber").setValue(9);
  field<QDateEdit>(page, "dtpFirstSessionDate").setDate(QDate(2026, 1, 2));
  field<QDateEdit>(page, "dtpLastSessionDate").setDate(QDate(2026, 3, 4));
  field<QComboBox>(page, "cbReportType").setCurrentIndex(1);
  struct Case {
    const char* button;
    QStringList expected;
  };
  const Case cases[] = {
      {"btnGetFiscalizationParameters", {"RegistrationNumber=3", "GetFiscalizationParameters()"}},
      {"btnGetRangeDatesAndSessions", {"GetRangeDatesAndSessions()"}},
      {"btnFiscalReportForDatesRange",
       {"ReportType=true",
        "FirstSessionDate=" + journalValueText(QDateTime(QDate(2026, 1, 2), QTime(0, 0))),
        "LastSessionDate=" + journalValueText(QDateTime(QDate(2026, 3, 4), QTime(0, 0))),
        "FiscalReportForDatesRange()"}},
      {"btnFiscalReportForSessionRange",
       {"ReportType=true", "FirstSessionNumber=5", "LastSessionNumber=9",
        "FiscalReportForSessionRange()"}},
      {"btnInterruptFullReport", {"InterruptFullReport()"}},
      {"btnPrintOperationalTaxReport", {"PrintOperationalTaxReport()"}},
  };
  for (const Case& c : cases) {
    recorder.clearJournal();
    // chopped(2) strips the "()" from the last expected entry to get the method name to script.
    recorder.on(c.expected.last().chopped(2).toStdString()).returns({1});
    click(page, c.button);
    EXPECT_EQ(recorder.writesAndCalls(), LockQuery + c.expected) << c.button;
  }
}

// An empty RNM from the device is shown as "не задан" rather than as an empty field.
TEST_F(TaxInspectorPages, ParametersShowUnsetDetailsAndRangesComeBack) {
  RegisteredPage<TfmTaxOfficer> page;
  withLock(false);
  recorder.on("GetFiscalizationParameters")
      .sets("NewPasswordTI", std::int32_t(1234))
      .sets("RNM", QString())
      .sets("INN", QStringLiteral("7701234567"))
      .sets("SessionNumber", std::int32_t(4));
  click(page, "btnGetFiscalizationParameters");
  EXPECT_EQ(text(page, "edtNewPasswordTI"), "1234");
  EXPECT_EQ(text(page, "edtRNM"), "не задан");
  EXPECT_EQ(text(page, "edtINN"), "7701234567");
  EXPECT_EQ(text(page, "edtSessionNumber"), "4");

  recorder.on("GetRangeDatesAndSessions")
      .sets("FirstSessionNumber", std::int32_t(1))
      .sets("LastSessionNumber", std::int32_t(12))
      .sets("FirstSessionDate", QDateTime(QDate(2026, 2, 1), QTime(0, 0)))
      .sets("LastSessionDate", QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
  click(page, "btnGetRangeDatesAndSessions");
  EXPECT_EQ(field<QSpinBox>(page, "seLastSessionNumber").value(), 12);
  EXPECT_EQ(field<QDateEdit>(page, "dtpFirstSessionDate").date(), QDate(2026, 2, 1));
}

// Typing "77a0.1" into the INN field loses only the letter, giving "770.1". A password of "12.5"
// fails to convert, so one error is shown and Fiscalization is never called.
TEST_F(TaxInspectorPages, DigitFieldsDropOtherKeysAndAWrongPasswordSendsNothing) {
  RegisteredPage<TfmTaxOfficer> page;
  withLock(false);
  auto& inn = field<QLineEdit>(page, "edtINN");
  inn.clear();
  QTest::keyClicks(&inn, "77a0.1");
  EXPECT_EQ(inn.text(), "770.1");
  field<QLineEdit>(page, "edtNewPasswordTI").setText("12.5");
  click(page, "btnFiscalization");
  EXPECT_EQ(recorder.callCount("Fiscalization"), 0);
  EXPECT_EQ(errors.messages.size(), 1);
}

TEST_F(TaxInspectorPages, JournalReportsShowTheSumsOrClearEverything) {
  RegisteredPage<TfmTaxOfficer2> page;
  // EnteredTaxPassword 30 matches Password, so no question and no lock query come before the
  // writes. PointPosition true makes sums show two decimals, so 1500.5 becomes "1500,50".
  recorder.preset("EnteredTaxPassword", std::int32_t(30)).preset("PointPosition", true);
  recorder.on("GetShortReportInSessionRange")
      .sets("Summ1", Currency::fromString(u"1500.5"))
      .sets("Summ3", Currency::fromString(u"2"))
      .sets("FirstSessionNumber", std::int32_t(1))
      .sets("LastSessionNumber", std::int32_t(3));
  field<QSpinBox>(page, "seLastSessionNumber").setValue(8);
  click(page, "btnGetShortReportInSessionRange");
  // The spin box's 8 is what gets sent; after the call the spin box takes the device's
  // LastSessionNumber of 3.
  EXPECT_EQ(recorder.writesAndCalls(), (QStringList{"FirstSessionNumber=1", "LastSessionNumber=8",
                                                    "GetShortReportInSessionRange()"}));
  EXPECT_EQ(text(page, "edtSumm1"), "1500,50");
  EXPECT_EQ(text(page, "edtSumm3"), "2,00");
  EXPECT_EQ(field<QSpinBox>(page, "seLastSessionNumber").value(), 3);

  // A failing read must clear the results the earlier report filled in, not only the fields that
  // this read would set.
  recorder.on("ReadEKLZActivizationParams").returns({25});
  click(page, "btnReadEKLZActivizationParams");
  for (const char* result : {"edtSumm1", "edtSumm3", "edtSessionNumber", "edtEKLZNumber"})
    EXPECT_EQ(text(page, result), "") << result;
}

// Each button writes its own fields and then calls its method, so the three clicks give one
// sequence. Combo index 1 is sent as PointPosition=true.
TEST_F(TaxInspectorPages, ProgrammingSendsEachSettingWithItsMethod) {
  RegisteredPage<TfmWriteSerial> page;
  field<QLineEdit>(page, "edtSerialNumber").setText("0047000000123456");
  field<QComboBox>(page, "cbPointPosition").setCurrentIndex(1);
  field<QLineEdit>(page, "edtSCPassword").setText("111111");
  field<QLineEdit>(page, "edtNewSCPassword").setText("2222");
  recorder.clearJournal();
  click(page, "btnWriteSerial");
  click(page, "btnSetPointPosition");
  click(page, "btnSetSCPassword");
  EXPECT_EQ(recorder.writesAndCalls(),
            (QStringList{"SerialNumber=0047000000123456", "SetSerialNumber()", "PointPosition=true",
                         "SetPointPosition()", "SCPassword=111111", "NewSCPassword=2222",
                         "SetSCPassword()"}));

  recorder.clearJournal();
  // "12a" cannot convert, so not even the valid SCPassword is written; one error is shown instead.
  field<QLineEdit>(page, "edtNewSCPassword").setText("12a");
  click(page, "btnSetSCPassword");
  EXPECT_TRUE(recorder.writesAndCalls().isEmpty()) << "nothing is sent before both convert";
  EXPECT_EQ(errors.messages.size(), 1);
}

}  // namespace
