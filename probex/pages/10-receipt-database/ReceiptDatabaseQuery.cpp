/*
 * Adds the receipt database query fields to a page's form: the storage serial number, the database
 * path and the note explaining that both may stay empty. Later, send copies both texts to the
 * driver.
 */
#include "ReceiptDatabaseQuery.h"

#include "FieldBinding.h"
#include "PageForm.h"

#include <QLineEdit>

// The fields are added in this order, so they come first on any page that builds this before its
// own fields.
ReceiptDatabaseQuery::ReceiptDatabaseQuery(PageForm& form) {
  edtSerialNumber = form.add(Field::edit(QStringLiteral("edtSerialNumber"),
                                         QStringLiteral("ЗН ФН*:"), PropertyId::SerialNumber));
  edtDBFilePath =
      form.add(Field::edit(QStringLiteral("edtDBFilePath"), QStringLiteral("Путь к файлам БД*:"),
                           PropertyId::DBFilePath));
  form.note(QStringLiteral(
      "*Поле \"ЗН ФН\" можно оставить пустым, тогда номер считается из подключенной кассы "
      "автоматически. Поле \"Путь к файлам БД также можно оставить пустым, тогда он считается "
      "из настройки драйвера \"Доп. параметры - БД чеков\""));
}

void ReceiptDatabaseQuery::send() const { field_binding::send({edtDBFilePath, edtSerialNumber}); }
