/*
 * Checks the check-attributes page against the recording driver. It covers the exact writes and
 * calls of each send button and how the cashless amount becomes kopecks. It also checks that
 * out-of-range numbers stop before any call and that the item industry attribute changes form with
 * a model parameter the page reads. Finally, the page must scroll inside PageSheet on a small
 * screen. Fields the tests leave alone keep the page's starting values, which some expected
 * journals contain.
 */
#include "FnPageFixture.h"
#include "PageSheet.h"
#include "TfmFNCheckAttributes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeEdit>

namespace {

class TfmFNCheckAttributesTest : public FnPageTest<TfmFNCheckAttributes> {
 protected:
  // The journal of one string tag sent with method; composite gives the two entries that open or
  // send an STLV composite.
  static QStringList text(int tag, const QString& value, const char* method) {
    return {QStringLiteral("TagNumber=%1").arg(tag), "TagType=7", "TagValueStr=" + value,
            QString::fromLatin1(method) + "()"};
  }
  static QStringList composite(int tag, const char* method) {
    return {QStringLiteral("TagNumber=%1").arg(tag), QString::fromLatin1(method) + "()"};
  }
};

TEST_F(TfmFNCheckAttributesTest, EachButtonSendsItsPropertiesInOrder) {
  field<QLineEdit>("edtUserAttributeName").setText("Стол");
  field<QLineEdit>("edtUserAttributeValue").setText("7");
  // Index 1 is sent as integer 1173 with value 1, followed by the basis number as 1179 and the
  // date as 1178 at midnight.
  field<QComboBox>("cbCorrectionType").setCurrentIndex(1);
  field<QLineEdit>("edtOrderNumber").setText("П-1");
  field<QDateEdit>("dtpCorrectionDate").setDate(QDate(2026, 12, 1));
  field<QLineEdit>("edtTag1227").setText("Иванов");
  for (const char* off : {"chkTag1228", "chkTag1243", "chkTag1246", "chkTag1254"})
    field<QCheckBox>(off).setChecked(false);
  auto& documents = field<QComboBox>("cbDocumentType");
  // Choosing the document type whose data is 21 makes the customer composite carry 1245 with the
  // text "21".
  documents.setCurrentIndex(documents.findData(21));
  field<QLineEdit>("edtOperationId").setText("255");
  field<QCheckBox>("chkTag1272").setChecked(false);
  field<QCheckBox>("chkTag1273").setChecked(false);
  for (const char* off : {"chkTag1263", "chkTag1264", "chkTag1265"})
    field<QCheckBox>(off).setChecked(false);
  const struct {
    const char* button;
    QStringList journal;
  } cases[] = {
      {"btnSendCustomerEmail", {"CustomerEmail=+71234567890", "FNSendCustomerEmail()"}},
      {"btnSendSenderEmail", {"EmailAddress=sender@example.ru", "FNSendSenderEmail()"}},
      {"btnSendUserAttribute",
       {"UserAttributeName=Стол", "UserAttributeValue=7", "FNSendUserAttribute()"}},
      {"btnSendCorrection",
       QStringList{"TagNumber=1173", "TagType=0", "TagValueInt=1", "FNSendTag()"} +
           text(1179, "П-1", "FNSendTag") +
           QStringList{"TagNumber=1178", "TagType=6", "TagValueDateTime=2026-12-01T00:00:00.000",
                       "FNSendTag()"}},
      {"btnSendCustomer", composite(1256, "FNBeginSTLVTag") + text(1227, "Иванов", "FNAddTag") +
                              text(1244, "643", "FNAddTag") + text(1245, "21", "FNAddTag") +
                              composite(1256, "FNSendSTLVTag")},
      {"btnSendOperation",
       composite(1270, "FNBeginSTLVTag") +
           QStringList{"TagNumber=1271", "TagType=0", "TagValueInt=255", "FNAddTag()"} +
           composite(1270, "FNSendSTLVTag")},
      {"btnSendReceiptIndustry", composite(1261, "FNBeginSTLVTag") + text(1262, "001", "FNAddTag") +
                                     composite(1261, "FNSendSTLVTag")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    click(c.button);
    EXPECT_EQ(driver().writesAndCalls(), c.journal);
  }
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(TfmFNCheckAttributesTest, TheCashlessAmountGoesInKopecksAndEveryMemberIsChecked) {
  // Halves go to the even kopeck: 1212.5 gives 1212 and 1237.5 gives 1238. A point is accepted as
  // well, though the locale writes a comma.
  const struct {
    const char* amount;
    const char* kopecks;
  } cases[] = {{"12,125", "1212"}, {"12,375", "1238"}, {"12.5", "1250"}};
  field<QLineEdit>("edtCashlessMethod").setText("1");
  field<QLineEdit>("edtCashlessIds").setText("****1234");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    field<QLineEdit>("edtCashlessAmount").setText(c.amount);
    click("btnSendCashless");
    // The amount goes first as a VLN of length 6 with tag type 3, then the method as an integer
    // and the card ids as a string.
    const QStringList journal =
        composite(1235, "FNBeginSTLVTag") +
        QStringList{"TagValueLength=6", "TagNumber=1082",
                    "TagType=3",        QStringLiteral("TagValueVLN=") + c.kopecks,
                    "FNAddTag()",       "TagNumber=1236",
                    "TagType=0",        "TagValueInt=1",
                    "FNAddTag()"} +
        text(1237, "****1234", "FNAddTag") + composite(1235, "FNSendSTLVTag");
    EXPECT_EQ(driver().writesAndCalls(), journal);
  }
  EXPECT_EQ(QLocale().decimalPoint(), ",") << "the program's separator is left alone";
  // Refusing the amount, the first member added, stops the composite before the method and the
  // ids.
  driver().on("FNAddTag").returns({16});
  click("btnSendCashless");
  EXPECT_EQ(driver().calls(), (QStringList{"FNBeginSTLVTag()", "FNAddTag()"}))
      << "a refused amount stops";
}

TEST_F(TfmFNCheckAttributesTest, NumbersOutOfTheirRangeStopBeforeTheComposite) {
  const struct {
    const char* field;
    const char* text;
    const char* button;
  } cases[] = {
      {"edtOperationId", "999", "btnSendOperation"},
      {"edtCashlessAmount", "1e2", "btnSendCashless"},
      {"edtCashlessMethod", "256", "btnSendCashless"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    field<QLineEdit>(c.field).setText(c.text);
    errors.messages.clear();
    click(c.button);
    // A bad value is reported once and no driver call is made, not even the composite's opening.
    EXPECT_TRUE(driver().calls().isEmpty());
    EXPECT_EQ(errors.messages.size(), 1);
    // Resetting the field to 1 makes the next case fail only on its own value.
    field<QLineEdit>(c.field).setText("1");
  }
}

TEST_F(TfmFNCheckAttributesTest, TheItemIndustryAttributeFollowsTheCashCoreCapability) {
  for (const char* off : {"chkTag1263", "chkTag1265"}) field<QCheckBox>(off).setChecked(false);
  field<QLineEdit>("edtTag1264").setText("12");
  // The recording driver answers ReadModelParamValue with true or false. True sends the attribute
  // as a composite of two members; false sends the two members as separate operation tags.
  driver().on("ReadModelParamValue").sets("ModelParamValue", true);
  click("btnSendItemIndustry");
  EXPECT_EQ(driver().calls(),
            (QStringList{"ReadModelParamValue()", "FNBeginSTLVTag()", "FNAddTag()", "FNAddTag()",
                         "FNSendSTLVTagOperation()"}));
  driver().on("ReadModelParamValue").sets("ModelParamValue", false);
  click("btnSendItemIndustry");
  EXPECT_EQ(driver().calls(),
            (QStringList{"ReadModelParamValue()", "FNSendTagOperation()", "FNSendTagOperation()"}));
}

}  // namespace

namespace {

// Given less room than it asks for, the page scrolls in its sheet, so the main window (its
// status panel and group list besides the page) still fits the screen; the page itself
// holds no second scrolling box.
TEST_F(TfmFNCheckAttributesTest, ThePageFitsASmallScreenByScrollingInItsSheet) {
  // Releasing the page from the fixture's pointer hands it to the sheet. At 500 pixels high, the
  // sheet's scroll bar must have some range.
  EXPECT_TRUE(page->findChildren<QScrollArea*>().isEmpty());
  PageSheet sheet(page.release());
  sheet.resize(1000, 500);
  sheet.show();
  EXPECT_GT(sheet.verticalScrollBar()->maximum(), 0);
}

}  // namespace
