/*
 * Tests the texts that warn before a firmware update, and the update page's start. The start reads
 * the device status and the storage's version, asks the user about each warning, then writes the
 * file name and starts the update. The fixture's question hook records each question's first line
 * and answers from answers in turn, yes once that list is empty. The fixture also puts a
 * 150-character file name in the page and restores the previous hook when destroyed. A last test
 * follows the page's status timer while the driver's status values change.
 */
#include "FirmwareWarnings.h"
#include "MessageBoxes.h"
#include "RecordingDriverScope.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"
#include "TfmFirmwareUpdate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Port 0, and port 3 while its board field is unread, warn that dfu is unsupported; ports 1 and 6
// do not. The storage check passes "fn 1.2" and "fn_v_1_2" but warns on "FN 1.2", so its match is
// case-sensitive. shift(2) warns with a single line, so its first and last lines match, and
// shift(4) gives no warning.
TEST(FirmwareWarnings, EachCheckWarnsOnlyWhereItApplies) {
  struct Case {
    const char* what;
    QString text;
    const char* firstLine;  // empty: no warning
    const char* lastLine;
  };
  const Case cases[] = {
      {"RS-232", firmware_warnings::connection(0, std::nullopt),
       "Данный тип подключения не поддерживает прошивку по dfu.", "Все равно продолжить?"},
      {"I2C, board field unread", firmware_warnings::connection(3, std::nullopt),
       "Данный тип подключения не поддерживает прошивку по dfu.", "Все равно продолжить?"},
      {"USB", firmware_warnings::connection(1, std::nullopt), "", ""},
      {"TCP", firmware_warnings::connection(6, 0), "", ""},
      {"storage 1.2", firmware_warnings::storage(QStringLiteral("fn 1.2 build 7")), "", ""},
      {"storage v_1_2", firmware_warnings::storage(QStringLiteral("x fn_v_1_2")), "", ""},
      {"storage FN 1.2 in capitals", firmware_warnings::storage(QStringLiteral("FN 1.2")),
       "Установленная в ККТ версия ФН скорее всего", "Вы уверены, что хотите продолжить?"},
      {"shift closed", firmware_warnings::shift(4), "", ""},
      {"shift open", firmware_warnings::shift(2), "Смена не закрыта. Продолжить?",
       "Смена не закрыта. Продолжить?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty text means no warning. It splits into no lines, so both expected lines are empty.
    const QStringList lines = c.text.isEmpty() ? QStringList() : c.text.split("\r\n");
    EXPECT_EQ(lines.value(0), QString::fromUtf8(c.firstLine));
    EXPECT_EQ(lines.isEmpty() ? QString() : lines.last(), QString::fromUtf8(c.lastLine));
  }
  // On port 3 the board field chooses the advice: 1 mentions a memory card, 0 a MicroUSB cable.
  EXPECT_TRUE(firmware_warnings::connection(3, 1).contains(u"карту памяти"));
  EXPECT_TRUE(firmware_warnings::connection(3, 0).contains(u"кабель MicroUSB"));
  EXPECT_FALSE(firmware_warnings::connection(3, 0).contains(u"карту памяти"));
  // An empty version still warns, with a text of six lines.
  EXPECT_EQ(firmware_warnings::storage(QString()).count("\r\n"), 5);
}

class FirmwarePage : public ::testing::Test {
 protected:
  FirmwarePage() {
    previous_ = MessageBoxes::setQuestionHook([this](QWidget*, const MessageBoxes::Question& q) {
      questions << q.text.split("\r\n").first();
      // Once the scripted answers run out, every further question is answered yes.
      return answers.isEmpty() || answers.takeFirst();
    });
    // The long name checks that the path reaches the driver whole.
    page.findChild<QLineEdit*>("edtFileName")->setText(QString(150, 'x') + ".bin");
  }
  ~FirmwarePage() override { MessageBoxes::setQuestionHook(std::move(previous_)); }

  void start() { page.findChild<QPushButton*>("btnUpdateFirmware")->click(); }
  QString status() const { return page.findChild<QLineEdit*>("edtFWUpdateStatus")->text(); }

  RecordingDriverScope scope;
  RecordingDriver& recorder = scope.recorder();
  ErrorCapture errors;
  QStringList questions;
  QList<bool> answers;  // in turn; yes once used up
  RegisteredPage<TfmFirmwareUpdate> page;

 private:
  MessageBoxes::QuestionHook previous_;
};

// A warning stops the start only when the user cancels it; with nothing to warn of the
// update starts at once. A register answering an error skips the checks its answer was
// for; one that cannot be reached stops the start.
TEST_F(FirmwarePage, TheChecksWarnAndTheUpdateStartsUnlessTheUserCancels) {
  const QString longName = QString(150, 'x') + ".bin";
  struct Case {
    const char* what;
    std::vector<std::int32_t> statusResults;  // GetECRStatus in turn
    std::int32_t versionResult;               // FNGetVersion
    std::int32_t port;
    std::int32_t mode;
    QString storage;
    QList<bool> answers;
    QStringList questions;  // first lines
    bool started;
  };
  const QString dfu = QStringLiteral("Данный тип подключения не поддерживает прошивку по dfu.");
  const QString oldStorage = QStringLiteral("Установленная в ККТ версия ФН скорее всего");
  const QString openShift = QStringLiteral("Смена не закрыта. Продолжить?");
  // A status or version result of -1 stops the start with no questions and no errors. Status error
  // 5 skips the port and shift checks, and a version error, 5 or 2, skips only the storage check.
  const Case cases[] = {
      {"USB, storage 1.2, shift closed: nothing asked", {0}, 0, 1, 4, "fn 1.2", {}, {}, true},
      {"RS-232 confirmed", {0}, 0, 0, 4, "fn 1.2", {}, {dfu}, true},
      {"RS-232 cancelled", {0}, 0, 0, 4, "fn 1.2", {false}, {dfu}, false},
      {"old storage, open shift", {0}, 0, 1, 2, "fn 1.1", {}, {oldStorage, openShift}, true},
      {"open shift cancelled", {0}, 0, 1, 2, "fn 1.2", {false}, {openShift}, false},
      {"the register's errors skip every check", {5}, 5, 0, 2, "fn 1.1", {}, {}, true},
      {"the storage's error skips its check alone", {0}, 2, 1, 2, "fn 1.1", {}, {openShift}, true},
      {"no register: stops silently", {-1}, 0, 1, 4, "fn 1.2", {}, {}, false},
      {"no storage answer: stops silently", {0}, -1, 1, 4, "fn 1.2", {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder.clearJournal();
    questions.clear();
    answers = c.answers;
    // The status call supplies the port and mode the checks read, and FNGetVersion supplies the
    // storage's version text.
    recorder.on("GetECRStatus")
        .returns(c.statusResults)
        .sets("PortNumber", c.port)
        .sets("ECRMode", c.mode);
    recorder.on("FNGetVersion").returns({c.versionResult}).sets("FNSoftVersion", c.storage);
    start();
    EXPECT_EQ(questions.size(), c.questions.size()) << questions.join(" | ").toStdString();
    for (int i = 0; i < std::min(questions.size(), c.questions.size()); ++i)
      EXPECT_TRUE(questions[i].startsWith(c.questions[i])) << questions[i].toStdString();
    // UpdateFirmware is reached only when every warning was confirmed or none was raised.
    EXPECT_EQ(recorder.callCount("UpdateFirmware"), c.started ? 1 : 0);
    if (c.started) {
      EXPECT_EQ(recorder.writes().filter("FileName="), QStringList{"FileName=" + longName})
          << "a long path is sent whole";
    }
    EXPECT_TRUE(errors.messages.isEmpty());
  }
}

TEST_F(FirmwarePage, AnI2cLinkReadsTheUpgradeBoardTableToChooseItsWarning) {
  // On port 3 the page reads table 14, row 1, field 1 right after the status. Value 0 still warns,
  // and cancelling ends the start before the storage's version is read.
  recorder.on("GetECRStatus").sets("PortNumber", std::int32_t(3)).sets("ECRMode", std::int32_t(4));
  recorder.on("FNGetVersion").sets("FNSoftVersion", QStringLiteral("fn 1.2"));
  recorder.on("ReadTable").sets("ValueOfFieldInteger", std::int32_t(0));
  answers = {false};
  start();
  EXPECT_EQ(recorder.writesAndCalls(),
            (QStringList{"GetECRStatus()", "TableNumber=14", "RowNumber=1", "FieldNumber=1",
                         "ReadTable()"}));
  ASSERT_EQ(questions.size(), 1);
}

TEST_F(FirmwarePage, TheTimerWaitsForTheUpdateToBeginAndStopsWhenItEnds) {
  recorder.on("GetECRStatus").sets("PortNumber", std::int32_t(1)).sets("ECRMode", std::int32_t(4));
  recorder.on("FNGetVersion").sets("FNSoftVersion", QStringLiteral("fn 1.2"));
  // Status 0 shows as "0, " with an empty message and does not stop the timer. Status 1 shows
  // progress, and status 2 ends polling, so a later status 1 is never shown.
  recorder.preset("UpdateFirmwareStatus", std::int32_t(0));
  start();
  // The test relies on the timer firing within each wait.
  QTest::qWait(700);
  EXPECT_EQ(status(), "0, ") << "not begun yet: the timer waits";
  recorder.preset("UpdateFirmwareStatus", std::int32_t(1))
      .preset("UpdateFirmwareStatusMessage", QStringLiteral("Загрузка: 50%"));
  QTest::qWait(400);
  EXPECT_EQ(status(), "1, Загрузка: 50%");
  recorder.preset("UpdateFirmwareStatus", std::int32_t(2))
      .preset("UpdateFirmwareStatusMessage", QStringLiteral("Прошивка обновлена"));
  QTest::qWait(400);
  EXPECT_EQ(status(), "2, Прошивка обновлена");
  recorder.preset("UpdateFirmwareStatus", std::int32_t(1));
  QTest::qWait(400);
  EXPECT_EQ(status(), "2, Прошивка обновлена") << "the timer stopped at the end";

  recorder.clearJournal();
  // Cancelling makes a single driver call and writes no property.
  page.findChild<QPushButton*>("btnCancelFirmwareUpdate")->click();
  EXPECT_EQ(recorder.writesAndCalls(), QStringList{"CancelFirmwareUpdate()"});
}

}  // namespace
