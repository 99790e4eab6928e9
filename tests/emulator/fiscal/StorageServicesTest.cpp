/*
 * Covers the storage's service commands: putting the clock back to the last document, OSU support
 * status, printing the operator's confirmation, and refreshing the check keys. The helpers set the
 * key service's reachability, generation and key count through configure(), write the OFD's INN
 * into a settings table, and print a confirmation by document number. Raw commands use the same
 * layout as the other service commands: two command bytes, then four password bytes.
 */
#include "FiscalFixture.h"
#include "ResultCodes.h"

#include <QRegularExpression>

namespace {

using P = PropertyId;

const QByteArray RefreshKeys = bytes({0xFE, 0xE1, 30, 0, 0, 0});

class StorageServicesTest : public FiscalTest {
 public:
  // The refresh command's answer depends on these three settings; generation is what tells a new
  // set of keys from the same set.
  void setKeyService(bool reachable, int generation, int keyCount) {
    configure([&](RegisterSettings& settings) {
      settings.fiscalStorage.keyServiceReachable = reachable;
      settings.fiscalStorage.keyGeneration = generation;
      settings.fiscalStorage.keysPerGeneration = keyCount;
    });
  }
  void setOfdInn(const QString& inn) {
    ASSERT_EQ(result("WriteTable", asAdmin({{P::TableNumber, std::int32_t(18)},
                                            {P::RowNumber, std::int32_t(1)},
                                            {P::FieldNumber, std::int32_t(12)},
                                            {P::ValueOfFieldString, inn}})),
              0);
  }
  // Returns the result code only; what was printed is checked through tape().
  std::int32_t printConfirmation(std::uint32_t number) {
    return result("FNPrintOperatorConfirm", asAdmin({{P::DocumentNumber, std::int32_t(number)}}));
  }
};

// A clock put back before the last document stops the storage; the register takes the
// document's date and time and goes on from there. The registration is made at a set hour
// of the device's day, so that the hours below come after it whenever the test runs.
TEST_F(StorageServicesTest, TheClockTakesTheLastDocumentsDateAndTime) {
  const QByteArray ToLastDocument = bytes({0xFE, 0xE2, 30, 0, 0, 0});
  resetStorage();
  // Registering at 08:00 device time keeps the 15:00 report after it, and 09:00 before the report,
  // on any day the test runs.
  setTime(QTime(8, 0));
  ASSERT_EQ(result("FNBuildRegistrationReport", registration()), 0);
  setTime(QTime(15, 0));
  issueReport();
  const QDateTime issued = deviceNow();
  setTime(QTime(9, 0));
  // A clock earlier than the last document makes the storage refuse the next document.
  EXPECT_EQ(result("FNBuildCalculationStateReport", asAdmin()), result::FNWrongDateTime);

  ASSERT_EQ(raw(ToLastDocument).answer, bytes({0xFE, 0xE2, 0}));
  const QDateTime now = deviceNow();
  // The clock is set to the document's minute. It may therefore read up to a minute before the
  // issue time, or a few seconds after it as the test runs on.
  EXPECT_GE(now.secsTo(issued), -5);
  EXPECT_LE(now.secsTo(issued), 60) << "the document's minute";
  EXPECT_EQ(result("FNBuildCalculationStateReport", asAdmin()), 0);
}

TEST_F(StorageServicesTest, TheClockStaysWithoutADocumentOrWithTheShiftOpen) {
  const QByteArray ToLastDocument = bytes({0xFE, 0xE2, 30, 0, 0, 0});
  resetStorage();
  // With a reset storage there is no document whose time could be taken.
  EXPECT_EQ(raw(ToLastDocument).result, result::FNNoData);
  registerStorage();
  ASSERT_EQ(result("OpenSession", asAdmin()), 0);
  EXPECT_EQ(raw(ToLastDocument).result, result::WrongMode);
}

TEST_F(StorageServicesTest, TheOsuSupportStatusIsTheStoragesSetting) {
  // Any value in the setting, 255 included, is reported back unchanged.
  for (const int status : {0, 1, 255}) {
    SCOPED_TRACE(status);
    configure([&](RegisterSettings& settings) { settings.fiscalStorage.osuSupport = status; });
    ASSERT_EQ(result("FNGetOSUSupportStatus", asAdmin()), 0);
    EXPECT_EQ(caller.FNOSUSupportStatus(), status);
  }
}

TEST_F(StorageServicesTest, TheOperatorsConfirmationIsPrintedOnceTheOfdHasAnswered) {
  resetStorage();
  // With a 600-second delay, the registration made at 10:00 gets its ticket dated 10:10. The clock
  // is moved to 10:20 before the confirmation is printed.
  setOfd(true, 600);
  setTime(QTime(10, 0));
  setOfdInn(QStringLiteral("7704211201"));
  ASSERT_EQ(result("FNBuildRegistrationReport", registration()), 0);
  const QString before = tape();
  EXPECT_EQ(printConfirmation(1), result::FNNoData) << "no ticket yet";
  EXPECT_EQ(printConfirmation(99), result::FNNoData) << "no such document";
  // Both refusals leave the tape exactly as it was.
  EXPECT_EQ(tape(), before) << "nothing printed for a refused confirmation";

  setTime(QTime(10, 20));
  ASSERT_EQ(result("FNGetInfoExchangeStatus", asAdmin()), 0);
  EXPECT_EQ(caller.MessageCount(), 0);
  // When no document is waiting, this date is what the exchange status reports.
  EXPECT_EQ(caller.Date().date(), QDate(1899, 12, 30)) << "no waiting document's date";
  ASSERT_EQ(result("FNGetOFDTicketByDocNumber", asAdmin({{P::DocumentNumber, std::int32_t(1)}})),
            0);
  // The ticket's sign is rendered as space-separated upper-case hex, and its first 20 characters
  // are looked for on the tape.
  const QString sign = QString::fromLatin1(caller.FiscalSignOFD().toHex(' ').toUpper());
  ASSERT_EQ(printConfirmation(1), 0);
  const QString printed = tape().mid(before.size());
  EXPECT_TRUE(printed.contains(QStringLiteral("ПОДТВЕРЖДЕНИЕ ОПЕРАТОРА"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("Номер ФД: +1\n"))))
      << printed.toStdString();
  EXPECT_TRUE(printed.contains(sign.left(20))) << "the OFD's sign from the ticket";
  EXPECT_TRUE(printed.contains(QStringLiteral("7704211201"))) << "the OFD's INN";
  // 10:10 is the 10:00 registration plus the 600-second delay.
  EXPECT_TRUE(printed.contains(QStringLiteral("10:10"))) << "dated when the OFD answered";
}

TEST_F(StorageServicesTest, AConfirmationWithoutTheOfdsInnIsRefused) {
  resetStorage();
  // A zero delay confirms the registration straight away, so the only thing missing is the INN.
  setOfd(true, 0);
  setOfdInn(QString());
  ASSERT_EQ(result("FNBuildRegistrationReport", registration()), 0);
  ASSERT_EQ(result("FNGetInfoExchangeStatus", asAdmin()), 0);
  EXPECT_EQ(printConfirmation(1), result::FNBadParameters)
      << "the confirmation's rules require the OFD's INN in every format version";
  // The refusal's description names the missing INN.
  EXPECT_TRUE(caller.ResultCodeDescription().contains(QStringLiteral("не указан ИНН ОФД")))
      << "the reason reaches the caller: " << caller.ResultCodeDescription().toStdString();
}

// The register a fresh machine has comes registered with a complete operator, so that its
// confirmations print from the start.
TEST_F(StorageServicesTest, TheDemonstrationRegistrationNamesItsOperator) {
  ASSERT_EQ(result("FNGetFiscalizationResult", asAdmin()), 0);
  // The INN field is trimmed before the comparison, so padding does not matter.
  EXPECT_EQ(caller.INNOFD().trimmed(), QStringLiteral("5009123454"));
  setOfd(true, 0);
  ASSERT_EQ(result("FNGetInfoExchangeStatus", asAdmin()), 0);
  EXPECT_EQ(printConfirmation(1), 0) << caller.ResultCodeDescription().toStdString();
  EXPECT_TRUE(tape().contains(QStringLiteral("5009123454")));
}

TEST_F(StorageServicesTest, RefreshingTheCheckKeysAsksTheKeyService) {
  // The answer byte is the number of keys in a newer generation, 254 when the generation was
  // already taken, and 255 when the service does not answer.
  const struct {
    const char* name;
    bool reachable;
    int generation;
    int keyCount;
    int answer;
  } cases[] = {
      {"the service does not answer", false, 1, 2, 255},
      {"a new set of two keys", true, 1, 2, 2},
      {"the same set again", true, 1, 2, 254},
      {"a newer set of one key", true, 2, 1, 1},
      {"a newer set of none", true, 3, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setKeyService(c.reachable, c.generation, c.keyCount);
    const auto answer = raw(RefreshKeys);
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(answer.answer, bytes({0xFE, 0xE1, 0, c.answer}));
  }
  // The third case, the same set again, leaves this message on the tape.
  EXPECT_TRUE(tape().contains(QStringLiteral("КЛЮЧИ УЖЕ ОБНОВЛЕНЫ")));
  restart();
  setKeyService(true, 3, 2);
  // After the restart, generation 3 is still the storage's current one, so 254 comes back even
  // though the key count is now 2.
  EXPECT_EQ(raw(RefreshKeys).answer, bytes({0xFE, 0xE1, 0, 254})) << "the storage keeps its set";
}

TEST_F(StorageServicesTest, RefreshingTheCheckKeysTakesTheAdministratorsPasswordAndNoData) {
  // A cashier's password, one extra data byte, and a password cut to a single byte are each
  // refused.
  EXPECT_EQ(raw(bytes({0xFE, 0xE1, 1, 0, 0, 0})).result, result::WrongPassword);
  EXPECT_EQ(raw(RefreshKeys + bytes({0})).result, result::InvalidParameters);
  EXPECT_EQ(raw(bytes({0xFE, 0xE1, 30})).result, result::InvalidParameters);
}

}  // namespace
