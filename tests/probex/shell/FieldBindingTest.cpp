/*
 * Tests how field_binding moves values between page widgets and driver properties. send reads each
 * widget by its kind and writes it to the property its field declares, through BagProperties, into
 * a PropertyBag that records the order of its changes. show writes properties back into widgets.
 * enabledBy, disabledBy and disabledWhen tie a widget's enabled state to a check box or a list.
 * BoundPage is built through PageForm with one field of each kind. The fixture sets a
 * comma-decimal locale, so the page's defaults "12,345" and "1,5" read as numbers.
 */
#include "FeroxError.h"
#include "FieldBinding.h"
#include "PageForm.h"
#include "PropertyAccess.h"
#include "PropertyBag.h"
#include "TPage.h"
#include "TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A page with a field of every kind that feeds a property, laid out as pages are; never
// shown.
class BoundPage : public TPage {
 public:
  // Each form.add returns the created widget, kept in a member for the tests. name and lines both
  // feed StringForPrinting, so the first test sends them in separate calls.
  BoundPage() {
    PageForm form(*this);
    price = form.add(Field::amount("edtPrice", "Цена:", PropertyId::Price).text("12,345"));
    quantity = form.add(Field::edit("edtQuantity", "Кол-во:", PropertyId::Quantity).text("1,5"));
    name =
        form.add(Field::edit("edtName", "Название:", PropertyId::StringForPrinting).text("Булка"));
    code = form.add(Field::integer("edtCode", "Код:", PropertyId::TagNumber).text("1008"));
    department = form.add(Field::spin("seDepartment", "Отдел:", PropertyId::Department).value(3));
    // value(1) is a place in the list: it picks "Возврат продажи", whose code is 2.
    type = form.add(Field::list("cbCheckType", "Тип:", PropertyId::CheckType,
                                std::vector<ListEntry>{{"Продажа", 0}, {"Возврат продажи", 2}})
                        .value(1));
    ware = form.add(
        Field::check("cbUseWareCode", "Исп. код товара", PropertyId::UseWareCode).checked());
    mode =
        form.add(Field::radio("rgMode", "Режим", PropertyId::WorkMode, {"Один", "Два"}).value(1));
    lines =
        form.add(Field::memo("memLines", "Строки:", PropertyId::StringForPrinting).text("а\nб"));
    // The date and time fields get no default here; their values are set at the end of the
    // constructor.
    date = form.add(Field::date("dtpDate", "Дата:", PropertyId::Date));
    time = form.add(Field::time("dtpTime", "Время:", PropertyId::Time));
    // No property is given, so sending this field throws std::logic_error.
    unbound = form.add(Field::edit("edtFree", "Свободное:"));
    change = form.add(Field::output("edtChange", "Сдача", PropertyId::Change));
    serial = form.add(Field::output("edtSerial", "Заводской номер", PropertyId::SerialNumber));
    document = form.add(
        Field::unsigned32("edtDocument", "№ ФД:", PropertyId::DocumentNumber).text("4294967295"));
    operatorNumber = form.add(Field::output("edtOperator", "Оператор", PropertyId::OperatorNumber));
    date->setDate(QDate(2026, 12, 13));
    time->setTime(QTime(14, 27, 5));
  }

  // Raw pointers filled by the constructor; the third test reaches the line edits through pointers
  // to these members.
  QLineEdit *price, *quantity, *name, *code, *unbound, *change, *serial, *operatorNumber, *document;
  QSpinBox* department;
  QComboBox* type;
  QCheckBox* ware;
  TRadioGroup* mode;
  QPlainTextEdit* lines;
  QDateEdit* date;
  QTimeEdit* time;
};

class FieldBindingTest : public ::testing::Test {
 protected:
  // The body runs after the members, page included, are built. So the locale governs reading at
  // send and formatting at show, not the defaults given as text. The destructor resets it to C so
  // later tests do not inherit it.
  FieldBindingTest() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
  ~FieldBindingTest() override { QLocale::setDefault(QLocale::c()); }

  BoundPage page;
  PropertyBag bag;
  // Writes go through properties, and the checks read bag directly.
  BagProperties properties{bag};
};

// The order of the list decides the order of bag.changes() checked below, with name last.
TEST_F(FieldBindingTest, EachInputIsSentByItsKindToItsPropertyInTheOrderGiven) {
  field_binding::send({page.price, page.quantity, page.code, page.department, page.type, page.ware,
                       page.mode, page.date, page.time, page.name},
                      properties);
  // "12,345" reads as 12.345 under the comma locale and rounds to 12.35.
  EXPECT_EQ(bag.Price(), Currency::fromString(u"12.35")) << "an amount is rounded to kopecks";
  EXPECT_DOUBLE_EQ(bag.Quantity(), 1.5);
  EXPECT_EQ(bag.TagNumber(), 1008);
  EXPECT_EQ(bag.Department(), 3);
  EXPECT_EQ(bag.CheckType(), 2) << "a list sends its entry's code, not its index";
  EXPECT_TRUE(bag.UseWareCode());
  EXPECT_EQ(bag.WorkMode(), 1);
  // A date field sends its day at midnight.
  EXPECT_EQ(bag.Date(), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
  // A time field sends its time on a fixed base day, not on the date field's day.
  EXPECT_EQ(bag.Time(), QDateTime(QDate(1899, 12, 30), QTime(14, 27, 5)));
  EXPECT_EQ(bag.StringForPrinting(), "Булка");
  const std::vector<PropertyId> order{PropertyId::Price,     PropertyId::Quantity,
                                      PropertyId::TagNumber, PropertyId::Department,
                                      PropertyId::CheckType, PropertyId::UseWareCode,
                                      PropertyId::WorkMode,  PropertyId::Date,
                                      PropertyId::Time,      PropertyId::StringForPrinting};
  EXPECT_EQ(bag.changes(), order);

  // Sent alone because it shares StringForPrinting with name; the memo keeps its line break.
  field_binding::send({page.lines}, properties);
  EXPECT_EQ(bag.StringForPrinting(), "а\nб");

  // A document number runs to 4294967295 in the property's 32 bits, and shows unsigned; an
  // output the page filled goes out as it reads.
  page.serial->setText("0044000123");
  field_binding::send({page.document, page.serial}, properties);
  // 4294967295 does not fit the signed 32-bit property, so it reads back as -1; show below turns
  // it back into unsigned text.
  EXPECT_EQ(bag.DocumentNumber(), -1);
  EXPECT_EQ(bag.SerialNumber(), "0044000123");
  page.document->clear();
  field_binding::show({page.document}, properties);
  EXPECT_EQ(page.document->text(), "4294967295");
  // One case lies below the range, one is a single step past 32 bits, and one is empty text: each
  // throws FeroxError.
  for (const char* wrong : {"-1", "4294967296", ""}) {
    page.document->setText(wrong);
    EXPECT_THROW(field_binding::send({page.document}, properties), FeroxError) << wrong;
  }
}

// A box may feed a number and a list a flag: 1 or 0, and whether the code is not 0.
TEST_F(FieldBindingTest, ABoxFeedingANumberAndAListFeedingAFlagSendTheirTypes) {
  // A page of its own, apart from the fixture's page, with a check box on a numeric property and a
  // list built from plain strings without codes.
  TPage other;
  PageForm form(other);
  auto* finishMode =
      form.add(Field::check("chbFinish", "Завершать", PropertyId::FinishDocumentMode));
  auto* cut = form.add(
      Field::list("cbCut", "Отрезка:", PropertyId::CutType, QStringList{"Полная", "Неполная"}));
  finishMode->setChecked(true);
  cut->setCurrentIndex(1);
  field_binding::send({finishMode, cut}, properties);
  // The check box sends 1 when checked and 0 when unchecked to a numeric property.
  EXPECT_EQ(bag.FinishDocumentMode(), 1);
  EXPECT_TRUE(bag.CutType());
  finishMode->setChecked(false);
  cut->setCurrentIndex(0);
  field_binding::send({finishMode, cut}, properties);
  EXPECT_EQ(bag.FinishDocumentMode(), 0);
  EXPECT_FALSE(bag.CutType());
}

// A value that cannot be read stops the sending at its field, named in the message, and
// nothing is sent: every value is read before the first is written.
TEST_F(FieldBindingTest, AnUnreadableValueStopsTheSendingAtItsField) {
  // field picks the line edit to spoil through a pointer to member. named is what the message must
  // contain: the property name for the amount, the bad text itself for the other two.
  struct Case {
    QLineEdit* BoundPage::*field;
    const char* text;
    const char* named;
  };
  const Case cases[] = {
      {&BoundPage::price, "abc", "Price"},
      {&BoundPage::quantity, "1.5.5", "1.5.5"},
      {&BoundPage::code, "12x", "12x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh bag for each case, so changes from earlier cases cannot hide a write.
    PropertyBag fresh;
    BagProperties to(fresh);
    (page.*c.field)->setText(QString::fromUtf8(c.text));
    try {
      // name comes before the bad field. A write made before all reads finished would show
      // StringForPrinting in fresh.changes().
      field_binding::send({page.name, page.*c.field, page.department}, to);
      // Reached only if send returned without throwing.
      ADD_FAILURE() << "sent";
    } catch (const FeroxError& error) {
      EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.named)))
          << error.message().toStdString();
    }
    EXPECT_TRUE(fresh.changes().empty());
  }
}

TEST_F(FieldBindingTest, FieldsShowTheirPropertiesAndUndeclaredUseIsAPageFault) {
  // PointPosition decides how amounts show. With it true, 7.5 shows as "7,50" in this locale; with
  // it false, it shows as "7".
  bag.setChange(Currency::fromString(u"7.5"));
  bag.setSerialNumber(QStringLiteral("0044000123"));
  bag.setOperatorNumber(30);
  bag.setPointPosition(true);
  field_binding::show({page.change, page.serial, page.operatorNumber}, properties);
  EXPECT_EQ(page.change->text(), "7,50");
  EXPECT_EQ(page.serial->text(), "0044000123");
  EXPECT_EQ(page.operatorNumber->text(), "30");
  bag.setPointPosition(false);
  field_binding::show({page.change}, properties);
  EXPECT_EQ(page.change->text(), "7");

  bag.setDepartment(7);
  bag.setCheckType(2);
  bag.setUseWareCode(false);
  field_binding::show({page.department, page.type, page.ware}, properties);
  EXPECT_EQ(page.department->value(), 7);
  EXPECT_EQ(page.type->currentIndex(), 1) << "the entry carrying code 2";
  EXPECT_FALSE(page.ware->isChecked());
  // No entry carries code 5, so show leaves no entry chosen.
  bag.setCheckType(5);
  field_binding::show({page.type}, properties);
  EXPECT_EQ(page.type->currentIndex(), -1) << "no entry carries code 5";

  // Both are faults of the page and throw std::logic_error: a declared field with no property, and
  // a widget PageForm never declared.
  EXPECT_THROW(field_binding::send({page.unbound}, properties), std::logic_error);
  QLineEdit undeclared;
  EXPECT_THROW(field_binding::send({&undeclared}, properties), std::logic_error);
}

TEST_F(FieldBindingTest, DeclaredEnablersFollowTheirBoxAndList) {
  // code and department are enabled only while ware is checked; ware starts checked from its
  // declaration.
  field_binding::enabledBy(*page.ware, {page.code, page.department});
  EXPECT_TRUE(page.code->isEnabled());
  page.ware->setChecked(false);
  EXPECT_FALSE(page.code->isEnabled());
  EXPECT_FALSE(page.department->isEnabled());

  // name is disabled while the chosen entry's code is 2. type starts on place 1, which carries
  // code 2, so the rule applies at once.
  field_binding::disabledWhen(*page.type, 2, {page.name});
  EXPECT_FALSE(page.name->isEnabled()) << "the code of the chosen entry, 2";
  page.type->setCurrentIndex(0);
  EXPECT_TRUE(page.name->isEnabled());

  // price is disabled while ware is checked. ware was unchecked above, so price stays enabled.
  field_binding::disabledBy(*page.ware, {page.price});
  EXPECT_TRUE(page.price->isEnabled()) << "the box is unchecked";

  // A choice restored from the settings sends no signal: the rule follows it when shown.
  {
    // The blocker suppresses the index-change signal, so the rule does not react until the page is
    // shown at the check below.
    const QSignalBlocker quiet(page.type);
    page.type->setCurrentIndex(1);
  }
  EXPECT_TRUE(page.name->isEnabled());
  page.show();
  EXPECT_FALSE(page.name->isEnabled());
}

}  // namespace
