/*
 * Checks that tags sent around a sale end up in the closed receipt's records. Item tags and
 * composites sent with FNSendSTLVTagOperation attach to the last item, while contact, attribute
 * and FNSendSTLVTag composites attach to the receipt. A composite is begun with FNBeginSTLVTag,
 * filled with FNAddTag and sent once, and its tag number must match the one begun. sold(), text(),
 * byte() and number() build the property sets, and members() unpacks a composite found in a record
 * list.
 */
#include "SalesFixture.h"

#include "ResultCodes.h"
#include "Tlv.h"

namespace {

using P = PropertyId;

wire::Properties sold(const char* name) {
  return {{P::CheckType, std::int32_t(1)},      {P::Price, money("100")},
          {P::Quantity, 1.0},                   {P::Tax1, std::int32_t(1)},
          {P::PaymentTypeSign, std::int32_t(4)}, {P::PaymentItemSign, std::int32_t(1)},
          {P::StringForPrinting, QString::fromUtf8(name)}};
}

wire::Properties text(std::int32_t number, const char* value) {
  return {{P::TagNumber, number}, {P::TagType, std::int32_t(7)},
          {P::TagValueStr, QString::fromUtf8(value)}};
}

wire::Properties byte(std::int32_t number, std::int32_t value) {
  return {{P::TagNumber, number}, {P::TagType, std::int32_t(0)}, {P::TagValueInt, value}};
}

wire::Properties number(std::int32_t tag) { return {{P::TagNumber, tag}}; }

// Returns the members of the first record with the tag. An absent tag gives a failed expectation,
// and an absent tag or an unparsable value gives an empty list.
std::vector<fiscal::TlvRecord> members(const std::vector<fiscal::TlvRecord>& records,
                                       std::uint16_t tag) {
  const auto found = fiscal::TlvReader::find(records, tag);
  EXPECT_TRUE(found) << tag;
  if (!found) return {};
  return fiscal::TlvReader::parse(found->value).value_or(std::vector<fiscal::TlvRecord>{});
}

TEST_F(SalesTest, TagsSentToTheItemAndTheReceiptLandInTheSignedDocument) {
  openShift();
  ASSERT_EQ(run("FNOperation", sold("Первый")), 0);
  ASSERT_EQ(run("FNOperation", sold("Второй")), 0);
  // Item tags are sent after both sales, so they attach to the second item only.
  ASSERT_EQ(run("FNSendTagOperation", byte(1222, 64)), 0);
  ASSERT_EQ(run("FNBeginSTLVTag", number(1223)), 0);
  ASSERT_EQ(run("FNAddTag", text(1075, "+79001112233")), 0);
  ASSERT_EQ(run("FNAddTag", text(1075, "+79004445566")), 0);
  ASSERT_EQ(run("FNAddTag", text(1044, "Оплата")), 0);
  // FNSendSTLVTagOperation attaches the composite to the item; FNSendSTLVTag for 1256 below
  // attaches it to the receipt.
  ASSERT_EQ(run("FNSendSTLVTagOperation", number(1223)), 0);
  ASSERT_EQ(run("FNSendTagOperation", text(1226, "7707083893")), 0);
  // FNSendCustomerEmail accepts a phone number too and stores it under 1008.
  ASSERT_EQ(run("FNSendCustomerEmail", {{P::CustomerEmail, QStringLiteral("+71234567890")}}), 0);
  ASSERT_EQ(run("FNSendSenderEmail", {{P::EmailAddress, QStringLiteral("shop@example.ru")}}), 0);
  ASSERT_EQ(run("FNSendUserAttribute", {{P::UserAttributeName, QStringLiteral("Стол")},
                                        {P::UserAttributeValue, QStringLiteral("7")}}),
            0);
  ASSERT_EQ(run("FNBeginSTLVTag", number(1256)), 0);
  ASSERT_EQ(run("FNAddTag", text(1227, "Иванов И.И.")), 0);
  ASSERT_EQ(run("FNSendSTLVTag", number(1256)), 0);
  const auto closed = call("FNCloseCheckEx", asAdmin({{P::Summ1, money("200")}, {P::TaxType, std::int32_t(1)}}));
  ASSERT_EQ(closed.result, 0);

  const auto records = documentRecords(*this, valueOf<std::int32_t>(closed, P::DocumentNumber));
  EXPECT_EQ(fiscal::TlvReader::find(records, 1008)->text(), u"+71234567890");
  EXPECT_EQ(fiscal::TlvReader::find(records, 1117)->text(), u"shop@example.ru");
  // The user attribute comes back as a 1084 composite, with the name first and the value second.
  const auto attribute = members(records, 1084);
  ASSERT_EQ(attribute.size(), 2u);
  EXPECT_EQ(attribute[0].text(), u"Стол");
  EXPECT_EQ(attribute[1].text(), u"7");
  EXPECT_EQ(members(records, 1256).at(0).text(), u"Иванов И.И.");

  std::vector<std::vector<fiscal::TlvRecord>> items;
  for (const auto& record : records)
    if (record.tag == 1059) items.push_back(*fiscal::TlvReader::parse(record.value));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FALSE(fiscal::TlvReader::find(items[0], 1222)) << "the tags go to the last item";
  EXPECT_EQ(fiscal::TlvReader::find(items[1], 1222)->number(), 64u);
  EXPECT_EQ(fiscal::TlvReader::find(items[1], 1226)->text(), u"7707083893");
  const auto agent = members(items[1], 1223);
  ASSERT_EQ(agent.size(), 3u);
  EXPECT_EQ(agent[0].text(), u"+79001112233");
  EXPECT_EQ(agent[1].text(), u"+79004445566");
  EXPECT_EQ(agent[2].text(), u"Оплата");
}

TEST_F(SalesTest, CompositeAndItemTagsRefuseWhatTheyCannotHold) {
  openShift();
  // The receipt is opened without an item, so item tags have nothing to attach to yet.
  ASSERT_EQ(run("OpenCheck", {{P::CheckType, std::int32_t(0)}}), 0);
  struct Case {
    const char* name;
    const char* method;
    wire::Properties inputs;
    std::int32_t result;
  };
  const Case before[] = {
      {"an item tag with no item yet", "FNSendTagOperation", byte(1222, 1),
       result::FNWrongState},
      {"a member with no composite begun", "FNAddTag", text(1075, "1"), result::FNWrongState},
      {"a plain tag begun as a composite", "FNBeginSTLVTag", number(1008),
       result::FNBadParameters},
      {"a user attribute without a name", "FNSendUserAttribute",
       {{P::UserAttributeName, QString()}, {P::UserAttributeValue, QStringLiteral("1")}},
       result::FNBadParameters},
      {"a sender address beyond its length", "FNSendSenderEmail",
       {{P::EmailAddress, QString(300, u'a')}}, result::FNTlvTooLarge},
  };
  for (const Case& c : before) EXPECT_EQ(run(c.method, c.inputs), c.result) << c.name;

  ASSERT_EQ(run("FNOperation", sold("Товар")), 0);
  ASSERT_EQ(run("FNBeginSTLVTag", number(1224)), 0);
  ASSERT_EQ(run("FNAddTag", text(1171, "+79001112233")), 0);
  const Case during[] = {
      {"a composite as a member", "FNAddTag",
       {{P::TagNumber, std::int32_t(1223)}, {P::TagType, std::int32_t(8)}},
       result::FNBadParameters},
      {"a member beyond its length", "FNAddTag", text(1225, std::string(300, 'x').c_str()),
       result::FNTlvTooLarge},
      {"another composite sent", "FNSendSTLVTagOperation", number(1223), result::FNBadParameters},
  };
  for (const Case& c : during) EXPECT_EQ(run(c.method, c.inputs), c.result) << c.name;
  // The refused members and the wrong send left the begun 1224 whole, so it sends; a second send
  // finds nothing begun.
  EXPECT_EQ(run("FNSendSTLVTagOperation", number(1224)), 0) << "refusals left the composite whole";
  EXPECT_EQ(run("FNSendSTLVTagOperation", number(1224)), result::FNWrongState) << "sent once";
  ASSERT_EQ(run("CancelCheck"), 0);
  // After CancelCheck, item tags get WrongMode instead of FNWrongState, since no receipt is open.
  EXPECT_EQ(run("FNSendTagOperation", byte(1222, 1)), result::WrongMode) << "no receipt open";
}

TEST_F(SalesTest, EncodedRecordsAreTakenWholeOrNotAtAll) {
  openShift();
  ASSERT_EQ(run("FNOperation", sold("Товар")), 0);
  const QByteArray contacts = fiscal::TlvWriter()
                                  .add(1008, QStringLiteral("a@b.ru"))
                                  .add(1117, QStringLiteral("c@d.ru"))
                                  .bytes();
  // A list cut short by one byte is refused as bad parameters. A list holding one record the
  // storage writes itself (1040 here) is refused whole. Neither refusal leaves 1008 behind, so the
  // receipt ends up with 1008 and 1117 once each.
  EXPECT_EQ(run("FNSendTLV", {{P::TLVData, contacts.left(contacts.size() - 1)}}),
            result::FNBadParameters)
      << "cut short";
  EXPECT_EQ(run("FNSendTLV", {{P::TLVData, fiscal::TlvWriter().add(1008, "x").add(1040, "1").bytes()}}),
            result::FNForbiddenTag)
      << "one record the storage writes itself refuses the list";
  ASSERT_EQ(run("FNSendTLV", {{P::TLVData, contacts}}), 0);
  // FNSendTLVOperation puts its records on the item, here the only one.
  ASSERT_EQ(run("FNSendTLVOperation",
                {{P::TLVData, fiscal::TlvWriter().add(1226, QStringLiteral("7707083893")).bytes()}}),
            0);
  const auto closed = call("FNCloseCheckEx", asAdmin({{P::Summ1, money("100")}, {P::TaxType, std::int32_t(1)}}));
  ASSERT_EQ(closed.result, 0);
  const auto records = documentRecords(*this, valueOf<std::int32_t>(closed, P::DocumentNumber));
  std::vector<std::uint16_t> contactTags;
  for (const auto& record : records)
    if (record.tag == 1008 || record.tag == 1117) contactTags.push_back(record.tag);
  EXPECT_EQ(contactTags, (std::vector<std::uint16_t>{1008, 1117})) << "each once, in order";
  EXPECT_EQ(fiscal::TlvReader::find(members(records, 1059), 1226)->text(), u"7707083893");
}

TEST_F(SalesTest, TagDescriptionsComeFromTheCatalogue) {
  // A description comes with the tag's type, 8 for the composite 1223, while an unknown number
  // gives FNNoData.
  const auto agent = call("FNGetTagDescription", asAdmin(number(1223)));
  ASSERT_EQ(agent.result, 0);
  EXPECT_EQ(valueOf<std::int32_t>(agent, P::TagType), 8);
  EXPECT_EQ(valueOf<QString>(agent, P::TagDescription), u"Данные агента");
  EXPECT_EQ(run("FNGetTagDescription", number(99)), result::FNNoData);
}

TEST_F(SalesTest, AStoredDocumentIsPrintedAgainAsTheStorageReadsIt) {
  openShift();
  ASSERT_EQ(run("FNOperation", sold("Печатный")), 0);
  ASSERT_EQ(run("FNSendCustomerEmail", {{P::CustomerEmail, QStringLiteral("a@b.ru")}}), 0);
  const auto closed =
      call("FNCloseCheckEx", asAdmin({{P::Summ1, money("100")}, {P::TaxType, std::int32_t(1)}}));
  ASSERT_EQ(closed.result, 0);
  const auto number = valueOf<std::int32_t>(closed, P::DocumentNumber);
  markTape();
  // ShowTagNumber puts markers such as [1008] into the returned text. The document number is the
  // request's last property, which missing replaces.
  const wire::Properties request = {{P::RequestDocumentType, std::int32_t(0)},
                                    {P::ShowTagNumber, true},
                                    {P::DocumentNumber, number}};
  const auto printed = call("FNPrintDocument", asAdmin(request));
  ASSERT_EQ(printed.result, 0);
  const QString text = valueOf<QString>(printed, P::StringForPrinting);
  EXPECT_TRUE(text.contains(u"[1008]")) << text.toStdString();
  EXPECT_TRUE(newTape().contains(u"a@b.ru"));
  EXPECT_TRUE(newTape().contains(u"Печатный"));
  wire::Properties missing = request;
  missing.back() = {P::DocumentNumber, number + 100};
  EXPECT_EQ(run("FNPrintDocument", missing), result::FNNoData);
  // With a receipt open again, reprinting is refused with WrongMode.
  ASSERT_EQ(run("FNOperation", sold("Товар")), 0);
  EXPECT_EQ(run("FNPrintDocument", request), result::WrongMode) << "not over an open receipt";
}

}  // namespace
