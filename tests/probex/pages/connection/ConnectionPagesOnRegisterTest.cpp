/*
 * Runs the connection pages against a real virtual register over several transports. The fixture
 * swaps in a driver control factory that builds controls for the device, and puts the previous
 * factory back when the test ends. Driver is freed on both sides of the swap. The same fixture,
 * under three aliases, serves three suites: the status and receipt loops over embedded and TCP,
 * the device search over a pseudo-terminal line, and the connection page on the embedded register.
 * The loop tests wait for the worker threads through the Start button and the driver busy gate.
 */
#include "DriverBusyGate.h"
#include "RegisteredPage.h"
#include "DriverControlFactory.h"
#include "RegisterUnderTest.h"
#include "ShellTestSupport.h"
#include "TDriver.h"
#include "TfmConnection.h"
#include "TfmConnectionTest.h"
#include "TfmFindDevice.h"
#include "TfmTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

// The connection pages driving the Ferox control on a virtual register, the way a user
// runs them: the loops on their worker threads, the search over the daemon's line.
namespace {

class OnTheRegister : public ::testing::TestWithParam<Transport> {
 protected:
  // The previous factory is kept so the destructor can restore it once the driver has been freed
  // again.
  OnTheRegister() {
    FreeDriver();
    previous_ = setDriverControlFactory([this] { return device.newControl(); });
  }
  ~OnTheRegister() override {
    FreeDriver();
    setDriverControlFactory(std::move(previous_));
  }

  // Unlike ConnectionPageTest's click, this one does not check that the button is enabled first.
  static void click(QWidget& page, const char* button) {
    auto* found = page.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(found, nullptr) << button;
    QTest::mouseClick(found, Qt::LeftButton);
  }
  static QString shown(QWidget& page, const char* label) {
    return page.findChild<QLabel*>(QString::fromLatin1(label))->text();
  }
  // A page counts as idle once Start is enabled again and no one holds the driver busy gate. The
  // function returns false if that has not happened within RegisterPatience.
  static bool waitUntilIdle(QWidget& page) {
    return QTest::qWaitFor(
        [&] {
          return page.findChild<QPushButton*>("btnStart")->isEnabled() && !DriverBusyGate::heldBy();
        },
        RegisterPatience);
  }

  // Each test builds the register for its transport parameter.
  RegisterUnderTest device{GetParam()};
  DisplayedActions displayed;
  ErrorCapture errors;

 private:
  DriverControlFactory previous_;
};

using LoopsOnTheRegister = OnTheRegister;

TEST_P(LoopsOnTheRegister, TheStatusLoopMeasuresTheExchangeWithoutErrors) {
  // Both kinds of request run on a new page each. The loop must reach 50 repetitions before the
  // one-second wait starts, so that speed and time are non-zero when it stops.
  for (const bool shortRequest : {false, true}) {
    SCOPED_TRACE(shortRequest ? "short status" : "device metrics");
    RegisteredPage<TfmConnectionTest> page;
    page.findChild<QCheckBox*>("chbShortRequest")->setChecked(shortRequest);
    click(page, "btnStart");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(page, "lblRepCount").toInt() >= 50; },
                                RegisterPatience));
    QTest::qWait(1100);  // past a whole second, so that the test time shows one
    click(page, "btnStop");
    ASSERT_TRUE(waitUntilIdle(page));
    EXPECT_EQ(shown(page, "lblErrCount"), "0");
    EXPECT_EQ(shown(page, "lblErrPercent"), "0.00");
    EXPECT_GT(shown(page, "lblSpeed").toInt(), 0);
    EXPECT_GE(shown(page, "lblTestTime").toInt(), 1);
    EXPECT_FALSE(Driver().Connected()) << "the loop's end disconnects";
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // The speed is recorded as a test property and also printed, labelled by transport and request
    // kind.
    RecordProperty(shortRequest ? "short_status_per_second" : "device_metrics_per_second",
                   shown(page, "lblSpeed").toStdString());
    std::cout << "[ speed    ] " << transportName(GetParam())
              << (shortRequest ? " GetShortECRStatus: " : " GetDeviceMetrics: ")
              << shown(page, "lblSpeed").toStdString() << " commands/s\n";
  }
}

TEST_P(LoopsOnTheRegister, ThePrintTimingTestPrintsAHundredLinesAndCuts) {
  RegisteredPage<TfmConnectionTest> page;
  click(page, "btnPrintTest");
  EXPECT_EQ(displayed.display.texts().result.left(3), "(0)") << "CutCheck succeeded";
  EXPECT_FALSE(page.findChild<QLineEdit*>("edtPrintTime")->text().isEmpty());
  // The print test's hundred lines are counted on the register's tape.
  EXPECT_EQ(device.tape().count(QStringLiteral("Строка для печати")), 100);
}

TEST_P(LoopsOnTheRegister, TheOpenAndCancelLoopLeavesNoReceiptOpen) {
  // The loop prints lines and opens and cancels receipts: both work in an open shift.
  ASSERT_EQ(Driver().OpenSession(), 0);

  RegisteredPage<TfmTest> page;
  // Two repetitions with stop-on-error set, so any failure would leave fewer than two done and an
  // error text shown.
  page.findChild<QLineEdit*>("edtRepCount")->setText("2");
  page.findChild<QCheckBox*>("chbStopOnError")->setChecked(true);
  click(page, "btnStart");
  ASSERT_TRUE(waitUntilIdle(page));
  EXPECT_EQ(shown(page, "lblError"), "") << shown(page, "lblError").toStdString();
  EXPECT_EQ(shown(page, "lblErrors"), "0");
  EXPECT_EQ(shown(page, "lblDone"), "2");
  ASSERT_EQ(Driver().GetShortECRStatus(), 0);
  EXPECT_NE(Driver().ECRMode(), 8) << "no receipt left open";
}

TEST_P(LoopsOnTheRegister, AbortingTheOpenAndCancelLoopLeavesNoReceiptOpen) {
  ASSERT_EQ(Driver().OpenSession(), 0);

  RegisteredPage<TfmTest> page;
  // A count of 0 makes the loop run until Stop is pressed. The test waits for three repetitions to
  // be done before pressing Stop.
  page.findChild<QLineEdit*>("edtRepCount")->setText("0");
  click(page, "btnStart");
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return shown(page, "lblDone").toInt() >= 3; }, RegisterPatience));
  click(page, "btnStop");
  ASSERT_TRUE(waitUntilIdle(page));
  ASSERT_EQ(Driver().GetShortECRStatus(), 0);
  EXPECT_NE(Driver().ECRMode(), 8) << "the stop left a receipt open";
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// The suites are named with transportName, so each test's name shows its transport.
INSTANTIATE_TEST_SUITE_P(Transports, LoopsOnTheRegister,
                         ::testing::Values(Transport::Embedded, Transport::Tcp),
                         [](const auto& info) { return transportName(info.param); });

using SearchOnTheRegister = OnTheRegister;

TEST_P(SearchOnTheRegister, FindsTheRegisterOnTheDaemonsLine) {
  RegisteredPage<TfmFindDevice> page;
  click(page, "btnFindDevice");
  // The expected text names the test's COM number and the line's factory speed.
  EXPECT_EQ(page.findChild<QPlainTextEdit*>("memInfo")->toPlainText(),
            QStringLiteral("Устройство найдено.\nПорт: COM%1, Скорость: %2")
                .arg(TestComNumber)
                .arg(FactoryLineSpeed));
}

INSTANTIATE_TEST_SUITE_P(Line, SearchOnTheRegister, ::testing::Values(Transport::PseudoTerminal),
                         [](const auto& info) { return transportName(info.param); });

using ConnectionOnTheRegister = OnTheRegister;

TEST_P(ConnectionOnTheRegister, ConnectsReadsTheExchangeParametersAndDisconnects) {
  RegisteredPage<TfmConnection> page;
  // The page is initialized here before it is used.
  page.Initialize();
  click(page, "btnConnect");
  EXPECT_TRUE(page.findChild<QCheckBox*>("chbConnected")->isChecked());
  EXPECT_EQ(displayed.display.texts().result.left(3), "(0)");

  click(page, "btnGetExchangeParam");
  EXPECT_EQ(displayed.display.texts().result.left(3), "(0)");
  // Reading the exchange parameters selects 115200 in the baud rate list.
  EXPECT_EQ(page.findChild<QComboBox*>("cbBaudRate")->currentText(), "115200");

  click(page, "btnDisconnect");
  EXPECT_FALSE(page.findChild<QCheckBox*>("chbConnected")->isChecked());
  EXPECT_TRUE(errors.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Embedded, ConnectionOnTheRegister, ::testing::Values(Transport::Embedded),
                         [](const auto& info) { return transportName(info.param); });

}  // namespace
