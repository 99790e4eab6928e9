#include "TfmMinimizeEF.h"

#include "BitSetValue.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

constexpr std::int32_t RegionalTable = 17;
constexpr std::int32_t RegionalRow = 1;
constexpr std::int32_t Field28 = 28;

struct BitDeclaration {
  int bit;
  const char* caption;
  const char* hint;
};

const BitDeclaration bitDeclarations[] = {
    {0, "Не формировать тег 1048  \"Наименование пользователя\"",
     "Необязательный в электронной форме"},
    {1, "Не формировать тег 1018 \"ИНН пользователя\"", "Необязательный в электронной форме"},
    {2, "Не формировать тег 1009 \"Адрес расчетов\"", nullptr},
    {3, "Не формировать тег 1187 \"Место расчетов\"", nullptr},
    {4, "Не формировать тег 1200 \"Сумма НДС за предмет расчета\"",
     "Необязательный. Формирование тега блокируется полностью.\n"},
    {5,
     "Не формировать автоматически тег 1212 \"Признак предмета расчета\" (только для ФФД 1.05)",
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
    auto* box = form.add(Field::check(QStringLiteral("chbBit%1").arg(declaration.bit),
                                      QString::fromUtf8(declaration.caption))
                             .notStored());
    if (declaration.hint) box->setToolTip(QString::fromUtf8(declaration.hint));
    connect(box, &QCheckBox::clicked, this, [this] { showValue(GetValue()); });
    boxes_.push_back({declaration.bit, box});
  }
  form.column();
  edtValue = form.add(
      Field::output(QStringLiteral("edtValue"), QStringLiteral("Значение Т17 П28:")));
  form.add(Button::action(QStringLiteral("btnRead"), QStringLiteral("Прочитать"),
                          {&TFerox::ReadTable}, [this] { read(); }));
  form.add(Button::action(QStringLiteral("btnWrite"), QStringLiteral("Записать"),
                          {&TFerox::ReadTable, &TFerox::WriteTable}, [this] { write(); }));
}

std::uint32_t TfmMinimizeEF::checkedBits() const {
  std::uint32_t bits = 0;
  for (const BitBox& b : boxes_)
    if (b.box->isChecked()) bits |= 1u << b.bit;
  return bits;
}

std::uint32_t TfmMinimizeEF::shownBits() const {
  std::uint32_t bits = 0;
  for (const BitBox& b : boxes_) bits |= 1u << b.bit;
  return bits;
}

std::uint32_t TfmMinimizeEF::GetValue() const {
  return BitSetValue{lastRead_, shownBits()}.merged(checkedBits());
}

void TfmMinimizeEF::showValue(std::uint32_t value) { edtValue->setText(QString::number(value)); }

void TfmMinimizeEF::SetValue(std::uint32_t value) {
  lastRead_ = value;
  showValue(value);
  for (const BitBox& b : boxes_) {
    const QSignalBlocker quiet(b.box);
    b.box->setChecked((value >> b.bit) & 1u);
  }
}

void TfmMinimizeEF::read() {
  SetValue(std::uint32_t(Driver().ReadTableInt(RegionalTable, RegionalRow, Field28)));
}

// The register's bits without a box are read again just before the write, so that the
// write keeps them even when they changed since the page last read the field.
void TfmMinimizeEF::write() {
  lastRead_ = std::uint32_t(Driver().ReadTableInt(RegionalTable, RegionalRow, Field28));
  const std::uint32_t value = GetValue();
  Driver().WriteTableInt(RegionalTable, RegionalRow, Field28, std::int32_t(value));
  showValue(value);
}
