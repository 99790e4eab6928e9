/*
 * Tests the wizard's work-type page on its own pages and a recording driver. They cover which work
 * types it offers, depending on the model parameter it reads when shown, and how showing it resets
 * the registration parameters and talks to the driver. They also cover where each choice leads and
 * which controller flags it sets. The fixture answers every model parameter with 1 unless a test
 * answers otherwise. reachWorkTypes names a register and walks from the connect page. Tests that
 * need the page shown anew press Home and walk again, so its show handler runs with the new
 * answer.
 */
#include "TfmSelectWorkType.h"
#include "WizardTestSupport.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Enrolla;

namespace {

using P = PageClass;

// The wizard's own pages, led from the connect page through the serial search to the
// work-type page, as a register found on a serial port.
class TfmSelectWorkTypeTest : public ::testing::Test {
 protected:
  void SetUp() override { answerModelParam(wizard.recorder, 1); }

  // This name and serial appear in the page's device label, joined as "ККТ-Ф, зав. номер 0001".
  void reachWorkTypes() {
    Controller().KKTName = QStringLiteral("ККТ-Ф");
    Controller().KKTSN = QStringLiteral("0001");
    wizard.walkTo(P::TfmSelectWorkType);
  }

  QListWidget& list() {
    return *wizard.currentPage()->findChild<QListWidget*>(QStringLiteral("listBox"));
  }

  QStringList items() {
    QStringList texts;
    for (int row = 0; row < list().count(); ++row) texts << list().item(row)->text();
    return texts;
  }

  void choose(int row) { list().setCurrentRow(row); }

  PageClass shownClass() { return wizard.currentPage()->GetPageClass(); }

  WizardWindow wizard;
};

// The order here is the list order, so the row numbers in the choice cases index into it. Row 5,
// the OFD setup, comes after these five.
const QStringList fiveWorkTypes{"Регистрация новой ККТ", "Перерегистрация ККТ без замены ФН",
                                "Перерегистрация ККТ с заменой ФН",
                                "Отчет о текущем состоянии расчетов", "Закрытие архива ФН"};

TEST_F(TfmSelectWorkTypeTest, OffersTheOFDSetupOnlyToModelsWithTheOFDTable) {
  const struct {
    DriverValue ofdTable;
    QStringList items;
  } cases[] = {
      {0, fiveWorkTypes},
      {7, fiveWorkTypes + QStringList{"Настройка связи с ОФД"}},
  };
  // With an answer of 0 the page offers five items; with 7 it adds the OFD setup. OFDEnabled ends
  // true only when six items are offered.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items.size());
    answerModelParam(wizard.recorder, c.ofdTable);
    wizard.clickHome();
    reachWorkTypes();
    EXPECT_EQ(items(), c.items);
    EXPECT_EQ(Controller().RegParams.OFDEnabled, c.items.size() == 6);
    EXPECT_EQ(list().currentRow(), 0);
    EXPECT_TRUE(list().item(0)->isSelected());
    EXPECT_TRUE(list().hasFocus());
  }
}

TEST_F(TfmSelectWorkTypeTest, ShowingReadsTheOFDTableAndDisconnects) {
  wizard.walkTo(P::TfmSearchDevice);
  auto* found = wizard.currentPage()->findChild<QListWidget*>(QStringLiteral("lvDevices"));
  // The serial search fills the list asynchronously. This waits, up to QTest's default timeout,
  // for at least one register before choosing row 0.
  ASSERT_TRUE(QTest::qWaitFor([found] { return found->count() > 0; }));
  found->setCurrentRow(0);
  // Only the calls made by the press below are compared, not those of the walk to the search page.
  wizard.recorder.clearJournal();
  wizard.clickNext();
  // The search page connects the driver to the register chosen, then the work-type page
  // reads the OFD table.
  EXPECT_EQ(wizard.recorder.writesAndCalls(),
            QStringList({"Disconnect()", "ConnectionType=0", "ProtocolType=0", "ComNumber=7",
                         "BaudRate=6", "Timeout=1000", "GetECRStatus()", "Disconnect()",
                         "ModelParamNumber=73", "ReadModelParamValue()", "Disconnect()"}));
}

TEST_F(TfmSelectWorkTypeTest, ShowingStartsANewFlowWithTheRegisterFound) {
  // Every field starts away from its reset value. After showing, INN and OFDServer are empty,
  // TaxSystem and FFD are 255, and OFDPort is 0. FirstTime and NewFN stay true, and KKTSerial
  // matches the register's serial.
  TRegParams& params = Controller().RegParams;
  params.INN = QStringLiteral("1234567894");
  params.OFDServer = QStringLiteral("ofd.example");
  params.TaxSystem = 1;
  params.FFD = 4;
  params.OFDPort = 7777;
  params.FirstTime = true;
  params.NewFN = true;
  params.KKTSerial = QStringLiteral("0001");
  reachWorkTypes();
  EXPECT_TRUE(params.INN.isEmpty());
  EXPECT_TRUE(params.OFDServer.isEmpty());
  EXPECT_EQ(params.TaxSystem, 255);
  EXPECT_EQ(params.FFD, 255);
  EXPECT_EQ(params.OFDPort, 0);
  EXPECT_TRUE(params.FirstTime);
  EXPECT_TRUE(params.NewFN);
  EXPECT_EQ(params.KKTSerial, QStringLiteral("0001"));
  EXPECT_EQ(wizard.currentPage()->findChild<QLabel*>(QStringLiteral("lblDevice"))->text(),
            QStringLiteral("ККТ-Ф, зав. номер 0001"));
}

TEST_F(TfmSelectWorkTypeTest, BackAlwaysLeadsToTheConnectPage) {
  reachWorkTypes();
  wizard.clickPrev();
  EXPECT_EQ(shownClass(), P::TfmConnectDevice);
}

TEST_F(TfmSelectWorkTypeTest, AFailedReadOfTheOFDTableIsShownAndLeavesFiveWorkTypes) {
  Controller().RegParams.OFDEnabled = true;
  // The read fails with code -1, and the recorder describes -1. The page shows the message built
  // from both, as "Ошибка -1, Нет связи". OFDEnabled was set true first, so its reset to false
  // shows.
  wizard.recorder.on("ReadModelParamValue").returns({-1});
  wizard.recorder.describe(-1, QStringLiteral("Нет связи"));
  reachWorkTypes();
  EXPECT_EQ(wizard.errors.messages, QStringList{"Ошибка -1, Нет связи"});
  EXPECT_EQ(items(), fiveWorkTypes);
  EXPECT_TRUE(list().item(0)->isSelected());
  EXPECT_FALSE(Controller().RegParams.OFDEnabled);
  EXPECT_EQ(wizard.recorder.calls().last(), QStringLiteral("Disconnect()"));
}

// One row of the choice table: the row chosen, whether X5 mode is on, the page expected next, and
// the three flags expected afterwards.
struct ChoiceCase {
  int row;
  bool x5Mode;
  PageClass next;
  bool firstTime, newFN, ofdSetting;
};

TEST_F(TfmSelectWorkTypeTest, EachWorkTypeSetsItsFlagsAndLeadsToItsFirstPage) {
  // In X5 mode, rows 1 and 2 lead to the X5 parameters page instead of the status check. Row 2
  // differs from row 1 only by setting NewFN. Only row 5 sets IsOFDSettingMode.
  const ChoiceCase cases[] = {
      {0, false, P::TFmCheckStatusBeforeRegistration, true, false, false},
      {0, true, P::TFmCheckStatusBeforeRegistration, true, false, false},
      {1, false, P::TFmCheckStatusBeforeReRegistration, false, false, false},
      {1, true, P::TfmKKTParamsX5, false, false, false},
      {2, false, P::TFmCheckStatusBeforeReRegistration, false, true, false},
      {2, true, P::TfmKKTParamsX5, false, true, false},
      {3, false, P::TfmCalculationStateReport, true, true, false},
      {4, false, P::TFmCheckStatusBeforeCloseFN, true, true, false},
      {5, false, P::TfmOFDParams, true, true, true},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + (c.x5Mode ? " X5" : ""));
    // Home followed by a walk means each case is chosen on a newly shown work-type page.
    wizard.clickHome();
    reachWorkTypes();
    // The flags of an earlier flow, each the opposite of what a registration sets, so
    // that every flag the choice sets shows.
    TController& controller = Controller();
    // X5 mode is set on the controller after the page is shown, not through the program folder's
    // X5 marker.
    controller.X5Mode = c.x5Mode;
    controller.RegParams.FirstTime = true;
    controller.RegParams.NewFN = true;
    controller.IsOFDSettingMode = true;
    choose(c.row);
    wizard.clickNext();
    EXPECT_EQ(shownClass(), c.next);
    EXPECT_EQ(controller.RegParams.FirstTime, c.firstTime);
    EXPECT_EQ(controller.RegParams.NewFN, c.newFN);
    EXPECT_EQ(controller.IsOFDSettingMode, c.ofdSetting);
    EXPECT_TRUE(wizard.errors.messages.isEmpty());
  }
}

TEST_F(TfmSelectWorkTypeTest, NextWithNoWorkTypeChosenStaysWithAMessage) {
  reachWorkTypes();
  list().clearSelection();
  wizard.clickNext();
  EXPECT_EQ(wizard.errors.messages, QStringList{"Выберите тип работы!"});
  EXPECT_EQ(shownClass(), P::TfmSelectWorkType);
}

TEST_F(TfmSelectWorkTypeTest, ADoubleClickActsAsNext) {
  reachWorkTypes();
  QListWidget& workTypes = list();
  // Row 3 is the settlement report, so reaching its page shows that the double click acted as Next
  // on the clicked row.
  const QRect item = workTypes.visualItemRect(workTypes.item(3));
  // A double click reaches a widget as a click followed by the double-click event.
  QTest::mouseClick(workTypes.viewport(), Qt::LeftButton, {}, item.center());
  QTest::mouseDClick(workTypes.viewport(), Qt::LeftButton, {}, item.center());
  EXPECT_EQ(shownClass(), P::TfmCalculationStateReport);
}

}  // namespace
