/*
 * Checks that the page reads one integer table field, shows its value as nineteen bit checkboxes,
 * writes the checked bits back as their sum, and refuses a non-numeric value.
 */
#include "FnPageFixture.h"
#include "TfmPrintCheckAttributeParams.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

using PrintAttributesTest = FnPageTest<TfmPrintCheckAttributeParams>;

TEST_F(PrintAttributesTest, TheBoxesShowTheBitsReadAndTheirSumIsWritten) {
  driver().on("ReadTable").sets("ValueOfFieldInteger", 5);
  click("btnRead");
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"RowNumber=1", "TableNumber=17", "FieldNumber=12", "ReadTable()"}));
  EXPECT_EQ(field<QLineEdit>("edtValue").text(), "5");
  for (int bit = 0; bit < 19; ++bit)
    EXPECT_EQ(field<QCheckBox>(QStringLiteral("chkBit%1").arg(bit)).isChecked(), bit == 0 || bit == 2) << bit;
  // Clicking bit 18 sets it and clicking bit 0 clears it, so 5 becomes 4 + 262144 = 262148.
  field<QCheckBox>("chkBit18").click();
  field<QCheckBox>("chkBit0").click();
  EXPECT_EQ(field<QLineEdit>("edtValue").text(), QString::number(4 + (1 << 18)));
  click("btnWrite");
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"TableNumber=17", "RowNumber=1", "FieldNumber=12",
                         QStringLiteral("ValueOfFieldInteger=%1").arg(4 + (1 << 18)), "WriteTable()"}));
  // A non-numeric value stops the write before any driver call and shows exactly one error.
  field<QLineEdit>("edtValue").setText("x");
  click("btnWrite");
  EXPECT_TRUE(driver().calls().isEmpty());
  EXPECT_EQ(errors.messages.size(), 1);
}

}  // namespace
