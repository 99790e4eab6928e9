/*
 * Checks two small pages over the recording driver. The drawer page writes the chosen drawer
 * number, then calls OpenDrawer. The error text page writes the code, calls ReadErrorDescription
 * and copies the driver's text into its field only when the call succeeds.
 */
#include "ReportsPageFixture.h"
#include "TfmCashCore.h"
#include "TfmCashDrawer.h"

#include <QLineEdit>
#include <QSpinBox>

namespace {

using TfmCashDrawerTest = ReportsPageTest<TfmCashDrawer>;

TEST_F(TfmCashDrawerTest, OpensTheChosenDrawer) {
  EXPECT_EQ(field<QSpinBox>("seDrawer").value(), 0);
  EXPECT_EQ(field<QSpinBox>("seDrawer").toolTip(), QStringLiteral("DrawerNumber"));
  // Both 0 and 1 are tried, which shows the write follows the spin box. The journal is cleared
  // each time so only this click is compared.
  for (const int drawer : {0, 1}) {
    field<QSpinBox>("seDrawer").setValue(drawer);
    driver().clearJournal();
    click("btnOpenDrawer");
    EXPECT_EQ(driver().writesAndCalls(),
              (QStringList{QStringLiteral("DrawerNumber=%1").arg(drawer), "OpenDrawer()"}));
  }
}

using TfmCashCoreTest = ReportsPageTest<TfmCashCore>;

TEST_F(TfmCashCoreTest, ShowsTheDriversTextAndKeepsTheLastOneOnFailure) {
  field<QSpinBox>("edtErrorCode").setValue(115);
  driver().on("ReadErrorDescription").sets("ErrorDescription", QStringLiteral("Ошибка ФН"));
  click("btnReadErrorDescription");
  EXPECT_EQ(driver().writesAndCalls(), (QStringList{"ErrorCode=115", "ReadErrorDescription()"}));
  EXPECT_EQ(field<QLineEdit>("edtErrorDescription").text(), QStringLiteral("Ошибка ФН"));

  field<QSpinBox>("edtErrorCode").setValue(-3);
  // A return of 1 makes the read fail, so the field must keep the earlier text although the driver
  // set "?".
  driver().on("ReadErrorDescription").returns({1}).sets("ErrorDescription", QStringLiteral("?"));
  click("btnReadErrorDescription");
  // The journal was not cleared after the first click, so only the last write is checked.
  EXPECT_EQ(driver().writes().last(), QStringLiteral("ErrorCode=-3"));
  EXPECT_EQ(field<QLineEdit>("edtErrorDescription").text(), QStringLiteral("Ошибка ФН"));
}

}  // namespace
