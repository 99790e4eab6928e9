/*
 * Builds a page that sends one item code of a chosen marking type through the driver's
 * FNSendItemCodeData, reading the typed code either as text or as hex. The chosen type decides
 * whether the GTIN field is used and which driver property carries the code. followType keeps the
 * GTIN field's enabled state and the hint label in step with the list.
 */
#include "TfmFNKTN.h"

#include "FieldBinding.h"
#include "FieldReaders.h"
#include "Gs1Parser.h"
#include "MarkingCodeInput.h"
#include "MarkingCodeTexts.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "TDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>

namespace {

// Only types flagged as listed are offered; each entry carries the type's code as its value.
std::vector<ListEntry> listedTypes() {
  std::vector<ListEntry> entries;
  for (const MarkingTypeInfo& type : markingTypes())
    if (type.listed) entries.push_back({markingTypeEntry(type), type.code});
  return entries;
}

// Returns the translated hint of the type with that code; an unknown code gives an empty text,
// which clears the label.
QString hintOf(int code) {
  const auto types = markingTypes();
  const auto found = std::ranges::find(types, code, &MarkingTypeInfo::code);
  return found == types.end() ? QString() : PageTexts::translate(QString::fromUtf16(found->hint));
}

}  // namespace

TfmFNKTN::TfmFNKTN(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  cbMarkingType =
      form.add(Field::list(QStringLiteral("cbMarkingType"), QStringLiteral("Тип маркировки:"),
                           PropertyId::MarkingType, listedTypes()));
  edtGTIN =
      form.add(Field::edit(QStringLiteral("edtGTIN"), QStringLiteral("GTIN:"), PropertyId::GTIN));
  rbASCII = form.add(
      Field::option(QStringLiteral("rbASCII"), QStringLiteral("Интерпретировать как ASCII"))
          .checked());
  rbHEX =
      form.add(Field::option(QStringLiteral("rbHEX"), QStringLiteral("Интерпретировать как HEX")));
  lblInfo = form.note({});
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  memBarcode = form.add(
      Field::memo(QStringLiteral("memBarcode"), QStringLiteral("Код товара")).fixedPitch());
  form.add(Button::action(QStringLiteral("btnSendItemCode"), QStringLiteral("Передать КТ"),
                          {&TFerox::FNSendItemCodeData}, [this] { sendItemCode(); }));
  connect(cbMarkingType, &QComboBox::currentIndexChanged, this, [this] { followType(); });
  // Run once so the GTIN field and the hint match the type shown first.
  followType();
}

void TfmFNKTN::UpdatePage() { followType(); }

// Only a GS1 code carries a GTIN of its own; the label says what the code field takes.
void TfmFNKTN::followType() {
  const int type = codeOf(*cbMarkingType);
  edtGTIN->setEnabled(type == Gs1DataMatrixCode);
  lblInfo->setText(hintOf(type));
}

void TfmFNKTN::sendItemCode() {
  const QString code = codeFieldText(memBarcode->toPlainText());
  const bool hex = rbHEX->isChecked();
  // Hex text is read whole before anything is sent: a code cut at a bad digit is refused.
  const QByteArray hexBytes = hex ? codeHexBytes(code) : QByteArray();
  const int type = codeOf(*cbMarkingType);
  TDriver& driver = Driver();
  field_binding::send({cbMarkingType});
  // A GS1 code goes as the serial number, with its GTIN sent beside it; in hex mode the parsed
  // bytes are passed as Latin-1 text, one character per byte. Other types take the code as hex
  // text or as plain text.
  if (type == Gs1DataMatrixCode) {
    driver.setSerialNumber(hex ? QString::fromLatin1(hexBytes) : code);
    field_binding::send({edtGTIN});
  } else if (hex) {
    driver.setBarcodeHex(code);
  } else {
    driver.setBarCode(code);
  }
  driver.FNSendItemCodeData();
}
