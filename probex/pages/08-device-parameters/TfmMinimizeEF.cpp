/*
 * Builds a page of check boxes, one per bit of a field in the regional row of a register table,
 * with the field's value shown as a number. Clicking a box recomputes the value from all the
 * boxes. Reading sets the boxes from the table without letting them signal, and writing stores the
 * value the boxes give. The boxes are not stored with the page settings, so their state comes only
 * from a read or from the user's clicks.
 */
#include "TfmMinimizeEF.h"

#include "PageForm.h"
#include "RegisterTables.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The row of the ElectronicFormBits table that both read and write use.
constexpr std::int32_t RegionalRow = 1;

struct BitDeclaration {
  int bit;
  const char* caption;
  const char* hint;
};

// Bits 6 to 9 and every bit above 12 have no box. Bits 4 and 12 both concern tag 1200, one leaving
// it out and one forming it.
const BitDeclaration bitDeclarations[] = {
    {0, "Не формировать тег 1048  \"Наименование пользователя\"",
     "Необязательный в электронной форме"},
    {1, "Не формировать тег 1018 \"ИНН пользователя\"", "Необязательный в электронной форме"},
    {2, "Не формировать тег 1009 \"Адрес расчетов\"", nullptr},
    {3, "Не формировать тег 1187 \"Место расчетов\"", nullptr},
    {4, "Не формировать тег 1200 \"Сумма НДС за предмет расчета\"",
     "Необязательный. Формирование тега блокируется полностью.\n"},
    {5, "Не формировать автоматически тег 1212 \"Признак предмета расчета\" (только для ФФД 1.05)",
     "Необязательный"},
    {10, "Не формировать тег 1199 \"Ставка НДС\"",
     "Необязательный если ставка “Без НДС”. \nТребуется прошивка 06.06.2021 и новее"},
    {11, "Не формировать тег 1060 \"Адрес сайта ФНС\"",
     "Необязательный, если не был передан в отчете о регистрации. \nТребуется прошивка C.3 "
     "08.12.2021 и новее\n"},
    {12, "Формировать тег 1200 \"Сумма НДС за предмет расчета\"", nullptr},
};

}  // namespace

TfmMinimizeEF::TfmMinimizeEF(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  for (const BitDeclaration& declaration : bitDeclarations) {
    // Each box is named after its bit, for example chbBit10 for bit 10.
    auto* box = form.add(Field::check(QStringLiteral("chbBit%1").arg(declaration.bit),
                                      QString::fromUtf8(declaration.caption))
                             .notStored());
    if (declaration.hint) box->setToolTip(QString::fromUtf8(declaration.hint));
    // Only user clicks reach this handler. SetValue also blocks each box's signals while it sets
    // it.
    connect(box, &QCheckBox::clicked, this, [this] { showValue(GetValue()); });
    boxes_.push_back({declaration.bit, box});
  }
  form.column();
  edtValue =
      form.add(Field::output(QStringLiteral("edtValue"), QStringLiteral("Значение Т17 П28:")));
  form.add(Button::action(QStringLiteral("btnRead"), QStringLiteral("Прочитать"),
                          {&TFerox::ReadTable}, [this] { read(); }));
  form.add(Button::action(QStringLiteral("btnWrite"), QStringLiteral("Записать"),
                          {&TFerox::WriteTable}, [this] { write(); }));
}

std::uint32_t TfmMinimizeEF::GetValue() const {
  std::uint32_t bits = 0;
  for (const BitBox& b : boxes_)
    if (b.box->isChecked()) bits |= 1u << b.bit;
  return bits;
}

void TfmMinimizeEF::showValue(std::uint32_t value) { edtValue->setText(QString::number(value)); }

void TfmMinimizeEF::SetValue(std::uint32_t value) {
  // The whole value read is shown, including bits that have no box, while the boxes show only
  // their own bits. For example, 64 shows as 64 with every box clear.
  showValue(value);
  for (const BitBox& b : boxes_) {
    const QSignalBlocker quiet(b.box);
    b.box->setChecked((value >> b.bit) & 1u);
  }
}

void TfmMinimizeEF::read() {
  using register_tables::ElectronicFormBits;
  // The signed table value is taken as unsigned bits.
  SetValue(std::uint32_t(
      Driver().ReadTableInt(ElectronicFormBits.table, RegionalRow, ElectronicFormBits.field)));
}

// The field is written as the boxes show it: a bit without a box, shown after a read, is
// cleared by the write, and the value shown becomes the one written.
void TfmMinimizeEF::write() {
  const std::uint32_t value = GetValue();
  using register_tables::ElectronicFormBits;
  // Cast back to the signed type WriteTableInt takes, with the bits unchanged.
  Driver().WriteTableInt(ElectronicFormBits.table, RegionalRow, ElectronicFormBits.field,
                         std::int32_t(value));
  showValue(value);
}
