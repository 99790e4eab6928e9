/*
 * Tests fiscal document issuing directly on a Device, without the command layer. open builds the
 * Device over a temporary folder, opens its state store, starts the clock, ensures a serial number
 * and prepares the storage. issueDocument puts a document into a StateChange, and the document
 * appears in Storage only once the store commits that change. The tests cover persistence across a
 * reopen, the keyed fiscal sign, refusals outside the fiscal mode or for registrations, and the
 * archive capacity.
 */
#include "Device.h"
#include "DeviceIdentity.h"
#include "FiscalSign.h"
#include "FiscalStorage.h"
#include "FiscalTagNumbers.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "Storage.h"
#include "StorageLifecycle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using fiscal::DocumentType;
using fiscal::IssuedDocument;
using fiscal::TlvReader;
using fiscal::TlvWriter;

// The register's parts without its command layer: what the sales side works with.
class IssuingTest : public ::testing::Test {
 public:
  // Inside open, a failing ASSERT returns only from open, so the fixture is still built and the
  // test continues on a partial device.
  IssuingTest() { open(); }

  void open() {
    // open can be called again on the same folder; the new Device then reads back only what was
    // committed.
    device = std::make_unique<Device>(folder.path());
    ASSERT_TRUE(device->store.open(folder.path()));
    ASSERT_TRUE(device->clock.start());
    ASSERT_TRUE(identity::ensureSerialNumber(*device));
    ASSERT_TRUE(fiscal::prepareStorage(*device));
  }

  IssuedDocument issue(StateChange& change, DocumentType type, const TlvWriter& body) {
    const auto issued = fiscal::issueDocument(*device, change, type, body);
    // issueDocument returns either an IssuedDocument or an int32 result code. On a code the
    // failure is recorded and a default IssuedDocument is returned.
    EXPECT_TRUE(std::holds_alternative<IssuedDocument>(issued));
    return std::holds_alternative<IssuedDocument>(issued) ? std::get<IssuedDocument>(issued)
                                                          : IssuedDocument{};
  }

  // What a shift opening must say that the storage cannot: the shift and the cashier.
  static TlvWriter openingBody() {
    // The shift number is written as an unsigned value 1 in four bytes.
    return TlvWriter()
        .addUInt(fiscal::tag::ShiftNumber, 1, 4)
        .add(fiscal::tag::Cashier, QStringLiteral("Кассир"));
  }

  // The folder is declared before device, so device is destroyed first while its folder still
  // exists.
  QTemporaryDir folder;
  std::unique_ptr<Device> device;
};

TEST_F(IssuingTest, ADocumentExistsOnlyOnceItsChangeIsCommitted) {
  ASSERT_EQ(fiscal::checkCanIssue(*device), result::Ok);
  const std::uint32_t before = fiscal::Storage(*device).lastNumber();
  StateChange change;
  const IssuedDocument issued = issue(change, DocumentType::OpenShift, openingBody());
  // The caller's own state goes into the same change, so it is stored or dropped together with the
  // document.
  change.put(QStringLiteral("shift/number"), 1);
  // The number is reserved at issue time as one past the last stored number, even though nothing
  // is stored yet.
  EXPECT_EQ(issued.number, before + 1);
  EXPECT_EQ(fiscal::Storage(*device).lastNumber(), before) << "nothing is stored before the commit";
  EXPECT_FALSE(fiscal::shiftOpen(*device));

  ASSERT_TRUE(device->store.commit(change));
  // A fresh Device proves the document and the shift state survived the commit on disk.
  open();
  const fiscal::Storage storage(*device);
  EXPECT_EQ(storage.lastNumber(), issued.number);
  EXPECT_TRUE(fiscal::shiftOpen(*device));
  EXPECT_EQ(device->store.number(QStringLiteral("shift/number")), 1);
  const auto stored = storage.document(issued.number);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->type, 2);
  EXPECT_EQ(stored->fiscalSign, issued.fiscalSign);
  const auto records = TlvReader::parse(stored->tlv);
  ASSERT_TRUE(records.has_value());
  // The storage appends its own tags (INN, RNM, storage serial, fiscal sign) after the caller's
  // body.
  EXPECT_EQ(records->front().tag, fiscal::tag::ShiftNumber) << "the caller's body comes first";
  const auto registration = fiscal::currentRegistration(*device);
  ASSERT_TRUE(registration.has_value());
  EXPECT_EQ(TlvReader::find(*records, fiscal::tag::UserInn)->text(), registration->inn);
  EXPECT_EQ(TlvReader::find(*records, fiscal::tag::RegistrationNumber)->text(), registration->rnm);
  EXPECT_EQ(TlvReader::find(*records, fiscal::tag::StorageSerial)->text(),
            fiscal::storageSerial(*device));
  EXPECT_EQ(fiscal::fiscalSignOf(TlvReader::find(*records, fiscal::tag::FiscalSign)->value),
            issued.fiscalSign);
  // The count is two: the registration the prepared storage holds, plus this opening.
  EXPECT_EQ(storage.unconfirmedCount(), 2u) << "queued for the OFD with the registration";
}

TEST_F(IssuingTest, TheSignIsAKeyedHashOfTheDocument) {
  const QByteArray key = fiscal::newStorageSecret();
  const QByteArray records = TlvWriter().add(1048, QStringLiteral("ООО")).bytes();
  const std::uint32_t sign = fiscal::fiscalSign(key, 5, 3, records);
  // Each of the four inputs (key, the two numbers, the records) is varied on its own below, and
  // each variation must change the sign.
  EXPECT_EQ(fiscal::fiscalSign(key, 5, 3, records), sign) << "the same document, the same sign";
  EXPECT_NE(fiscal::fiscalSign(fiscal::newStorageSecret(), 5, 3, records), sign);
  EXPECT_NE(fiscal::fiscalSign(key, 6, 3, records), sign);
  EXPECT_NE(fiscal::fiscalSign(key, 5, 2, records), sign);
  EXPECT_NE(fiscal::fiscalSign(key, 5, 3, records + 'x'), sign);
}

TEST_F(IssuingTest, NothingIsIssuedOutsideTheFiscalMode) {
  StateChange reset;
  // After a committed reset the storage is out of the fiscal mode, so there is no registration and
  // issuing is refused with FNWrongState.
  fiscal::resetStorage(*device, reset);
  ASSERT_TRUE(device->store.commit(reset));
  EXPECT_EQ(fiscal::checkCanIssue(*device), result::FNWrongState);
  EXPECT_FALSE(fiscal::currentRegistration(*device).has_value());
  StateChange change;
  const auto refused = fiscal::issueDocument(*device, change, DocumentType::Receipt, TlvWriter());
  ASSERT_TRUE(std::holds_alternative<std::int32_t>(refused));
  EXPECT_EQ(std::get<std::int32_t>(refused), result::FNWrongState);
  // A refusal leaves the change empty, so committing it would store nothing.
  EXPECT_TRUE(change.isEmpty());
}

TEST_F(IssuingTest, ARegistrationCannotBeIssuedFromOutside) {
  StateChange change;
  // Registration is refused as a document type even in the fiscal mode, and the change stays
  // untouched.
  const auto refused =
      fiscal::issueDocument(*device, change, DocumentType::Registration, TlvWriter());
  ASSERT_TRUE(std::holds_alternative<std::int32_t>(refused));
  EXPECT_TRUE(change.isEmpty());
}

TEST_F(IssuingTest, AFullArchiveTakesNoMoreDocuments) {
  // With the registration already stored, one opening brings the archive to its capacity of 2.
  device->fiscal.settings.documentCapacity = 2;
  StateChange change;
  issue(change, DocumentType::OpenShift, openingBody());
  ASSERT_TRUE(device->store.commit(change));
  EXPECT_EQ(fiscal::checkCanIssue(*device), result::FNArchiveFull);
}

}  // namespace
