/*
 * Tests the logical-device page: the fixture fills every field, each button must write just the
 * properties its method needs, in a fixed order, before calling it, and GetParamLD must fill the
 * fields back. Other tests check the browse button through ComputerNameDialog's hook, the length
 * limit of the text fields and the defaults of a fresh page.
 */
#include "ComputerNameDialog.h"
#include "RegisteredPage.h"
#include "ConnectionPageSupport.h"
#include "TfmLogicDevice.h"

#include <optional>

namespace {

class TfmLogicDevicePage : public ConnectionPageTest<TfmLogicDevice> {
 protected:
  // Port index 6 is sent as LDComNumber=7 and speed index 4 as LDBaudrate=4.
  TfmLogicDevicePage() {
    edit("edtLDName")->setText(QStringLiteral("Касса 2"));
    spin("seLDNumber")->setValue(3);
    spin("seLDIndex")->setValue(1);
    combo("cbLDComNumber")->setCurrentIndex(6);
    combo("cbLDBaudrate")->setCurrentIndex(4);
    edit("edtLDComputerName")->setText(QStringLiteral("kassa-2"));
    spin("seLDTimeout")->setValue(200);
  }
};

// Shared by AddLD and SetParamLD, which differ only in SetParamLD writing LDNumber first.
const QStringList putParameters = {"LDName=Касса 2", "LDBaudrate=4", "LDComNumber=7",
                                   "LDComputerName=kassa-2", "LDTimeout=200"};

TEST_F(TfmLogicDevicePage, EachButtonSendsItsParametersAndCallsItsMethod) {
  // 256 ports and 10 speeds; codes beyond these lists match no entry below.
  EXPECT_EQ(combo("cbLDComNumber")->count(), 256);
  EXPECT_EQ(combo("cbLDBaudrate")->count(), 10);
  struct Case {
    const char* button;
    QStringList journal;
  };
  const Case cases[] = {
      {"btnAddLD", putParameters + QStringList{"AddLD()"}},
      {"btnDeleteLD", {"LDNumber=3", "DeleteLD()"}},
      {"btnGetCountLD", {"GetCountLD()"}},
      {"btnEnumLD", {"LDIndex=1", "EnumLD()"}},
      {"btnSetParamLD", QStringList{"LDNumber=3"} + putParameters + QStringList{"SetParamLD()"}},
      {"btnGetParamLD", {"LDNumber=3", "GetParamLD()"}},
      {"btnSetActiveLD", {"LDNumber=3", "SetActiveLD()"}},
      {"btnGetActiveLD", {"GetActiveLD()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    recorder.clearJournal();
    // The driver answers with the fields as they are, so that each refresh is a no-op
    // and the next case sends the same values.
    recorder.preset("LDName", QStringLiteral("Касса 2"))
        .preset("LDNumber", 3)
        .preset("LDIndex", 1)
        .preset("LDComNumber", 7)
        .preset("LDBaudrate", 4)
        .preset("LDComputerName", QStringLiteral("kassa-2"))
        .preset("LDTimeout", 200);
    click(c.button);
    EXPECT_EQ(recorder.writesAndCalls(), c.journal);
  }
}

TEST_F(TfmLogicDevicePage, ShowingParametersFillsEveryFieldFromTheDriver) {
  // LDCount lands in a text field, and LDComNumber 1 selects COM1.
  recorder.on("GetParamLD")
      .returns({0})
      .sets("LDName", QStringLiteral("Склад"))
      .sets("LDNumber", 4)
      .sets("LDIndex", 2)
      .sets("LDCount", 5)
      .sets("LDComNumber", 1)
      .sets("LDBaudrate", 9)
      .sets("LDComputerName", QStringLiteral("sklad"))
      .sets("LDTimeout", 1000);
  click("btnGetParamLD");
  EXPECT_EQ(edit("edtLDName")->text(), "Склад");
  EXPECT_EQ(spin("seLDNumber")->value(), 4);
  EXPECT_EQ(spin("seLDIndex")->value(), 2);
  EXPECT_EQ(edit("edtLDCount")->text(), "5");
  EXPECT_EQ(combo("cbLDComNumber")->currentText(), "COM1");
  EXPECT_EQ(combo("cbLDBaudrate")->currentText(), "921600");
  EXPECT_EQ(edit("edtLDComputerName")->text(), "sklad");
  EXPECT_EQ(spin("seLDTimeout")->value(), 1000);

  // Speed 11 lies past the 10 entries and port 300 past the 256, so both lists show no selection.
  recorder.on("GetParamLD").returns({0}).sets("LDBaudrate", 11).sets("LDComNumber", 300);
  click("btnGetParamLD");
  EXPECT_EQ(combo("cbLDBaudrate")->currentIndex(), -1);
  EXPECT_EQ(combo("cbLDComNumber")->currentIndex(), -1);
}

TEST_F(TfmLogicDevicePage, TheBrowseButtonTakesAChosenComputerAndCallsNothing) {
  std::optional<QString> answer = QStringLiteral("server-1");
  QString offered;
  // The hook stands in for the dialog: it receives the current name and returns the chosen one, or
  // an empty optional for a cancel; the previous hook is restored at the end.
  const auto previous = ComputerNameDialog::setHook([&](QWidget*, const QString& current) {
    offered = current;
    return answer;
  });
  click("btnComputer");
  EXPECT_EQ(offered, "kassa-2");
  EXPECT_EQ(edit("edtLDComputerName")->text(), "server-1");

  answer.reset();
  click("btnComputer");
  EXPECT_EQ(edit("edtLDComputerName")->text(), "server-1") << "cancelled: unchanged";
  EXPECT_TRUE(recorder.writesAndCalls().isEmpty());
  ComputerNameDialog::setHook(previous);
}

// 5000 characters are cut to 4096; a fresh page starts at 1, 0 and 1, not at the fixture's values.
TEST_F(TfmLogicDevicePage, TextFieldsTakeAtMost4096Characters) {
  for (const char* name : {"edtLDName", "edtLDComputerName"}) {
    edit(name)->setText(QString(5000, QLatin1Char('x')));
    EXPECT_EQ(edit(name)->text().size(), 4096) << name;
  }
  EXPECT_EQ(spin("seLDNumber")->value(), 3);
  RegisteredPage<TfmLogicDevice> fresh;
  EXPECT_EQ(fresh.findChild<QSpinBox*>("seLDNumber")->value(), 1);
  EXPECT_EQ(fresh.findChild<QSpinBox*>("seLDIndex")->value(), 0);
  EXPECT_EQ(fresh.findChild<QSpinBox*>("seLDTimeout")->value(), 1);
}

}  // namespace
