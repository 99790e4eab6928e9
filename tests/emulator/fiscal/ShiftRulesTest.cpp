/*
 * Checks how an open shift constrains the fiscal storage, and how a tag sent mid-receipt is
 * carried into that receipt's stored document. Every test registers the storage and opens a shift
 * as the administrator first. The first test shows that registration-changing commands are refused
 * while the shift is open and accepted again once the report with clearing closes it. The tag
 * tests follow a tag from FNSendTag through CloseCheck or CancelCheck into the document text that
 * FNGetDocumentAsString prints.
 */
#include "FiscalFixture.h"
#include "ResultCodes.h"

namespace {

using P = PropertyId;

// The storage under an open shift: what it refuses and how a receipt's tags reach it.
TEST_F(FiscalTest, AnOpenShiftHoldsBackRegistrationClosingAndReset) {
  registerStorage();
  ASSERT_EQ(result("OpenSession", asAdmin()), 0);
  ASSERT_EQ(result("FNGetStatus", asAdmin()), 0);
  EXPECT_EQ(caller.FNSessionState(), 1);
  EXPECT_EQ(caller.DocumentNumber(), 2) << "the shift opening is a fiscal document";
  struct Case {
    const char* method;
    wire::Properties inputs;
  };
  // Reregistration reuses the fixture's registration inputs plus a reason code, so the only thing
  // that can refuse it is the open shift.
  auto reregistration = registration();
  reregistration.push_back({P::RegistrationReasonCode, std::int32_t(3)});
  const Case cases[] = {
      {"FNBuildReregistrationReport", reregistration},
      {"FNBeginCloseFiscalMode", asAdmin()},
      {"FNCloseFiscalMode", asAdmin()},
      {"FNResetState", asAdmin({{P::RequestType, std::int32_t(0)}})},
      {"FNBuildCalculationStateReport", asAdmin()},
  };
  // Each command is refused with WrongMode, not with a parameter error.
  for (const Case& c : cases) EXPECT_EQ(result(c.method, c.inputs), result::WrongMode) << c.method;
  // Asking for a replacement storage through the settings must not take effect while the shift is
  // open; the life state and document number stay as they were.
  configure(
      [](RegisterSettings& settings) { settings.fiscalStorage.replace = QStringLiteral("new"); });
  EXPECT_EQ(lifeState(), 3) << "no storage is replaced under an open shift";
  EXPECT_EQ(caller.DocumentNumber(), 2);
  ASSERT_EQ(result("PrintReportWithCleaning", asAdmin()), 0);
  ASSERT_EQ(result("FNGetStatus", asAdmin()), 0);
  EXPECT_EQ(caller.FNSessionState(), 0);
  // The same reregistration succeeds once the shift is closed, which shows the earlier refusals
  // came from the shift alone.
  EXPECT_EQ(result("FNBuildReregistrationReport", reregistration), 0);
}

TEST_F(FiscalTest, ATagSentDuringAReceiptGoesIntoItsDocument) {
  registerStorage();
  ASSERT_EQ(result("OpenSession", asAdmin()), 0);
  ASSERT_EQ(result("Sale", asAdmin({{P::Price, Currency::fromString(u"10")},
                                    {P::Quantity, 1.0},
                                    {P::Department, std::int32_t(1)},
                                    {P::Tax1, std::int32_t(0)},
                                    {P::StringForPrinting, QStringLiteral("Товар")}})),
            0);
  ASSERT_EQ(result("FNSendTag", asAdmin({{P::TagNumber, std::int32_t(1008)},
                                         {P::TagType, std::int32_t(7)},
                                         {P::TagValueStr, QStringLiteral("buyer@example.com")}})),
            0);
  ASSERT_EQ(result("FNGetStatus", asAdmin()), 0);
  // The status still reports the receipt as open, and as holding data, before CloseCheck; this is
  // where the sent tag is held.
  EXPECT_EQ(caller.FNCurrentDocument(), 4) << "the open receipt";
  EXPECT_EQ(caller.FNDocumentData(), 1);
  ASSERT_EQ(result("CloseCheck", asAdmin({{P::Summ1, Currency::fromString(u"10")},
                                          {P::Summ2, Currency()},
                                          {P::Summ3, Currency()},
                                          {P::Summ4, Currency()}})),
            0);
  const std::uint32_t receipt = lastDocumentNumber();
  ASSERT_EQ(result("FNFindDocument", asAdmin({{P::DocumentNumber, std::int32_t(receipt)}})), 0);
  EXPECT_EQ(caller.DocumentType(), 3);
  EXPECT_EQ(caller.Summ1(), Currency::fromString(u"10"));
  // The sign comes back as a signed 32-bit value; it is cast to unsigned when the barcode is
  // built, because the barcode writes it unsigned.
  const std::int32_t sign = caller.FiscalSign();
  // The barcode's t field joins the document's date and time down to the minute, as in
  // yyyyMMddTHHmm.
  const QDateTime at(caller.Date().date(), caller.Time().time());
  ASSERT_EQ(result("FNGetSerial", asAdmin()), 0);
  const QString storage = caller.SerialNumber();
  ASSERT_EQ(result("FNReadFiscalBarcode", asAdmin({{P::DocumentNumber, std::int32_t(receipt)}})),
            0);
  // Expected fields: t for the time, s for the sum with two decimals, fn for the storage serial, i
  // for the document number, fp for the sign and n=1.
  EXPECT_EQ(caller.BarCode(), QStringLiteral("t=%1&s=10.00&fn=%2&i=%3&fp=%4&n=1")
                                  .arg(at.toString(u"yyyyMMddTHHmm"), storage)
                                  .arg(receipt)
                                  .arg(std::uint32_t(sign)));
  // Document 1 is the registration, so it has no receipt barcode.
  EXPECT_EQ(result("FNReadFiscalBarcode", asAdmin({{P::DocumentNumber, std::int32_t(1)}})),
            result::FNNoData)
      << "a registration has no receipt code";
  ASSERT_EQ(result("FNGetDocumentAsString", asAdmin({{P::RequestDocumentType, std::int32_t(0)},
                                                     {P::DocumentNumber, std::int32_t(receipt)},
                                                     {P::ShowTagNumber, false}})),
            0);
  // With tag numbers hidden, the tag appears under its printed label followed by the sent value.
  EXPECT_TRUE(caller.StringForPrinting().contains(
      u"Телефон или электронный адрес покупателя: buyer@example.com"))
      << caller.StringForPrinting().toStdString();
}

}  // namespace

namespace {

// A tag sent into a receipt that is then cancelled must not carry over into the next receipt of
// the same shift.
TEST_F(FiscalTest, TagsOfACancelledReceiptJoinNoOtherDocument) {
  registerStorage();
  ASSERT_EQ(result("OpenSession", asAdmin()), 0);
  const wire::Properties sale = asAdmin({{P::Price, Currency::fromString(u"10")},
                                         {P::Quantity, 1.0},
                                         {P::Department, std::int32_t(1)},
                                         {P::Tax1, std::int32_t(0)},
                                         {P::StringForPrinting, QStringLiteral("Товар")}});
  ASSERT_EQ(result("Sale", sale), 0);
  ASSERT_EQ(result("FNSendTag", asAdmin({{P::TagNumber, std::int32_t(1008)},
                                         {P::TagType, std::int32_t(7)},
                                         {P::TagValueStr, QStringLiteral("buyer@example.com")}})),
            0);
  // Cancelling discards the receipt together with the tag collected for it.
  ASSERT_EQ(result("CancelCheck", asAdmin()), 0);
  ASSERT_EQ(result("Sale", sale), 0);
  ASSERT_EQ(result("CloseCheck", asAdmin({{P::Summ1, Currency::fromString(u"10")},
                                          {P::Summ2, Currency()},
                                          {P::Summ3, Currency()},
                                          {P::Summ4, Currency()}})),
            0);
  ASSERT_EQ(result("FNGetDocumentAsString",
                   asAdmin({{P::RequestDocumentType, std::int32_t(0)},
                            {P::DocumentNumber, std::int32_t(lastDocumentNumber())}})),
            0);
  // The next receipt, closed normally, prints without the cancelled receipt's address.
  EXPECT_FALSE(caller.StringForPrinting().contains(u"buyer@example.com"));
}

}  // namespace
