/*
 * Runs the fiscal storage pages against the embedded register: the receipt operation, agent, check
 * attribute, archive and documents pages share one TPages list, and the driver is made through
 * HeldControl so that one archive read can be held. The receipt test fills the pages, closes a
 * receipt, exports it with the archive page, decodes the written file to check its tags, then
 * reads it back through the documents page. The other test stops an export in the middle and
 * checks that no file is left, then exports the whole range as a text listing. Exports run while
 * the test goes on, so their end is awaited with qWaitFor until the driver is free and the save
 * button is enabled again.
 */
#include "AgentBlockFields.h"
#include "DriverBusyGate.h"
#include "FNServicePageFixture.h"
#include "FeroxControl.h"
#include "FnArchive.h"
#include "PagesOnRegister.h"
#include "RegisteredPage.h"
#include "TPages.h"
#include "TfmExPayments.h"
#include "TfmFNAgent.h"
#include "TfmFNArchive.h"
#include "TfmFNCheckAttributes.h"
#include "TfmFNData.h"
#include "TfmFNOperation.h"
#include "TfmSelectFNDocumentRange.h"
#include "Tlv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include <atomic>

namespace {

// The real control, with one archive read held until the test lets it go: "Прервать" then
// falls in the middle of an export for certain.
class HeldControl : public IFerox {
 public:
  // Shared between the test and the reading thread, hence the atomics: reads counts
  // FNReadArchiveItem calls, reached is set when the count hits atRead, and released lets that
  // read go on.
  struct Hold {
    int atRead = 0;  // 0: nothing is held
    std::atomic<int> reads{0};
    std::atomic<bool> reached{false};
    std::atomic<bool> released{false};
  };
  explicit HeldControl(Hold& hold) : hold_(hold) {}
  DriverValue getProperty(std::string_view name) override { return inner_.getProperty(name); }
  void setProperty(std::string_view name, const DriverValue& value) override {
    inner_.setProperty(name, value);
  }
  std::int32_t callMethod(std::string_view name) override {
    // Only the atRead-th read waits, polling released every millisecond before it passes to the
    // real control; the count starts at 1, so atRead 0 never matches.
    if (name == "FNReadArchiveItem" && ++hold_.reads == hold_.atRead) {
      hold_.reached = true;
      while (!hold_.released) QThread::msleep(1);
    }
    return inner_.callMethod(name);
  }

 private:
  Hold& hold_;
  // Every property and method goes through to this real control.
  FeroxControl inner_;
};

// The receipt pages and the storage pages as an engineer uses them together: one list of
// pages (the receipt operations find the agent page in it), the extended payments dialog
// the program creates at start, the control on the embedded register.
class FNArchiveOnRegisterTest : public PagesOnRegister {
 protected:
  FNArchiveOnRegisterTest() {
    FreeDriver();
    // The driver is freed so that the next one is made by this factory, wrapping the real control
    // with this test's hold.
    setDriverControlFactory([this] { return std::make_unique<HeldControl>(hold); });
    // All five pages join one list, which is how the operation page finds the agent page.
    for (TPage* page :
         std::initializer_list<TPage*>{&operation, &agent, &attributes, &archive, &data})
      page->SetOwner(&pages);
    // The range dialog is replaced by a hook returning rangeFirst up to the last document it is
    // offered; the previous hook is kept and restored in the destructor.
    previousRange = TfmSelectFNDocumentRange::setHook([this](int last) {
      return TfmSelectFNDocumentRange::Range{rangeFirst, last};
    });
  }
  ~FNArchiveOnRegisterTest() override {
    TfmSelectFNDocumentRange::setHook(std::move(previousRange));
  }

  static void choose(QComboBox& list, int code) {
    const int index = list.findData(code);
    ASSERT_GE(index, 0) << code;
    list.setCurrentIndex(index);
  }
  // False if RegisterPatience passes before the driver is released and the save button is enabled
  // again.
  bool exportEnded() {
    return QTest::qWaitFor(
        [this] {
          return !DriverBusyGate::heldBy() &&
                 field<QPushButton>(archive, "btnSaveArchive").isEnabled();
        },
        RegisterPatience);
  }
  // FNGetStatus must succeed for DocumentNumber to hold the number of the last document.
  std::int32_t lastDocument() {
    EXPECT_EQ(Driver().FNGetStatus(), 0);
    return Driver().DocumentNumber();
  }
  // Queues the path the file dialog will answer with before clicking save, since the click asks
  // for it.
  void exportRange(int first, int last, const QString& chosen) {
    field<QSpinBox>(archive, "seFirstDocumentNumber").setValue(first);
    field<QSpinBox>(archive, "seLastDocumentNumber").setValue(last);
    files.answer = chosen;
    field<QPushButton>(archive, "btnSaveArchive").click();
  }
  // Returns the first record with the tag, or null, so a missing tag can be compared against
  // nullptr.
  static const fiscal::TlvRecord* find(const std::vector<fiscal::TlvRecord>& records,
                                       std::uint16_t tag) {
    for (const auto& record : records)
      if (record.tag == tag) return &record;
    return nullptr;
  }
  // Each member becomes "tag text"; a null composite gives an empty list, so a missing tag fails
  // the comparison without dereferencing null.
  static QStringList members(const fiscal::TlvRecord* composite) {
    QStringList texts;
    if (composite)
      for (const auto& member : composite->nested)
        texts << QStringLiteral("%1 %2").arg(member.tag).arg(member.text());
    return texts;
  }

  HeldControl::Hold hold;
  TPages pages;  // before the pages: they leave it as they go
  TfmExPayments payments;
  RegisteredPage<TfmFNOperation> operation;
  RegisteredPage<TfmFNAgent> agent;
  RegisteredPage<TfmFNCheckAttributes> attributes;
  RegisteredPage<TfmFNArchive> archive;
  RegisteredPage<TfmFNData> data;
  FileChoices files;
  InformationAnswers informations;
  QTemporaryDir folder;
  // The first document the range hook returns: 1 unless a test narrows it.
  int rangeFirst = 1;
  TfmSelectFNDocumentRange::Hook previousRange;
};

TEST_F(FNArchiveOnRegisterTest, AReceiptBuiltOnThePagesIsReadBackFromTheArchiveWithEveryTag) {
  openShift();
  field<QLineEdit>(operation, "edtName").setText("Сыр весовой");
  field<QLineEdit>(operation, "edtPrice").setText("500");
  field<QLineEdit>(operation, "edtQuantity").setText("0,5");
  choose(field<QComboBox>(operation, "cbPaymentItemSign"), 30);
  choose(field<QComboBox>(operation, "cbProductAssignedStatus"), 2);
  choose(field<QComboBox>(operation, "cbMeasureUnit"), 11);
  fillAgentBlock(agent);
  // The agent page's block is applied to the item through the operation page.
  clickExpecting(operation, "btnFNOperationAgent");

  field<QLineEdit>(attributes, "edtCustomerEmail").setText("buyer@example.ru");
  field<QLineEdit>(attributes, "edtUserAttributeName").setText("Стол");
  field<QLineEdit>(attributes, "edtUserAttributeValue").setText("7");
  clickExpecting(attributes, "btnSendCustomerEmail");
  clickExpecting(attributes, "btnSendUserAttribute");

  field<QLineEdit>(operation, "edtSumm1").setText("250");
  clickExpecting(operation, "btnFNCloseCheckEx");
  const QStringList closing =
      field<QPlainTextEdit>(operation, "memResult").toPlainText().split('\n');
  // Closing writes three lines to the result memo, the second naming the fiscal document number.
  ASSERT_EQ(closing.size(), 3) << closing.join('\n').toStdString();
  const std::int32_t receipt = lastDocument();
  EXPECT_EQ(closing[1], QStringLiteral("№ ФД : %1").arg(receipt));

  // The bare name "Arc" is saved as Arc.crpt, the file read back below.
  exportRange(receipt, receipt, folder.filePath("Arc"));
  ASSERT_TRUE(exportEnded());
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  EXPECT_EQ(informations.texts, QStringList{"Файл успешно сохранен"});
  EXPECT_EQ(field<QLabel>(archive, "lblPercent").text(), "100%");
  QFile file(folder.filePath("Arc.crpt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const fn_archive::Decoding decoding = fn_archive::decode(file.readAll());
  ASSERT_TRUE(decoding.ok()) << decoding.error.toStdString();
  ASSERT_EQ(decoding.archive.documents.size(), 1u);
  const fn_archive::Document& document = decoding.archive.documents[0];
  EXPECT_EQ(document.number, std::uint32_t(receipt));
  EXPECT_EQ(document.type, 3);
  const fiscal::TlvDecoding records = fiscal::TlvReader::decodeNested(document.tlv);
  ASSERT_TRUE(records.ok()) << records.error.toStdString();
  ASSERT_TRUE(find(records.records, 1209));
  EXPECT_EQ(find(records.records, 1209)->number(), 4u) << "format 1.2";
  EXPECT_EQ(find(records.records, 1008)->text(), u"buyer@example.ru");
  EXPECT_EQ(members(find(records.records, 1084)), (QStringList{"1085 Стол", "1086 7"}));
  const fiscal::TlvRecord* item = find(records.records, 1059);
  ASSERT_TRUE(item);
  EXPECT_EQ(find(item->nested, 1030)->text(), u"Сыр весовой");
  EXPECT_EQ(find(item->nested, 1212)->number(), 30u);
  EXPECT_EQ(find(item->nested, 2110), nullptr)
      << "the status is the notification's, not the item's";
  EXPECT_EQ(find(item->nested, 2108)->number(), 11u);
  EXPECT_EQ(find(item->nested, 1222)->number(), 64u);
  EXPECT_EQ(find(item->nested, 1226)->text(), u"7707083893");
  EXPECT_EQ(members(find(item->nested, 1223)),
            (QStringList{"1075 +79001112233", "1075 +79004445566", "1044 Оплата услуг",
                         "1016 7707083893"}));
  EXPECT_EQ(members(find(item->nested, 1224)),
            (QStringList{"1171 +79007778899", "1225 ООО Поставщик"}));

  // The documents page lists it and shows it as the storage reads it.
  rangeFirst = receipt;
  // With rangeFirst set to the receipt, the hook makes the documents page ask for just that
  // document, hence one row.
  field<QPushButton>(data, "btnUpdateDocuments").click();
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return field<QTreeWidget>(data, "lvDocuments").topLevelItemCount() == 1; },
      RegisterPatience));
  const QTreeWidgetItem* row = field<QTreeWidget>(data, "lvDocuments").topLevelItem(0);
  EXPECT_EQ(row->text(2), "чек прихода");
  EXPECT_EQ(row->text(3), "250.00");
  const QString text = field<QPlainTextEdit>(data, "Memo").toPlainText();
  EXPECT_TRUE(text.contains("[2108]")) << text.toStdString();
  EXPECT_TRUE(text.contains("buyer@example.ru")) << text.toStdString();
}

TEST_F(FNArchiveOnRegisterTest, AnExportStoppedInTheMiddleLeavesNoFile) {
  const std::int32_t last = lastDocument();
  ASSERT_GE(last, 1);
  openShift();
  // Four receipts of 10 each are closed straight through the driver so the archive has enough
  // documents for a read in the middle.
  for (int i = 0; i < 4; ++i) {
    TDriver& driver = Driver();
    driver.setCheckType(1);
    driver.setPrice(Currency::fromString(u"10"));
    driver.setQuantity(1);
    driver.setTax1(1);
    driver.setPaymentTypeSign(4);
    driver.setPaymentItemSign(1);
    driver.setStringForPrinting(QStringLiteral("Товар"));
    ASSERT_EQ(driver.FNOperation(), 0);
    driver.setSumm1(Currency::fromString(u"10"));
    driver.setTaxType(1);
    ASSERT_EQ(driver.FNCloseCheckEx(), 0) << driver.ResultCodeDescription().toStdString();
  }
  const std::int32_t newest = lastDocument();
  // The third archive read is held, so the stop falls between reads.
  hold.atRead = 3;
  exportRange(1, newest, folder.filePath("Stopped"));
  // The test waits for the held read and for the percent label to move off 0%, then clicks stop
  // before releasing the read.
  ASSERT_TRUE(QTest::qWaitFor([this] { return hold.reached.load(); }, RegisterPatience));
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return field<QLabel>(archive, "lblPercent").text() != "0%"; }, RegisterPatience));
  field<QPushButton>(archive, "btnStop").click();
  hold.released = true;
  ASSERT_TRUE(exportEnded());
  EXPECT_EQ(hold.reads.load(), 3) << "no document read after the stop";
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
      << "not even a temporary file";
  EXPECT_TRUE(informations.texts.isEmpty());
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();

  // Holding is turned off so this export runs through.
  hold.atRead = 0;
  files.filter = 1;  // the text listing, chosen by its filter with a bare name typed
  exportRange(1, newest, folder.filePath("Whole"));
  ASSERT_TRUE(exportEnded());
  QFile listing(folder.filePath("Whole.txt"));
  ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(listing.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("Документов: %1").arg(newest)))
      << text.left(200).toStdString();
  // Each document in the listing starts on a line with "ФД ", so the count equals newest, the
  // range being 1 to newest.
  EXPECT_EQ(text.count(QStringLiteral("\nФД ")), newest);
}

}  // namespace
