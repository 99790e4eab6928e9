/*
 * Shows the receipt-tag print settings, a 32-bit set kept in one table field, both as a number and
 * as one check box per bit. The constructor builds the number field, the read and write buttons
 * and a box for each entry of printBits in bit order, so a box's index in chkBits is its bit
 * number. readValue reads the field through the driver and passes it to showBits, which fills the
 * number and the boxes. A box toggled by hand calls sumBoxes, which rebuilds the number from the
 * boxes. writeValue sends only the number in the text field, so the boxes reach the register only
 * through what sumBoxes last wrote there.
 */
#include "TfmPrintCheckAttributeParams.h"

#include "FeroxError.h"
#include "FieldValues.h"
#include "PageForm.h"
#include "RegisterTables.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

constexpr int Row = 1;
// Bits 0 to 6 fill the first column, and from bit 7 on the boxes go into a second column.
constexpr int FirstLongCaptionBit = 7;

const QString Mandatory = QStringLiteral("Обязательно. Можно отключить, если печатается в шапке в таблице 4");
const QString Optional = QStringLiteral("Не обязателен");
const QString OptionalBefore12 = QStringLiteral("Не обязателен на ФФД 1.05. Обязателен на ФФД 1.2.");

// One box per bit, in bit order: the tags its caption names, and when they must be printed.
struct PrintBit {
  QString caption;
  QString hint;
};

// The list is built once, on the first call, and kept for the program's life. An entry's index is
// the bit it stands for: 19 entries cover bits 0 to 18. An empty hint gives the box no tooltip.
const std::vector<PrintBit>& printBits() {
  static const std::vector<PrintBit> bits = {
      {QStringLiteral("(1048) Наименование пользователя"), Mandatory},
      {QStringLiteral("(1009) Адрес расчетов"), Mandatory},
      {QStringLiteral("(1178) Место расчетов"), Mandatory},
      {QStringLiteral("(1117) Эл. почта отправителя"), {}},
      {QStringLiteral("(1008) Тел. или адр. покупателя"), Optional},
      {QStringLiteral("(1212) Признак предмета расчета"), Optional},
      {QStringLiteral("(1060) Не печатать сайт ФНС"), Optional},
      {QStringLiteral(" (1102, 1103, 1104, 1105, 1106, 1107) Не печатать налог на весь чек целиком"),
       QStringLiteral("Обязателен только при продажам юр лицам и ИП. Не обязателен при продаже физ лицам")},
      {QStringLiteral(" (1199, 1200) Не печатать ставку и сумму НДС за предмет расчета"), Optional},
      {QStringLiteral("(1227) Не печатать наименование покупателя"), OptionalBefore12},
      {QStringLiteral(" (1222, 1223, 1005, 1016, 1026, 1044, 1073, 1074, 1075) Не печатать признак и данные "
                      "агента по предмету расчета"),
       OptionalBefore12},
      {QStringLiteral(" (1224, 1171, 1225, 1226) Не печатать данные и ИНН поставщика"), OptionalBefore12},
      {QStringLiteral("(1229) Не печатать акциз"), Optional},
      {QStringLiteral("(1230) Не печатать код страны происхождения"), Optional},
      {QStringLiteral("(1038, 1042) Печатать номер смены и номер чека в смене"), {}},
      {QStringLiteral(" (2106) Не печатать результат проверки КТ"), {}},
      {QStringLiteral("(1055) Печатать СНО на 6, 7 и 9 форматах чека"), {}},
      {QStringLiteral("(1208) (ФФД 1.2) Не печатать меру количества предмета расчета"), {}},
      {QStringLiteral("(1228) (ФФД 1.2) Печатать ИНН покупателя"), {}},
  };
  return bits;
}

}  // namespace

TfmPrintCheckAttributeParams::TfmPrintCheckAttributeParams(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtValue = form.add(Field::edit(QStringLiteral("edtValue"), QStringLiteral("Значение Т17 П12:"),
                                  PropertyId::ValueOfFieldInteger)
                          .text(QStringLiteral("0")));
  form.column();
  form.buttonColumns(0);
  form.add(Button::action(QStringLiteral("btnRead"), QStringLiteral("Прочитать"), {&TFerox::ReadTable},
                          [this] { readValue(); }));
  form.add(Button::action(QStringLiteral("btnWrite"), QStringLiteral("Записать"), {&TFerox::WriteTable},
                          [this] { writeValue(); }));
  form.band();
  int bit = 0;
  for (const PrintBit& printBit : printBits()) {
    // The bits read down two columns: the short names of the tags printed first, the long
    // captions of what is left out beside them.
    if (bit == FirstLongCaptionBit) form.column();
    // The object names run chkBit0, chkBit1 and so on. The counter is advanced after use, so each
    // name matches its bit.
    QCheckBox* box = form.add(Field::check(QStringLiteral("chkBit%1").arg(bit++), printBit.caption));
    if (!printBit.hint.isEmpty()) box->setToolTip(printBit.hint);
    connect(box, &QCheckBox::toggled, this, [this] { sumBoxes(); });
    chkBits.push_back(box);
  }
}

// Example: a value of 5 (binary 101) checks boxes 0 and 2 and clears the rest. The blocker stops
// each setChecked from firing toggled, so sumBoxes does not rewrite the field while the boxes are
// only half set.
void TfmPrintCheckAttributeParams::showBits(std::uint32_t value) {
  edtValue->setText(QString::number(value));
  for (std::size_t bit = 0; bit < chkBits.size(); ++bit) {
    const QSignalBlocker quiet(chkBits[bit]);
    chkBits[bit]->setChecked((value >> bit) & 1u);
  }
}

// Example: with boxes 1 and 3 checked, the field gets 2 + 8 = 10.
void TfmPrintCheckAttributeParams::sumBoxes() {
  std::uint32_t value = 0;
  for (std::size_t bit = 0; bit < chkBits.size(); ++bit)
    if (chkBits[bit]->isChecked()) value |= 1u << bit;
  edtValue->setText(QString::number(value));
}

void TfmPrintCheckAttributeParams::readValue() {
  using register_tables::PrintedUserDetails;
  // The driver returns a signed integer. The cast keeps its 32 bits, so a field with the top bit
  // set shows as a large unsigned number, not a negative one.
  showBits(std::uint32_t(
      Driver().ReadTableInt(PrintedUserDetails.table, Row, PrintedUserDetails.field)));
}

void TfmPrintCheckAttributeParams::writeValue() {
  bool ok = false;
  // Surrounding spaces are allowed. Text that is not an unsigned decimal, such as "-1" or "abc",
  // stops the write before the driver is called.
  const std::uint32_t value = edtValue->text().trimmed().toUInt(&ok);
  if (!ok) throw FeroxError(invalidFieldMessage(QStringLiteral("Значение Т17 П12")));
  using register_tables::PrintedUserDetails;
  // The value goes back to the driver's signed type with the same 32 bits, the reverse of the cast
  // in readValue.
  Driver().WriteTableInt(PrintedUserDetails.table, Row, PrintedUserDetails.field,
                         std::int32_t(value));
}
