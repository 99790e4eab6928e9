/*
 * Runs the payment client inside the control against the simulated PaymentService over loopback
 * HTTP. The fixture starts the service on a free port and writes its address, device key and
 * timeout into ferox.ini before each control is built, because a control reads them when
 * constructed. The tests cover a QR payment polled to success and refunded in parts, cancellation,
 * the saved static link, failures told apart by result code, requests refused before sending, an
 * unreachable service, and the service that starts by itself for the embedded register.
 */
#include "ControlTestSupport.h"
#include "PaymentService.h"
#include "ResultCodes.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

using payment_protocol::PayStatus;

// The real client in the control against the simulated service on loopback.
class PaymentOnLoopback : public ::testing::Test {
 protected:
  // Port 0 lets the system pick a free port, which listen returns. The settings are synced before
  // the control is created so it reads them.
  PaymentOnLoopback() {
    const auto port = service.listen(QHostAddress::LocalHost, 0);
    EXPECT_TRUE(port.has_value());
    QSettings settings(profile.path("ferox.ini"), QSettings::IniFormat);
    settings.setValue("Connection/EmbeddedStateDir", profile.path("register"));
    settings.setValue("Tillo/ServerAddress", QStringLiteral("http://127.0.0.1:%1").arg(*port));
    settings.setValue("Tillo/DeviceKey", deviceKey);
    settings.setValue("Tillo/TimeoutMs", 2000);
    settings.sync();
    control = std::make_unique<FeroxControl>();
  }

  std::int32_t call(const char* method) { return control->callMethod(method); }
  QString text(const char* name) { return valueToText(control->getProperty(name)); }
  int status() { return valueToInt(control->getProperty("TilloPayStatus")); }
  // Amounts go through Summ1 as Currency, parsed from text.
  void setAmount(const char* amount) {
    control->setProperty("Summ1", Currency::fromString(QString::fromLatin1(amount)));
  }

  CleanProfile profile;
  const QString deviceKey = QStringLiteral("device-key-1");
  // Declared after deviceKey because it is initialised from it; member order decides which is
  // built first.
  PaymentService service{deviceKey};
  std::unique_ptr<FeroxControl> control;
};

TEST_F(PaymentOnLoopback, ADynamicPaymentIsFollowedToSuccessAndRefundedInTwoParts) {
  setAmount("10.50");
  ASSERT_EQ(call("TilloCreatePayData"), result::Ok) << text("ResultCodeDescription").toStdString();
  const QString serverId = text("TilloServerPaymentID");
  EXPECT_FALSE(serverId.isEmpty());
  EXPECT_FALSE(text("TilloClientPaymentID").isEmpty());
  EXPECT_TRUE(text("BarCode").contains(serverId));
  // 10.50 is sent as 1050 kopecks, and the QR text carries that number.
  EXPECT_TRUE(text("BarCode").contains("sum=1050"));
  EXPECT_TRUE(text("TilloProcessingResponse").contains(serverId));
  EXPECT_EQ(status(), int(PayStatus::New));

  // Each status poll moves the simulated payment one step, from Created to InProgress to
  // Succeeded.
  for (const PayStatus expected : {PayStatus::Created, PayStatus::InProgress, PayStatus::Succeeded}) {
    ASSERT_EQ(call("TilloGetPayStatus"), result::Ok);
    EXPECT_EQ(status(), int(expected));
  }
  EXPECT_EQ(control->getProperty("TilloIsStatusFinal"), DriverValue(false))
      << "a paid payment may still be refunded";

  // 10.50 paid minus 4.00 refunded leaves 6.50. 7.00 is more than that and is refused; 6.50 then
  // refunds the rest and makes the status final.
  setAmount("4.00");
  ASSERT_EQ(call("TilloRefund"), result::Ok);
  EXPECT_EQ(status(), int(PayStatus::PartlyRefunded));
  setAmount("7.00");
  EXPECT_EQ(call("TilloRefund"), result::PaymentServiceRefused) << "more than is left";
  EXPECT_TRUE(text("ResultCodeDescription").contains("остатка"));
  setAmount("6.50");
  ASSERT_EQ(call("TilloRefund"), result::Ok);
  EXPECT_EQ(status(), int(PayStatus::Refunded));
  EXPECT_EQ(control->getProperty("TilloIsStatusFinal"), DriverValue(true));
}

TEST_F(PaymentOnLoopback, APaymentInProgressIsCancelledButAPaidOneIsNot) {
  setAmount("1.00");
  ASSERT_EQ(call("TilloCreatePayData"), result::Ok);
  // Cancelled right after creation, before any poll, so the payment has not yet been paid.
  ASSERT_EQ(call("TilloCancel"), result::Ok);
  EXPECT_EQ(status(), int(PayStatus::Cancelled));
  EXPECT_EQ(control->getProperty("TilloIsStatusFinal"), DriverValue(true));

  ASSERT_EQ(call("TilloCreatePayData"), result::Ok);
  for (int step = 0; step < 3; ++step) ASSERT_EQ(call("TilloGetPayStatus"), result::Ok);
  EXPECT_EQ(call("TilloCancel"), result::PaymentServiceRefused);
  EXPECT_EQ(status(), int(PayStatus::Succeeded)) << "a refusal changes no status";
}

TEST_F(PaymentOnLoopback, AStaticLinkIsCreatedSavedAndPaidOn) {
  // SaveParams stores the link, and a new control reads it back when built.
  ASSERT_EQ(call("TilloCreateCashRegisterCode"), result::Ok);
  const QString link = text("TilloCashRegisterCode");
  EXPECT_TRUE(link.startsWith("https://"));
  ASSERT_EQ(call("SaveParams"), result::Ok);
  control = std::make_unique<FeroxControl>();
  EXPECT_EQ(text("TilloCashRegisterCode"), link) << "a new control starts with the saved link";

  // A placeholder that shows TilloCreatePayDataByCode leaves BarCode untouched.
  control->setProperty("BarCode", QStringLiteral("untouched"));
  setAmount("25.00");
  ASSERT_EQ(call("TilloCreatePayDataByCode"), result::Ok);
  EXPECT_FALSE(text("TilloServerPaymentID").isEmpty());
  EXPECT_EQ(text("BarCode"), "untouched") << "a payment on a link has no QR code of its own";
}

TEST_F(PaymentOnLoopback, FailuresAreToldApart) {
  struct Case {
    const char* what;
    PaymentService::Simulation simulation;
    QString deviceKey;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"the service fails", {503, 1, 0, 4}, deviceKey, result::PaymentServiceRefused},
      {"the answer comes too late", {500, 0, 2600, 4}, deviceKey, result::PaymentServiceUnavailable},
      {"a wrong device key", {}, QStringLiteral("wrong"), result::PaymentServiceRefused},
  };
  // Each case writes its device key, builds a fresh control so the key is read again, and sets the
  // simulation on the shared service. None of them may leave a server payment ID.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QSettings settings(profile.path("ferox.ini"), QSettings::IniFormat);
    settings.setValue("Tillo/DeviceKey", c.deviceKey);
    settings.sync();
    control = std::make_unique<FeroxControl>();
    service.setSimulation(c.simulation);
    setAmount("3.00");
    EXPECT_EQ(call("TilloCreatePayData"), c.expected);
    EXPECT_TRUE(text("TilloServerPaymentID").isEmpty());
  }
}

TEST_F(PaymentOnLoopback, RequestsThatCannotBeMadeAreRefusedBeforeSending) {
  // A zero amount, a fraction of a kopeck, a status request with no payment, and a link payment
  // with no saved link are all refused without contacting the service.
  setAmount("0.00");
  EXPECT_EQ(call("TilloCreatePayData"), result::InvalidParameters);
  setAmount("1.005");
  EXPECT_EQ(call("TilloCreatePayData"), result::InvalidParameters) << "no fraction of a kopeck";
  EXPECT_EQ(call("TilloGetPayStatus"), result::InvalidParameters) << "no payment yet";
  setAmount("1.00");
  EXPECT_EQ(call("TilloCreatePayDataByCode"), result::InvalidParameters) << "no link";
  EXPECT_TRUE(text("ResultCodeDescription").contains("кассовая ссылка"));
}

// With a register on a line or the network the service is the user's own: when it does not
// answer, the reason says where its address is set.
TEST_F(PaymentOnLoopback, AnUnreachableServiceIsReportedAsSuch) {
  // Port 1 on loopback is not expected to answer. The description must name that address and the
  // settings page where it is entered.
  QSettings settings(profile.path("ferox.ini"), QSettings::IniFormat);
  settings.setValue("Tillo/ServerAddress", "http://127.0.0.1:1");
  settings.setValue("Connection/ConnectionType", 6);
  settings.sync();
  control = std::make_unique<FeroxControl>();
  setAmount("1.00");
  EXPECT_EQ(call("TilloCreatePayData"), result::PaymentServiceUnavailable);
  EXPECT_TRUE(text("TilloProcessingResponse").isEmpty());
  EXPECT_TRUE(text("ResultCodeDescription").contains("сервис оплаты http://127.0.0.1:1 не ответил"))
      << text("ResultCodeDescription").toStdString();
  EXPECT_TRUE(text("ResultCodeDescription").contains("Доп. параметры - Tillo"));
}

// With the embedded register nothing needs starting: the first payment call brings the
// simulated service up at the configured local address, and the payment goes through.
TEST(LocalPaymentService, TheEmbeddedRegistersServiceStartsOnFirstUse) {
  // A probe service finds a free port and is destroyed at the end of this block, so the control's
  // own service can take that port when first used.
  CleanProfile profile;
  quint16 freePort = 0;
  {
    PaymentService probe;
    const auto port = probe.listen(QHostAddress::LocalHost, 0);
    ASSERT_TRUE(port);
    freePort = *port;
  }
  QSettings settings(profile.path("ferox.ini"), QSettings::IniFormat);
  settings.setValue("Connection/EmbeddedStateDir", profile.path("register"));
  settings.setValue("Tillo/ServerAddress", QStringLiteral("http://127.0.0.1:%1").arg(freePort));
  settings.sync();
  FeroxControl control;
  control.setProperty("Summ1", Currency::fromString(u"2.50"));
  ASSERT_EQ(control.callMethod("TilloCreatePayData"), result::Ok)
      << valueToText(control.getProperty("ResultCodeDescription")).toStdString();
  EXPECT_FALSE(valueToText(control.getProperty("TilloServerPaymentID")).isEmpty());
  // The status call reaches the service started by the first call.
  ASSERT_EQ(control.callMethod("TilloGetPayStatus"), result::Ok) << "the same service answers";
}

}  // namespace
