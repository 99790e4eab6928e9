/*
 * Checks the tag page, which writes the tag number, the type and only the value property that type
 * uses, then calls FNSendTag or FNSendTagOperation. Values are checked against the type's range
 * before anything is sent. FNGetTagDescription fills the type combo, the length and the
 * description from the driver's answer.
 */
#include "FnPageFixture.h"
#include "TfmFNTag.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>

namespace {

using TfmFNTagTest = FnPageTest<TfmFNTag>;

TEST_F(TfmFNTagTest, SendsOnlyTheValueItsTypeTakes) {
  field<QDateEdit>("dtpDate").setDate(QDate(2026, 12, 11));
  field<QTimeEdit>("dtpTime").setTime(QTime(10, 30, 15, 500));
  field<QLineEdit>("edtTagNumber").setText("1008");
  field<QLineEdit>("edtTagValueStr").setText("a@b.ru");
  field<QLineEdit>("edtTagValueInt").setText("200");
  field<QLineEdit>("edtTagValueBin").setText("258");
  field<QLineEdit>("edtTagValueLength").setText("2");
  field<QLineEdit>("edtTagVAlueFVLN").setText("1,5");
  const struct {
    int type;
    const char* button;
    QStringList journal;
  } cases[] = {
      {0, "btnSendTag", {"TagNumber=1008", "TagType=0", "TagValueInt=200", "FNSendTag()"}},
      {2, "btnSendTagOperation", {"TagNumber=1008", "TagType=2", "TagValueInt=200", "FNSendTagOperation()"}},
      {3, "btnSendTag", {"TagNumber=1008", "TagType=3", QStringLiteral("TagValueBin=") + QChar(2) + QChar(1), "TagValueLength=2", "FNSendTag()"}},
      {11, "btnSendTag", {"TagNumber=1008", "TagType=11", "TagValueFVLND=1.5", "TagValueLength=2", "FNSendTag()"}},
      {6, "btnSendTag", {"TagNumber=1008", "TagType=6", "TagValueDateTime=2026-12-11T10:30:15.000", "FNSendTag()"}},
      {7, "btnSendTagOperation", {"TagNumber=1008", "TagType=7", "TagValueStr=a@b.ru", "FNSendTagOperation()"}},
      {9, "btnSendTag", {"TagNumber=1008", "TagType=9", "FNSendTag()"}},
  };
  auto& types = field<QComboBox>("cbTagType");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    types.setCurrentIndex(types.findData(c.type));
    // The button's name picks which method gets the scripted return 2.
    driver().on(QString::fromLatin1(c.button).endsWith("Operation") ? "FNSendTagOperation" : "FNSendTag")
        .returns({2});
    click(c.button);
    EXPECT_EQ(driver().writesAndCalls(), c.journal);
  }
  EXPECT_TRUE(errors.messages.isEmpty()) << "a refused tag is only shown";
}

TEST_F(TfmFNTagTest, RefusesAValueOutsideItsTypeBeforeAnythingIsSent) {
  const struct {
    int type;
    const char* field;
    const char* text;
    const char* length;
  } cases[] = {
      {0, "edtTagValueInt", "256", "0"},
      {1, "edtTagValueInt", "65536", "0"},
      {2, "edtTagValueInt", "4294967296", "0"},
      {3, "edtTagValueBin", "258", "9"},
      {5, "edtTagValueBin", "258", "1"},
  };
  auto& types = field<QComboBox>("cbTagType");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    types.setCurrentIndex(types.findData(c.type));
    field<QLineEdit>(c.field).setText(c.text);
    field<QLineEdit>("edtTagValueLength").setText(c.length);
    errors.messages.clear();
    click("btnSendTag");
    EXPECT_FALSE(driver().calls().contains("FNSendTag()"));
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages.front().startsWith("Некорректное значение в поле"));
  }
}

TEST_F(TfmFNTagTest, TheDescriptionSelectsTheTypeTheRegisterNames) {
  field<QLineEdit>("edtTagNumber").setText("1223");
  // The answer's type 8 selects the combo item with data 8, and that type disables the string and
  // integer value fields.
  driver().on("FNGetTagDescription").sets("TagType", 8).sets("TagValueLength", 512).sets("TagDescription",
                                                                                          QString("Данные агента"));
  click("btnGetTagDescription");
  EXPECT_EQ(driver().writesAndCalls(), (QStringList{"TagNumber=1223", "FNGetTagDescription()"}));
  EXPECT_EQ(field<QComboBox>("cbTagType").currentData().toInt(), 8);
  EXPECT_EQ(field<QLineEdit>("edtTagValueLength").text(), "512");
  EXPECT_EQ(field<QLineEdit>("edtTagDescription").text(), "Данные агента");
  EXPECT_FALSE(field<QLineEdit>("edtTagValueStr").isEnabled());
  EXPECT_FALSE(field<QLineEdit>("edtTagValueInt").isEnabled());

  driver().on("FNGetTagDescription").sets("TagType", 10);
  click("btnGetTagDescription");
  // Type 10 has no item in the list, so the combo is left with nothing selected.
  EXPECT_EQ(field<QComboBox>("cbTagType").currentIndex(), -1) << "a type the list does not hold";
}

}  // namespace
