#pragma once

#include "PropertyBag.h"
#include "ReceiptDatabase.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The control's receipt database methods. The database of the connected storage is
// brought up to date from the storage's archive before each query (FNFindDocument and
// FNGetDocumentAsString for every document it does not hold yet); the database of another
// storage is read as it stands. An empty SerialNumber means the connected storage, an
// empty DBFilePath the folder of the control's settings. Reprints are marked "КОПИЯ".
namespace receipt_archive {

using DeviceCall = std::function<std::int32_t(std::string_view method)>;

// The documents of the shift last queried and the next one to hand out.
struct Cursor {
  std::vector<ReceiptRecord> documents;
  std::size_t next = 0;
};

struct Context {
  PropertyBag& properties;
  const QString& defaultFolder;
  DeviceCall device;
  QString& reason;
};

std::int32_t findDocument(Context context);
std::int32_t printDocument(Context context);
std::int32_t queryDocumentsInSession(Context context, Cursor& cursor);
// -41 once the shift's documents are used up.
std::int32_t getNextDocument(Context context, Cursor& cursor);
std::int32_t printNextDocument(Context context, Cursor& cursor);

// The receipt types as the database pages number them, from the storage's operation type
// (tag 1054), which orders purchase and sale return the other way round.
int dbDocTypeOf(int storageOperationType);

}  // namespace receipt_archive
