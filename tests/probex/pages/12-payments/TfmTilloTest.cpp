/*
 * Tests the Tillo payment page against the recording driver: how status codes are named, how the
 * amount line is centred, and which driver properties each button writes and reads. Each test sets
 * the driver's answers with on/sets/returns, clicks a button and then compares the journal, the
 * page fields and the memResult log. The journal compared after each click holds only that click's
 * traffic: in the print test, the create's own traffic is absent from the list. BarCode is preset
 * again after a create, so the print test can see it put back.
 */
#include "FnPageFixture.h"
#include "PaymentTexts.h"
#include "QrCodeBox.h"
#include "ReportMemo.h"
#include "TfmTillo.h"

#include <QLineEdit>

namespace {

// The page fixture with one helper: log returns the memResult report as a list of lines, in the
// order the page wrote them.
class TfmTilloTest : public FnPageTest<TfmTillo> {
 protected:
  QStringList log() { return field<ReportMemo>("memResult").lines(); }
};

TEST(PaymentTexts, StatusTextsAndTheCentredAmountLine) {
  // Codes 1 to 9 each have their own text. Zero, ten and minus one all fall back to "Неизвестный",
  // so both ends of the range and a negative code are covered.
  const std::pair<int, const char*> statuses[] = {{1, "новый"},
                                                  {2, "создан в процессинге"},
                                                  {3, "в процессе выполнения в процессинге"},
                                                  {4, "успешно выполнен"},
                                                  {5, "ошибка"},
                                                  {6, "отменен"},
                                                  {7, "частично возвращен"},
                                                  {8, "возвращен полностью"},
                                                  {9, "в процессе возврата"},
                                                  {0, "Неизвестный"},
                                                  {10, "Неизвестный"},
                                                  {-1, "Неизвестный"}};
  for (const auto& [code, text] : statuses) EXPECT_EQ(StatusCodeToStr(code), QString(text)) << code;

  // One call of charactersPerLine: the printer width, the character width, whether the metrics
  // were read, and the expected count.
  struct Width {
    int printWidth, charWidth;
    bool read;
    int expected;
  };
  // With metrics read, the count is the print width divided by the character width: 576/12 = 48
  // and 384/12 = 32. A zero character width or unread metrics gives 40 at the same 576 width.
  const Width widths[] = {
      {576, 12, true, 48}, {576, 0, true, 40}, {576, 12, false, 40}, {384, 12, true, 32}};
  for (const Width& w : widths)
    EXPECT_EQ(charactersPerLine(w.printWidth, w.charWidth, w.read), w.expected) << w.charWidth;

  const QString line = QStringLiteral("Сумма к оплате: 10.50руб.");
  // The length is pinned so that the padding below can be worked out: (32 − 25) / 2 = 3.5, which
  // is cut to three leading spaces.
  EXPECT_EQ(line.size(), 25);
  EXPECT_EQ(centred(line, 32), QStringLiteral("   ") + line);
  EXPECT_EQ(centred(line, 25), line);
  EXPECT_EQ(centred(line, 20), line) << "a line longer than the width is left as it is";
}

// The amount "10,50" uses a comma and is still written as Summ1=10.5000. The server and client
// identifiers, the QR text and the response all come from what the driver set during
// TilloCreatePayData.
TEST_F(TfmTilloTest, ACreatedPaymentShowsItsIdentifiersItsCodeAndTheResponse) {
  field<QLineEdit>("edtSum").setText("10,50");
  driver()
      .on("TilloCreatePayData")
      .sets("TilloServerPaymentID", QString("S1"))
      .sets("TilloClientPaymentID", QString("C1"))
      .sets("BarCode", QString("https://qr.payments.test/S1"))
      .sets("TilloProcessingResponse", QString("{\"status\":1}"));
  click("btnCreatePayData");
  EXPECT_EQ(driver().writesAndCalls(), (QStringList{"Summ1=10.5000", "TilloCreatePayData()"}));
  EXPECT_EQ(field<QLineEdit>("edtServerPaymentID").text(), "S1");
  EXPECT_EQ(field<QLineEdit>("edtClientPaymentID").text(), "C1");
  EXPECT_EQ(page->lastQrText(), "https://qr.payments.test/S1");
  EXPECT_FALSE(field<QrCodeBox>("pbQr").picture().isNull());
  EXPECT_EQ(log(), (QStringList{"CREATE PAY DATA", "Processing response: {\"status\":1}"}));
}

// The old server identifier is cleared even though the create fails with −30. The log keeps only
// its heading line. A second click with "abc" as the amount makes no driver calls at all and
// raises exactly one error message.
TEST_F(TfmTilloTest, AFailedCreateLeavesTheIdentifiersEmptyAndTheLogAsItWas) {
  field<QLineEdit>("edtServerPaymentID").setText("old");
  driver().on("TilloCreatePayData").returns({-30});
  click("btnCreatePayData");
  EXPECT_TRUE(field<QLineEdit>("edtServerPaymentID").text().isEmpty());
  EXPECT_TRUE(page->lastQrText().isEmpty());
  EXPECT_EQ(log(), QStringList{"CREATE PAY DATA"});

  field<QLineEdit>("edtSum").setText("abc");
  click("btnCreatePayData");
  EXPECT_TRUE(driver().calls().isEmpty()) << "a bad amount stops before the driver";
  EXPECT_EQ(errors.messages.size(), 1);
}

// The journal shows only the refund click. It writes the server identifier and the page's default
// amount before calling TilloRefund. Status 0 is logged with the unknown text, and the status
// query also logs whether the status is final.
TEST_F(TfmTilloTest, StatusCancelAndRefundLogTheStatusWithItsText) {
  driver().on("TilloGetPayStatus").sets("TilloPayStatus", 0).sets("TilloIsStatusFinal", false);
  driver().on("TilloCancel").sets("TilloPayStatus", 6);
  driver()
      .on("TilloRefund")
      .sets("TilloPayStatus", 8)
      .sets("TilloProcessingResponse", QString("ok"));
  field<QLineEdit>("edtServerPaymentID").setText("S7");
  click("btnGetPayStatus");
  click("btnCancel");
  click("btnRefund");
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"TilloServerPaymentID=S7", "Summ1=10.5000", "TilloRefund()"}));
  EXPECT_EQ(log(), (QStringList{"STATUS", "Pay status:0 [Неизвестный]", "Is status final: False",
                                "Processing response: ", "CANCEL", "Pay status:6 [отменен]",
                                "Processing respnose: ", "REFUND",
                                "Pay status:8 [возвращен полностью]", "Processing response: ok"}));
}

// SaveParams comes after the link is created, so the new link is stored after the driver has
// produced it.
TEST_F(TfmTilloTest, ANewCashRegisterLinkIsShownDrawnAndSaved) {
  driver()
      .on("TilloCreateCashRegisterCode")
      .sets("TilloCashRegisterCode", QString("https://link/1"));
  click("btnCreateCashRegisterCode");
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"TilloCreateCashRegisterCode()", "SaveParams()"}));
  EXPECT_EQ(field<QLineEdit>("edtCashRegisterCode").text(), "https://link/1");
  EXPECT_EQ(page->lastQrText(), "https://link/1");
}

TEST_F(TfmTilloTest, PrintingBeforeAnyCodeDoesNothingAndAnEmptyLinkDrawsNothing) {
  // With no code yet, printing makes no call and no write, and does not even read a property.
  click("btnPrintQr");
  EXPECT_TRUE(driver().all().isEmpty());
  click("btnShowCashRegisterCode");
  EXPECT_TRUE(page->lastQrText().isEmpty());
  EXPECT_TRUE(field<QrCodeBox>("pbQr").picture().isNull());
}

// The line under any code, a payment's or a cash-register link's, is the amount field as
// it reads when printing. BarCode is put back even when printing fails.
TEST_F(TfmTilloTest, PrintsTheCodeWithTheAmountFieldAndRestoresBarCode) {
  // The preset stands for a BarCode that was already there before this test. The second preset
  // after the create puts that value back, so that restoring "before" at the end of the print can
  // be seen.
  driver().preset("BarCode", QString("before"));
  driver().on("TilloCreatePayData").sets("BarCode", QString("https://qr/1"));
  click("btnCreatePayData");
  driver().preset("BarCode", QString("before"));
  field<QLineEdit>("edtSum").setText("99.00");
  // Width 384 divided by 12 gives 32 characters. The 25-character amount line gets three leading
  // spaces, as in the printed list below.
  driver().on("GetFontMetrics").sets("PrintWidth", 384).sets("CharWidth", 12);
  click("btnPrintQr");
  const QStringList printed{
      "BarcodeType=3",           "BarcodeStartBlockNumber=0",
      "BarcodeParameter1=0",     "BarcodeParameter2=0",
      "BarcodeParameter3=7",     "BarcodeParameter4=0",
      "BarcodeParameter5=1",     "BarcodeAlignment=0",
      "LoadAndPrint2DBarcode()", "WaitForPrinting()",
      "StringForPrinting= ",     "PrintString()",
      "WaitForPrinting()",       "FontType=1",
      "GetFontMetrics()",        "StringForPrinting=   Сумма к оплате: 99.00руб.",
      "PrintString()",           "WaitForPrinting()",
      "StringQuantity=14",       "FeedDocument()",
      "BarCode=before"};
  EXPECT_EQ(driver().writesAndCalls(), QStringList{"BarCode=https://qr/1"} + printed);

  field<QLineEdit>("edtCashRegisterCode").setText("https://link/2");
  click("btnShowCashRegisterCode");
  click("btnPrintQr");
  EXPECT_EQ(driver().writesAndCalls(), QStringList{"BarCode=https://link/2"} + printed);

  // mid(9) skips the BarCode write and the eight barcode parameters. After the failed load, the
  // only step left is restoring BarCode: no blank line, no amount and no feed.
  driver().on("LoadAndPrint2DBarcode").returns({-22});
  click("btnPrintQr");
  EXPECT_EQ(driver().writesAndCalls().mid(9),
            (QStringList{"LoadAndPrint2DBarcode()", "BarCode=before"}));
}

// UpdatePage copies the driver's link into the field. UpdateObject writes the edited field back,
// and it writes nothing else.
TEST_F(TfmTilloTest, TheLinkFollowsTheDriverWhenThePageIsShownAndLeft) {
  driver().preset("TilloCashRegisterCode", QString("https://link/3"));
  page->UpdatePage();
  EXPECT_EQ(field<QLineEdit>("edtCashRegisterCode").text(), "https://link/3");
  field<QLineEdit>("edtCashRegisterCode").setText("https://link/4");
  driver().clearJournal();
  page->UpdateObject();
  EXPECT_EQ(driver().writesAndCalls(), QStringList{"TilloCashRegisterCode=https://link/4"});
}

}  // namespace
