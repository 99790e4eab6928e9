#pragma once

class PageForm;
class QLineEdit;

// The query fields both receipt database pages start with: the storage's serial number
// and the database folder, each of which may stay empty (the connected register's storage,
// the driver's own setting), with the note that says so.
class ReceiptDatabaseQuery {
 public:
  explicit ReceiptDatabaseQuery(PageForm& form);

  // DBFilePath and SerialNumber from the fields, empty texts included.
  void send() const;

 private:
  QLineEdit* edtSerialNumber = nullptr;
  QLineEdit* edtDBFilePath = nullptr;
};
