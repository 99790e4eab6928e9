#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The storage's archive as the control collects it between FNBeginReadArchive and
// FNSaveArchive, and the two files FNSaveArchive writes of it: the read report (".crpt",
// binary, read back by decode) and a text listing (".txt"). Both layouts are described in
// docs/emulator.md.
namespace fn_archive {

struct Document {
  std::uint32_t number = 0;
  int type = 0;
  QDateTime dateTime;
  std::uint32_t fiscalSign = 0;
  bool ticketReceived = false;
  QByteArray tlv;  // the document's records as the storage keeps them

  friend bool operator==(const Document&, const Document&) = default;
};

struct Archive {
  QString storageSerial;
  std::vector<Document> documents;
};

// FNArchiveType: which file FNSaveArchive writes.
enum class Format { Report = 0, Text = 1 };

// Whether a document is a receipt of any kind (cash or strict, correction or not) that
// carries a marked product's code (tag 1162) anywhere among its records.
bool isMarkedReceipt(const Document& document);
// The archive with only the marked receipts.
Archive markedOnly(const Archive& archive);

QByteArray encode(const Archive& archive);
QStringList textLines(const Archive& archive);

struct Decoding {
  Archive archive;
  QString error;  // empty when the whole input is one report
  bool ok() const { return error.isEmpty(); }
};
// Reads a report file back; anything that is not exactly one report is refused with the
// place and the reason, and no documents.
Decoding decode(QByteArrayView bytes);

}  // namespace fn_archive
