/*
 * Drives the agent, tag, check-attribute and correction pages against the embedded virtual
 * register, then reads the signed documents back. Each test therefore checks what the register
 * stored, not what the pages called. A test opens a shift, fills fields and clicks through
 * PagesOnRegister's helpers, and closes the receipt through the driver. It then decodes the
 * document's nested TLV and looks tags up with TlvReader::find, or with all where a tag may
 * repeat.
 */
#include "AgentBlockFields.h"
#include "DriverControlFactory.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "PagesOnRegister.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"
#include "TDriver.h"
#include "TfmFNAgent.h"
#include "TfmFNCheckAttributes.h"
#include "TfmFNOperation2.h"
#include "TfmFNTag.h"
#include "Tlv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The tag pages as an engineer uses them: the control on the embedded virtual register in
// a profile of its own, the receipt opened and closed through the driver.
class TagPagesOnRegisterTest : public PagesOnRegister {
 protected:
  static void registerItem() { PagesOnRegister::registerItem(QStringLiteral("Товар")); }
  // Closes the open receipt with 100 in Summ1, the other two sums zeroed and tax type 1. Any
  // nonzero result fails the test with the driver's description. It then reads back the document
  // whose number the driver reports.
  std::vector<fiscal::TlvRecord> closeAndReadBack() {
    TDriver& driver = Driver();
    driver.setSumm1(Currency::fromString(u"100"));
    driver.setSumm2(Currency());
    driver.setSumm3(Currency());
    driver.setTaxType(1);
    EXPECT_EQ(driver.FNCloseCheckEx(), 0) << driver.ResultCodeDescription().toStdString();
    return readBack(driver.DocumentNumber());
  }
  std::vector<fiscal::TlvRecord> readBack(std::int32_t document) {
    // A decoding error is reported, but the records are still returned, so the caller's own
    // lookups run and fail on their own.
    const fiscal::TlvDecoding decoded = fiscal::TlvReader::decodeNested(documentTlv(document));
    EXPECT_TRUE(decoded.ok()) << decoded.error.toStdString();
    return decoded.records;
  }
  static std::vector<fiscal::TlvRecord> all(const std::vector<fiscal::TlvRecord>& records,
                                            std::uint16_t tag) {
    // Unlike TlvReader::find, collects every record with the tag, in order, looking at one level
    // only.
    std::vector<fiscal::TlvRecord> found;
    for (const auto& record : records)
      if (record.tag == tag) found.push_back(record);
    return found;
  }

  RegisteredPage<TfmFNAgent> agent;
  RegisteredPage<TfmFNTag> tags;
  RegisteredPage<TfmFNCheckAttributes> attributes;
  RegisteredPage<TfmFNOperation2> correction;
};

TEST_F(TagPagesOnRegisterTest, AgentDataAndTagsSentFromThePagesLandInTheSignedReceipt) {
  openShift();
  registerItem();
  fillAgentBlock(agent);
  for (const char* button :
       {"btnSendAgentSign", "btnSendAgentData", "btnSendSupplierINN", "btnSendSupplierData"})
    clickExpecting(agent, button);

  // Type data 7 sends the tag as a string and 0 as an integer. 1008 goes to the document, and 1212
  // goes through the operation button, which the checks below find inside the item.
  auto& types = field<QComboBox>(tags, "cbTagType");
  types.setCurrentIndex(types.findData(7));
  field<QLineEdit>(tags, "edtTagNumber").setText("1008");
  field<QLineEdit>(tags, "edtTagValueStr").setText("buyer@example.ru");
  clickExpecting(tags, "btnSendTag");
  types.setCurrentIndex(types.findData(0));
  field<QLineEdit>(tags, "edtTagNumber").setText("1212");
  field<QLineEdit>(tags, "edtTagValueInt").setText("4");
  clickExpecting(tags, "btnSendTagOperation");

  field<QLineEdit>(attributes, "edtSenderEmail").setText("shop@example.ru");
  field<QLineEdit>(attributes, "edtUserAttributeName").setText("Стол");
  field<QLineEdit>(attributes, "edtUserAttributeValue").setText("7");
  field<QLineEdit>(attributes, "edtTag1227").setText("Иванов И.И.");
  field<QLineEdit>(attributes, "edtTag1228").setText("7707083893");
  // With these unchecked, the buyer composite holds only 1227, 1228 and the 1244 the page still
  // sends.
  for (const char* unused : {"chkTag1243", "chkTag1245", "chkTag1246", "chkTag1254"})
    field<QCheckBox>(attributes, unused).setChecked(false);
  for (const char* button : {"btnSendSenderEmail", "btnSendUserAttribute", "btnSendCustomer"})
    clickExpecting(attributes, button);

  const auto records = closeAndReadBack();
  EXPECT_EQ(fiscal::TlvReader::find(records, 1008)->text(), u"buyer@example.ru");
  EXPECT_EQ(fiscal::TlvReader::find(records, 1117)->text(), u"shop@example.ru");
  const auto userAttribute = fiscal::TlvReader::find(records, 1084);
  ASSERT_TRUE(userAttribute);
  ASSERT_EQ(userAttribute->nested.size(), 2u);
  EXPECT_EQ(userAttribute->nested[0].text(), u"Стол");
  const auto buyer = fiscal::TlvReader::find(records, 1256);
  ASSERT_TRUE(buyer);
  QStringList buyerMembers;
  for (const auto& member : buyer->nested)
    buyerMembers << QStringLiteral("%1 %2").arg(member.tag).arg(member.text());
  EXPECT_EQ(buyerMembers, (QStringList{"1227 Иванов И.И.", "1228 7707083893", "1244 643"}));
  // The item's own tags are nested in its 1059 record: the agent sign, the supplier INN, and the
  // agent and supplier composites sent from the agent page.
  const auto items = all(records, 1059);
  ASSERT_EQ(items.size(), 1u);
  const auto& item = items[0].nested;
  EXPECT_EQ(fiscal::TlvReader::find(item, 1222)->number(), 64u);
  EXPECT_EQ(fiscal::TlvReader::find(item, 1226)->text(), u"7707083893");
  EXPECT_EQ(all(item, 1212).size(), 2u) << "the register's own sign and the one the page sent";
  const auto agentData = fiscal::TlvReader::find(item, 1223);
  ASSERT_TRUE(agentData);
  QStringList members;
  for (const auto& member : agentData->nested)
    members << QStringLiteral("%1 %2").arg(member.tag).arg(member.text());
  // The phone field's two numbers come back as two 1075 members, ahead of the other agent data.
  EXPECT_EQ(members, (QStringList{"1075 +79001112233", "1075 +79004445566", "1044 Оплата услуг",
                                  "1016 7707083893"}));
  const auto supplier = fiscal::TlvReader::find(item, 1224);
  ASSERT_TRUE(supplier);
  ASSERT_EQ(supplier->nested.size(), 2u);
  EXPECT_EQ(supplier->nested[1].text(), u"ООО Поставщик");
}

TEST_F(TagPagesOnRegisterTest, ACorrectionWithItsBasisIsSignedAndAFailedOneLeavesNothingBehind) {
  openShift();
  field<QLineEdit>(correction, "edtSumm1").setText("300");
  field<QLineEdit>(correction, "edtSumm2").setText("300");
  field<QLineEdit>(correction, "edtDocNumber").setText("П-17");
  field<QDateEdit>(correction, "dtpDate").setDate(QDate(2026, 12, 1));
  field<QComboBox>(correction, "cbCorrectionType").setCurrentIndex(1);
  // Builds the correction with its basis 1174 through the page. The memo's second line carries the
  // new document's number after a colon.
  clickExpecting(correction, "btnBuildWithBasis");
  const QStringList memo = field<QPlainTextEdit>(correction, "Memo").toPlainText().split('\n');
  ASSERT_EQ(memo.size(), 3);
  const std::int32_t document = memo[1].section(':', 1).trimmed().toInt();
  const auto records = readBack(document);
  const auto basis = fiscal::TlvReader::find(records, 1174);
  ASSERT_TRUE(basis);
  EXPECT_EQ(fiscal::TlvReader::find(basis->nested, 1179)->text(), u"П-17");
  EXPECT_EQ(fiscal::TlvReader::find(basis->nested, 1178)->dateTime().date(), QDate(2026, 12, 1));

  // A build the register refuses (payments beyond the total) cancels its basis: the next
  // receipt carries none of it.
  field<QLineEdit>(correction, "edtSumm3").setText("900");
  // A plain click, since this build must fail and its error is collected rather than failing the
  // step.
  field<QPushButton>(correction, "btnBuildWithBasis").click();
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages.front().startsWith(QStringLiteral("(71)")))
      << errors.messages.front().toStdString();
  EXPECT_TRUE(errors.messages.front().endsWith(QStringLiteral("Начатый чек коррекции отменен")));
  // A new sale after the failure must close with no 1174 or 1179 left over from the cancelled
  // correction.
  registerItem();
  const auto receipt = closeAndReadBack();
  EXPECT_FALSE(fiscal::TlvReader::find(receipt, 1179));
  EXPECT_FALSE(fiscal::TlvReader::find(receipt, 1174));
}

}  // namespace
