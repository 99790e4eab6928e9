/*
 * Tests how the emulated fiscal storage issues, stores and hands out documents. It covers
 * sequential numbering with a distinct fiscal sign per document that survives a restart, reading a
 * document as text or record by record, and checking tags sent before a report. It also checks
 * that a document the database cannot commit is refused and leaves no gap in numbering, and that
 * storage reports need receipt paper. FiscalTest supplies the registration, issuing, restart and
 * settings helpers; WriteLock opens the register's SQLite file directly to make its commits fail.
 */
#include "FiscalFixture.h"
#include "ResultCodes.h"
#include "Tlv.h"

#include <QDir>

#include <set>

#include <sqlite3.h>

namespace {

using P = PropertyId;

wire::Properties documentNumber(std::uint32_t number) {
  return asAdmin({{P::DocumentNumber, std::int32_t(number)}});
}

TEST_F(FiscalTest, DocumentsAreNumberedInTurnAndKeepTheirSignsAcrossRestarts) {
  // The registration is document 1, so the three reports must get numbers 2, 3 and 4.
  registerStorage();
  std::vector<std::pair<std::uint32_t, std::int32_t>> issued;
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t number = issueReport();
    issued.emplace_back(number, caller.FiscalSign());
  }
  EXPECT_EQ(issued[0].first, 2u);
  EXPECT_EQ(issued[1].first, 3u);
  EXPECT_EQ(issued[2].first, 4u);
  std::set<std::int32_t> signs;
  for (const auto& [number, sign] : issued) signs.insert(sign);
  EXPECT_EQ(signs.size(), issued.size()) << "each document has its own sign";

  // After the restart, each number must still find its report with the same type and the same
  // sign.
  restart();
  EXPECT_EQ(lastDocumentNumber(), 4u);
  for (const auto& [number, sign] : issued) {
    ASSERT_EQ(result("FNFindDocument", documentNumber(number)), 0);
    EXPECT_EQ(caller.DocumentType(), 21);
    EXPECT_EQ(caller.DocumentNumber(), std::int32_t(number));
    EXPECT_EQ(caller.FiscalSign(), sign);
  }
  // Both the number after the last and number 0 must find nothing.
  EXPECT_EQ(result("FNFindDocument", documentNumber(5)), result::FNNoData);
  EXPECT_EQ(result("FNFindDocument", documentNumber(0)), result::FNNoData);
}

TEST_F(FiscalTest, ADocumentReadsAsTextWithOrWithoutTagNumbers) {
  registerStorage();
  const auto sign = std::uint32_t(caller.FiscalSign());
  // Asks for the document by number, without tag numbers.
  ASSERT_EQ(result("FNGetDocumentAsString", asAdmin({{P::RequestDocumentType, std::int32_t(0)},
                                                     {P::DocumentNumber, std::int32_t(1)},
                                                     {P::ShowTagNumber, false}})),
            0);
  const QString plain = caller.StringForPrinting();
  EXPECT_TRUE(plain.startsWith(u"ОТЧЕТ О РЕГИСТРАЦИИ\n")) << plain.toStdString();
  EXPECT_TRUE(plain.contains(u"\nИНН пользователя: 1234567894\n")) << plain.toStdString();
  EXPECT_TRUE(plain.contains(u"\nНомер ФД: 1\n")) << plain.toStdString();
  EXPECT_TRUE(plain.contains(QStringLiteral("\nФП документа: %1").arg(sign)))
      << plain.toStdString();

  // Asks for the document by registration number, with each line prefixed by its tag in brackets.
  ASSERT_EQ(result("FNGetDocumentAsString", asAdmin({{P::RequestDocumentType, std::int32_t(1)},
                                                     {P::RegistrationNumber, std::int32_t(1)},
                                                     {P::ShowTagNumber, true}})),
            0);
  EXPECT_TRUE(caller.StringForPrinting().contains(u"\n[1018] ИНН пользователя: 1234567894\n"));
  EXPECT_EQ(result("FNGetDocumentAsString", asAdmin({{P::RequestDocumentType, std::int32_t(0)},
                                                     {P::DocumentNumber, std::int32_t(9)}})),
            result::FNNoData);
  // A request type of 3 is rejected as invalid parameters.
  EXPECT_EQ(result("FNGetDocumentAsString", asAdmin({{P::RequestDocumentType, std::int32_t(3)}})),
            result::InvalidParameters);
}

TEST_F(FiscalTest, ADocumentIsReadOutRecordByRecordUntilNoDataIsLeft) {
  // Reading before any request fails and carries a description saying that no document was
  // requested.
  const wire::MethodAnswer unrequested = call("FNReadFiscalDocumentTLV", asAdmin());
  EXPECT_EQ(unrequested.result, result::FNNoData) << "nothing requested yet";
  EXPECT_TRUE(valueOf<QString>(unrequested, P::ResultCodeDescription)
                  .contains(QStringLiteral("документ не запрошен")));
  registerStorage();
  ASSERT_EQ(result("FNRequestFiscalDocumentTLV", documentNumber(1)), 0);
  EXPECT_EQ(caller.DocumentType(), 1);
  const int length = caller.DataLength();
  QByteArray whole;
  std::int32_t code = 0;
  // The loop is capped at 100 reads so a reader that never runs out fails the test instead of
  // hanging it.
  for (int reads = 0; reads < 100 && (code = result("FNReadFiscalDocumentTLV", asAdmin())) == 0;
       ++reads)
    whole += caller.TLVData();
  EXPECT_EQ(code, result::FNNoData);
  // The pieces together must add up to the length the request announced.
  EXPECT_EQ(whole.size(), length);
  const auto records = fiscal::TlvReader::parse(whole);
  ASSERT_TRUE(records.has_value());
  EXPECT_EQ(fiscal::TlvReader::find(*records, 1018)->text(), u"1234567894");
  EXPECT_EQ(fiscal::TlvReader::find(*records, 1040)->number(), 1u);
  // Once exhausted, reading keeps failing; requesting document 2 fails because only the
  // registration exists.
  EXPECT_EQ(result("FNReadFiscalDocumentTLV", asAdmin()), result::FNNoData);
  EXPECT_EQ(result("FNRequestFiscalDocumentTLV", documentNumber(2)), result::FNNoData);

  ASSERT_EQ(result("FNRequestRegistrationTLV", asAdmin({{P::RegistrationNumber, std::int32_t(1)},
                                                        {P::TagNumber, std::int32_t(1018)}})),
            0);
  // A single tag is returned as one encoded record, compared byte for byte with TlvWriter's
  // encoding of the same value.
  EXPECT_EQ(caller.TLVData(), fiscal::TlvWriter().add(1018, QStringLiteral("1234567894")).bytes());
  EXPECT_EQ(result("FNRequestRegistrationTLV", asAdmin({{P::TagNumber, std::int32_t(1999)}})),
            result::FNNoData);
}

TEST_F(FiscalTest, SentTagsAreCheckedBeforeTheyAreKept) {
  resetStorage();
  // The tags are sent inside an open registration report, and each is checked as it arrives.
  ASSERT_EQ(result("FNBeginRegistrationReport", asAdmin({{P::ReportTypeInt, std::int32_t(0)}})), 0);
  struct Case {
    std::int32_t tag;
    std::int32_t type;
    wire::Properties value;
    std::int32_t code;
  };
  // Each case gives a tag, a type, the properties carrying its value (none for the two unknown
  // types), and the expected code; only the last case succeeds.
  const Case cases[] = {
      {1040, 2, {{P::TagValueInt, std::int32_t(5)}}, result::FNForbiddenTag},
      {1077, 2, {{P::TagValueInt, std::int32_t(5)}}, result::FNForbiddenTag},
      {999, 0, {{P::TagValueInt, std::int32_t(1)}}, result::FNBadParameters},
      {1057, 0, {{P::TagValueInt, std::int32_t(256)}}, result::InvalidParameters},
      {1057, 8, {}, result::InvalidParameters},
      {1057, 42, {}, result::InvalidParameters},
      {1191, 3, {{P::TagValueVLN, QStringLiteral("12a")}}, result::InvalidParameters},
      {1008, 7, {{P::TagValueStr, QString(65, u'@')}}, result::FNTlvTooLarge},
      {1057, 1, {{P::TagValueInt, std::int32_t(5)}}, result::FNTlvTooLarge},
      {1038, 0, {{P::TagValueInt, std::int32_t(5)}}, result::FNBadParameters},
      {1117, 7, {{P::TagValueStr, QStringLiteral("shop@example.com")}}, result::Ok},
  };
  for (const Case& c : cases) {
    wire::Properties inputs = asAdmin({{P::TagNumber, c.tag}, {P::TagType, c.type}});
    inputs.insert(inputs.end(), c.value.begin(), c.value.end());
    EXPECT_EQ(result("FNSendTag", inputs), c.code) << c.tag << " type " << c.type;
  }
  // Only the tag that was accepted ends up in the registration, where it can be read back.
  ASSERT_EQ(result("FNBuildRegistrationReport", registration()), 0);
  ASSERT_EQ(result("FNRequestRegistrationTLV", asAdmin({{P::RegistrationNumber, std::int32_t(1)},
                                                        {P::TagNumber, std::int32_t(1117)}})),
            0);
  EXPECT_EQ(caller.TLVData(), QByteArray::fromHex("5d041000") + "shop@example.com");
}

}  // namespace

namespace {

// Another connection holding the database's write lock: the register's commits fail.
class WriteLock {
 public:
  // Opens the register's own database file and takes an exclusive transaction, so the register
  // cannot commit while this object lives; failures here are EXPECTs, so the test goes on
  // regardless.
  explicit WriteLock(const QString& folder) {
    const QByteArray path = QDir(folder).filePath(QStringLiteral("register.db")).toUtf8();
    EXPECT_EQ(sqlite3_open(path.constData(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Rolling back releases the lock before the connection closes, so the register can write again
  // after the scope ends.
  ~WriteLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(FiscalTest, ADocumentThatCannotBeStoredIsNotIssuedAndLeavesNoGap) {
  registerStorage();
  {
    // The lock lasts only for this block, so both reports meet a database they cannot write to.
    const WriteLock lock(folder.path());
    EXPECT_EQ(result("FNBuildCalculationStateReport", asAdmin()), result::StorageFailure);
    EXPECT_EQ(result("FNCloseFiscalMode", asAdmin()), result::StorageFailure);
  }
  // After the failures, the last document is still the registration, the life state stays at 3,
  // and number 2 does not exist.
  EXPECT_EQ(lastDocumentNumber(), 1u);
  EXPECT_EQ(lifeState(), 3);
  EXPECT_EQ(result("FNFindDocument", documentNumber(2)), result::FNNoData);
  // The next report takes number 2, so the failed attempts left no gap in the numbering.
  EXPECT_EQ(issueReport(), 2u);
}

}  // namespace

namespace {

TEST_F(FiscalTest, TheStoragesOwnReportsArePrintedAsTheyAreIssuedAndNotIssuedWithoutPaper) {
  resetStorage();
  struct Case {
    const char* method;
    wire::Properties inputs;
    const char16_t* heading;
  };
  // The reports run in this order on one storage: registration, then the state report, then the
  // close; each case builds on the one before.
  const Case cases[] = {
      {"FNBuildRegistrationReport", registration(), u"ОТЧЕТ О РЕГИСТРАЦИИ"},
      {"FNBuildCalculationStateReport", asAdmin(), u"ОТЧЕТ О ТЕКУЩЕМ СОСТОЯНИИ РАСЧЕТОВ"},
      {"FNCloseFiscalMode", asAdmin(), u"ОТЧЕТ О ЗАКРЫТИИ ФИСКАЛЬНОГО НАКОПИТЕЛЯ"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.method);
    const std::uint32_t last = lastDocumentNumber();
    // Without paper the report must fail and keep the last number unchanged.
    configure([](RegisterSettings& s) { s.printer.receiptPaper = false; });
    EXPECT_EQ(result(each.method, each.inputs), result::NoReceiptPaper);
    EXPECT_EQ(lastDocumentNumber(), last) << "a report that cannot be printed is not issued";
    configure([](RegisterSettings& s) { s.printer.receiptPaper = true; });
    // After the paper returns, ContinuePrint is called before the report is tried again.
    ASSERT_EQ(result("ContinuePrint", asAdmin()), 0);
    // Only the tape text added after this point is searched, so earlier reports cannot satisfy the
    // checks.
    const qsizetype tapeBefore = tape().size();
    EXPECT_EQ(result(each.method, each.inputs), 0);
    const QString printed = tape().mid(tapeBefore);
    EXPECT_EQ(lastDocumentNumber(), last + 1);
    EXPECT_TRUE(printed.contains(QString::fromUtf16(each.heading))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(caller.FiscalSignAsString())) << printed.toStdString();
  }
  // After the close, the life state has moved to 7.
  EXPECT_EQ(lifeState(), 7);
}

}  // namespace
