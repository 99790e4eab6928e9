#include "InterfaceLanguage.h"
#include "PagesOnRegister.h"
#include "RegisteredPage.h"
#include "ReportMemo.h"
#include "ServiceManager.h"
#include "ShownTexts.h"
#include "TfmDBSession.h"
#include "TfmDeviceStatus.h"
#include "TfmExtendedService.h"
#include "TfmFNData.h"
#include "TfmFNOFD.h"
#include "TfmNonClearableSumm.h"
#include "TfmSelectFNDocumentRange.h"
#include "Translation.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <initializer_list>

namespace {

constexpr int Patience = 20000;

// The pages that write reports and lists after an action, run in English on the embedded
// register after a shift of receipts: whatever they write comes from the catalogue, so no
// Cyrillic letter may reach the user.
class ReportsInEnglishOnRegister : public PagesOnRegister {
 protected:
  ReportsInEnglishOnRegister() {
    Translation::use(InterfaceLanguage::English, QStringLiteral(PROBEX_CATALOGUE_FOLDER));
    previousQuery = setServiceQueryHook([](const QString&) { return ServiceState::Running; });
    previousRange = TfmSelectFNDocumentRange::setHook([](int last) {
      return TfmSelectFNDocumentRange::Range{1, last};
    });
  }
  ~ReportsInEnglishOnRegister() override {
    TfmSelectFNDocumentRange::setHook(std::move(previousRange));
    setServiceQueryHook(std::move(previousQuery));
    Translation::use(InterfaceLanguage::Russian, QStringLiteral(PROBEX_CATALOGUE_FOLDER));
  }

  // An item named in English: its name comes back in the control tape's lines.
  static void sell(const char* amount, std::int32_t (TFerox::*operation)()) {
    PagesOnRegister::sell(amount, operation, QStringLiteral("Item"));
  }
  void makeShift() {
    ASSERT_EQ(Driver().OpenSession(), 0) << Driver().ResultCodeDescription().toStdString();
    sell("146.90", &TFerox::Sale);
    sell("20.00", &TFerox::ReturnSale);
    sell("5.00", &TFerox::Buy);
    sell("3.00", &TFerox::ReturnBuy);
  }

  // Clicks and expects success, told in English, and no error box; an action that asks
  // the register nothing (the driver's own version, say) shows no result at all.
  void click(QWidget& page, const char* name) {
    SCOPED_TRACE(name);
    field<QPushButton>(page, name).click();
    const QString result = display.display.texts().result;
    EXPECT_TRUE(result.isEmpty() || result.startsWith(QStringLiteral("(0)")))
        << result.toStdString();
    EXPECT_FALSE(isRussian(result)) << result.toStdString();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  }
  // Each button in turn, the report area read after each: none of its lines is Russian.
  void expectEnglishReports(QWidget& page, std::initializer_list<const char*> buttons,
                            const char* area = "Memo") {
    for (const char* button : buttons) {
      click(page, button);
      const QStringList lines = field<QPlainTextEdit>(page, area).toPlainText().split('\n');
      EXPECT_GT(lines.join(QString()).trimmed().size(), 0) << button << ": an empty report";
      expectNoRussian(button, lines);
    }
  }
  // What the register itself holds (its model's name, the exchange log it keeps in its
  // table) is shown as the register gives it; anything else in Cyrillic is a text that
  // missed the catalogue.
  void expectNoRussian(const char* where, const QStringList& lines) const {
    const QStringList registerTexts = registerHolds();
    for (QString line : lines) {
      for (const QString& text : registerTexts)
        if (!text.isEmpty()) line.remove(text);
      EXPECT_FALSE(isRussian(line)) << where << ": " << line.toStdString();
    }
  }

  ServiceQueryHook previousQuery;
  TfmSelectFNDocumentRange::Hook previousRange;
  std::function<QStringList()> registerHolds = [] { return QStringList(); };
};

TEST_F(ReportsInEnglishOnRegister, TheStatusPageReportsInEnglish) {
  makeShift();
  registerHolds = [] {
    EXPECT_EQ(Driver().GetDeviceMetrics(), 0);
    return QStringList{Driver().UDescription()};
  };
  RegisteredPage<TfmDeviceStatus> page;
  expectEnglishReports(
      page, {"btnGetECRStatus", "btnGetShortECRStatus", "btnGetDeviceMetrics", "btnModelParams",
             "btnReadSerialNumber", "btnDriverVersion", "btnErrorDescriptions"});
}

TEST_F(ReportsInEnglishOnRegister, TheOfdPageReportsInEnglish) {
  writeIni(QStringLiteral("[OFD]\nEnabled=true\nDelaySeconds=0\n"));
  makeShift();
  registerHolds = [] {
    QStringList log;
    for (int field = 8; field <= 17; ++field) log << Driver().ReadTableStr(20, 1, field);
    return log;
  };
  RegisteredPage<TfmFNOFD> page;
  expectEnglishReports(page, {"btnFNGetInfoExchangeStatus", "btnFNGetUnconfirmedDocCount",
                              "btnExtendedStatus", "btnFNGetKMServerExchangeStatus"});
  ASSERT_EQ(Driver().FNGetStatus(), 0);
  field<QLineEdit>(page, "edtDocumentNumber").setText(QString::number(Driver().DocumentNumber()));
  expectEnglishReports(page, {"btnFNGetOFDTicketByDocNumber"});
}

// The list names every kind of receipt; the document's TLV request is reported in
// English too. (A document read whole is the register's own text, shown as it gives it.)
TEST_F(ReportsInEnglishOnRegister, TheStorageDocumentsPageListsInEnglish) {
  makeShift();
  RegisteredPage<TfmFNData> page;
  field<QPushButton>(page, "btnUpdateDocuments").click();
  auto& list = field<QTreeWidget>(page, "lvDocuments");
  ASSERT_TRUE(QTest::qWaitFor([&list] { return list.topLevelItemCount() > 0; }, Patience));
  ASSERT_TRUE(QTest::qWaitFor(
      [&page] { return field<QTreeWidget>(page, "lvDocuments").isEnabled(); }, Patience));
  ASSERT_GE(list.topLevelItemCount(), 5) << "the shift's opening and its four receipts";
  for (int row = 0; row < list.topLevelItemCount(); ++row)
    for (int column = 0; column < list.columnCount(); ++column)
      expectNoRussian("lvDocuments", {list.topLevelItem(row)->text(column)});
  field<QLineEdit>(page, "edtDocumentNumber").setText(list.topLevelItem(0)->text(0));
  expectEnglishReports(page, {"btnRequestDocumentTLV"});
}

TEST_F(ReportsInEnglishOnRegister, TheReceiptDatabasePageWritesTheControlTapeInEnglish) {
  makeShift();
  RegisteredPage<TfmDBSession> page;
  const QString folder = profile.path(QStringLiteral("receipts"));
  QDir().mkpath(folder);
  field<QLineEdit>(page, "edtDBFilePath").setText(folder);
  expectEnglishReports(page, {"btnSessionSumms"});
  EXPECT_EQ(field<ReportMemo>(page, "Memo").lines().size(), 16) << "four receipts, four lines each";
}

TEST_F(ReportsInEnglishOnRegister, TheTotalsAndServiceValuesReadInEnglish) {
  makeShift();
  RegisteredPage<TfmNonClearableSumm> sums;
  expectEnglishReports(
      sums, {"btnFNGetNonClearableSumm", "btnFNGetNonClearableSummEx", "btnAllNonClearableSummEx"});
  RegisteredPage<TfmExtendedService> service;
  click(service, "btnOSUSupport");
  const QString osu = field<QLineEdit>(service, "edtOSUSupport").text();
  EXPECT_FALSE(osu.isEmpty());
  expectNoRussian("edtOSUSupport", {osu});
}

}  // namespace
