/*
 * Tests AccessibleNames. It turns a caption's text into an accessible name and names fields after
 * a buddy label, or after a widget chosen with nameAfter. A later pass renames fields when their
 * captions change but leaves names set by hand.
 */
#include "AccessibleNames.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

TEST(AccessibleNames, ACaptionNamesItsFieldWithoutMnemonicAndColon) {
  // The mnemonic "&" is dropped and "&&" becomes "&". A final colon is dropped with any space
  // before it, a colon inside the text is kept, and a lone colon leaves nothing.
  const struct {
    const char* caption;
    const char* name;
  } cases[] = {
      {"Цена:", "Цена"},
      {"&Цена:", "Цена"},
      {"Цена :", "Цена"},
      {"Скорость, команд/c:", "Скорость, команд/c"},
      {"Кассир && оператор:", "Кассир & оператор"},
      {"Время 12:30", "Время 12:30"},
      {":", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AccessibleNames::ofCaption(QString::fromUtf8(c.caption)), QString::fromUtf8(c.name))
        << c.caption;
}

// Names follow their captions when the pass runs again, and a name set on purpose stays.
TEST(AccessibleNames, NamesFollowTheirCaptionsAndOwnNamesStay) {
  QWidget form;
  auto* price = new QLineEdit(&form);
  auto* priceCaption = new QLabel(QStringLiteral("Цена:"), &form);
  priceCaption->setBuddy(price);
  auto* code = new QLineEdit(&form);
  code->setAccessibleName(QStringLiteral("Код товара"));
  auto* codeCaption = new QLabel(QStringLiteral("Код:"), &form);
  codeCaption->setBuddy(code);
  auto* time = new QTimeEdit(&form);
  // The time field takes the caption that already names the price field, so two fields share one
  // caption.
  AccessibleNames::nameAfter(*time, *priceCaption);
  auto* answer = new QLineEdit(&form);
  auto* ask = new QPushButton(QStringLiteral("Запрос &версии"), &form);
  // A button's text can name a field too, with its mnemonic dropped.
  AccessibleNames::nameAfter(*answer, *ask);
  // A field with a label and a button beside it: the label names it.
  auto* file = new QLineEdit(&form);
  auto* fileCaption = new QLabel(QStringLiteral("&Файл:"), &form);
  fileCaption->setBuddy(file);
  auto* open = new QPushButton(QStringLiteral("Открыть"), &form);
  // The field has both a buddy label and a nameAfter button, and the label wins.
  AccessibleNames::nameAfter(*file, *open);

  AccessibleNames::nameFieldsAfterCaptions(form);
  EXPECT_EQ(price->accessibleName(), "Цена");
  EXPECT_EQ(code->accessibleName(), "Код товара");
  EXPECT_EQ(time->accessibleName(), "Цена");
  EXPECT_EQ(answer->accessibleName(), "Запрос версии");
  EXPECT_EQ(file->accessibleName(), "Файл");
  // Only names set by the pass are flagged. The code field's own name is not, so the pass leaves
  // it alone.
  EXPECT_TRUE(AccessibleNames::isTakenFromCaption(*price));
  EXPECT_FALSE(AccessibleNames::isTakenFromCaption(*code));

  priceCaption->setText(QStringLiteral("Price:"));
  ask->setText(QStringLiteral("Ask for the &version"));
  // After the captions change, a second pass renames every field it named, including the time
  // field named after another field's caption.
  AccessibleNames::nameFieldsAfterCaptions(form);
  EXPECT_EQ(price->accessibleName(), "Price");
  EXPECT_EQ(time->accessibleName(), "Price");
  EXPECT_EQ(answer->accessibleName(), "Ask for the version");
  EXPECT_EQ(code->accessibleName(), "Код товара");
}

}  // namespace
