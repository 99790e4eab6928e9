/*
 * Takes a marked item through the register end to end: its code is checked and accepted on the "КТ
 * 2" page, sold on a receipt whose signed document is searched for the code, and its notification
 * exported from the "Архив ФН" page to a file that is read back and verified. The fixture opens a
 * session and reads the storage serial before any test, because every code it makes is signed for
 * that serial. A declined code and the marking service's failure replies go through the same page
 * helpers.
 */
#include "DriverBusyGate.h"
#include "FNNotificationArchive.h"
#include "FNServicePageFixture.h"
#include "MarkingCodeInput.h"
#include "MarkingCrypto.h"
#include "NotificationChecksum.h"
#include "PagesOnRegister.h"
#include "RegisteredPage.h"
#include "ReportMemo.h"
#include "TfmFNArchive.h"
#include "TfmFNKTN2.h"
#include "Tlv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A marked item as an engineer takes it through: its code checked and accepted on "КТ 2",
// sold on a receipt, its notification exported on "Архив ФН", all on the embedded
// register with its simulated marking service.
class MarkingOnRegisterTest : public PagesOnRegister {
 protected:
  MarkingOnRegisterTest() {
    TDriver& driver = Driver();
    // The session is opened here so each test can sell at once; the serial read next is the one
    // codeFor signs against.
    EXPECT_EQ(driver.OpenSession(), 0) << driver.ResultCodeDescription().toStdString();
    EXPECT_EQ(driver.FNGetSerial(), 0);
    storageSerial = driver.SerialNumber();
    // Any save dialog the export opens is answered with this path inside the temporary folder,
    // which the first test reads back.
    files.answer = folder.filePath("notifications.crpt2");
  }
  // A code this storage's key signs, typed into the page with its separators as text.
  QString codeFor(const char* serial) const {
    // The same storage serial and product code are used for every test, so only the serial
    // argument tells one test's code from another's.
    return QString::fromLatin1(marking::crypto::sampleCode(storageSerial, "04601234567893", serial, 88));
  }
  // Item status index 0 is set on every check so each check starts from the same status; the click
  // must show `result`, Ok by default.
  void checkOnPage(const QString& code, const QString& result = Ok) {
    field<QPlainTextEdit>(ktn2, "memBarcode").setPlainText(separatorsAsText(code));
    field<QComboBox>(ktn2, "cbItemStatus").setCurrentIndex(0);
    clickExpecting(ktn2, "btnCheckItemBarcode", result);
  }
  QStringList resultLines() { return field<ReportMemo>(ktn2, "memResult").lines(); }
  // Goods under marking: the item's sign 33.
  static void sellItem() { registerItem(QStringLiteral("Обувь"), 33); }
  // Pays 100 as the first payment sum with tax type 1 and closes; the TLV of the new document is
  // what the tests search for the code.
  QByteArray closeReceipt() {
    TDriver& driver = Driver();
    driver.setSumm1(Currency::fromString(u"100"));
    driver.setTaxType(1);
    EXPECT_EQ(driver.FNCloseCheckEx(), 0) << driver.ResultCodeDescription().toStdString();
    return documentTlv(driver.DocumentNumber());
  }
  // The export runs in the background, so it counts as ended only once nothing holds the driver
  // gate and the save button is enabled again; false if that takes longer than RegisterPatience.
  bool exportEnded() {
    return QTest::qWaitFor(
        [this] {
          return !DriverBusyGate::heldBy() && field<QPushButton>(archive, "btnSaveNotifications").isEnabled();
        },
        RegisterPatience);
  }

  QString storageSerial;
  QTemporaryDir folder;
  FileChoices files;
  InformationAnswers informations;
  RegisteredPage<TfmFNKTN2> ktn2;
  RegisteredPage<TfmFNArchive> archive;
};

TEST_F(MarkingOnRegisterTest, AnAcceptedCodeIsSoldAndItsNotificationExportedAndConfirmed) {
  const QString code = codeFor("5ABCDEFG");
  checkOnPage(code);
  // Status 3 from the local check and reply 0 from the online check are how the page reports a
  // code that passed both checks.
  EXPECT_TRUE(resultLines().contains("Статус локальной проверки    : 3")) << resultLines().join('\n').toStdString();
  EXPECT_TRUE(resultLines().contains("Код ответа ФН на команду онлайн-проверки: 0, Ошибок нет"));
  clickExpecting(ktn2, "btnAcceptMarkingCode");

  sellItem();
  clickExpecting(ktn2, "btnSendItemBarcode");
  // The page must recognise the code built with 88 in codeFor as type "КМ-88".
  EXPECT_EQ(resultLines().front(), "Распознанный тип КТ: Код GS1 Data Matrix: КМ-88");
  EXPECT_TRUE(closeReceipt().contains(code.toLatin1())) << "the code is on the signed receipt";

  field<QPushButton>(archive, "btnSaveNotifications").click();
  ASSERT_TRUE(exportEnded());
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  EXPECT_EQ(informations.texts, QStringList{"Файл успешно сохранен"});
  QFile file(*files.answer);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const NotificationArchiveFile saved = readNotificationArchive(file.readAll());
  ASSERT_EQ(saved.notifications.size(), 1u);
  EXPECT_TRUE(notificationChecksumMatches(saved.notifications[0]));
  EXPECT_TRUE(saved.notifications[0].contains(code.toLatin1()));
  EXPECT_EQ(QString::fromLatin1(saved.fnSerial), storageSerial);

  // A fresh read that finds no notifications left shows the storage took the exported one's
  // confirmation.
  TDriver& driver = Driver();
  ASSERT_EQ(driver.FNBeginReadNotifications(), 0);
  EXPECT_EQ(driver.NotificationCount(), 0) << "the exported notification is confirmed";
}

TEST_F(MarkingOnRegisterTest, ADeclinedCodeNeverReachesTheReceipt) {
  const QString code = codeFor("5DECLINED");
  checkOnPage(code);
  clickExpecting(ktn2, "btnDeclineMarkingCode");
  sellItem();
  field<QPushButton>(ktn2, "btnSendItemBarcode").click();
  // Sending the item barcode after a decline must end in a result other than Ok on the display.
  EXPECT_NE(display.display.texts().result, Ok) << "a code without an accepted check is refused";
  EXPECT_FALSE(closeReceipt().contains(code.toLatin1()));
  TDriver& driver = Driver();
  ASSERT_EQ(driver.FNBeginReadNotifications(), 0);
  EXPECT_EQ(driver.NotificationCount(), 0);
}

TEST_F(MarkingOnRegisterTest, TheMarkingServicesFailureShowsItsCodeOnThePage) {
  const struct {
    const char* settings;
    QStringList lines;
  } cases[] = {
      {"[MarkingService]\nReplyCode=32\nReason=4\n",
       {"Код ответа ФН на команду онлайн-проверки: 32, ", "Причина ошибки             : 4, Неверный номер ФН"}},
      {"[MarkingService]\nReachable=false\n",
       {"Код ответа ФН на команду онлайн-проверки: 255, Сервер не ответил в течение таймаута или онлайн-проверка "
        "не выполнялась"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    // Each case rewrites the simulated service's settings before the same code is checked, so the
    // reply comes from those settings alone: 32 with reason 4 in the first case, 255 when the
    // service cannot be reached.
    writeIni(QString::fromLatin1(c.settings));
    checkOnPage(codeFor("5SERVICE"));
    const QStringList lines = resultLines();
    for (const QString& line : c.lines) EXPECT_TRUE(lines.contains(line)) << lines.join('\n').toStdString();
    // The marking buffer is cleared after each case, before the next case's settings and check.
    clickExpecting(ktn2, "btnMarkingClearBuffer");
  }
}

}  // namespace
