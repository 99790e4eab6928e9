#include "DriverValue.h"
#include "RegisterUnderTest.h"
#include "RegistrationNumber.h"
#include "ResultCodes.h"
#include "VirtualRegisterLink.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>

// Rehearsing the wizard's work on the virtual register, on every transport: the OFD
// suspension a wizard asks for lasts only as long as its session, and each work type can
// be run from the register as it comes, with the settings dialog's actions in between.
namespace {

const QString DemoInn = QStringLiteral("5001234561");

class Rehearsal : public ::testing::TestWithParam<Transport> {
 protected:
  RegisterUnderTest device{GetParam()};
  std::unique_ptr<FeroxControl> driver = device.newControl();

  std::int32_t call(const char* method) { return driver->callMethod(method); }
  void set(const char* property, const DriverValue& value) { driver->setProperty(property, value); }
  int get(const char* property) { return valueToInt(driver->getProperty(property)); }
  int lifeState() {
    EXPECT_EQ(call("FNGetStatus"), 0);
    return get("FNLifeState");
  }
  static bool exchangeLinked(FeroxControl& control) {
    EXPECT_EQ(control.callMethod("FNGetInfoExchangeStatus"), 0);
    return (valueToInt(control.getProperty("InfoExchangeStatus")) & 1) != 0;
  }

  // The settings dialog's page does this over a link of its own, after the control has
  // let its link go.
  VirtualRegisterLink::Outcome rehearse(
      const std::function<VirtualRegisterLink::Outcome(VirtualRegisterLink&)>& action) {
    EXPECT_EQ(call("Disconnect"), 0);
    VirtualRegisterLink link(standardLinkFactory(device.stateDir()), connection());
    return action(link);
  }
  PropertyBag connection() const {
    PropertyBag properties;
    properties.setPassword(30);
    auto shown = device.newControl();
    for (const char* name :
         {"ConnectionType", "UseIPAddress", "IPAddress", "TCPPort", "ComNumber", "BaudRate"})
      properties.set(findProperty(name)->id, shown->getProperty(name));
    return properties;
  }

  // A registration or re-registration with the demonstration INN and an RNM made for
  // this register.
  std::int32_t registration(const char* method, int reason = 0) {
    EXPECT_EQ(call("ReadSerialNumber"), 0);
    const QString serial = valueToString(driver->getProperty("SerialNumber"));
    set("INN", DemoInn);
    set("KKTRegistrationNumber",
        GenerateRNM(QStringLiteral("2"), DemoInn, serial, RnmPadding::KeepLonger));
    set("TaxType", std::int32_t(1));
    set("WorkMode", std::int32_t(0));
    set("RegistrationReasonCode", std::int32_t(reason));
    return call(method);
  }
};

TEST_P(Rehearsal, AWizardsOfdSuspensionEndsWithItsSession) {
  auto wizard = device.newControl();
  wizard->setProperty("OFDExchangeSuspended", true);
  EXPECT_FALSE(exchangeLinked(*wizard));
  if (GetParam() != Transport::PseudoTerminal) {
    // A serial line has one caller at a time; elsewhere a second caller shares the register.
    auto other = device.newControl();
    EXPECT_FALSE(exchangeLinked(*other)) << "suspended for everyone while the wizard is connected";
  }
  ASSERT_EQ(wizard->callMethod("Disconnect"), 0);
  auto next = device.newControl();
  // The daemon notices a closed connection in its own time.
  QDeadlineTimer deadline(5000);
  bool linked = exchangeLinked(*next);
  while (!linked && !deadline.hasExpired()) {
    QThread::msleep(50);
    linked = exchangeLinked(*next);
  }
  EXPECT_TRUE(linked) << "the next caller finds the OFD answering";
}

TEST_P(Rehearsal, EveryWorkTypeOfTheWizardRunsFromTheDemonstrationRegister) {
  ASSERT_EQ(lifeState(), 3) << "a new register comes registered for demonstration";

  EXPECT_EQ(call("FNBuildCalculationStateReport"), 0) << "the settlement-state report";
  EXPECT_EQ(registration("FNBuildReregistrationReport", 4), 0) << "re-registration, new details";
  EXPECT_EQ(lifeState(), 3);

  const auto replaced = rehearse([](VirtualRegisterLink& link) { return link.installStorage({}); });
  ASSERT_TRUE(replaced.ok) << replaced.message.toStdString();
  EXPECT_EQ(lifeState(), 1);
  EXPECT_EQ(registration("FNBuildReregistrationReport", 1), 0) << "re-registration, new storage";
  EXPECT_EQ(lifeState(), 3);
  ASSERT_EQ(call("FNGetFiscalizationResult"), 0);
  EXPECT_EQ(get("RegistrationReasonCode"), 1);

  EXPECT_EQ(call("FNCloseFiscalMode"), 0) << "closing the storage";
  EXPECT_EQ(lifeState() & 7, 7);

  const auto reset = rehearse([](VirtualRegisterLink& link) { return link.resetStorage(); });
  ASSERT_TRUE(reset.ok) << reset.message.toStdString();
  EXPECT_EQ(lifeState(), 1);
  EXPECT_EQ(registration("FNBuildRegistrationReport"), 0) << "registration after a reset";
  EXPECT_EQ(lifeState(), 3);
}

TEST_P(Rehearsal, TheStatusCheckSeesTheOfdAndTheClockTheDialogSet) {
  ASSERT_TRUE(rehearse([](VirtualRegisterLink& link) { return link.setOfd(false, 0, false); }).ok);
  ASSERT_EQ(call("FNBuildCalculationStateReport"), 0);
  ASSERT_EQ(call("FNGetUnconfirmedDocCount"), 0);
  EXPECT_GE(get("DocumentCount"), 1) << "no OFD: the documents wait";
  ASSERT_TRUE(rehearse([](VirtualRegisterLink& link) { return link.setOfd(true, 0, false); }).ok);
  ASSERT_EQ(call("FNGetUnconfirmedDocCount"), 0);
  EXPECT_EQ(get("DocumentCount"), 0);

  const auto shifted = rehearse([](VirtualRegisterLink& link) { return link.shiftClock(75); });
  ASSERT_TRUE(shifted.ok) << shifted.message.toStdString();
  ASSERT_EQ(call("GetECRStatus"), 0);
  const QDateTime clock(valueToDateTime(driver->getProperty("Date")).date(),
                        valueToDateTime(driver->getProperty("Time")).time());
  EXPECT_LE(std::abs(QDateTime::currentDateTime().secsTo(clock) - 75), 5);
}

INSTANTIATE_TEST_SUITE_P(EveryTransport, Rehearsal,
                         ::testing::Values(Transport::Embedded, Transport::Tcp,
                                           Transport::PseudoTerminal),
                         [](const auto& info) { return transportName(info.param); });

}  // namespace
