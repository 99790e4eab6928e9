/*
 * Checks, through Qt's accessibility interfaces, what a screen reader is given for
 * LabelledComboBox and ValueLabel. The name comes from an accessible name or a buddy label, and
 * the value from the chosen entry or the text shown. It also checks that the combo box keeps its
 * role, exposes its popup as a child and opens it on the show-menu action.
 */
#include "LabelledComboBox.h"
#include "ValueLabel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// What a screen reader hears of a field: its name, and the value or text it shows.
struct Heard {
  QString name;
  QString value;
};

// Yields an empty Heard when the widget has no accessible interface. Where the interface exposes
// text, all of it is taken in place of the Value text.
Heard heard(QWidget& field) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&field);
  if (!accessible) return {};
  QString value = accessible->text(QAccessible::Value);
  if (QAccessibleTextInterface* text = accessible->textInterface())
    value = text->text(0, text->characterCount());
  return {accessible->text(QAccessible::Name), value};
}

// A list and a value label are heard by their captions, named or labelled, with the entry
// chosen or the value shown: never the entry in place of the caption, nor the caption
// hiding the value.
TEST(AnnouncedFields, ListsAndValueLabelsAreHeardByCaptionWithTheirValue) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* type = new LabelledComboBox;
  type->addItems({QStringLiteral("Продажа"), QStringLiteral("Возврат")});
  auto* typeCaption = new QLabel(QStringLiteral("Тип чека:"));
  typeCaption->setBuddy(type);
  auto* tax = new LabelledComboBox;
  tax->addItems({QStringLiteral("ОСН"), QStringLiteral("УСН доход")});
  tax->setCurrentIndex(1);
  tax->setAccessibleName(QStringLiteral("Система налогообложения"));
  auto* count = new ValueLabel(QStringLiteral("17"));
  count->setAccessibleName(QStringLiteral("Количество повторов"));
  auto* speed = new ValueLabel(QStringLiteral("0"));
  auto* speedCaption = new QLabel(QStringLiteral("Скорость:"));
  speedCaption->setBuddy(speed);
  for (QWidget* widget :
       std::initializer_list<QWidget*>{typeCaption, type, tax, count, speedCaption, speed})
    layout->addWidget(widget);
  form.show();

  // The buddy label's text is heard as it stands, colon included.
  EXPECT_EQ(heard(*type).name, "Тип чека:");
  EXPECT_EQ(heard(*type).value, "Продажа");
  EXPECT_EQ(heard(*tax).name, "Система налогообложения");
  EXPECT_EQ(heard(*tax).value, "УСН доход");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(tax)->role(), QAccessible::ComboBox);
  EXPECT_EQ(heard(*count).name, "Количество повторов");
  EXPECT_EQ(heard(*count).value, "17");
  // heard queries afresh on each call, so the new text shows that the value follows setText.
  count->setText(QStringLiteral("18"));
  EXPECT_EQ(heard(*count).value, "18");
  EXPECT_EQ(heard(*speed).name, "Скорость:");
  EXPECT_EQ(heard(*speed).value, "0");
}

TEST(AnnouncedFields, AListOpensItsEntriesWhenAsked) {
  LabelledComboBox list;
  list.addItems({QStringLiteral("Продажа"), QStringLiteral("Возврат")});
  list.show();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
  // The one child is the popup view, and indexOfChild maps it back to 0.
  ASSERT_EQ(accessible->childCount(), 1);
  EXPECT_EQ(accessible->child(0)->object(), static_cast<QObject*>(list.view()));
  EXPECT_EQ(accessible->indexOfChild(accessible->child(0)), 0);
  accessible->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_TRUE(list.view()->isVisible());
  EXPECT_TRUE(accessible->state().expanded);
  // Closes the popup opened above.
  list.hidePopup();
}

}  // namespace
