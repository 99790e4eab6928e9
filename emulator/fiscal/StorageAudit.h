#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct Device;

namespace fiscal {

// One document as the audit found it: its number and the fiscal sign it carries.
struct AuditedDocument {
  std::uint32_t number = 0;
  std::uint32_t fiscalSign = 0;
};

// What an audit of the installed storage found. Faults are empty when the storage is
// whole: every number from 1 to the last holds a document that decodes whole and whose
// sign is the storage's own, nothing lies beyond the last, and the OFD queue (tickets,
// the last confirmed number and the exchange table) agrees with the archive.
struct StorageAudit {
  QString serial;
  std::uint32_t lastNumber = 0;
  std::uint32_t lastConfirmed = 0;
  std::vector<AuditedDocument> documents;
  QStringList faults;

  bool whole() const { return faults.isEmpty(); }
};

// Reads the storage installed in the device's model; writes nothing.
StorageAudit auditStorage(const Device& device);
// Opens a register's state folder (no register may hold it) and audits the storage of the
// model its register.ini names.
StorageAudit auditStateFolder(const QString& folder);

}  // namespace fiscal
