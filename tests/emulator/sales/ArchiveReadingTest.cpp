/*
 * Covers reading stored documents back through the archive calls, the product status accepted with
 * a sale item, and encoding a tag without sending it. sold() builds a one-unit sale priced 10 with
 * a chosen subject and product status. closeReceipt() closes with a cash sum of 100 and returns
 * the new document's number. FNBeginReadArchive fixes which documents a reading can reach, so
 * reads must follow it and a later document needs a new begin.
 */
#include "SalesFixture.h"

#include "ResultCodes.h"
#include "Tlv.h"

namespace {

using P = PropertyId;

// The subject goes in PaymentItemSign and the product status in ProductAssignedStatus; the other
// fields are fixed.
wire::Properties sold(std::int32_t subject, std::int32_t status) {
  return {{P::CheckType, std::int32_t(1)},       {P::Price, money("10")},
          {P::Quantity, 1.0},                    {P::Tax1, std::int32_t(1)},
          {P::PaymentTypeSign, std::int32_t(4)}, {P::PaymentItemSign, subject},
          {P::ProductAssignedStatus, status},    {P::StringForPrinting, QStringLiteral("Товар")}};
}

std::int32_t closeReceipt(SalesTest& test) {
  const auto closed = test.call(
      "FNCloseCheckEx", asAdmin({{P::Summ1, money("100")}, {P::TaxType, std::int32_t(1)}}));
  EXPECT_EQ(closed.result, 0);
  // The number is read even when the close failed; the EXPECT only records the failure.
  return valueOf<std::int32_t>(closed, P::DocumentNumber);
}

TEST_F(SalesTest, TheArchiveIsReadDocumentByDocumentWithinTheRangeItBeganWith) {
  // Before any FNBeginReadArchive, reading is refused with FNWrongState.
  EXPECT_EQ(run("FNReadArchiveItem", {{P::DocumentNumber, std::int32_t(1)}}), result::FNWrongState)
      << "nothing is read before the reading begins";
  openShift();
  ASSERT_EQ(run("FNOperation", sold(1, 0)), 0);
  ASSERT_EQ(run("FNSendCustomerEmail", {{P::CustomerEmail, QStringLiteral("a@b.ru")}}), 0);
  const std::int32_t receipt = closeReceipt(*this);

  // The begin reports the last document's number and the storage serial.
  const auto begun = call("FNBeginReadArchive", asAdmin());
  ASSERT_EQ(begun.result, 0);
  EXPECT_EQ(caller.DocumentNumber(), receipt) << "the last document";
  EXPECT_FALSE(caller.SerialNumber().isEmpty());

  // The receipt comes back as document type 3 with operation type 1 and a first sum of 10.
  // DataLength must equal the size of the TLV bytes, and those bytes carry the sent email as 1008.
  const auto item = call("FNReadArchiveItem", asAdmin({{P::DocumentNumber, receipt}}));
  ASSERT_EQ(item.result, 0);
  EXPECT_EQ(caller.DocumentType(), 3);
  EXPECT_EQ(caller.OperationType(), 1);
  EXPECT_EQ(caller.Summ1(), money("10"));
  const QByteArray tlv = caller.TLVData();
  EXPECT_EQ(caller.DataLength(), tlv.size());
  const auto records = fiscal::TlvReader::parse(tlv);
  ASSERT_TRUE(records);
  EXPECT_EQ(fiscal::TlvReader::find(*records, 1008)->text(), u"a@b.ru");

  // A document issued after the reading began is not part of this archive.
  ASSERT_EQ(run("FNOperation", sold(1, 0)), 0);
  const std::int32_t later = closeReceipt(*this);
  // 0, -1, the later document and one far past it all give FNNoData within this reading.
  for (const std::int32_t number : {0, -1, later, later + 100})
    EXPECT_EQ(run("FNReadArchiveItem", {{P::DocumentNumber, number}}), result::FNNoData) << number;
  ASSERT_EQ(run("FNBeginReadArchive"), 0);
  EXPECT_EQ(run("FNReadArchiveItem", {{P::DocumentNumber, later}}), 0) << "a new reading sees it";
}

struct StatusCase {
  std::int32_t subject;
  std::int32_t status;
  std::int32_t result;
};

// The status goes into the sale's notification (2007); the receipt's item has no place for
// it in the format.
TEST_F(SalesTest, AProductStatusIsGivenToMarkedProductsOnlyAndStaysOutOfTheItem) {
  openShift();
  // Subjects 30 and 33 take statuses 2 and 255, and status 0 is accepted on both subject 1 and
  // subject 30. Status 1 on subject 1 is refused, and so are 7, 254 and -1 on subjects 30 to 32.
  const StatusCase cases[] = {
      {30, 2, 0},   {33, 255, 0}, {1, 0, 0},  {30, 0, 0},
      {1, 1, result::InvalidParameters},   {30, 7, result::InvalidParameters},
      {31, 254, result::InvalidParameters}, {32, -1, result::InvalidParameters},
  };
  for (const StatusCase& c : cases)
    EXPECT_EQ(run("FNOperation", sold(c.subject, c.status)), c.result)
        << c.subject << "/" << c.status;
  const std::int32_t receipt = closeReceipt(*this);
  ASSERT_EQ(run("FNBeginReadArchive"), 0);
  const auto item = call("FNReadArchiveItem", asAdmin({{P::DocumentNumber, receipt}}));
  ASSERT_EQ(item.result, 0);
  // Four sales were accepted, so four item records must each lack a 2110 record; a missing record
  // counts as 0.
  std::vector<std::uint64_t> statuses;
  const auto records = fiscal::TlvReader::parse(caller.TLVData());
  ASSERT_TRUE(records);
  for (const auto& record : *records) {
    if (record.tag != 1059) continue;
    const auto status = fiscal::TlvReader::find(*fiscal::TlvReader::parse(record.value), 2110);
    statuses.push_back(status ? status->number() : 0);
  }
  EXPECT_EQ(statuses, (std::vector<std::uint64_t>{0, 0, 0, 0}));
}

// A plain tag comes back as its encoded record, both as bytes and as spaced upper-case hex. A
// composite (type 8) needs a matching FNBeginSTLVTag and returns with its members.
TEST_F(SalesTest, ATagIsEncodedAsARecordWithoutBeingSent) {
  const auto byte = call("GetTagAsTLV", asAdmin({{P::TagNumber, std::int32_t(2108)},
                                                 {P::TagType, std::int32_t(0)},
                                                 {P::TagValueInt, std::int32_t(3)}}));
  ASSERT_EQ(byte.result, 0);
  EXPECT_EQ(caller.TLVData(), QByteArray::fromHex("3c08010003"));
  EXPECT_EQ(caller.TLVDataHex(), u"3C 08 01 00 03");

  const wire::Properties composite = {{P::TagNumber, std::int32_t(1291)},
                                      {P::TagType, std::int32_t(8)}};
  EXPECT_EQ(run("GetTagAsTLV", composite), result::FNWrongState) << "none begun";
  ASSERT_EQ(run("FNBeginSTLVTag", {{P::TagNumber, std::int32_t(1291)}}), 0);
  ASSERT_EQ(run("FNAddTag", {{P::TagNumber, std::int32_t(1293)},
                             {P::TagType, std::int32_t(3)},
                             {P::TagValueVLN, QStringLiteral("1")}}),
            0);
  const auto built = call("GetTagAsTLV", asAdmin(composite));
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(caller.TLVData(), QByteArray::fromHex("0b0505000d05010001"));
  EXPECT_EQ(run("GetTagAsTLV", {{P::TagNumber, std::int32_t(1224)}, {P::TagType, std::int32_t(8)}}),
            result::FNBadParameters)
      << "another composite than the one begun";
  // A 14-character text is longer than tag 2108 holds and is refused with FNTlvTooLarge.
  EXPECT_EQ(run("GetTagAsTLV", {{P::TagNumber, std::int32_t(2108)},
                                {P::TagType, std::int32_t(7)},
                                {P::TagValueStr, QStringLiteral("слишком длинно")}}),
            result::FNTlvTooLarge)
      << "longer than the tag holds";
}

}  // namespace
