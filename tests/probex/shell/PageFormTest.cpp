/*
 * Tests PageForm, which builds a TPage from one declaration per field and button. A field gets its
 * object name, a buddy label with its caption, a tooltip naming the property it feeds, and its
 * default. A button calls one driver method, runs an action, or runs a local lambda, and its
 * tooltip tells which. The fixture's RecordingDriverScope puts a recording driver behind Driver(),
 * so clicks are checked against its journal, and ErrorCapture collects error messages. A second
 * page checks the layout: bands in one row, attached check boxes and list widths.
 */
#include "FieldReaders.h"
#include "ObjectTag.h"
#include "PageForm.h"
#include "RecordingDriverScope.h"
#include "ReportMemo.h"
#include "ShellTestSupport.h"
#include "TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// A page declared the way every page is: one declaration per field and button.
class FormPage : public TPage {
 public:
  // kind and type both feed CheckType. form.column() stands between the fields and the buttons.
  FormPage() {
    PageForm form(*this);
    price = form.add(Field::amount("edtPrice", "Цена:", PropertyId::Price).text("100").maxLength(16));
    department = form.add(Field::spin("seDepartment", "Отдел:", PropertyId::Department).range(0, 16).value(1));
    type = form.add(Field::list("cbCheckType", "Тип:", PropertyId::CheckType,
                                std::vector<ListEntry>{{"Продажа", 0}, {"Возврат продажи", 2}})
                        .value(1));
    ware = form.add(Field::check("cbUseWareCode", "Исп. код товара", PropertyId::UseWareCode).checked());
    kind = form.add(Field::radio("rgKind", "Вид", PropertyId::CheckType, {"Один", "Два"}).value(1));
    // notStored tags the box with NotStoredTag; the other fields keep tag 0.
    connected = form.add(Field::check("chbConnected", "Подключено", PropertyId::Connected).notStored());
    change = form.add(Field::output("edtChange", "Сдача", PropertyId::Change));
    date = form.add(Field::date("dtpDate", "Дата:", PropertyId::Date));
    lines = form.add(Field::memo("memLines", "Строки:", PropertyId::StringForPrinting).text("а\nб"));
    form.column();
    // The listed methods make the tooltip "Sale, Connect"; the lambda itself writes Price and
    // calls only Sale. It records whether the button was enabled while it ran.
    sale = form.add(Button::action("btnSale", "Продажа", {&TFerox::Sale, &TFerox::Connect}, [this] {
      saleSawButtonsEnabled = sale->isEnabled();
      Driver().setPrice(amountOf(*price));
      Driver().Sale();
    }));
    // A call button runs its single driver method; its tooltip is that method's name.
    beep = form.add(Button::call("btnBeep", "Гудок", &TFerox::Beep));
    // A local button takes its hint as given and reaches no driver.
    clear = form.add(Button::local("btnClear", "Очистить", "Очистить строки", [this] { lines->clear(); }));
  }

  QLineEdit* price;
  QSpinBox* department;
  QComboBox* type;
  QCheckBox* ware;
  TRadioGroup* kind;
  QCheckBox* connected;
  QLineEdit* change;
  QDateEdit* date;
  QPlainTextEdit* lines;
  QPushButton* sale;
  QPushButton* beep;
  QPushButton* clear;
  // Starts true, so a false after the click shows the action ran with the page's buttons disabled.
  bool saleSawButtonsEnabled = true;
};

class PageFormTest : public ::testing::Test {
 protected:
  // Scans every label on the page for the one whose buddy is the field; returns nullptr if none is
  // found.
  QLabel* labelOf(const QWidget* field) {
    for (QLabel* label : page.findChildren<QLabel*>())
      if (label->buddy() == field) return label;
    return nullptr;
  }

  // Declared before page, so the driver exists while the page is built and is destroyed only after
  // the page, since members are destroyed in reverse order.
  RecordingDriverScope scope;
  RecordingDriver& recorder = scope.recorder();
  ErrorCapture errors;
  FormPage page;
};

TEST_F(PageFormTest, EachFieldHasItsNameCaptionHintAndDefault) {
  struct Case {
    QWidget* field;
    const char* name;
    const char* caption;
    const char* hint;
  };
  const Case cases[] = {
      {page.price, "edtPrice", "Цена:", "Price"},
      {page.department, "seDepartment", "Отдел:", "Department"},
      {page.type, "cbCheckType", "Тип:", "CheckType"},
      {page.change, "edtChange", "Сдача", "Change"},
      {page.date, "dtpDate", "Дата:", "Date"},
      {page.lines, "memLines", "Строки:", "StringForPrinting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.field->objectName(), c.name);
    EXPECT_EQ(c.field->toolTip(), c.hint) << "the driver property it feeds";
    ASSERT_NE(labelOf(c.field), nullptr) << "found by its caption";
    EXPECT_EQ(labelOf(c.field)->text(), c.caption);
  }
  EXPECT_EQ(page.price->text(), "100");
  EXPECT_EQ(page.price->maxLength(), 16);
  EXPECT_EQ(page.department->value(), 1);
  EXPECT_EQ(page.department->maximum(), 16);
  // Place 1 was chosen, and its entry carries code 2.
  EXPECT_EQ(codeOf(*page.type), 2) << "the entry's code, not its place";
  EXPECT_TRUE(page.ware->isChecked());
  EXPECT_EQ(page.ware->text(), "Исп. код товара");
  EXPECT_EQ(page.kind->ItemIndex(), 1);
  EXPECT_TRUE(page.change->isReadOnly());
  EXPECT_EQ(page.lines->toPlainText(), "а\nб");
  page.date->setDate(QDate(2031, 5, 7));
  EXPECT_EQ(page.date->text(), "07.05.2031") << "the register's way, whatever the locale";
  EXPECT_EQ(tagOf(page.connected), NotStoredTag);
  // A field declared without notStored keeps tag 0.
  EXPECT_EQ(tagOf(page.price), 0);
}

TEST_F(PageFormTest, ButtonsNameWhatTheyCallAndActionsRunThroughTheActionCycle) {
  EXPECT_EQ(page.sale->toolTip(), "Sale, Connect");
  EXPECT_EQ(page.beep->toolTip(), "Beep");
  EXPECT_EQ(page.clear->toolTip(), "Очистить строки");

  // The entered "12,5" shows in the journal as Price=12.5000, written before Sale().
  page.price->setText("12,5");
  QTest::mouseClick(page.sale, Qt::LeftButton);
  EXPECT_FALSE(page.saleSawButtonsEnabled) << "the page's buttons are off while it runs";
  EXPECT_EQ(recorder.writesAndCalls(), QStringList({"Price=12.5000", "Sale()"}));

  // The journal is cleared between clicks, so each check sees only its own button's entries.
  recorder.clearJournal();
  QTest::mouseClick(page.beep, Qt::LeftButton);
  EXPECT_EQ(recorder.writesAndCalls(), QStringList({"Beep()"}));

  recorder.clearJournal();
  QTest::mouseClick(page.clear, Qt::LeftButton);
  EXPECT_TRUE(page.lines->toPlainText().isEmpty());
  EXPECT_TRUE(recorder.writesAndCalls().isEmpty()) << "a local button reaches no driver";
}

TEST_F(PageFormTest, AnAmountThatIsNoAmountStopsTheActionNamingItsProperty) {
  // The amount cannot be read. The action stops before any write, and its one error message names
  // the property in quotes.
  page.price->setText("двенадцать");
  QTest::mouseClick(page.sale, Qt::LeftButton);
  EXPECT_TRUE(recorder.writesAndCalls().isEmpty()) << "nothing is sent on bad input";
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages.first().contains("\"Price\"")) << errors.messages.first().toStdString();
}

}  // namespace

namespace {

// A band beside another shares its row; a check box attached to a field stands at the end
// of the field's row; a list is as wide as its longest entry.
class SideBySidePage : public TPage {
 public:
  // band() returns the group box that later fields go into. Placement::Beside puts gbRight in
  // gbLeft's row, and gbBelow starts a new row. attach puts the check box on name's row, after it.
  SideBySidePage() {
    PageForm form(*this);
    left = form.band(QStringLiteral("Слева"), QStringLiteral("gbLeft"));
    name = form.add(Field::edit("edtName", "Имя:", PropertyId::StringForPrinting));
    sendName = form.attach(name, Field::check("chkName", "(1225)", PropertyId::UseWareCode));
    right =
        form.band(QStringLiteral("Справа"), QStringLiteral("gbRight"), PageForm::Placement::Beside);
    kind = form.add(Field::list(
        "cbKind", "Вид:", PropertyId::CheckType,
        std::vector<ListEntry>{{"Коротко", 0}, {"Очень длинный вид расчета по чеку", 1}}));
    below = form.band(QStringLiteral("Ниже"), QStringLiteral("gbBelow"));
    form.add(Button::call("btnBeep", "Гудок", &TFerox::Beep));
  }

  QGroupBox* left;
  QGroupBox* right;
  QGroupBox* below;
  QLineEdit* name;
  QCheckBox* sendName;
  QComboBox* kind;
};

// No fixture here, so the driver scope is made before the page. The page is sized and shown so the
// layout has real geometry.
TEST(PageFormLayout, BandsStandBesideEachOtherAndChecksAndListsFitTheirRows) {
  RecordingDriverScope scope;
  SideBySidePage page;
  page.resize(900, 400);
  ASSERT_TRUE(showActive(page));
  EXPECT_EQ(page.left->y(), page.right->y()) << "one row";
  EXPECT_GT(page.right->x(), page.left->geometry().right());
  EXPECT_GT(page.below->y(), page.left->geometry().bottom()) << "the next band below the row";
  EXPECT_EQ(page.sendName->parentWidget(), page.left);
  // Centres within 2 pixels of each other count as the same row.
  EXPECT_LE(std::abs(page.sendName->geometry().center().y() - page.name->geometry().center().y()),
            2)
      << "on the field's own row";
  EXPECT_GT(page.sendName->x(), page.name->geometry().right());
  // The list must be at least as wide as its longest entry measured in its own font.
  const QFontMetrics metrics(page.kind->font());
  EXPECT_GE(page.kind->width(),
            metrics.horizontalAdvance(QStringLiteral("Очень длинный вид расчета по чеку")));
}

}  // namespace
