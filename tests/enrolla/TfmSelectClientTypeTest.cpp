/*
 * Tests the wizard's client-type page, which every test reaches in SetUp by choosing row 1 on the
 * work-type page and pressing Next twice. The tests check the two offered items and their order,
 * that each choice sets Controller().Yur and leads to the FFD page, and that Next with nothing
 * selected shows a message and stays on the page.
 */
#include "WizardTestSupport.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace Enrolla;

namespace {

using P = PageClass;

class TfmSelectClientTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every model parameter reads as 0 here. In the work-type tests that answer offers only the
    // five work types, with no OFD setup.
    wizard.recorder.on("ReadModelParamValue").sets("ModelParamValue", 0);
    wizard.walkTo(P::TfmSelectWorkType);
    list().setCurrentRow(1);  // re-registration, whose data pages begin with the client type
    // The first press leads to the status check before re-registration, as the work-type tests
    // show for row 1 without X5. The second press goes from there to this page.
    wizard.clickNext();
    wizard.clickNext();
  }

  QListWidget& list() {
    return *wizard.currentPage()->findChild<QListWidget*>(QStringLiteral("listBox"));
  }

  WizardWindow wizard;
};

TEST_F(TfmSelectClientTypeTest, OffersTheTwoKindsOfOwnerWithTheLegalEntityFirst) {
  ASSERT_EQ(wizard.currentPage()->GetPageClass(), P::TfmSelectClientType);
  EXPECT_EQ(wizard.topCaption(), QStringLiteral("Выберите тип работы"));
  ASSERT_EQ(list().count(), 2);
  EXPECT_EQ(list().item(0)->text(), QStringLiteral("Юридическое лицо"));
  EXPECT_EQ(list().item(1)->text(), QStringLiteral("Индивидуальный предприниматель"));
  EXPECT_TRUE(list().item(0)->isSelected());
  EXPECT_TRUE(list().hasFocus());
}

TEST_F(TfmSelectClientTypeTest, TheChoiceSetsTheOwnersKindAndLeadsToTheFormatVersion) {
  TParamPage* clientType = wizard.currentPage();
  for (const int row : {1, 0}) {
    SCOPED_TRACE(row);
    // Yur starts opposite to what the row should set, so the check below shows the choice wrote
    // it: row 0 sets true, row 1 false.
    Controller().Yur = row == 1;
    list().setCurrentRow(row);
    wizard.clickNext();
    EXPECT_EQ(Controller().Yur, row == 0);
    EXPECT_EQ(wizard.currentPage()->GetPageClass(), P::TfmFFD);
    // Back must return to the very same page object, so the next row is chosen on it.
    wizard.clickPrev();
    ASSERT_EQ(wizard.currentPage(), clientType);
  }
}

TEST_F(TfmSelectClientTypeTest, NextWithNoOwnerKindChosenStaysWithAMessage) {
  // clearSelection leaves the list's current row in place but selects nothing. The page still
  // refuses Next.
  list().clearSelection();
  wizard.clickNext();
  EXPECT_EQ(wizard.errors.messages, QStringList{"Выберите тип клиента!"});
  EXPECT_EQ(wizard.currentPage()->GetPageClass(), P::TfmSelectClientType);
}

}  // namespace
