/*
 * Exercises fiscal::auditStateFolder, the offline check of a state folder after the register has
 * let go of it. The fixture issues four documents with the last one unconfirmed, releases the
 * register, and can edit the stored state directly through StateStore before auditing. A whole
 * archive must pass, and an archive holding a sign in the older four-byte form must both pass and
 * still print. Each entry of the Damages table applies one edit and names the fault text the audit
 * must report.
 */
#include "FiscalFixture.h"
#include "StateStore.h"
#include "StorageAudit.h"
#include "StorageKeys.h"
#include "StoredDocument.h"
#include "Tlv.h"

#include <functional>

// The audit that follows every kill of the register in the crash campaign: it must pass a
// storage the register wrote and catch each way an archive can be damaged.
namespace {

class StorageAuditTest : public FiscalTest {
 public:
  // Four documents, the first three confirmed by the OFD, the last one waiting.
  void issueWithQueue() {
    // With a 600-second OFD delay, the registration and two reports made at 10:00 are confirmed by
    // 10:15, while the report made at 10:15 is still waiting. That gives three confirmed documents
    // and one queued.
    resetStorage();
    setOfd(true, 600);
    setTime(QTime(10, 0));
    ASSERT_EQ(result("FNBuildRegistrationReport", registration()), 0);
    issueReport();
    issueReport();
    setTime(QTime(10, 15));
    issueReport();
  }
  // The register lets go of its folder, as a killed daemon does.
  void stopRegister() {
    // Both handles are dropped so that nothing of the register holds the folder while the audit or
    // tamper() reads it.
    session.reset();
    device.reset();
  }
  // Changes the state behind the register's back.
  using Edit = std::function<void(const StateStore&, StateChange&, const QString& serial)>;
  void tamper(const Edit& edit) {
    // The storage serial is taken from an audit of the same folder, because every document key is
    // built from it.
    const QString serial = fiscal::auditStateFolder(folder.path()).serial;
    StateStore store;
    ASSERT_TRUE(store.open(folder.path())) << store.error().toStdString();
    StateChange change;
    edit(store, change, serial);
    // Nothing changes on disk unless the commit succeeds, so a failed commit fails the test
    // instead of auditing untouched state.
    ASSERT_TRUE(store.commit(change));
  }
};

// Expects the document to be present and readable. Both results are dereferenced as they come
// back.
fiscal::StoredDocument stored(const StateStore& store, const QString& serial,
                              std::uint32_t number) {
  return *fiscal::StoredDocument::fromText(*store.value(fiscal::keys::document(serial, number)));
}

TEST_F(StorageAuditTest, AStorageTheRegisterWroteIsWhole) {
  issueWithQueue();
  const std::uint32_t last = lastDocumentNumber();
  stopRegister();
  const fiscal::StorageAudit audit = fiscal::auditStateFolder(folder.path());
  // On failure, the message lists every fault the audit found, one per line.
  EXPECT_TRUE(audit.whole()) << audit.faults.join(u'\n').toStdString();
  EXPECT_EQ(audit.lastNumber, last);
  EXPECT_EQ(audit.lastConfirmed, 3u);
  // Documents are numbered from 1 with no gaps, so the count equals the last number.
  ASSERT_EQ(audit.documents.size(), last);
  EXPECT_EQ(audit.documents.back().number, last);
  EXPECT_NE(audit.documents.back().fiscalSign, 0u);
}

// A document signed before the register wrote its sign in six bytes holds it in four,
// least significant first: the archive is whole and reads it.
TEST_F(StorageAuditTest, ADocumentWithTheOlderFourByteSignIsWholeAndReads) {
  issueWithQueue();
  stopRegister();
  std::uint32_t sign = 0;
  tamper([&sign](const StateStore& store, StateChange& change, const QString& serial) {
    fiscal::StoredDocument document = stored(store, serial, 2);
    const auto records = fiscal::TlvReader::parse(document.tlv);
    // The sign is the document's last TLV record: it is cut off and written again as a four-byte
    // record under the same tag.
    document.tlv.chop(records->back().encoded().size());
    document.tlv.append(fiscal::TlvWriter().addUInt(1077, document.fiscalSign, 4).bytes());
    sign = document.fiscalSign;
    change.put(fiscal::keys::document(serial, 2), document.toText());
  });
  const fiscal::StorageAudit audit = fiscal::auditStateFolder(folder.path());
  EXPECT_TRUE(audit.whole()) << audit.faults.join(u'\n').toStdString();
  restart();
  // After the restart, the register reads the rewritten document and prints the same sign value.
  ASSERT_EQ(
      result("FNGetDocumentAsString", asAdmin({{PropertyId::RequestDocumentType, std::int32_t(0)},
                                               {PropertyId::DocumentNumber, std::int32_t(2)}})),
      0);
  EXPECT_TRUE(caller.StringForPrinting().contains(QStringLiteral("ФП документа: %1").arg(sign)));
}

// Each entry has a test name, an edit applied through tamper(), and a piece of fault text that
// must appear among the audit's faults.
struct Damage {
  const char* name;
  StorageAuditTest::Edit apply;
  const char16_t* fault;
};

const Damage Damages[] = {
    {"a signed byte changed",
     [](const StateStore& store, StateChange& change, const QString& serial) {
       fiscal::StoredDocument document = stored(store, serial, 2);
       // The last byte before the sign record: the document's date, still a valid record.
       const auto records = fiscal::TlvReader::parse(document.tlv);
       // The size minus the sign record's encoded length is where the sign record begins; one less
       // is the last byte of the record before it. Flipping its low bit keeps the TLV parseable
       // but breaks the sign.
       const qsizetype dateEnd = document.tlv.size() - records->back().encoded().size() - 1;
       document.tlv[dateEnd] = char(document.tlv[dateEnd] ^ 0x01);
       change.put(fiscal::keys::document(serial, 2), document.toText());
     },
     u"ФД 2: ФП"},
    {"a document lost",
     [](const StateStore&, StateChange& change, const QString& serial) {
       change.remove(fiscal::keys::document(serial, 3));
     },
     u"ФД 3: нет в архиве"},
    {"a document cut short",
     [](const StateStore& store, StateChange& change, const QString& serial) {
       fiscal::StoredDocument document = stored(store, serial, 4);
       // Cutting three bytes leaves a body that no longer parses.
       document.tlv.chop(3);
       change.put(fiscal::keys::document(serial, 4), document.toText());
     },
     u"ФД 4: тело не читается"},
    {"a document beyond the last number",
     [](const StateStore& store, StateChange& change, const QString& serial) {
       // A copy of document 4 stored under number 5 lies past the last number, 4.
       change.put(fiscal::keys::document(serial, 5), stored(store, serial, 4).toText());
     },
     u"ФД 5 лежит за последним номером 4"},
    {"a confirmed document without its ticket",
     [](const StateStore&, StateChange& change, const QString& serial) {
       // Document 2 is among the three confirmed ones, so its missing ticket is a fault.
       change.remove(fiscal::keys::ticket(serial, 2));
     },
     u"ФД 2: квитанция ОФД нет"},
    {"the OFD confirming past the archive",
     [](const StateStore&, StateChange& change, const QString& serial) {
       // Nine is past the four documents the archive holds.
       change.put(fiscal::keys::lastConfirmed(serial), qint64(9));
     },
     u"ОФД подтвердил ФД 9"},
};

class DamagedStorageTest : public StorageAuditTest,
                           public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStorageTest, TheDamageIsNamed) {
  issueWithQueue();
  // The fault texts name documents 2 to 5, which assume exactly four documents.
  ASSERT_EQ(lastDocumentNumber(), 4u);
  stopRegister();
  tamper(GetParam().apply);
  const fiscal::StorageAudit audit = fiscal::auditStateFolder(folder.path());
  EXPECT_FALSE(audit.whole());
  const QString faults = audit.faults.join(u'\n');
  EXPECT_TRUE(faults.contains(QString::fromUtf16(GetParam().fault))) << faults.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Archive, DamagedStorageTest, ::testing::ValuesIn(Damages),
                         [](const auto& info) {
                           // Test names take the entry's name with spaces replaced by underscores,
                           // for example a_document_lost.
                           QString name = QString::fromLatin1(info.param.name);
                           name.replace(u' ', u'_');
                           return name.toStdString();
                         });

}  // namespace
