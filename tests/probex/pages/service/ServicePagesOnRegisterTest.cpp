/*
 * Runs the service pages end to end on the embedded virtual register instead of a recording
 * driver, so each action is confirmed by reading the register back through the same driver. The
 * fixture's click presses a named button and returns the result text of the shared display, which
 * tests compare with Ok or with a result-code prefix. Receipts for the totals are made with sell
 * on that driver. File and question dialogs are answered through hooks that a test installs and
 * later restores. Where a value must be shown to persist, a second page of the same kind reads it
 * afresh from the register.
 */
#include "DriverControlFactory.h"
#include "FirmwareImage.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "MessageBoxes.h"
#include "PagesOnRegister.h"
#include "RegisteredPage.h"
#include "ReportMemo.h"
#include "ShellTestSupport.h"
#include "TDriver.h"
#include "TfmAuthKey.h"
#include "TfmExtendedService.h"
#include "TfmFirmwareUpdate.h"
#include "TfmLoader.h"
#include "TfmMinimizeEF.h"
#include "TfmNonClearableSumm.h"
#include "TfmSDCard.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The service pages as an engineer uses them: the Ferox control on the embedded virtual
// register in a profile of its own, the result display subscribed to the pages' actions.
class ServicePagesOnRegister : public PagesOnRegister {
 protected:
  // Clicks and returns the result the display shows.
  QString click(QWidget& page, const char* name) {
    field<QPushButton>(page, name).click();
    return display.display.texts().result;
  }
  // Sells one item at price in department 1 and pays for it with cash in Summ1 and card in Summ2.
  // The caller must already have opened a session. A failed ASSERT here ends only this helper, not
  // the calling test.
  void sell(const char* price, const char* cash, const char* card) {
    TDriver& driver = Driver();
    ASSERT_EQ(driver.GetShortECRStatus(), 0);
    driver.setPrice(Currency::fromString(QString::fromLatin1(price)));
    driver.setQuantity(1);
    driver.setDepartment(1);
    driver.setStringForPrinting(QStringLiteral("Товар"));
    ASSERT_EQ(driver.Sale(), 0) << driver.ResultCodeDescription().toStdString();
    driver.setSumm1(Currency::fromString(QString::fromLatin1(cash)));
    driver.setSumm2(Currency::fromString(QString::fromLatin1(card)));
    ASSERT_EQ(driver.CloseCheck(), 0) << driver.ResultCodeDescription().toStdString();
  }
};

TEST_F(ServicePagesOnRegister, NonResettableTotalsGrowWithEveryReceipt) {
  RegisteredPage<TfmNonClearableSumm> page;
  auto& memo = field<ReportMemo>(page, "Memo");
  // On a fresh profile the totals start at zero. The comma comes from the decimal point of the
  // locale in force.
  ASSERT_EQ(click(page, "btnFNGetNonClearableSumm"), Ok);
  EXPECT_EQ(memo.lines().first(), "Приход: 0,00");

  // The session is opened once, before both sales.
  ASSERT_EQ(Driver().OpenSession(), 0) << Driver().ResultCodeDescription().toStdString();
  sell("123.45", "100", "23.45");
  sell("10", "10", "0");
  ASSERT_EQ(click(page, "btnFNGetNonClearableSumm"), Ok);
  // The two sales add up: 123.45 + 10 = 133.45.
  EXPECT_EQ(memo.lines().first(), "Приход: 133,45");

  ASSERT_EQ(click(page, "btnAllNonClearableSummEx"), Ok);
  const QStringList lines = memo.lines();
  ASSERT_EQ(lines.size(), 80) << lines.join('\n').toStdString();
  EXPECT_EQ(lines[1], "Summ1 : 110,00");
  EXPECT_EQ(lines[2], "Summ2 : 23,45");
  EXPECT_EQ(lines[18], "Total : 133,45");
  EXPECT_EQ(lines[38], "Total : 0,00") << "no returns";
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(ServicePagesOnRegister, TheAuthorizationKeyIsSetRefusedTwiceRewrittenAndReset) {
  RegisteredPage<TfmAuthKey> page;
  auto& key = field<QLineEdit>(page, "edtAuthKey");
  key.setText(QStringLiteral("00112233445566778899AABBCCDDEEFF"));
  // A key that has been written is wiped from the field. Writing over a kept key returns 115 and
  // leaves the typed key in place. Rewrite replaces the key and reset removes it, after which
  // rewrite fails with 115 and a plain write works again.
  ASSERT_EQ(click(page, "btnWriteAuthKey"), Ok);
  EXPECT_TRUE(key.text().isEmpty());

  key.setText(QStringLiteral("FFEEDDCCBBAA99887766554433221100"));
  EXPECT_TRUE(click(page, "btnWriteAuthKey").startsWith(u"(115)")) << "a kept key is rewritten";
  EXPECT_FALSE(key.text().isEmpty()) << "a refused key stays for another try";
  ASSERT_EQ(click(page, "btnRewriteAuthKey"), Ok);
  ASSERT_EQ(click(page, "btnResetAuthKey"), Ok);
  key.setText(QStringLiteral("FFEEDDCCBBAA99887766554433221100"));
  EXPECT_TRUE(click(page, "btnRewriteAuthKey").startsWith(u"(115)")) << "the key is gone";
  EXPECT_EQ(click(page, "btnWriteAuthKey"), Ok);
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(ServicePagesOnRegister, MinimisationBitsAreWrittenAndReadBack) {
  RegisteredPage<TfmMinimizeEF> page;
  ASSERT_EQ(click(page, "btnRead"), Ok);
  EXPECT_EQ(field<QLineEdit>(page, "edtValue").text(), "0");
  field<QCheckBox>(page, "chbBit4").click();
  field<QCheckBox>(page, "chbBit11").click();
  ASSERT_EQ(click(page, "btnWrite"), Ok);

  // A second page reads the register afresh, so the value cannot have come from the first page's
  // boxes.
  RegisteredPage<TfmMinimizeEF> again;
  ASSERT_EQ(click(again, "btnRead"), Ok);
  // 0x810 is bit 11 (0x800) plus bit 4 (0x10), which is 2064.
  EXPECT_EQ(field<QLineEdit>(again, "edtValue").text(), QString::number(0x810));
  EXPECT_TRUE(field<QCheckBox>(again, "chbBit11").isChecked());
  EXPECT_FALSE(field<QCheckBox>(again, "chbBit0").isChecked());
}

// A bit without a box (set by another program, say) shows in the value after a read; the
// page's write then leaves the field as the boxes say, that bit cleared.
TEST_F(ServicePagesOnRegister, MinimisationWriteLeavesTheFieldAsTheBoxesSay) {
  Driver().WriteTableInt(17, 1, 28, 0x4010);  // bit 4 has a box, bit 14 none
  RegisteredPage<TfmMinimizeEF> page;
  ASSERT_EQ(click(page, "btnRead"), Ok);
  EXPECT_EQ(field<QLineEdit>(page, "edtValue").text(), QString::number(0x4010));
  EXPECT_TRUE(field<QCheckBox>(page, "chbBit4").isChecked());
  ASSERT_EQ(click(page, "btnWrite"), Ok);
  // Only the bits that have boxes are written, so 0x4010 (16400) comes back as 0x10 (16).
  EXPECT_EQ(Driver().ReadTableInt(17, 1, 28), 0x10);
}

TEST_F(ServicePagesOnRegister, ExtendedSettingsAreWrittenAndReadBack) {
  RegisteredPage<TfmExtendedService> page;
  // Each button writes fixed values. The table below lists them as table, field and value, all on
  // row 1.
  for (const char* button : {"btnNarrowTape", "btnFNTimeout2", "btnLowerSensor", "btnFNBugOn",
                             "btnCompactForm", "btn100MbitOn"})
    ASSERT_EQ(click(page, button), Ok) << button;
  field<QComboBox>(page, "cbLogSettings").setCurrentIndex(2);
  ASSERT_EQ(click(page, "btnLogSettings"), Ok);

  TDriver& driver = Driver();
  // After the writes, the driver's password is back at 30, so the page changes it only for the
  // span of its own calls.
  EXPECT_EQ(driver.Password(), 30) << "the service password was only borrowed";
  const std::tuple<int, int, int> written[] = {
      {10, 7, 1},  {10, 10, 2}, {10, 11, 50}, {10, 14, 1}, {10, 15, 2}, {1, 16, 3},  {1, 29, 2},
      {17, 18, 6}, {17, 56, 6}, {8, 2, 5},    {8, 18, 4},  {8, 24, 5},  {16, 25, 1},
  };
  for (const auto& [table, fieldNumber, value] : written)
    EXPECT_EQ(driver.ReadTableInt(table, 1, fieldNumber), value) << table << ", " << fieldNumber;

  for (const char* button : {"btnWideTape", "btnFNTimeout30", "btnRestoreSensor", "btnFNBugOff",
                             "btnClassicForm", "btn100MbitOff"})
    ASSERT_EQ(click(page, button), Ok) << button;
  // After the reverse buttons, only seven of the thirteen fields written above are checked.
  const std::tuple<int, int, int> restored[] = {
      {10, 7, 0}, {10, 10, 30}, {10, 11, 130}, {10, 14, 0}, {1, 16, 1}, {8, 18, 2}, {16, 25, 0},
  };
  for (const auto& [table, fieldNumber, value] : restored)
    EXPECT_EQ(driver.ReadTableInt(table, 1, fieldNumber), value) << table << ", " << fieldNumber;
}

TEST_F(ServicePagesOnRegister, TheBoardVersionTheOsuStatusAndTheBootLoader) {
  RegisteredPage<TfmExtendedService> page;
  // Reading the board version fails until table 14, row 1, field 1 is set to 1.
  EXPECT_NE(click(page, "btnBoardVersion"), Ok) << "no board linked yet";
  Driver().WriteTableInt(14, 1, 1, 1);
  ASSERT_EQ(click(page, "btnBoardVersion"), Ok);
  EXPECT_EQ(field<QLineEdit>(page, "edtFwVersion").text(), "УМ 2.4.1 14.03.2024");
  ASSERT_EQ(click(page, "btnOSUSupport"), Ok);
  EXPECT_TRUE(field<QLineEdit>(page, "edtOSUSupport").text().startsWith("0x"));
  EXPECT_EQ(click(page, "btnLastDocumentDate"), Ok);

  QStringList asked;
  // This hook records each question and answers no. Because the boot loader starts anyway, the
  // page asked nothing.
  const auto previous =
      MessageBoxes::setQuestionHook([&](QWidget*, const MessageBoxes::Question& question) {
        asked << question.text;
        return false;
      });
  ASSERT_EQ(click(page, "btnBootLoader"), Ok);
  MessageBoxes::setQuestionHook(previous);
  EXPECT_TRUE(asked.isEmpty()) << "a restart undoes it: nothing is asked";
  // While the boot loader runs, GetECRStatus returns 115. RebootKKT brings the status back to 0.
  EXPECT_EQ(Driver().GetECRStatus(), 115) << "the boot loader runs";
  EXPECT_EQ(Driver().RebootKKT(), 0);
  EXPECT_EQ(Driver().GetECRStatus(), 0);
}

TEST_F(ServicePagesOnRegister, TheLoaderVersionComesFromTheRegister) {
  RegisteredPage<TfmLoader> page;
  ASSERT_EQ(click(page, "btnReadLoaderVersion"), Ok);
  EXPECT_FALSE(field<QLineEdit>(page, "edtLoaderVersion").text().isEmpty());
}

TEST_F(ServicePagesOnRegister, FilesAreCopiedToTheMemoryCardAndTheCardIsFormatted) {
  // This hook answers yes for the whole test, which covers the format question, and it is restored
  // at the end.
  const auto previous = MessageBoxes::setQuestionHook([](QWidget*, const auto&) { return true; });
  RegisteredPage<TfmSDCard> page;
  FileChoices files;
  QTemporaryDir folder;
  struct Copy {
    const char* button;
    const char* name;
    qint64 size;
  };
  // The loader ends in a partial block, and the firmware runs 77 bytes past the 3840-block
  // boundary. Each copy must still arrive byte for byte.
  const Copy copies[] = {{"btnLoadLoader", "loader.bin", 28673},
                         {"btnLoadFirmware", "firmware.bin", 491520 + 77}};
  for (const Copy& copy : copies) {
    SCOPED_TRACE(copy.name);
    QByteArray image(copy.size, Qt::Uninitialized);
    // The bytes vary with position, so the comparison also checks the order of the bytes, which a
    // single repeated value could not.
    for (qsizetype i = 0; i < image.size(); ++i) image[i] = char(i * 31 + 7);
    const QString path = folder.filePath(QString::fromLatin1(copy.name));
    QFile source(path);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(image);
    source.close();
    files.answer = path;
    ASSERT_EQ(click(page, copy.button), Ok);
    EXPECT_EQ(page.findChild<QLabel*>("lblSuccess")->text(), "Запись прошла успешно");
    // The virtual register keeps its card as the sdcard folder of the profile's state directory,
    // with each file under its own name.
    QFile onCard(QDir(profile.stateDir()).filePath(QStringLiteral("sdcard/") + copy.name));
    ASSERT_TRUE(onCard.open(QIODevice::ReadOnly));
    EXPECT_EQ(onCard.readAll(), image);
  }
  // entryList uses the directory's default name order, which is why firmware comes before loader.
  EXPECT_EQ(QDir(QDir(profile.stateDir()).filePath("sdcard")).entryList(QDir::Files),
            (QStringList{"firmware.bin", "loader.bin"}));
  ASSERT_EQ(click(page, "btnFormat"), Ok);
  EXPECT_TRUE(QDir(QDir(profile.stateDir()).filePath("sdcard")).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  MessageBoxes::setQuestionHook(previous);
}

TEST_F(ServicePagesOnRegister, FirmwareIsUploadedWithProgressAndANewVersionIsReported) {
  const auto previous = MessageBoxes::setQuestionHook([](QWidget*, const auto&) { return true; });
  RegisteredPage<TfmFirmwareUpdate> page;
  QTemporaryDir folder;
  QByteArray program(300000, Qt::Uninitialized);
  for (qsizetype i = 0; i < program.size(); ++i) program[i] = char(i * 11 + 5);
  const QByteArray image =
      firmware_image::encode({QStringLiteral("3.2"), 3205, QDate(2026, 12, 10), program});
  QByteArray corrupt = image;
  // Flips one bit inside the program part and leaves the header intact.
  corrupt[firmware_image::HeaderSize + 77] ^= 0x01;
  auto& status = field<QLineEdit>(page, "edtFWUpdateStatus");
  const auto runUpdate = [&](const QByteArray& bytes, const char* ending) {
    const QString path = folder.filePath(QStringLiteral("upd_app.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    field<QLineEdit>(page, "edtFileName").setText(path);
    ASSERT_EQ(click(page, "btnUpdateFirmware"), Ok);
    QStringList shown;
    // Polls for up to 100 ticks of 100 ms, about ten seconds, until the status starts with the
    // expected ending. Each distinct status seen along the way is kept for the failure message.
    for (int tick = 0; tick < 100 && !status.text().startsWith(QLatin1String(ending)); ++tick) {
      QTest::qWait(100);
      if (shown.isEmpty() || shown.last() != status.text()) shown << status.text();
    }
    EXPECT_TRUE(status.text().startsWith(QLatin1String(ending))) << shown.join(" | ").toStdString();
  };

  // A corrupt image ends with status 3 and the rejection text, and the register keeps its old
  // version. The good image ends with status 2, and the register then reports the new version,
  // build and date.
  runUpdate(corrupt, "3, ");
  EXPECT_TRUE(status.text().contains(u"Образ прошивки не принят")) << status.text().toStdString();
  ASSERT_EQ(Driver().GetECRStatus(), 0);
  EXPECT_NE(Driver().ECRSoftVersion(), "3.2") << "the old firmware stays";

  runUpdate(image, "2, ");
  ASSERT_EQ(Driver().GetECRStatus(), 0);
  EXPECT_EQ(Driver().ECRSoftVersion(), "3.2");
  EXPECT_EQ(Driver().ECRBuild(), 3205);
  EXPECT_EQ(Driver().ECRSoftDate().date(), QDate(2026, 12, 10));
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  MessageBoxes::setQuestionHook(previous);
}

}  // namespace
