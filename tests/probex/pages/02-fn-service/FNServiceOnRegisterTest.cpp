/*
 * Drives the storage service pages against the embedded virtual register and checks the text each
 * button leaves in its page's Memo. The first test takes one storage through a whole life: reset,
 * registration, re-registration, the OFD exchange and closing. The second covers the query and key
 * refresh buttons. The fixture answers every question box yes and records its caption, and reports
 * every service as stopped; the destructor puts both earlier hooks back. The four registered pages
 * share one register, so each step depends on the state the earlier steps left, and the order of
 * the script matters.
 */
#include "DriverControlFactory.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "MessageBoxes.h"
#include "PagesOnRegister.h"
#include "RegisteredPage.h"
#include "ServiceManager.h"
#include "ShellTestSupport.h"
#include "TDriver.h"
#include "TfmFN.h"
#include "TfmFNFiscalization.h"
#include "TfmFNOFD.h"
#include "TfmRNM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString Inn = QStringLiteral("500100732259");
const QString OfdInn = QStringLiteral("7704211201");

// The storage service pages as an engineer uses them: the Ferox control on the embedded
// virtual register in a profile of its own, questions answered OK.
class FNServiceOnRegisterTest : public PagesOnRegister {
 protected:
  FNServiceOnRegisterTest() {
    // Keeps the earlier hook so the destructor can restore it; every question is answered yes, and
    // only its caption is recorded in asked.
    previousQuestion =
        MessageBoxes::setQuestionHook([this](QWidget*, const MessageBoxes::Question& q) {
          asked << q.caption;
          return true;
        });
    // Any service status query reports Stopped, which the extended exchange status later shows as
    // a stopped service.
    previousQuery = setServiceQueryHook([](const QString&) { return ServiceState::Stopped; });
  }
  ~FNServiceOnRegisterTest() override {
    MessageBoxes::setQuestionHook(std::move(previousQuestion));
    setServiceQueryHook(std::move(previousQuery));
  }

  // Splits on newlines; an empty Memo still gives one empty line, so first() and last() stay
  // valid.
  static QStringList memo(QWidget& page) {
    return field<QPlainTextEdit>(page, "Memo").toPlainText().split('\n');
  }
  // Returns the first memo line with the given prefix, or an empty string when none matches, so
  // the comparison then fails.
  static QString lineStarting(QWidget& page, const QString& start) {
    for (const QString& line : memo(page))
      if (line.startsWith(start)) return line;
    return {};
  }
  // Reads the register's printed output from receipt-tape.txt in the profile's state folder; a
  // tape that cannot be opened reads as empty, so a contains() check on it fails.
  QString receiptTape() {
    QFile tape(QDir(profile.stateDir()).filePath(QStringLiteral("receipt-tape.txt")));
    return tape.open(QIODevice::ReadOnly) ? QString::fromUtf8(tape.readAll()) : QString();
  }
  // Writes OfdInn into table 18, row 1, field 12; the fiscalization result and the extended status
  // later show it as the OFD INN. A failed write fails the test and returns from this helper only.
  void setOfdInn() {
    TDriver& driver = Driver();
    driver.setTableNumber(18);
    driver.setRowNumber(1);
    driver.setFieldNumber(12);
    driver.setValueOfFieldString(OfdInn);
    ASSERT_EQ(driver.WriteTable(), 0) << driver.ResultCodeDescription().toStdString();
  }

  MessageBoxes::QuestionHook previousQuestion;
  ServiceQueryHook previousQuery;
  QStringList asked;
  RegisteredPage<TfmFN> fn;
  RegisteredPage<TfmFNFiscalization> fiscalization;
  RegisteredPage<TfmRNM> rnm;
  RegisteredPage<TfmFNOFD> ofd;
};

TEST_F(FNServiceOnRegisterTest, AStoragesLifeFromResetToClosingThroughThePages) {
  // With the OFD off, the documents made below stay queued for the exchange page to count.
  writeIni(QStringLiteral("[OFD]\nEnabled=false\n"));
  clickExpecting(fn, "btnFNGetStatus");
  // Phase 3 has the set-up and fiscal-mode-open bits set.
  EXPECT_EQ(lineStarting(fn, QStringLiteral(" Состояние фазы жизни")),
            QStringLiteral(" Состояние фазы жизни    : 03h, 3"))
      << "the demonstration register comes registered";

  field<QLineEdit>(fn, "edtDocumentNumber").setText(QStringLiteral("1"));
  clickExpecting(fn, "btnFNFindDocument");
  EXPECT_EQ(lineStarting(fn, QStringLiteral(" Тип фиск. документа")),
            QStringLiteral(" Тип фиск. документа     : 1, Отчет о регистрации"));

  // The reset asks exactly one question; answered yes, it drops the phase to 1 (set-up only), from
  // which the storage is registered again below.
  clickExpecting(fn, "btnFNResetState");
  EXPECT_EQ(asked, QStringList{"Сброс состояния ФН?"});
  clickExpecting(fn, "btnFNGetStatus");
  EXPECT_EQ(lineStarting(fn, QStringLiteral(" Состояние фазы жизни")),
            QStringLiteral(" Состояние фазы жизни    : 01h, 1"));

  // The registration number made on its page for this register and INN.
  clickExpecting(rnm, "btnReadSerialNumber");
  // The RNM page builds a 16-character number from the serial number just read, this INN and the
  // ordinal 7; the fiscalization page reuses it.
  field<QLineEdit>(rnm, "edtINN").setText(Inn);
  field<QLineEdit>(rnm, "edtNumber").setText(QStringLiteral("7"));
  field<QPushButton>(rnm, "btnGenerateRNM").click();
  const QString registrationNumber = field<QLineEdit>(rnm, "edtRNM").text();
  ASSERT_EQ(registrationNumber.size(), 16);

  // The OFD INN must be in the table before the registration report is built, so that the result
  // can report it.
  setOfdInn();
  field<QLineEdit>(fiscalization, "edtINN").setText(Inn);
  field<QLineEdit>(fiscalization, "edtKKTRegistrationNumber").setText(registrationNumber);
  field<QCheckBox>(fiscalization, "chbTax0").click();
  field<QCheckBox>(fiscalization, "chbWorkMode3").click();
  // Index 2 of the time-zone box is written as zone 3, as the table check below shows.
  field<QComboBox>(fiscalization, "cbTimeZone").setCurrentIndex(2);
  clickExpecting(fiscalization, "btnFNBuildRegistrationReport");
  // Only the 26-character label of the last line is compared, not the sign's value.
  EXPECT_EQ(memo(fiscalization).last().left(26), QStringLiteral(" Фискальный признак      :"));
  EXPECT_EQ(Driver().ReadTableInt(17, 1, 66), 3) << "the chosen time zone was written";

  clickExpecting(fiscalization, "btnFNGetFiscalizationResult");
  EXPECT_EQ(lineStarting(fiscalization, QStringLiteral(" Рег. номер ККТ")),
            QStringLiteral(" Рег. номер ККТ          : ") + registrationNumber);
  EXPECT_EQ(lineStarting(fiscalization, QStringLiteral(" ИНН ОФД")),
            QStringLiteral(" ИНН ОФД                 : ") + OfdInn);

  // Reason index 3 is sent as code 4, the change of register settings; the extended change code 8
  // comes back as typed.
  field<QComboBox>(fiscalization, "cbReasonCode").setCurrentIndex(3);
  field<QLineEdit>(fiscalization, "edtReasonCodeEx").setText(QStringLiteral("8"));
  clickExpecting(fiscalization, "btnFNBuildReregistrationReport");
  clickExpecting(fiscalization, "btnFNGetFiscalizationResult");
  EXPECT_EQ(lineStarting(fiscalization, QStringLiteral(" Код причины перерегистрации")),
            QStringLiteral(" Код причины перерегистрации: 4, Изменение настроек ККТ"));
  EXPECT_EQ(lineStarting(fiscalization, QStringLiteral(" Код причины изменения")),
            QStringLiteral(" Код причины изменения сведений о ККТ: 8"));
  clickExpecting(fiscalization, "btnFNGetDocumentAsString");
  EXPECT_TRUE(memo(fiscalization).first().startsWith(QStringLiteral("ОТЧЕТ О РЕГИСТРАЦИИ")));

  // The OFD is off: the documents wait; switched on, they drain.
  clickExpecting(ofd, "btnFNGetInfoExchangeStatus");
  // Two documents wait: the registration report and the re-registration report.
  EXPECT_EQ(lineStarting(ofd, QStringLiteral(" Количество сообщений для ОФД")),
            QStringLiteral(" Количество сообщений для ОФД: 2"));
  // Enabling the OFD with no delay lets the queue empty before the next status read.
  writeIni(QStringLiteral("[OFD]\nEnabled=true\nDelaySeconds=0\n"));
  clickExpecting(ofd, "btnFNGetInfoExchangeStatus");
  EXPECT_EQ(lineStarting(ofd, QStringLiteral(" Количество сообщений для ОФД")),
            QStringLiteral(" Количество сообщений для ОФД: 0"));
  field<QLineEdit>(ofd, "edtDocumentNumber").setText(QStringLiteral("2"));
  clickExpecting(ofd, "btnFNGetOFDTicketByDocNumber");
  EXPECT_EQ(lineStarting(ofd, QStringLiteral(" Номер ФД")),
            QStringLiteral(" Номер ФД                : 2"));
  // The operator confirmation goes to the tape file rather than the memo, so it is checked there.
  clickExpecting(ofd, "btnFNPrintOperatorConfirm");
  EXPECT_TRUE(receiptTape().contains(QStringLiteral("ПОДТВЕРЖДЕНИЕ ОПЕРАТОРА")));
  clickExpecting(ofd, "btnExtendedStatus");
  // The extended status ends with the service line, which reflects the hook's Stopped answer.
  EXPECT_EQ(memo(ofd).last(), QStringLiteral(" Stavnet    : Служба остановлена"));
  EXPECT_EQ(lineStarting(ofd, QStringLiteral(" ИНН ОФД    :")),
            QStringLiteral(" ИНН ОФД    : ") + OfdInn);

  // Document 2, the re-registration report, now also shows its OFD ticket as received on the
  // storage page.
  field<QLineEdit>(fn, "edtDocumentNumber").setText(QStringLiteral("2"));
  clickExpecting(fn, "btnFNFindDocument");
  EXPECT_EQ(lineStarting(fn, QStringLiteral(" Получена ли квитанция")),
            QStringLiteral(" Получена ли квитанция из ОФД: [да]"));

  // Closing takes these two steps in this order; the second asks the closing question and makes
  // document 3.
  clickExpecting(fn, "btnFNBeginCloseFiscalMode");
  clickExpecting(fn, "btnFNCloseFiscalMode");
  EXPECT_EQ(asked.last(), QStringLiteral("Закрытие фискального режима?"));
  EXPECT_EQ(memo(fn).first(), QStringLiteral(" Номер ФД                : 3"));
  clickExpecting(fn, "btnFNGetStatus");
  // 7 adds the fiscal-mode-closed bit to phase 3, and 15 also sets the bit for finished transfer
  // to the OFD; either one passes.
  EXPECT_TRUE(
      lineStarting(fn, QStringLiteral(" Состояние фазы жизни")).endsWith(QStringLiteral("h, 7")) ||
      lineStarting(fn, QStringLiteral(" Состояние фазы жизни")).endsWith(QStringLiteral("h, 15")));
}

TEST_F(FNServiceOnRegisterTest, QueriesAndTheKeyRefreshOnTheRegister) {
  // Each plain query must leave a non-empty first memo line; the button name labels any failure.
  for (const char* button :
       {"btnFNGetSerial", "btnFNGetExpirationTime", "btnFNGetVersion", "btnFNGetImplementation",
        "btnFNGetDocumentSize", "btnFNGetOSUSupportStatus", "btnFNGetFreeMemoryResource"}) {
    clickExpecting(fn, button);
    EXPECT_FALSE(memo(fn).first().isEmpty()) << button;
  }
  // The last query's output shows the marked-goods notice area as empty.
  EXPECT_EQ(
      lineStarting(fn, QStringLiteral(" Процент")),
      QStringLiteral(" Процент заполнения оласти хранения увед. о реализации маркир. товара: 0 %"));
  // The first key refresh reports two keys updated; a second refresh straight after is answered
  // with the error text.
  clickExpecting(fn, "btnUpdateKeys");
  EXPECT_EQ(memo(fn),
            (QStringList{"Результат обновления ключей ОКП: ", "Успешно. 2 ключа обновлено"}));
  clickExpecting(fn, "btnUpdateKeys");
  EXPECT_EQ(memo(fn)[1], QStringLiteral("Ошибка. См. напечатанное."));
  // Opening a session shows the key update state in the storage page's memo.
  clickExpecting(fn, "btnOpenSession");
  EXPECT_EQ(memo(fn).first(), QStringLiteral("Состояние обновления ключей:"));
  // After the report with cleaning, the fourth line of the KM server status says every notice has
  // its ticket.
  clickExpecting(fn, "btnPrintReportWithCleaning");
  clickExpecting(ofd, "btnFNGetKMServerExchangeStatus");
  EXPECT_EQ(
      memo(ofd)[3],
      QStringLiteral("Дата и время текущего уведомления: на все уведомления получена квитанция"));
  clickExpecting(ofd, "btnFNGetUnconfirmedDocCount");
}

}  // namespace
