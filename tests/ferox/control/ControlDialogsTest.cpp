#include "ControlTestSupport.h"
#include "ResultCodes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The control over a scripted register, with the dialogs each test installs (none at
// first, as in a console tool).
class ControlDialogsHook : public ::testing::Test {
 protected:
  ControlDialogsHook() { setControlDialogs({}); }

  CleanProfile profile;
  ControlDialogsScope dialogs;
  std::shared_ptr<ScriptedRegister> device = std::make_shared<ScriptedRegister>();
  FeroxControl control{fakeLinkFactory(device)};
};

TEST_F(ControlDialogsHook, WithoutDialogsTheDialogMethodsSayThereIsNoUserInterface) {
  for (const char* method : {"ShowProperties", "ShowTablesDlg"}) {
    SCOPED_TRACE(method);
    EXPECT_EQ(control.callMethod(method), result::NotSupported);
    EXPECT_EQ(control.getProperty("ResultCodeDescription"),
              DriverValue(resultCodeDescription(result::NotSupported) +
                          QStringLiteral(": в программе нет интерфейса пользователя")));
  }
  EXPECT_TRUE(device->requests.empty()) << "nothing reaches the register";
}

TEST_F(ControlDialogsHook, TheTablesDialogCallsTheRegisterThroughTheControl) {
  setControlDialogs(
      {.showSettings = {},
       .showTables = [](PropertyBag& properties, const tables_transfer::DeviceCall& call) {
         properties.setTableNumber(17);
         return call("GetTableStruct");
       }});
  device->answer(result::NoSuchTableItem);
  EXPECT_EQ(control.callMethod("ShowTablesDlg"), result::NoSuchTableItem);
  ASSERT_EQ(device->requests.size(), 1u);
  const wire::MethodRequest& request = device->methodRequest(0);
  EXPECT_EQ(request.method, "GetTableStruct");
  const wire::PropertyValue table{PropertyId::TableNumber, std::int32_t(17)};
  EXPECT_NE(std::ranges::find(request.inputs, table), request.inputs.end());
}

// The settings dialog edits the control's own properties, and its page for the virtual
// register may open a link of its own only after the control has let its link go.
TEST_F(ControlDialogsHook, TheSettingsDialogEditsTheControlAfterItsLinkIsClosed) {
  bool openWhenShown = false;
  setControlDialogs({.showSettings =
                         [&](PropertyBag& properties, ServiceSettings&, LinkFactory,
                             std::function<void()> beforeUse) {
                           openWhenShown = properties.Connected();
                           beforeUse();
                           properties.setPassword(7);
                           return result::Ok;
                         },
                     .showTables = {}});
  ASSERT_EQ(control.callMethod("Connect"), result::Ok);
  EXPECT_EQ(control.callMethod("ShowProperties"), result::Ok);
  EXPECT_TRUE(openWhenShown);
  EXPECT_EQ(control.getProperty("Connected"), DriverValue(false));
  EXPECT_EQ(control.getProperty("Password"), DriverValue(std::int32_t(7)));
}

}  // namespace
