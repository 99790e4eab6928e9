/*
 * Tests the simulated OFD link, with the clock moved by setTime and moveDays and the results read
 * through the exchange status, table 20, tickets and document lookups. OfdLinkTest wraps these
 * queries. exchange returns the status bits, waiting count and first waiting number; ticket
 * returns the OFD's confirmation time, or nothing before it. registerAtTen starts a test from a
 * fresh registration at 10:00 with an OFD that answers 600 seconds after each document. The tests
 * cover the queue draining, a suspended exchange and how its suspension ends with the session that
 * asked for it, the storage stopping after thirty silent days, the settlement state report and a
 * refused backdated document.
 */
#include "FiscalFixture.h"
#include "ResultCodes.h"

#include <functional>

namespace {

using P = PropertyId;

// status holds the exchange bits, count the unconfirmed messages, and firstNumber the oldest
// waiting document, or 0 when none waits.
struct Exchange {
  int status;
  int count;
  int firstNumber;
};

class OfdLinkTest : public FiscalTest {
 public:
  // Extra inputs let a caller send the suspension switch with the same status query.
  Exchange exchange(wire::Properties inputs = {}) {
    EXPECT_EQ(result("FNGetInfoExchangeStatus", asAdmin(std::move(inputs))), 0);
    return {caller.InfoExchangeStatus(), caller.MessageCount(), caller.DocumentNumber()};
  }
  QDateTime documentTime(std::uint32_t number) {
    EXPECT_EQ(result("FNFindDocument", asAdmin({{P::DocumentNumber, std::int32_t(number)}})), 0);
    // The date and time are combined as UTC so they compare directly with ticket().
    return QDateTime(caller.Date().date(), caller.Time().time(), Qt::UTC);
  }
  // A field of the OFD exchange table (20), as text or number.
  QString exchangeField(int field) {
    EXPECT_EQ(result("ReadTable", asAdmin({{P::TableNumber, std::int32_t(20)},
                                           {P::RowNumber, std::int32_t(1)},
                                           {P::FieldNumber, std::int32_t(field)}})),
              0);
    // A nonzero FieldType means a text field; numbers are turned into decimal text so both kinds
    // compare as strings.
    return caller.FieldType() ? caller.ValueOfFieldString()
                              : QString::number(caller.ValueOfFieldInteger());
  }
  std::optional<QDateTime> ticket(std::uint32_t number) {
    const std::int32_t code =
        result("FNGetOFDTicketByDocNumber", asAdmin({{P::DocumentNumber, std::int32_t(number)}}));
    // FNNoData means no ticket yet; any other nonzero code fails the expectation below.
    if (code == result::FNNoData) return std::nullopt;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(caller.FiscalSignOFD().size(), 18);
    return QDateTime(caller.Date().date(), caller.Time().time(), Qt::UTC);
  }
  // A registered storage whose registration was made at 10:00 with the OFD answering
  // ten minutes after each document.
  void registerAtTen() {
    resetStorage();
    // The OFD is set before registering, so the 600-second delay applies from the first document.
    setOfd(true, 600);
    setTime(QTime(10, 0));
    ASSERT_EQ(result("FNBuildRegistrationReport", registration()), 0);
  }
};

TEST_F(OfdLinkTest, TheQueueGrowsWithEachDocumentAndDrainsWhenTheOfdAnswers) {
  registerAtTen();
  // With the registration, two reports make three waiting documents.
  issueReport();
  issueReport();
  const Exchange waiting = exchange();
  EXPECT_EQ(waiting.count, 3);
  EXPECT_EQ(waiting.firstNumber, 1);
  EXPECT_EQ(waiting.status, 0b111) << "connected, a message to send, a ticket awaited";
  ASSERT_EQ(result("FNGetUnconfirmedDocCount", asAdmin()), 0);
  EXPECT_EQ(caller.DocumentCount(), 3);
  EXPECT_FALSE(ticket(1).has_value());
  // The size of the next document to send must equal the TLV length of document 1, the oldest one
  // waiting.
  ASSERT_EQ(result("FNRequestFiscalDocumentTLV", asAdmin({{P::DocumentNumber, std::int32_t(1)}})),
            0);
  const std::int32_t firstLength = caller.DataLength();
  ASSERT_EQ(result("FNGetDocumentSize", asAdmin()), 0);
  EXPECT_EQ(caller.DocumentSize(), firstLength) << "the OFD gets the first waiting document next";
  EXPECT_EQ(exchangeField(2), u"3") << "the exchange table shows the queue";
  EXPECT_EQ(exchangeField(3), u"1");
  // Field 4 is the time of the oldest waiting document, shown to the minute.
  EXPECT_EQ(exchangeField(4), documentTime(1).toString(u"dd.MM.yyyy HH:mm"));

  // At 10:05 no document is yet 600 seconds old.
  setTime(QTime(10, 5));
  EXPECT_EQ(exchange().count, 3) << "the OFD has not answered yet";
  setTime(QTime(10, 30));
  const Exchange drained = exchange();
  EXPECT_EQ(drained.count, 0);
  EXPECT_EQ(drained.firstNumber, 0);
  EXPECT_EQ(drained.status, 0b001);
  // The ticket's time is the document's time plus the 600-second delay.
  EXPECT_EQ(ticket(1), documentTime(1).addSecs(600));
  ASSERT_EQ(result("FNGetDocumentSize", asAdmin()), 0);
  EXPECT_EQ(caller.DocumentSize(), 0);
  EXPECT_EQ(exchangeField(2), u"0");
  EXPECT_EQ(exchangeField(3), u"0");
  // Field 5 is the time of the newest ticket, the one for document 3.
  EXPECT_EQ(exchangeField(5), ticket(3)->toString(u"dd.MM.yyyy HH:mm"));
  EXPECT_TRUE(exchangeField(8).endsWith(u"квитанция ОФД на ФД 3"))
      << exchangeField(8).toStdString();
  ASSERT_EQ(result("FNFindDocument", asAdmin({{P::DocumentNumber, std::int32_t(3)}})), 0);
  EXPECT_TRUE(caller.OFDTicketReceived());
}

TEST_F(OfdLinkTest, ASuspendedExchangeConfirmsNothingUntilResumed) {
  registerAtTen();
  // A suspension clears the connection bit.
  EXPECT_EQ(exchange({{P::OFDExchangeSuspended, true}}).status & 1, 0);
  setTime(QTime(10, 30));
  // Thirty minutes pass, but nothing is confirmed while suspended.
  EXPECT_EQ(exchange().count, 1);
  EXPECT_EQ(exchange({{P::OFDExchangeSuspended, false}}).count, 1) << "resumed at 10:30";
  setTime(QTime(10, 35));
  EXPECT_EQ(exchange().count, 1);
  setTime(QTime(10, 41));
  EXPECT_EQ(exchange().count, 0);
  const auto confirmed = ticket(1);
  ASSERT_TRUE(confirmed.has_value());
  // The ticket falls between 10:40 and 10:41, so the 600 seconds count from the resumption at
  // 10:30, not from the document.
  EXPECT_GE(confirmed->time(), QTime(10, 40));
  EXPECT_LT(confirmed->time(), QTime(10, 41));
}

// A suspension is the caller's switch for its session, not the register's state: one
// wizard pass must not leave the OFD silent for whoever comes next.
TEST_F(OfdLinkTest, ASuspensionEndsWithTheSessionThatAskedForIt) {
  struct Ending {
    const char* name;
    std::function<void(OfdLinkTest&)> end;
  };
  const Ending endings[] = {
      {"the caller disconnects",
       [](OfdLinkTest& test) { test.session = std::make_unique<RegisterSession>(test.device); }},
      {"the program restarts", [](OfdLinkTest& test) { test.restart(); }},
      {"RebootKKT", [](OfdLinkTest& test) { EXPECT_EQ(test.result("RebootKKT", asAdmin()), 0); }},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    // Each ending starts from a fresh registration at 10:00.
    registerAtTen();
    ASSERT_EQ(exchange({{P::OFDExchangeSuspended, true}}).status & 1, 0);
    setTime(QTime(10, 20));
    ASSERT_EQ(exchange().count, 1);
    ending.end(*this);
    const Exchange after = exchange();
    EXPECT_EQ(after.status & 1, 1) << "connected again";
    EXPECT_EQ(after.count, 1) << "the delay counts from the end of the suspension";
    // The suspension ended at 10:20, so by 10:31 the 600 seconds have passed.
    setTime(QTime(10, 31));
    EXPECT_EQ(exchange().count, 0);
  }
}

TEST_F(OfdLinkTest, ASuspensionHoldsForEveryCallerUntilItsOwnSessionLetsGo) {
  registerAtTen();
  ASSERT_EQ(exchange({{P::OFDExchangeSuspended, true}}).status & 1, 0);
  // holder keeps the suspending session alive while a second session makes the calls.
  auto holder = std::move(session);
  session = std::make_unique<RegisterSession>(device);
  setTime(QTime(10, 30));
  EXPECT_EQ(exchange().status & 1, 0) << "another caller finds the exchange suspended";
  EXPECT_EQ(exchange({{P::OFDExchangeSuspended, false}}).count, 1)
      << "another caller cannot end a suspension it did not ask for";
  EXPECT_EQ(exchange().status & 1, 0);
  // Dropping the first session is what ends its suspension, here at 10:30.
  holder.reset();
  EXPECT_EQ(exchange().status & 1, 1);
  setTime(QTime(10, 41));
  EXPECT_EQ(exchange().count, 0);
}

TEST_F(OfdLinkTest, AStorageStopsWhenTheOfdHasBeenSilentForThirtyDays) {
  registerAtTen();
  // The OFD stops answering, so document 1 stays unconfirmed.
  setOfd(false, 600);
  moveDays(2);
  ASSERT_EQ(result("FNGetStatus", asAdmin()), 0);
  // Warning bit 8 is set two days after the document was issued.
  EXPECT_EQ(caller.FNWarningFlags() & 8, 8) << "the OFD's answer is overdue";
  EXPECT_EQ(exchange().status, 0b010) << "no connection, a message waits";
  // 2 plus 29 days passes thirty days, so new documents are refused and the document number stays
  // 1.
  moveDays(29);
  EXPECT_EQ(result("FNBuildCalculationStateReport", asAdmin()), result::FNOfdWaitExhausted);
  EXPECT_EQ(lastDocumentNumber(), 1u);
  // Once the OFD answers again, the queue drains and documents are issued again.
  setOfd(true, 600);
  EXPECT_EQ(exchange().count, 0);
  EXPECT_NE(issueReport(), 0u);
}

TEST_F(OfdLinkTest, TheSettlementStateReportCountsWhatWaits) {
  registerAtTen();
  issueReport();
  ASSERT_EQ(result("FNBeginCalculationStateReport", asAdmin()), 0);
  // With the registration and one report unconfirmed, the report counts 2 and dates them from
  // document 1.
  ASSERT_EQ(result("FNBuildCalculationStateReport", asAdmin()), 0);
  EXPECT_EQ(caller.DocumentCount(), 2);
  EXPECT_EQ(QDateTime(caller.Date().date(), caller.Time().time(), Qt::UTC), documentTime(1));
  // The settlement report is document 3 and keeps the same count and the date of the oldest
  // waiting document.
  ASSERT_EQ(result("FNFindDocument", asAdmin({{P::DocumentNumber, std::int32_t(3)}})), 0);
  EXPECT_EQ(caller.DocumentCount(), 2);
  EXPECT_EQ(caller.Date2().date(), documentTime(1).date());
}

TEST_F(OfdLinkTest, ADocumentDatedBeforeTheLastOneIsRefused) {
  registerAtTen();
  // 09:00 is earlier than the 10:00 registration.
  setTime(QTime(9, 0));
  EXPECT_EQ(result("FNBuildCalculationStateReport", asAdmin()), result::FNWrongDateTime);
  EXPECT_EQ(lastDocumentNumber(), 1u);
}

}  // namespace
