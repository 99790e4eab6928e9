/*
 * Kills the daemon twice while a thread sells marked goods, then restarts it and reads every
 * stored sale notification block by block, checking each one's checksum. The count of
 * notifications builds up across rounds and is compared against the receipts that were
 * acknowledged.
 */
#include "RegisterUnderTest.h"

#include "MarkingCrypto.h"
#include "NotificationChecksum.h"
#include "ResultCodes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// A register killed while it sells marked goods keeps the sale notification of every
// receipt it acknowledged, whole and carrying its checksum.
namespace {

// Runs the five marking steps in order and stops at the first one that returns a nonzero result,
// returning that result. The code is built from the storage serial, a fixed product code and the
// serial number, so each serial gives a different code.
std::int32_t sellMarked(FeroxControl& control, const QString& storage, int serial) {
  const QByteArray code =
      marking::crypto::sampleCode(storage, "04601234567893", QByteArray::number(serial));
  control.setProperty("BarCode", QString::fromLatin1(code));
  control.setProperty("ItemStatus", 1);
  for (const char* method : {"FNCheckItemBarcode", "FNAcceptMakringCode", "FNOperation",
                             "FNSendItemBarcode", "FNCloseCheckEx"})
    if (const std::int32_t refused = control.callMethod(method)) return refused;
  return result::Ok;
}

void prepareSale(FeroxControl& control) {
  // These inputs are set once per control, before its sales start.
  const std::pair<const char*, DriverValue> inputs[] = {
      {"Password", std::int32_t(30)},
      {"Timeout", std::int32_t(5000)},
      {"CheckType", std::int32_t(1)},
      {"Price", Currency::fromString(u"10")},
      {"Quantity", 1.0},
      {"Tax1", std::int32_t(1)},
      {"PaymentTypeSign", std::int32_t(4)},
      {"PaymentItemSign", std::int32_t(1)},
      {"StringForPrinting", QStringLiteral("Обувь")},
      {"Summ1", Currency::fromString(u"10")},
      {"TaxType", std::int32_t(1)}};
  for (const auto& [name, value] : inputs) control.setProperty(name, value);
}

TEST(Durability, AKilledRegisterKeepsTheNotificationOfEverySaleItAcknowledged) {
  RegisterUnderTest device(Transport::Tcp);
  using std::chrono::milliseconds;
  int sold = 0;
  int serial = 0;
  for (const auto moment : {milliseconds(120), milliseconds(400)}) {
    SCOPED_TRACE(moment.count());
    auto seller = device.newControl();
    prepareSale(*seller);
    ASSERT_EQ(seller->callMethod("FNGetSerial"), result::Ok);
    const QString storage = valueToString(seller->getProperty("SerialNumber"));
    seller->callMethod("CancelCheck");  // a receipt the last kill left open
    ASSERT_EQ(seller->callMethod("FNMarkingClearBuffer"), result::Ok);
    seller->callMethod("OpenSession");
    // The counter is atomic because the selling thread increments it.
    std::atomic<int> acknowledged = 0;
    std::thread selling([&] {
      while (sellMarked(*seller, storage, ++serial) == result::Ok) ++acknowledged;
    });
    std::this_thread::sleep_for(moment);
    device.daemon().kill();
    selling.join();
    sold += acknowledged;

    device.restartDaemon();
    const auto reader = device.newControl();
    reader->setProperty("Password", 30);
    ASSERT_EQ(reader->callMethod("FNBeginReadNotifications"), result::Ok);
    const std::int32_t waiting = valueToInt(reader->getProperty("NotificationCount"));
    EXPECT_GE(waiting, sold);
    EXPECT_LE(waiting, sold + 1) << "at most the receipt the kill cut short";
    // The baseline moves to the stored count, which includes any receipt cut short. For example,
    // if 7 are acknowledged and 8 are stored, the next round, acknowledging 5 more, expects 13 or
    // 14.
    sold = waiting;
    for (std::int32_t read = 0; read < waiting; ++read) {
      QByteArray notification;
      std::int32_t size = 0;
      // Blocks are appended until the collected bytes reach the notification's stated size.
      do {
        ASSERT_EQ(reader->callMethod("FNReadNotificationBlock"), result::Ok);
        notification += valueToBytes(reader->getProperty("DataBlock"));
        size = valueToInt(reader->getProperty("NotificationSize"));
      } while (notification.size() < size);
      EXPECT_TRUE(notificationChecksumMatches(notification)) << "notification " << read + 1;
    }
    // Once every notification has been read, one more read must find no data.
    EXPECT_EQ(reader->callMethod("FNReadNotificationBlock"), result::FNNoData);
  }
  EXPECT_GT(sold, 0) << "marked goods were sold before the kills";
}

}  // namespace
