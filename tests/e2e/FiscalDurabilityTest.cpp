/*
 * Kills the register's daemon at several moments while a thread issues fiscal documents, then
 * restarts it and checks the fiscal storage against what the killed connection acknowledged.
 * Acknowledged numbers and signs build up across all rounds, so each round's check covers every
 * earlier round as well.
 */
#include "RegisterUnderTest.h"
#include "ResultCodes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

// A register killed while it issues fiscal documents keeps each one whole: every document
// it acknowledged is in its archive with the sign it answered, the numbers run without a
// gap, and the storage's last number is the archive's last document.
namespace {

struct IssueStream {
  std::map<std::int32_t, std::int32_t> acknowledged;  // document number → fiscal sign
};

// Issues reports back to back until a call fails, which is how the thread sees the daemon being
// killed. Each success records the number and sign that the register answered.
IssueStream issueUntilTheLineDies(FeroxControl& control) {
  IssueStream stream;
  for (;;) {
    if (control.callMethod("FNBuildCalculationStateReport") != result::Ok) return stream;
    stream.acknowledged[valueToInt(control.getProperty("DocumentNumber"))] =
        valueToInt(control.getProperty("FiscalSign"));
  }
}

TEST(Durability, AKilledRegisterKeepsEveryDocumentWholeAndNumberedInTurn) {
  RegisterUnderTest device(Transport::Tcp);
  using std::chrono::milliseconds;
  const milliseconds moments[] = {milliseconds(15), milliseconds(90), milliseconds(250),
                                  milliseconds(500)};
  std::map<std::int32_t, std::int32_t> acknowledged;
  for (const auto moment : moments) {
    SCOPED_TRACE(moment.count());
    auto issuer = device.newControl();
    // The 5-second timeout bounds how long the last call can wait on a dead line, so join returns.
    issuer->setProperty("Timeout", 5000);
    issuer->setProperty("Password", 30);
    ASSERT_EQ(issuer->callMethod("Connect"), result::Ok);
    IssueStream stream;
    std::thread issuing([&] { stream = issueUntilTheLineDies(*issuer); });
    std::this_thread::sleep_for(moment);
    device.daemon().kill();
    issuing.join();
    // map::insert keeps an existing entry, so a number already recorded in an earlier round keeps
    // its first sign.
    acknowledged.insert(stream.acknowledged.begin(), stream.acknowledged.end());

    device.restartDaemon();
    const auto reader = device.newControl();
    reader->setProperty("Password", 30);
    ASSERT_EQ(reader->callMethod("FNGetStatus"), result::Ok);
    const std::int32_t last = valueToInt(reader->getProperty("DocumentNumber"));
    // With nothing acknowledged yet, the baseline is document 1.
    const std::int32_t lastAcknowledged = acknowledged.empty() ? 1 : acknowledged.rbegin()->first;
    EXPECT_GE(last, lastAcknowledged);
    EXPECT_LE(last, lastAcknowledged + 1) << "at most the document the kill cut short";
    // Every number from 1 to last must be found, which proves there is no gap. A sign is compared
    // only where the connection acknowledged that number.
    for (std::int32_t number = 1; number <= last; ++number) {
      reader->setProperty("DocumentNumber", number);
      ASSERT_EQ(reader->callMethod("FNFindDocument"), result::Ok) << "document " << number;
      const auto known = acknowledged.find(number);
      if (known != acknowledged.end()) {
        EXPECT_EQ(valueToInt(reader->getProperty("FiscalSign")), known->second)
            << "document " << number;
      }
    }
    // Nothing may exist past last, so the storage's last number is the archive's last document.
    reader->setProperty("DocumentNumber", last + 1);
    EXPECT_EQ(reader->callMethod("FNFindDocument"), result::FNNoData);
    ASSERT_EQ(reader->callMethod("FNGetUnconfirmedDocCount"), result::Ok);
    EXPECT_LE(valueToInt(reader->getProperty("DocumentCount")), last);
  }
  EXPECT_GT(acknowledged.size(), 0u) << "documents were issued before the kills";
  RecordProperty("acknowledgedDocuments", int(acknowledged.size()));
}

}  // namespace
