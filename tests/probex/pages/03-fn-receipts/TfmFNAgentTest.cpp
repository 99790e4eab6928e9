/*
 * Checks which driver writes and calls each button of the agent page makes, using the recording
 * driver. In item mode, agent data and supplier data go as STLV composites of the fields whose use
 * boxes are checked. In document mode each tag goes alone and the item-only fields are disabled.
 * The fixture fills each tag field with its own number, so the journal shows which field each
 * value came from.
 */
#include "FnPageFixture.h"
#include "TfmFNAgent.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class TfmFNAgentTest : public FnPageTest<TfmFNAgent> {
 protected:
  TfmFNAgentTest() {
    for (int tag : {1075, 1044, 1073, 1074, 1026, 1005, 1016, 1171, 1225})
      field<QLineEdit>(QStringLiteral("edtTag%1").arg(tag)).setText(QString::number(tag));
    // Two comma-separated numbers, which the page sends as two 1075 tags.
    field<QLineEdit>("edtTag1075").setText("+7 900 11, +7 900 22");
    field<QLineEdit>("edtSupplierINN").setText("7707083893");
    field<QCheckBox>("chkAgent1").setChecked(true);
    field<QCheckBox>("chkAgent6").setChecked(true);
  }
  void use(std::initializer_list<int> tags, bool on) {
    for (int tag : tags) field<QCheckBox>(QStringLiteral("chkTag%1").arg(tag)).setChecked(on);
  }
  // The four journal entries of one string tag: number, type 7, value, then the sending method.
  static QStringList tag(int number, const char* value, const char* method) {
    return {QStringLiteral("TagNumber=%1").arg(number), "TagType=7", QStringLiteral("TagValueStr=") + value,
            QString::fromLatin1(method) + "()"};
  }
};

TEST_F(TfmFNAgentTest, ItemModeSendsCompositesOfTheUsedFields) {
  use({1044, 1073, 1074, 1026}, false);
  const struct {
    const char* button;
    QStringList journal;
  } cases[] = {
      {"btnSendAgentSign", {"TagNumber=1222", "TagType=0", "TagValueInt=66", "FNSendTagOperation()"}},
      {"btnSendAgentData",
       QStringList{"TagNumber=1223", "FNBeginSTLVTag()"} + tag(1075, "+7 900 11", "FNAddTag") +
           tag(1075, "+7 900 22", "FNAddTag") + tag(1005, "1005", "FNAddTag") + tag(1016, "1016", "FNAddTag") +
           QStringList{"TagNumber=1223", "FNSendSTLVTagOperation()"}},
      {"btnSendSupplierINN", tag(1226, "7707083893", "FNSendTagOperation")},
      {"btnSendSupplierData",
       QStringList{"TagNumber=1224", "FNBeginSTLVTag()"} + tag(1171, "1171", "FNAddTag") +
           tag(1225, "1225", "FNAddTag") + QStringList{"TagNumber=1224", "FNSendSTLVTagOperation()"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    click(c.button);
    EXPECT_EQ(driver().writesAndCalls(), c.journal);
  }
}

TEST_F(TfmFNAgentTest, DocumentModeSendsEachTagAloneAndLeavesTheItemsOwnOut) {
  field<QRadioButton>("rbDocument").setChecked(true);
  EXPECT_FALSE(field<QLineEdit>("edtSupplierINN").isEnabled());
  EXPECT_FALSE(field<QLineEdit>("edtTag1225").isEnabled());
  EXPECT_TRUE(field<QLineEdit>("edtTag1171").isEnabled());
  use({1075, 1073, 1074, 1026, 1005}, false);
  click("btnSendAgentSign");
  // In document mode the agent sign from the same two checked boxes goes as 1057 with FNSendTag,
  // instead of 1222 with FNSendTagOperation.
  EXPECT_EQ(driver().writesAndCalls(), (QStringList{"TagNumber=1057", "TagType=0", "TagValueInt=66", "FNSendTag()"}));
  click("btnSendAgentData");
  EXPECT_EQ(driver().writesAndCalls(), tag(1044, "1044", "FNSendTag") + tag(1016, "1016", "FNSendTag"));
  // The quotes are stripped and the comma splits the value into two 1171 tags.
  field<QLineEdit>("edtTag1171").setText("\"+7 900 11\", \"+7 900 22\"");
  click("btnSendSupplierData");
  EXPECT_EQ(driver().writesAndCalls(), tag(1171, "+7 900 11", "FNSendTag") + tag(1171, "+7 900 22", "FNSendTag"));
  use({1171}, false);
  click("btnSendSupplierData");
  EXPECT_TRUE(driver().writesAndCalls().isEmpty()) << "only 1225 in use sends nothing";
}

TEST_F(TfmFNAgentTest, NothingUsedSendsNoEmptyCompositeAndAFailureStopsTheSequence) {
  use({1075, 1044, 1073, 1074, 1026, 1005, 1016}, false);
  click("btnSendAgentData");
  EXPECT_TRUE(driver().writesAndCalls().isEmpty());
  use({1044, 1016}, true);
  // A nonzero result from the first FNAddTag ends the sequence: no further tag is added and the
  // composite is never sent.
  driver().on("FNAddTag").returns({16});
  click("btnSendAgentData");
  EXPECT_EQ(driver().calls(), (QStringList{"FNBeginSTLVTag()", "FNAddTag()"}));
}

}  // namespace
