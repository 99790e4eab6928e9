/*
 * Drives the marking-code page through its buttons against a scripted driver and checks three
 * things: the ordered journal of property writes and method calls, the lines of the result memo,
 * and which fields are enabled. Each test scripts driver replies with on(...).sets, returns or
 * setsInTurn, clicks a button and compares the journal with an expected list. The memo shows each
 * group separator as the text <0x1D>, while BarCode receives the real 0x1D character. Item
 * statuses rely on the combo index being the status minus one. Notifications are served in blocks
 * and followed through to their confirmation.
 */
#include "FnPageFixture.h"
#include "ReportMemo.h"
#include "TfmFNKTN2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QtEndian>

namespace {

// The code as the memo displays it. CodeSent is the same code with each <0x1D> replaced by the
// real separator, which is what BarCode must receive.
const QString Code = "0104601234567893215ABCDEFGHIJKL<0x1D>91EE06<0x1D>92dGVzdA==";
const QString CodeSent = QString(
    "0104601234567893215ABCDEFGHIJKL\x1D"
    "91EE06\x1D"
    "92dGVzdA==");

class TfmFNKTN2Test : public FnPageTest<TfmFNKTN2> {
 protected:
  // Every test starts with Code in the memo and -1 preset for CheckItemLocalResult and
  // KMServerErrorCode, so both read -1 unless a test scripts other values.
  TfmFNKTN2Test() {
    field<QPlainTextEdit>("memBarcode").setPlainText(Code);
    driver().preset("CheckItemLocalResult", -1).preset("KMServerErrorCode", -1);
  }
  QStringList result() { return field<ReportMemo>("memResult").lines(); }
  // Statuses count from 1 and the combo from 0, so status 4 selects index 3.
  void chooseStatus(int status) { field<QComboBox>("cbItemStatus").setCurrentIndex(status - 1); }
};

TEST_F(TfmFNKTN2Test, TheCodeIsSentWithItsSeparatorsAndItsKindShown) {
  driver()
      .on("FNSendItemBarcode")
      .sets("MarkingType", 17485)
      .sets("MarkingTypeEx", 3)
      .sets("CheckItemLocalResult", 3)
      .sets("CheckItemLocalError", 0)
      .sets("MarkingType2", 4)
      .sets("KMServerErrorCode", -1);
  click("btnSendItemBarcode");
  // With chkOSUSign unchecked, MCOSUSign is written as false, and it is written before BarCode.
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"MCOSUSign=false", "BarCode=" + CodeSent, "FNSendItemBarcode()"}));
  const QStringList lines = result();
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[0], "Распознанный тип КТ: Код GS1 Data Matrix: КМ-44");
  EXPECT_EQ(lines[1], "Статус локальной проверки    : 3");
  EXPECT_EQ(lines[5],
            "Распознанный тип КМ          : 4, КМ со значением кода проверки длиной 44 символа, "
            "подлежащим проверке в ФН");
}

TEST_F(TfmFNKTN2Test, WithTheOsuSignTheGoodsCodeCanBeSentInsteadOfTheMarkingCode) {
  // With the OSU sign and separation on, a GS1 code is written to BarCode twice: first whole, then
  // only its GTIN, the 14 digits after the leading 01 (0104601234567893215... gives
  // 04601234567893). Without separation, only the whole code is written. A code that does not
  // start with 01, such as 21АБВГДЕЖЗ, is written whole even with separation on.
  const struct {
    bool separate;
    QString code;
    QStringList journal;
  } cases[] = {
      {true,
       Code,
       {"MCOSUSign=true", "BarCode=" + CodeSent, "BarCode=04601234567893", "FNSendItemBarcode()"}},
      {false, Code, {"MCOSUSign=true", "BarCode=" + CodeSent, "FNSendItemBarcode()"}},
      {true, "21АБВГДЕЖЗ", {"MCOSUSign=true", "BarCode=21АБВГДЕЖЗ", "FNSendItemBarcode()"}},
  };
  // The OSU sign is set once before the loop; the field test below shows that chkSeparateKT is
  // disabled while the sign is clear.
  field<QCheckBox>("chkOSUSign").setChecked(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    field<QCheckBox>("chkSeparateKT").setChecked(c.separate);
    field<QPlainTextEdit>("memBarcode").setPlainText(c.code);
    driver().on("FNSendItemBarcode").returns({0});
    click("btnSendItemBarcode");
    EXPECT_EQ(driver().writesAndCalls(), c.journal);
  }
  EXPECT_TRUE(errors.messages.isEmpty()) << "a code without a GTIN is sent as it is";
}

TEST_F(TfmFNKTN2Test, TheCheckSendsThePlannedStatusAndTheTagsOfAnItemSoldByMeasure) {
  // Every check journal ends with these three lines. Before them come ItemStatus, an emptied
  // TLVDataHex, and only the tags the status takes.
  const QStringList code = {"MCCheckWithOSU=false", "BarCode=" + CodeSent, "FNCheckItemBarcode()"};
  // Tag 2108 carries the unit's data value, 11 as chosen below.
  const QStringList measure = {"TagNumber=2108", "TagType=0", "TagValueInt=11", "GetTagAsTLV()"};
  // The fraction is an STLV 1291 in which 1293 carries 1 and 1294 carries the denominator 3; it is
  // then packed through GetTagAsTLV like the other tags.
  const QStringList fraction = {
      "TagNumber=1291", "TagType=8",      "FNBeginSTLVTag()", "TagNumber=1293", "TagType=3",
      "TagValueVLN=1",  "FNAddTag()",     "TagNumber=1294",   "TagType=3",      "TagValueVLN=3",
      "FNAddTag()",     "TagNumber=1291", "TagType=8",        "GetTagAsTLV()"};
  // Statuses 1 and 5 send no tags, so TLVDataHex stays empty. Status 2 sends the unit and the
  // quantity 2,5 as 2.5. Status 4 with the fraction sends quantity 1 plus the fraction, so three
  // TLVs are joined.
  const struct {
    int status;
    bool fraction;
    QStringList journal;
  } cases[] = {
      {1, false, QStringList{"ItemStatus=1", "TLVDataHex="} + code},
      {5, false, QStringList{"ItemStatus=5", "TLVDataHex="} + code},
      {2, false,
       QStringList{"ItemStatus=2", "TLVDataHex="} + measure +
           QStringList{"TagNumber=1023", "TagType=11", "TagValueFVLND=2.5", "GetTagAsTLV()",
                       "TLVDataHex=AA BB AA BB"} +
           code},
      {4, true,
       QStringList{"ItemStatus=4", "TLVDataHex="} + measure +
           QStringList{"TagNumber=1023", "TagType=11", "TagValueFVLND=1", "GetTagAsTLV()"} +
           fraction + QStringList{"TLVDataHex=AA BB AA BB AA BB"} + code},
  };
  field<QComboBox>("cbMeasureUnit").setCurrentIndex(field<QComboBox>("cbMeasureUnit").findData(11));
  field<QLineEdit>("edtQuantity").setText("2,5");
  field<QLineEdit>("edtDenominator").setText("3");
  // Every GetTagAsTLV yields AA BB, and the results are joined with spaces, so the hex shows how
  // many tags were packed: two tags give AA BB AA BB.
  driver().on("GetTagAsTLV").sets("TLVDataHex", QString("AA BB"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    chooseStatus(c.status);
    // Status 5 checks and disables the fraction box itself (see the field test), so the loop
    // leaves the box as the page set it.
    if (c.status != 5) field<QCheckBox>("chkDivisionalQuantity").setChecked(c.fraction);
    click("btnCheckItemBarcode");
    EXPECT_EQ(driver().writesAndCalls(), c.journal);
  }
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(TfmFNKTN2Test, AFailedStepOfTheFractionStopsTheCheck) {
  chooseStatus(4);
  field<QCheckBox>("chkDivisionalQuantity").setChecked(true);
  // Both steps are reset to return 0 before the chosen one returns 3, so the previous iteration's
  // failure does not carry over. A failed FNBeginSTLVTag means no FNAddTag is made. A failed first
  // FNAddTag stops the second. Either way FNCheckItemBarcode is never called.
  for (const char* failing : {"FNBeginSTLVTag", "FNAddTag"}) {
    SCOPED_TRACE(failing);
    driver().on("FNBeginSTLVTag").returns({0});
    driver().on("FNAddTag").returns({0});
    driver().on(failing).returns({3});
    click("btnCheckItemBarcode");
    EXPECT_EQ(driver().callCount("FNCheckItemBarcode"), 0);
    EXPECT_EQ(driver().callCount("FNAddTag"), QString(failing) == "FNAddTag" ? 1 : 0);
  }
}

TEST_F(TfmFNKTN2Test, StatusZeroIsSentWhenNoneIsChosen) {
  // With nothing chosen the index is -1, and -1 plus one gives the ItemStatus 0 checked below.
  EXPECT_EQ(field<QComboBox>("cbItemStatus").currentIndex(), -1) << "none at first";
  click("btnCheckItemBarcode");
  const QStringList sent = driver().writesAndCalls();
  ASSERT_GE(sent.size(), 3);
  EXPECT_EQ(sent.mid(0, 2), (QStringList{"ItemStatus=0", "TLVDataHex="}));
  EXPECT_EQ(sent.last(), "FNCheckItemBarcode()");
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(TfmFNKTN2Test, TheCheckShowsTheServersAnswerOrItsRefusal) {
  chooseStatus(1);
  driver()
      .on("FNCheckItemBarcode")
      .sets("CheckItemLocalResult", 0)
      .sets("CheckItemLocalError", 2)
      .sets("MarkingType2", 2)
      .setsInTurn("KMServerErrorCode", {0, 32, 255})
      .setsInTurn("KMServerCheckingStatus", {15, 4, 0})
      .sets("TLVDataHex", QString("0C 08 01 00 0F"));
  click("btnCheckItemBarcode");
  QStringList lines = result();
  ASSERT_EQ(lines.size(), 12);
  // Code 0 gives the full server answer in eight lines, ending with the TLV bytes the driver
  // returned.
  EXPECT_EQ(lines[4], "Код ответа ФН на команду онлайн-проверки: 0, Ошибок нет");
  EXPECT_EQ(lines[5], "Результат проверки КМ        : 15");
  EXPECT_EQ(lines[11], "Реквизиты ответа сервера     : 0C 08 01 00 0F");
  click("btnCheckItemBarcode");
  // Code 32 has an empty text and is followed by one line giving KMServerCheckingStatus 4 with its
  // text.
  EXPECT_EQ(result().mid(4), (QStringList{"Код ответа ФН на команду онлайн-проверки: 32, ",
                                          "Причина ошибки             : 4, Неверный номер ФН"}));
  click("btnCheckItemBarcode");
  // Code 255 gives a single line and nothing from the server.
  EXPECT_EQ(
      result().mid(4),
      QStringList{
          "Код ответа ФН на команду онлайн-проверки: 255, Сервер не ответил в течение таймаута или "
          "онлайн-проверка не выполнялась"});
}

TEST_F(TfmFNKTN2Test, TheFieldsAnItemStatusTakesAreEnabled) {
  const struct {
    int status;
    bool fractionBefore;
    // Each row gives a status, the box state before the status is chosen, and the expected states.
    // Numerator and denominator follow the box for statuses 2 and 6. Status 1 keeps them off even
    // with the box checked. Status 5 checks the box, disables it and enables both parts.
    bool measure, quantity, fraction, fractionEnabled, parts;
  } cases[] = {
      {1, false, false, false, false, true, false}, {2, false, true, true, false, true, false},
      {2, true, true, false, true, true, true},     {4, false, true, true, false, true, false},
      {5, false, false, false, true, false, true},  {6, true, false, false, true, true, true},
      {1, true, false, false, true, true, false},
  };
  auto& box = field<QCheckBox>("chkDivisionalQuantity");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    box.setChecked(c.fractionBefore);
    chooseStatus(c.status);
    EXPECT_EQ(field<QComboBox>("cbMeasureUnit").isEnabled(), c.measure);
    EXPECT_EQ(field<QLineEdit>("edtQuantity").isEnabled(), c.quantity);
    EXPECT_EQ(box.isChecked(), c.fraction);
    EXPECT_EQ(box.isEnabled(), c.fractionEnabled);
    EXPECT_EQ(field<QLineEdit>("edtNumerator").isEnabled(), c.parts);
    EXPECT_EQ(field<QLineEdit>("edtDenominator").isEnabled(), c.parts);
  }
  chooseStatus(5);
  chooseStatus(1);
  EXPECT_TRUE(box.isChecked() && box.isEnabled())
      << "status 5 leaves the box checked and enabled after it";

  // chkSeparateKT stays disabled while the OSU sign is clear, and clearing the sign also unchecks
  // it.
  auto& separate = field<QCheckBox>("chkSeparateKT");
  EXPECT_FALSE(separate.isEnabled());
  field<QCheckBox>("chkOSUSign").setChecked(true);
  separate.setChecked(true);
  field<QCheckBox>("chkOSUSign").setChecked(false);
  EXPECT_FALSE(separate.isEnabled());
  EXPECT_FALSE(separate.isChecked());
}

// A real 0x1D, whether pasted or inserted, shows as the six-character text <0x1D>. Typed
// characters stay as they are, and the caret ends after the replaced text.
TEST_F(TfmFNKTN2Test, TheSeparatorTypedOrPastedShowsAsText) {
  auto& memo = field<QPlainTextEdit>("memBarcode");
  memo.setPlainText("21AB");
  memo.moveCursor(QTextCursor::End);
  memo.insertPlainText(
      QString("\x1D"
              "91EE06\x1D"));
  QTest::keyClicks(&memo, "92");
  EXPECT_EQ(memo.toPlainText(), "21AB<0x1D>91EE06<0x1D>92");
  memo.insertPlainText(QString(QChar(0x1D)));
  EXPECT_EQ(memo.toPlainText(), "21AB<0x1D>91EE06<0x1D>92<0x1D>");
  EXPECT_EQ(memo.textCursor().position(), memo.toPlainText().size())
      << "the caret after the insertion";
}

TEST_F(TfmFNKTN2Test, AWholeNotificationIsReadBlockByBlockForItsConfirmation) {
  // Bytes 2 and 3 are overwritten below with a CRC over every other byte, so the stored checksum
  // matches the data.
  QByteArray notification = "\x10\x20\x00\x00" + QByteArray("notification-body");
  // CRC-16 with polynomial 0x1021 and start value 0xFFFF, taking each byte high bit first.
  std::uint16_t crc = 0xFFFF;
  {
    QByteArray covered = notification.left(2) + notification.mid(4);
    for (const char byte : covered) {
      crc ^= std::uint16_t(std::uint8_t(byte) << 8);
      for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 0x8000) ? std::uint16_t((crc << 1) ^ 0x1021) : std::uint16_t(crc << 1);
    }
  }
  // The CRC is stored low byte first.
  qToLittleEndian(crc, notification.data() + 2);
  // The driver serves the blob in three blocks at offsets 0, 8 and 16 and reports its full size,
  // and exactly three reads are expected before the page shows the result.
  driver()
      .on("FNReadNotificationBlock")
      .setsInTurn("DataBlock", {notification.left(8), notification.mid(8, 8), notification.mid(16)})
      .setsInTurn("DataOffset", {0, 8, 16})
      .sets("NotificationSize", int(notification.size()))
      .sets("NotificationNumber", 12);
  click("btnReadNotification");
  EXPECT_EQ(driver().callCount("FNReadNotificationBlock"), 3);
  const QStringList lines = result();
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], "Уведомление: 12");
  EXPECT_EQ(lines[1], QString("CRC: %1").arg(crc));
  EXPECT_EQ(lines[3], QString::fromLatin1(notification.toHex(' ').toUpper()));
  EXPECT_EQ(field<QLineEdit>("edtNotificationNumber").text(), "12");
  EXPECT_EQ(field<QLineEdit>("edtCheckSum").text(), QString::number(crc));

  // Confirmation sends back the number and checksum that the reading put into the two fields.
  click("btnConfirmNotificationRead");
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"NotificationNumber=12", QString("CheckSum=%1").arg(crc),
                         "FNConfirmNotificationRead()"}));
}

TEST_F(TfmFNKTN2Test, AReadingThatCannotStartAtANotificationShowsZeroes) {
  // Return code 8 (labeled no more notifications) and a first block at offset 8 each stop after
  // one read. The page then shows number and CRC as 0, shows an empty data line, and resets the
  // number field from 5 to 0.
  const struct {
    const char* what;
    std::int32_t code;
    int offset;
  } cases[] = {{"no more notifications", 8, 0}, {"inside a notification", 0, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    field<QLineEdit>("edtNotificationNumber").setText("5");
    driver()
        .on("FNReadNotificationBlock")
        .returns({c.code})
        .sets("DataOffset", c.offset)
        .sets("DataBlock", QByteArray("abcd"))
        .sets("NotificationNumber", 3);
    click("btnReadNotification");
    EXPECT_EQ(result().mid(0, 3), (QStringList{"Уведомление: 0", "CRC: 0", "Данные:"}));
    EXPECT_EQ(field<QLineEdit>("edtNotificationNumber").text(), "0");
    EXPECT_EQ(driver().callCount("FNReadNotificationBlock"), 1);
  }
}

TEST_F(TfmFNKTN2Test, ANotificationThatNeverReachesItsSizeIsRefused) {
  // The second block is empty, so reading stops with 8 of the 100 announced bytes. The page
  // reports the shortfall with the notification number and leaves the result empty.
  driver()
      .on("FNReadNotificationBlock")
      .setsInTurn("DataBlock", {QByteArray("abcdefgh"), QByteArray()})
      .setsInTurn("DataOffset", {0, 8})
      .sets("NotificationSize", 100)
      .sets("NotificationNumber", 4);
  click("btnReadNotification");
  EXPECT_EQ(driver().callCount("FNReadNotificationBlock"), 2) << "an empty block ends the reading";
  EXPECT_EQ(errors.messages,
            QStringList{"Уведомление 4 прочитано с ошибкой: получено 8 байт из 100"});
  EXPECT_TRUE(result().isEmpty());
}

TEST_F(TfmFNKTN2Test, TheWorkStatusIsShownWithItsTexts) {
  // Each scripted value is shown with its text; MCStorageSize 0 falls in the band under 50%.
  driver()
      .on("FNGetMarkingCodeWorkStatus")
      .sets("MCCheckStatus", 2)
      .sets("MCNotificationStatus", 1)
      .sets("MCCommandFlags", 15)
      .sets("MCCheckResultSavedCount", 1)
      .sets("MCRealizationCount", 3)
      .sets("MCStorageSize", 0)
      .sets("MessageCount", 2);
  click("btnGetMarkingCodeWorkStatus");
  EXPECT_EQ(
      result(),
      (QStringList{
          "Состояние проверки КМ               : 2, передан КМ в команде B1h",
          "Сост. по форм. уведомления          : 1, начато формирование уведомления о реализации",
          "Флаги разрешения команд работы с КМ : 15",
          "Кол-во сохр. результатов проверки КМ: 1",
          "Кол-во КМ, вкл. в уведомление о реализации: 3",
          "Заполнение области хранения уведомлений   : 0, менее чем 50%",
          "Количество уведомлений в очереди: 2",
      }));
  // FNAcceptMakringCode is called with no writes before it, and its KMServerCheckingStatus 3 heads
  // a six-line result.
  driver().on("FNAcceptMakringCode").sets("KMServerCheckingStatus", 3);
  click("btnAcceptMarkingCode");
  EXPECT_EQ(driver().writesAndCalls(), QStringList{"FNAcceptMakringCode()"});
  EXPECT_EQ(result().front(), "Сохраненный результат проверки КМ: 3");
  EXPECT_EQ(result().size(), 6);
}

}  // namespace
