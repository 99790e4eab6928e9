/*
 * Runs the Tillo page on the embedded register. Its payment client talks to the simulated
 * PaymentService, which listens on a loopback port that the system picks. The constructor puts
 * that address and the device key into the Ferox settings file before the page makes any call. The
 * tests then decode the QR picture, both as shown on screen and as printed on the register's tape,
 * and compare it with the page's last QR text.
 */
#include "FeroxPaths.h"
#include "PagesOnRegister.h"
#include "PaymentService.h"
#include "QrCodeBox.h"
#include "RegisteredPage.h"
#include "ReportMemo.h"
#include "TapePictures.h"
#include "TfmTillo.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>

namespace {

// The payment page as a cashier rehearses it: the control on the embedded register, its
// payment client talking to the simulated service on loopback.
class TilloOnRegisterTest : public PagesOnRegister {
 protected:
  TilloOnRegisterTest() {
    // Port 0 lets the system choose a free port. The port actually chosen is what goes into the
    // server address.
    const auto port = service.listen(QHostAddress::LocalHost, 0);
    EXPECT_TRUE(port.has_value());
    QSettings settings(feroxSettingsFile(), QSettings::IniFormat);
    settings.setValue("Tillo/ServerAddress", QStringLiteral("http://127.0.0.1:%1").arg(*port));
    // Matches the key the service is built with below.
    settings.setValue("Tillo/DeviceKey", QStringLiteral("key"));
    settings.sync();
  }

  QString tape() const {
    // The tape comes from receipt-tape.txt in the profile's state folder. An unreadable file gives
    // an empty string.
    QFile file(QDir(profile.stateDir()).filePath(QStringLiteral("receipt-tape.txt")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // The lines are joined with newlines so that contains and endsWith can match across log lines.
  QString log() { return field<ReportMemo>(page, "memResult").lines().join('\n'); }

  PaymentService service{QStringLiteral("key")};
  RegisteredPage<TfmTillo> page;
};

TEST_F(TilloOnRegisterTest, ADynamicPaymentIsPaidRefundedAndItsCodePrinted) {
  clickExpecting(page, "btnCreatePayData");
  const QString serverId = field<QLineEdit>(page, "edtServerPaymentID").text();
  ASSERT_FALSE(serverId.isEmpty());
  const QImage shown = field<QrCodeBox>(page, "pbQr").picture();
  // The shown picture is scaled up four times in each direction before it is decoded.
  const auto decoded = tape_pictures::decodeBarcode(shown.scaled(shown.size() * 4));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(QString::fromUtf8(*decoded), page.lastQrText());
  EXPECT_TRUE(page.lastQrText().contains(serverId));
  // The amount 10.50 appears in the QR text as sum=1050, in hundredths.
  EXPECT_TRUE(page.lastQrText().contains("sum=1050"));
  // Three status queries are made, and a success status is expected somewhere in the log after
  // them.
  for (int query = 0; query < 3; ++query) clickExpecting(page, "btnGetPayStatus");
  EXPECT_TRUE(log().contains("Pay status:4 [успешно выполнен]"));

  field<QLineEdit>(page, "edtSum").setText("10.50");
  clickExpecting(page, "btnRefund");
  EXPECT_TRUE(log().endsWith("Pay status:8 [возвращен полностью]\nProcessing response: " +
                             Driver().TilloProcessingResponse()));

  clickExpecting(page, "btnPrintQr");
  const QImage printed = tape_pictures::lastPicture(profile.stateDir(), tape());
  ASSERT_FALSE(printed.isNull());
  const auto fromTape = tape_pictures::decodeBarcode(printed);
  ASSERT_TRUE(fromTape.has_value());
  EXPECT_EQ(QString::fromUtf8(*fromTape), page.lastQrText());
  EXPECT_TRUE(tape().contains("Сумма к оплате: 10.50руб."));
}

// A payment is made on the static link. The printed code then decodes to the link itself, while
// the amount line shows the 77.00 entered for that payment.
TEST_F(TilloOnRegisterTest, APaymentIsCancelledAndAStaticLinkCreatedSavedAndPaidOn) {
  clickExpecting(page, "btnCreatePayData");
  clickExpecting(page, "btnCancel");
  EXPECT_TRUE(log().contains("Pay status:6 [отменен]"));

  clickExpecting(page, "btnCreateCashRegisterCode");
  const QString link = field<QLineEdit>(page, "edtCashRegisterCode").text();
  ASSERT_FALSE(link.isEmpty());
  EXPECT_EQ(page.lastQrText(), link);
  // The new link is kept in the Ferox settings file under Tillo/CashRegisterCode.
  EXPECT_EQ(QSettings(feroxSettingsFile(), QSettings::IniFormat)
                .value("Tillo/CashRegisterCode")
                .toString(),
            link);

  field<QLineEdit>(page, "edtSum").setText("77.00");
  clickExpecting(page, "btnCreatePayDataByCode");
  EXPECT_FALSE(field<QLineEdit>(page, "edtServerPaymentID").text().isEmpty());
  clickExpecting(page, "btnPrintQr");
  const auto fromTape =
      tape_pictures::decodeBarcode(tape_pictures::lastPicture(profile.stateDir(), tape()));
  ASSERT_TRUE(fromTape.has_value());
  EXPECT_EQ(QString::fromUtf8(*fromTape), link);
  EXPECT_TRUE(tape().contains("Сумма к оплате: 77.00руб.")) << "the payment made on the link";
}

TEST_F(TilloOnRegisterTest, AServiceFailureIsShownAndStopsTheAction) {
  // The button is clicked directly rather than through clickExpecting. The service error appears
  // as result −32, and the log stops after its heading.
  service.setSimulation({502, 1, 0, 4});
  field<QPushButton>(page, "btnCreatePayData").click();
  EXPECT_TRUE(display.display.texts().result.startsWith("(-32)"));
  EXPECT_EQ(log(), "CREATE PAY DATA");
}

}  // namespace
