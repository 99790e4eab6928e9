/*
 * Drives the emulated register through the whole marked-goods flow. A code is built with a
 * signature for the fixture's own storage, checked with FNCheckItemBarcode, then accepted or
 * declined and put on a sale item. The closed receipt and its notification are then read back. The
 * helpers wrap the driver calls and read results from the shared caller object, so each check of a
 * caller property must follow the run or call that filled it. closeReceipt keeps the closed
 * document's number in lastDocument, which items() uses to read that document's item records.
 * Notifications are read block by block and checked against their checksum, and a confirmation
 * with a wrong number or checksum is refused.
 */
#include "SalesFixture.h"

#include "MarkingCrypto.h"
#include "NotificationChecksum.h"
#include "ResultCodes.h"
#include "Tlv.h"

namespace {

using P = PropertyId;

// KMServerCheckingStatus bits.
constexpr int Checked = 1, CodeRight = 2, StatusChecked = 4, StatusRight = 8, Autonomous = 16;

class MarkedSaleTest : public SalesTest {
 public:
  // Runs FNGetSerial first so caller.SerialNumber() holds the storage serial; code() signs its
  // sample codes for this serial.
  QString storageSerial() {
    EXPECT_EQ(run("FNGetSerial"), 0);
    return caller.SerialNumber();
  }
  // Builds a code for a fixed GTIN and the given serial, with a signature of signatureLength
  // characters (88 by default, 44 for the shorter form) made for this storage; Latin-1 keeps its
  // bytes one to one.
  QString code(const char* serial, qsizetype signatureLength = 88) {
    return QString::fromLatin1(
        marking::crypto::sampleCode(storageSerial(), "04601234567893", serial, signatureLength));
  }
  // The planned product status goes in ItemStatus, and TheCheckRefusesBadRequests shows 0 and 7
  // refused. The answer holds the result code, while the check's details are read from caller
  // afterwards.
  wire::MethodAnswer check(const QString& code, std::int32_t itemStatus = 1) {
    return call("FNCheckItemBarcode", asAdmin({{P::BarCode, code}, {P::ItemStatus, itemStatus}}));
  }
  // Attaches a code to the item last added by fnSale. A marked code must have been accepted
  // beforehand, while a plain barcode goes through without a check.
  std::int32_t putOnItem(const QString& code) {
    return run("FNSendItemBarcode", {{P::BarCode, code}});
  }
  std::int32_t closeReceipt(const char* cash) {
    const auto closed =
        call("FNCloseCheckEx", asAdmin({{P::Summ1, money(cash)}, {P::TaxType, std::int32_t(1)}}));
    // A failed close sets lastDocument to 0 rather than keeping the previous receipt's number.
    lastDocument = closed.result == 0 ? valueOf<std::int32_t>(closed, P::DocumentNumber) : 0;
    return closed.result;
  }
  // The members of each item (1059) of a stored document.
  std::vector<std::vector<fiscal::TlvRecord>> items(std::int32_t document) {
    EXPECT_EQ(run("FNRequestFiscalDocumentTLV", {{P::DocumentNumber, document}}), 0);
    std::vector<std::vector<fiscal::TlvRecord>> found;
    // Reads record by record until a read stops succeeding, and parses each top-level item record
    // again to get its members; a record list that fails to parse counts as empty.
    while (run("FNReadFiscalDocumentTLV") == 0) {
      const auto parsed = fiscal::TlvReader::parse(caller.TLVData());
      for (const auto& record : parsed.value_or(std::vector<fiscal::TlvRecord>{}))
        if (record.tag == 1059) found.push_back(*fiscal::TlvReader::parse(record.value));
    }
    return found;
  }
  // Reads the next notification block by block, as the archive export does.
  QByteArray readNotification(std::int32_t& number) {
    QByteArray collected;
    while (run("FNReadNotificationBlock") == 0) {
      // Each block must start where the collected bytes end, so a repeated or skipped block shows
      // up as a wrong offset.
      EXPECT_EQ(caller.DataOffset(), collected.size());
      collected += caller.DataBlock();
      // Overwritten with each block's number, so the caller gets the number reported with the last
      // block.
      number = caller.NotificationNumber();
      // Stops once the bytes reach the declared size; otherwise the loop ends when a read fails,
      // as with FNNoData after the last block.
      if (collected.size() >= caller.NotificationSize()) break;
    }
    return collected;
  }
  std::int32_t confirm(std::int32_t number, std::int32_t checksum) {
    return run("FNConfirmNotificationRead",
               {{P::NotificationNumber, number}, {P::CheckSum, checksum}});
  }
  // Restarts notification reading and returns how many notifications still wait for confirmation.
  std::int32_t waitingNotifications() {
    EXPECT_EQ(run("FNBeginReadNotifications"), 0);
    return caller.NotificationCount();
  }

  // Number of the last receipt closed by closeReceipt, or 0 if that close failed.
  std::int32_t lastDocument = 0;
};

// Returns the single member value of an item's 1163 record, which the tests compare with the code
// put on the item. A missing record, an unparsable value or any member count other than one gives
// nullopt.
std::optional<QByteArray> productCode(const std::vector<fiscal::TlvRecord>& item) {
  const auto record = fiscal::TlvReader::find(item, 1163);
  if (!record) return std::nullopt;
  const auto members = fiscal::TlvReader::parse(record->value);
  if (!members || members->size() != 1) return std::nullopt;
  return members->front().value;
}

// One code carries an 88-character signature and the other a 44-character one. Both pass the local
// check (result 3) and the service check with all four status bits set. Each is accepted before
// the next check, since a second check while one waits is refused.
TEST_F(MarkedSaleTest, AnAcceptedCodeIsSoldNotifiedReadAndConfirmed) {
  openShift();
  const QString first = code("5first01"), second = code("5second2", 44);
  for (const QString& checked : {first, second}) {
    const auto answer = check(checked, 1);
    ASSERT_EQ(answer.result, 0);
    EXPECT_EQ(caller.CheckItemLocalResult(), 3);
    EXPECT_EQ(caller.CheckItemLocalError(), 0);
    EXPECT_EQ(caller.KMServerErrorCode(), 0);
    EXPECT_EQ(caller.KMServerCheckingStatus(), Checked | CodeRight | StatusChecked | StatusRight);
    EXPECT_EQ(caller.TLVDataHex(), u"3D 08 01 00 01");
    ASSERT_EQ(run("FNAcceptMakringCode"), 0);
  }
  // After two acceptances both results wait in the storage, counted as saved, until items take
  // them.
  ASSERT_EQ(run("FNGetMarkingCodeWorkStatus"), 0);
  EXPECT_EQ(caller.MCCheckStatus(), 1);
  EXPECT_EQ(caller.MCCheckResultSavedCount(), 2);

  ASSERT_EQ(fnSale(QStringLiteral("Обувь")), 0);
  ASSERT_EQ(putOnItem(first), 0);
  ASSERT_EQ(fnSale(QStringLiteral("Шуба")), 0);
  ASSERT_EQ(putOnItem(second), 0);
  // Putting each code on an item moves it from the saved results to the realization count, giving
  // 2 and 0 here.
  ASSERT_EQ(run("FNGetMarkingCodeWorkStatus"), 0);
  EXPECT_EQ(caller.MCRealizationCount(), 2);
  EXPECT_EQ(caller.MCCheckResultSavedCount(), 0);
  ASSERT_EQ(closeReceipt("200"), 0);

  const auto sold = items(lastDocument);
  ASSERT_EQ(sold.size(), 2u);
  EXPECT_EQ(productCode(sold[0]), first.toLatin1());
  EXPECT_EQ(productCode(sold[1]), second.toLatin1());
  // The product's status is the notification's to state (2007), not the item's.
  EXPECT_FALSE(fiscal::TlvReader::find(sold[0], 2110).has_value());

  // One receipt yields one notification, numbered 1, even with two marked items, and
  // FNGetDocumentSize reports the same size.
  ASSERT_EQ(run("FNBeginReadNotifications"), 0);
  EXPECT_EQ(caller.NotificationCount(), 1);
  EXPECT_EQ(caller.NotificationNumber(), 1);
  const std::int32_t size = caller.NotificationSize();
  ASSERT_EQ(run("FNGetDocumentSize"), 0);
  EXPECT_EQ(caller.NotificationSize(), size);
  std::int32_t number = 0;
  // readNotification must join several blocks here. The joined bytes must equal the declared size,
  // match their checksum and contain both codes.
  const QByteArray notification = readNotification(number);
  EXPECT_GT(notification.size(), 256) << "two items take more than one block";
  EXPECT_EQ(notification.size(), size);
  EXPECT_EQ(number, 1);
  EXPECT_TRUE(notificationChecksumMatches(notification));
  EXPECT_TRUE(notification.contains(first.toLatin1()));
  EXPECT_TRUE(notification.contains(second.toLatin1()));
  // Once the notification is fully read, another block read gives FNNoData. The exchange status
  // still shows one message waiting (state 2) until it is confirmed.
  EXPECT_EQ(run("FNReadNotificationBlock"), result::FNNoData);
  ASSERT_EQ(run("FNGetKMServerExchangeStatus"), 0);
  EXPECT_EQ(caller.MessageState(), 2);
  EXPECT_EQ(caller.MessageCount(), 1);
  EXPECT_EQ(caller.MessageNumber(), 1);

  // A checksum off in its lowest bit and a wrong notification number are each refused, and the
  // refused confirmation leaves the notification waiting. The right pair clears it, and the
  // exchange status then drops to state 0 with no messages.
  const std::int32_t checksum = *notificationChecksum(notification);
  EXPECT_EQ(confirm(1, checksum ^ 1), result::FNBadParameters);
  EXPECT_EQ(waitingNotifications(), 1);
  EXPECT_EQ(confirm(2, checksum), result::FNBadParameters);
  ASSERT_EQ(confirm(1, checksum), 0);
  EXPECT_EQ(waitingNotifications(), 0);
  EXPECT_EQ(run("FNReadNotificationBlock"), result::FNNoData);
  ASSERT_EQ(run("FNGetKMServerExchangeStatus"), 0);
  EXPECT_EQ(caller.MessageState(), 0);
  EXPECT_EQ(caller.MessageCount(), 0);
}

// A declined code and a never-checked code are both refused on an item with FNWrongState. An
// unrecognised 33-character code is refused by size, while a 13-digit plain barcode is sold and
// stored as the item's code. Nothing marked is sold, so no notification waits.
TEST_F(MarkedSaleTest, ADeclinedOrUncheckedCodeNeverReachesTheReceipt) {
  openShift();
  const QString declined = code("5declined"), unchecked = code("5unchecked");
  ASSERT_EQ(check(declined).result, 0);
  ASSERT_EQ(run("FNDeclineMarkingCode"), 0);
  // The decline before this one ended the pending check, so a second decline has nothing to act
  // on.
  EXPECT_EQ(run("FNDeclineMarkingCode"), result::FNWrongState) << "nothing left under check";
  ASSERT_EQ(fnSale(QStringLiteral("Обувь")), 0);
  EXPECT_EQ(putOnItem(declined), result::FNWrongState);
  EXPECT_EQ(putOnItem(unchecked), result::FNWrongState);
  EXPECT_EQ(putOnItem(QString(33, u'x')), result::FNTlvTooLarge)
      << "an unrecognised code over 32 bytes does not fit its record";
  ASSERT_EQ(putOnItem(QStringLiteral("4601234567893")), 0) << "a plain barcode needs no check";
  ASSERT_EQ(closeReceipt("100"), 0);
  const auto sold = items(lastDocument);
  ASSERT_EQ(sold.size(), 1u);
  EXPECT_EQ(productCode(sold[0]), QByteArray("4601234567893"));
  EXPECT_EQ(waitingNotifications(), 0);
}

// Clearing the marking buffer drops a code that was already accepted, so it can no longer be put
// on an item.
TEST_F(MarkedSaleTest, AClearedBufferLosesItsAcceptedCodes) {
  openShift();
  const QString accepted = code("5cleared");
  ASSERT_EQ(check(accepted).result, 0);
  ASSERT_EQ(run("FNAcceptMakringCode"), 0);
  ASSERT_EQ(run("FNMarkingClearBuffer"), 0);
  ASSERT_EQ(fnSale(QStringLiteral("Обувь")), 0);
  EXPECT_EQ(putOnItem(accepted), result::FNWrongState);
}

// Each case reconfigures the emulated marking service, checks a fresh code with planned status 2
// and then declines it, so the next case may check again.
TEST_F(MarkedSaleTest, TheCheckShowsTheLocalResultAndTheServiceAnswer) {
  struct Case {
    const char* name;
    MarkingServiceSettings service;
    bool alterSignature;
    std::int32_t localResult;
    std::int32_t replyCode;
    std::int32_t status;
  };
  MarkingServiceSettings unreachable;
  unreachable.reachable = false;
  MarkingServiceSettings slow;
  slow.delayMs = 50;
  slow.timeoutMs = 10;
  MarkingServiceSettings refused;
  refused.replyCode = 32;
  refused.reason = 4;
  MarkingServiceSettings wrongStatus;
  wrongStatus.statusCorrect = false;
  // An altered signature drops the local result to 1 and clears CodeRight. A service that is
  // unreachable, or that answers after 50 ms against a 10 ms timeout, gives reply code 255 and
  // sets Autonomous in place of the status bits. The refused answer expects code 32 and status 4,
  // and a wrong planned status leaves StatusRight clear.
  const Case cases[] = {
      {"sound", {}, false, 3, 0, Checked | CodeRight | StatusChecked | StatusRight},
      {"signature altered", {}, true, 1, 0, Checked | StatusChecked},
      {"service unreachable", unreachable, false, 3, 255, Checked | CodeRight | Autonomous},
      {"service too slow", slow, false, 3, 255, Checked | CodeRight | Autonomous},
      {"answer refused", refused, false, 3, 32, 4},
      {"planned status wrong", wrongStatus, false, 3, 0, Checked | CodeRight | StatusChecked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    configure([&c](RegisterSettings& s) { s.fiscalStorage.markingService = c.service; });
    QString checked = code("5service");
    // Flips the fifth character from the end between 'A' and 'B', keeping the code's length, so
    // the local signature check fails.
    if (c.alterSignature)
      checked[checked.size() - 5] = checked[checked.size() - 5] == u'A' ? u'B' : u'A';
    const auto answer = check(checked, 2);
    ASSERT_EQ(answer.result, 0);
    EXPECT_EQ(caller.CheckItemLocalResult(), c.localResult);
    EXPECT_EQ(caller.KMServerErrorCode(), c.replyCode);
    EXPECT_EQ(caller.KMServerCheckingStatus(), c.status);
    ASSERT_EQ(run("FNDeclineMarkingCode"), 0);
  }
}

// Planned statuses 0 and 7 and an empty code are refused as bad parameters. Hex text ending in a
// lone digit is refused as well, even though its first byte is whole. A second check while the
// first still awaits accept or decline gives FNWrongState.
TEST_F(MarkedSaleTest, TheCheckRefusesBadRequests) {
  const QString sound = code("5refused");
  EXPECT_EQ(check(sound, 0).result, result::FNBadParameters) << "no planned status";
  EXPECT_EQ(check(sound, 7).result, result::FNBadParameters);
  EXPECT_EQ(check(QString()).result, result::FNBadParameters);
  EXPECT_EQ(call("FNCheckItemBarcode", asAdmin({{P::BarcodeHex, QStringLiteral("30 3")},
                                                {P::ItemStatus, std::int32_t(1)}}))
                .result,
            result::FNBadParameters)
      << "hex text with a lone digit is refused whole";
  ASSERT_EQ(check(sound).result, 0);
  EXPECT_EQ(check(sound).result, result::FNWrongState) << "the first still waits for a decision";
}

// A sold but unconfirmed notification survives restart() with identical bytes and is still
// counted. A confirmation made after the restart holds across a second restart.
TEST_F(MarkedSaleTest, NotificationsSurviveARestart) {
  openShift();
  const QString sold = code("5restart");
  ASSERT_EQ(check(sold).result, 0);
  ASSERT_EQ(run("FNAcceptMakringCode"), 0);
  ASSERT_EQ(fnSale(QStringLiteral("Обувь")), 0);
  ASSERT_EQ(putOnItem(sold), 0);
  ASSERT_EQ(closeReceipt("100"), 0);
  ASSERT_EQ(run("FNBeginReadNotifications"), 0);
  std::int32_t number = 0;
  const QByteArray before = readNotification(number);

  restart();
  ASSERT_EQ(run("FNBeginReadNotifications"), 0);
  EXPECT_EQ(caller.NotificationCount(), 1);
  const QByteArray after = readNotification(number);
  EXPECT_EQ(after, before);
  ASSERT_EQ(run("FNGetFreeMemoryResource"), 0);
  // Requires only that the marking fill percentage is not negative, not any particular value.
  EXPECT_GE(caller.FNMarkingFillPercentage(), 0);
  ASSERT_EQ(confirm(1, *notificationChecksum(after)), 0);
  restart();
  EXPECT_EQ(waitingNotifications(), 0);
}

// The older product code (1162) belongs to items of 1.05 and 1.1; a register of 1.2
// refuses it and says why, rather than sign an item without it.
TEST_F(MarkedSaleTest, TheOlderItemCodeIsRefusedUnderFormat12) {
  openShift();
  // With no receipt open, FNSendItemCodeData is refused with WrongMode.
  EXPECT_EQ(run("FNSendItemCodeData", {{P::MarkingType, std::int32_t(17677)},
                                       {P::BarCode, QStringLiteral("4601234567893")}}),
            result::WrongMode)
      << "no receipt open";
  ASSERT_EQ(fnSale(QStringLiteral("Обувь")), 0);
  // Under format 1.2 the call fails with FNForbiddenTag and a description naming tag 1162. The
  // receipt still closes, and its item carries no 1162 record.
  const auto refused =
      call("FNSendItemCodeData", asAdmin({{P::MarkingType, std::int32_t(17485)},
                                          {P::GTIN, QStringLiteral("4601234567893")},
                                          {P::SerialNumber, QStringLiteral("ABC")}}));
  EXPECT_EQ(refused.result, result::FNForbiddenTag);
  EXPECT_TRUE(valueOf<QString>(refused, P::ResultCodeDescription)
                  .contains(QStringLiteral(
                      "реквизит 1162 «Код товара» не входит в предмет расчета в ФФД 1.2")));
  ASSERT_EQ(closeReceipt("100"), 0);
  const auto sold = items(lastDocument);
  ASSERT_EQ(sold.size(), 1u);
  EXPECT_FALSE(fiscal::TlvReader::find(sold[0], 1162).has_value());
}

}  // namespace
