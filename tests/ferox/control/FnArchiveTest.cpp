/*
 * Covers the storage archive in two layers. First, the fn_archive binary report is encoded and
 * decoded, malformed reports are refused with a reason, receipts are classified as marked, and the
 * text listing is checked. Then the control reads every document from the embedded register and
 * saves them through FNSaveArchive. Saving needs a reading that has started and filled the
 * control; a new FNBeginReadArchive empties it again.
 */
#include "ControlTestSupport.h"
#include "FnArchive.h"
#include "ResultCodes.h"
#include "Tlv.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using fn_archive::Document;

// Writes the pairs as TLV records in the order given. Since a value may itself be the output of
// records, nested structures can be built.
QByteArray records(std::initializer_list<std::pair<std::uint16_t, QByteArray>> list) {
  fiscal::TlvWriter writer;
  for (const auto& [tag, value] : list) writer.addBytes(tag, value);
  return writer.bytes();
}

// All documents share one date and fiscal sign. ticketReceived is true only for odd numbers, so
// document 1 has a ticket and document 2 does not.
Document document(std::uint32_t number, int type, QByteArray tlv) {
  return {.number = number,
          .type = type,
          .dateTime = QDateTime(QDate(2026, 12, 13), QTime(9, 15, 7)),
          .fiscalSign = 4000000001u,
          .ticketReceived = number % 2 == 1,
          .tlv = std::move(tlv)};
}

const QByteArray email = records({{1008, "a@b.ru"}});
// A tag 1059 record that wraps tags 1030 and 1162. isMarkedReceipt looks for tag 1162 inside it.
const QByteArray markedItem = records({{1059, records({{1030, "x"}, {1162, "\x44\x4d"}})}});

// The storage serial and every document field must survive encode followed by decode unchanged.
TEST(FnArchiveFile, TheReportReadsBackAsItWasWritten) {
  const fn_archive::Archive archive{"9999078900001234",
                                    {document(1, 1, email), document(2, 3, markedItem)}};
  const QByteArray bytes = fn_archive::encode(archive);
  const fn_archive::Decoding decoding = fn_archive::decode(bytes);
  ASSERT_TRUE(decoding.ok()) << decoding.error.toStdString();
  EXPECT_EQ(decoding.archive.storageSerial, archive.storageSerial);
  EXPECT_EQ(decoding.archive.documents, archive.documents);
}

TEST(FnArchiveFile, AnythingButOneWholeReportIsRefusedWithTheReason) {
  const QByteArray valid = fn_archive::encode({"1", {document(1, 3, email)}});
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* reason;
  };
  // The date is stored as the text 20261213091507. Changing it to month 13 leaves a well-formed
  // file with an impossible date.
  QByteArray wrongDate = valid;
  wrongDate.replace("20261213091507", "20261313091507");
  QByteArray brokenRecords = valid;
  // The only document's TLV is email and it ends the file, so this index lands inside that record.
  brokenRecords[brokenRecords.size() - email.size() + 2] = '\x7f';  // the e-mail's length
  // Each case breaks the report in one way. The last one keeps only the first 7 bytes and adds
  // four bytes that claim far more documents than follow.
  const Case cases[] = {
      {"empty", {}, "заголовок обрывается"},
      {"another file", "PK\x03\x04" + valid.mid(4), "не отчет о считывании ФД"},
      {"cut short", valid.chopped(1), "документ обрывается"},
      {"bytes after the documents", valid + "x", "лишние байты"},
      {"date that is no date", wrongDate, "неверная дата документа 1"},
      {"records cut short", brokenRecords, "документ 1:"},
      {"more documents claimed than there are", valid.left(7) + QByteArray("\xff\xff\x00\x00", 4),
       "документов меньше, чем заявлено"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fn_archive::Decoding decoding = fn_archive::decode(c.bytes);
    EXPECT_FALSE(decoding.ok());
    EXPECT_TRUE(decoding.error.contains(QString::fromUtf8(c.reason))) << decoding.error.toStdString();
    // A failed decode keeps no documents, not even the ones read before the error.
    EXPECT_TRUE(decoding.archive.documents.empty());
  }
}

TEST(FnArchiveFile, OnlyReceiptsWithAMarkedProductCodeAreMarked) {
  struct Case {
    int type;
    QByteArray tlv;
    bool marked;
  };
  // Types 3, 31 and 4 count when tag 1162 is present, whether nested or at the top level. Type 2
  // never counts. A single byte that is not valid TLV is not marked.
  const Case cases[] = {
      {3, markedItem, true},   {31, markedItem, true}, {4, markedItem, true},
      {3, email, false},       {2, markedItem, false}, {3, records({{1162, "\x01"}}), true},
      {3, QByteArray("\x01", 1), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fn_archive::isMarkedReceipt(document(1, c.type, c.tlv)), c.marked) << c.type;
}

// Nested records are indented two more spaces per level. Text values are quoted and other bytes
// are shown as hex. Document 2 is even, so the ticket shows "нет".
TEST(FnArchiveFile, TheTextListingShowsEveryRecordNested) {
  const QStringList lines =
      fn_archive::textLines({"77", {document(2, 3, email + markedItem)}});
  EXPECT_EQ(lines, (QStringList{"Архив ФН 77", "Документов: 1", "",
                                "ФД 2, тип 3, 13.12.2026 09:15:07, ФП 4000000001, квитанция ОФД: нет",
                                "  1008: \"a@b.ru\"", "  1059:", "    1030: \"x\"", "    1162: 44 4D"}));
}

// The archive through the control, on the embedded register.
class ArchiveThroughControl : public ::testing::Test {
 protected:
  ArchiveThroughControl() {
    QSettings settings(profile.path("ferox.ini"), QSettings::IniFormat);
    settings.setValue("Connection/EmbeddedStateDir", profile.path("register"));
    settings.sync();
    control = std::make_unique<FeroxControl>();
  }

  std::int32_t call(const char* method) { return control->callMethod(method); }
  // Sets the target file, the archive type and the marked-only filter, then calls FNSaveArchive.
  // Type 0 is the binary report, type 1 is the text listing, and type 2 is refused.
  std::int32_t save(const QString& file, int type, bool markedOnly = false) {
    control->setProperty("FileName", file);
    control->setProperty("FNArchiveType", type);
    control->setProperty("MarkingOnly", markedOnly);
    return call("FNSaveArchive");
  }
  QString description() { return valueToText(control->getProperty("ResultCodeDescription")); }
  static QByteArray contentsOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  CleanProfile profile;
  std::unique_ptr<FeroxControl> control;
};

TEST_F(ArchiveThroughControl, TheDocumentsReadAreSavedWholeInEitherFile) {
  const QString report = profile.path("Arc.crpt");
  // Before any reading the save is refused, and the description says the archive has not been
  // read.
  EXPECT_EQ(save(report, 0), result::InvalidParameters) << "nothing read yet";
  EXPECT_TRUE(description().contains(QStringLiteral("архив ФН не прочитан")));
  ASSERT_EQ(call("FNGetStatus"), 0);
  const std::int32_t last = valueToInt(control->getProperty("DocumentNumber"));
  ASSERT_GE(last, 1) << "the embedded register comes registered";
  // A reading starts with FNBeginReadArchive; each document 1..last is then fetched by number.
  ASSERT_EQ(call("FNBeginReadArchive"), 0) << description().toStdString();
  for (std::int32_t number = 1; number <= last; ++number) {
    control->setProperty("DocumentNumber", number);
    ASSERT_EQ(call("FNReadArchiveItem"), 0) << number;
  }
  // A refused type must not leave a file behind.
  EXPECT_EQ(save(report, 2), result::InvalidParameters);
  EXPECT_FALSE(QFile::exists(report));
  ASSERT_EQ(save(report, 0), 0) << description().toStdString();
  const fn_archive::Decoding decoding = fn_archive::decode(contentsOf(report));
  ASSERT_TRUE(decoding.ok()) << decoding.error.toStdString();
  EXPECT_EQ(decoding.archive.storageSerial,
            valueToText(control->getProperty("SerialNumber")).trimmed());
  ASSERT_EQ(decoding.archive.documents.size(), std::size_t(last));
  EXPECT_EQ(decoding.archive.documents[0].number, 1u);
  EXPECT_EQ(decoding.archive.documents[0].type, 1) << "the registration";
  EXPECT_TRUE(fiscal::TlvReader::decodeNested(decoding.archive.documents[0].tlv).ok());

  const QString listing = profile.path("Arc.txt");
  ASSERT_EQ(save(listing, 1), 0);
  EXPECT_TRUE(contentsOf(listing).startsWith("Архив ФН "));
  // The embedded register holds no receipt with a marked product, so the filtered report decodes
  // to no documents.
  ASSERT_EQ(save(report, 0, true), 0);
  EXPECT_TRUE(fn_archive::decode(contentsOf(report)).archive.documents.empty())
      << "no receipt with a marked product";

  // A folder that does not exist makes the write fail. After that, a new FNBeginReadArchive clears
  // what was read, so saving is refused again.
  EXPECT_EQ(save(profile.path("no/such/folder/Arc.crpt"), 0), result::InvalidParameters);
  EXPECT_TRUE(description().contains(QStringLiteral("не записан")));
  ASSERT_EQ(call("FNBeginReadArchive"), 0);
  EXPECT_EQ(save(report, 0), result::InvalidParameters) << "a new reading starts empty";
}

}  // namespace
