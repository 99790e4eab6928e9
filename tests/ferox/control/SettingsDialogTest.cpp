/*
 * Tests the control's settings dialog, both as opened by ShowProperties and as constructed
 * directly from a PropertyBag. ShowProperties runs the dialog modally and only returns once it
 * closes. So whenDialogOpens queues work that runs inside that modal loop: it fills widgets found
 * by object name and clicks a standard button. A second FeroxControl, made after the dialog
 * closes, shows what was saved for the next run. Other tests check which fields each connection
 * type enables, that labels are complete, how service settings are handed over, and that the
 * dialog is refused off the GUI thread.
 */
#include "ControlTestSupport.h"
#include "InstallFeroxControl.h"
#include "ResultCodes.h"
#include "SettingsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace {

template <class Field>
Field* field(QWidget* dialog, const char* name) {
  // Throwing instead of returning null makes a renamed widget fail with its name, not crash on a
  // null pointer.
  auto* found = dialog->findChild<Field*>(QLatin1String(name));
  if (!found) throw std::logic_error(std::string("no field ") + name);
  return found;
}

// findData gives -1 for an unknown value, and setCurrentIndex(-1) clears the selection instead of
// failing.
void selectData(QComboBox* box, int value) { box->setCurrentIndex(box->findData(value)); }

// Runs the dialog that ShowProperties opens: fill acts on it, then the button is clicked.
void whenDialogOpens(std::function<void(QWidget*)> fill, QDialogButtonBox::StandardButton button) {
  // A zero-delay timer fires only once an event loop runs. Here that is the modal loop
  // ShowProperties starts, so this must be queued before the method is called.
  QTimer::singleShot(0, [fill = std::move(fill), button] {
    QWidget* dialog = QApplication::activeModalWidget();
    // An ASSERT inside the lambda returns only from the lambda, so no button is clicked if no
    // modal widget is found.
    ASSERT_NE(dialog, nullptr);
    fill(dialog);
    field<QDialogButtonBox>(dialog, "buttonBox")->button(button)->click();
  });
}

void fillTcpSettings(QWidget* dialog) {
  selectData(field<QComboBox>(dialog, "cbConnectionType"), 6);
  // The surrounding spaces check trimming: the saved ComputerName is expected to be "kassa-1".
  field<QLineEdit>(dialog, "edtComputerName")->setText(" kassa-1 ");
  field<QSpinBox>(dialog, "seTCPPort")->setValue(7790);
  field<QSpinBox>(dialog, "seTimeout")->setValue(2500);
  field<QSpinBox>(dialog, "seTCPConnectionTimeout")->setValue(900);
  field<QSpinBox>(dialog, "seConnectionTimeout")->setValue(12000);
  field<QSpinBox>(dialog, "sePassword")->setValue(7);
}

class SettingsDialog : public ::testing::Test {
 protected:
  // Called before each test so that ShowProperties has the settings dialog available to open.
  SettingsDialog() { installControlDialogs(); }

  // Declared before control, so the profile exists when the control is constructed.
  CleanProfile profile;
  ControlDialogsScope dialogs;
  FeroxControl control;
};

TEST_F(SettingsDialog, OkTakesTheFieldsAndSavesThemForTheUser) {
  whenDialogOpens(fillTcpSettings, QDialogButtonBox::Ok);
  EXPECT_EQ(control.callMethod("ShowProperties"), 0);
  const std::pair<const char*, DriverValue> expected[] = {
      {"ConnectionType", std::int32_t(6)},
      {"ComputerName", QStringLiteral("kassa-1")},
      {"TCPPort", std::int32_t(7790)},
      {"Timeout", std::int32_t(2500)},
      {"TCPConnectionTimeout", std::int32_t(900)},
      {"ConnectionTimeout", std::int32_t(12000)},
      {"Password", std::int32_t(7)},
  };
  // Constructed after OK, so it reads only what was persisted. A match for every property shows
  // that the dialog both applied and saved the values.
  FeroxControl nextRun;
  for (const auto& [name, value] : expected) {
    EXPECT_EQ(control.getProperty(name), value) << name;
    EXPECT_EQ(nextRun.getProperty(name), value) << name;
  }
}

TEST_F(SettingsDialog, CancelChangesNothing) {
  whenDialogOpens(fillTcpSettings, QDialogButtonBox::Cancel);
  EXPECT_EQ(control.callMethod("ShowProperties"), 0);
  FeroxControl nextRun;
  for (FeroxControl* c : {&control, &nextRun}) {
    // 100 and 30 are the values a control in a clean profile starts with. Cancel must keep them in
    // memory and on disk.
    EXPECT_EQ(c->getProperty("ConnectionType"), DriverValue(std::int32_t(100)));
    EXPECT_EQ(c->getProperty("Password"), DriverValue(std::int32_t(30)));
  }
}

TEST_F(SettingsDialog, ShowsTheControlsValuesAndOffersOnlyTheFieldsOfTheChosenConnection) {
  control.setProperty("ConnectionType", 0);
  control.setProperty("ComNumber", 4);
  control.setProperty("BaudRate", 3);
  // The dialog is built from this bag, which is given the same values as the control above.
  PropertyBag properties;
  properties.setConnectionType(0);
  properties.setComNumber(4);
  properties.setBaudRate(3);
  FeroxSettingsDialog dialog(properties);
  auto* type = field<QComboBox>(&dialog, "cbConnectionType");
  EXPECT_EQ(field<QComboBox>(&dialog, "cbComNumber")->currentText(), "COM4");
  // BaudRate 3 is shown as 19200 and ComNumber 4 as COM4.
  EXPECT_EQ(field<QComboBox>(&dialog, "cbBaudRate")->currentText(), "19200");
  EXPECT_TRUE(field<QComboBox>(&dialog, "cbComNumber")->isEnabled());
  EXPECT_FALSE(field<QSpinBox>(&dialog, "seTCPPort")->isEnabled());

  // With value 6 the serial fields are disabled and the network ones enabled. The IP checkbox then
  // switches between computer name and IP address.
  selectData(type, 6);
  EXPECT_FALSE(field<QComboBox>(&dialog, "cbBaudRate")->isEnabled());
  EXPECT_TRUE(field<QLineEdit>(&dialog, "edtComputerName")->isEnabled());
  EXPECT_FALSE(field<QLineEdit>(&dialog, "edtIPAddress")->isEnabled());
  field<QCheckBox>(&dialog, "chkUseIPAddress")->setChecked(true);
  EXPECT_FALSE(field<QLineEdit>(&dialog, "edtComputerName")->isEnabled());
  EXPECT_TRUE(field<QLineEdit>(&dialog, "edtIPAddress")->isEnabled());

  // Type 100 disables both the serial and the network fields.
  selectData(type, 100);
  EXPECT_FALSE(field<QSpinBox>(&dialog, "seTCPPort")->isEnabled());
  EXPECT_FALSE(field<QComboBox>(&dialog, "cbComNumber")->isEnabled());
}

TEST_F(SettingsDialog, EveryFieldHasALabelThatLeadsToIt) {
  FeroxSettingsDialog dialog{PropertyBag()};
  int labelled = 0;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    // Every QLabel must have a buddy, so adding an unlabelled label fails here. Adding a labelled
    // field means updating the count below.
    ASSERT_NE(label->buddy(), nullptr) << label->text().toStdString();
    ++labelled;
  }
  EXPECT_EQ(labelled, 27) << "the connection's 10, the services' 5 and the virtual register's 12";
}

TEST_F(SettingsDialog, ShowsAndHandsOverThePaymentServiceAndTheReceiptDatabase) {
  PropertyBag properties;
  properties.setTilloCashRegisterCode(QStringLiteral("https://link/1"));
  const ServiceSettings services{QStringLiteral("http://pay.example:8093"), QStringLiteral("key"),
                                 7000, QStringLiteral("/srv/receipts")};
  // This overload also takes ServiceSettings. services() must hand them back unchanged until a
  // field is edited.
  FeroxSettingsDialog dialog(properties, services);
  EXPECT_EQ(field<QLineEdit>(&dialog, "edtTilloServerAddress")->text(), "http://pay.example:8093");
  EXPECT_EQ(field<QLineEdit>(&dialog, "edtTilloCashRegisterCode")->text(), "https://link/1");
  EXPECT_EQ(dialog.services(), services);
  field<QLineEdit>(&dialog, "edtDBFilePath")->setText(" /data/db ");
  field<QLineEdit>(&dialog, "edtTilloCashRegisterCode")->setText("https://link/2");
  // applyTo writes the register code into the bag. The receipt folder, trimmed, is returned only
  // through services().
  dialog.applyTo(properties);
  EXPECT_EQ(properties.TilloCashRegisterCode(), "https://link/2");
  EXPECT_EQ(dialog.services().receiptDatabaseFolder, "/data/db");
}

TEST_F(SettingsDialog, IsNotShownFromAWorkerThread) {
  std::int32_t result = 0;
  // Called off the GUI thread, ShowProperties returns NotSupported, so no dialog hook is needed.
  std::thread worker([&] { result = control.callMethod("ShowProperties"); });
  worker.join();
  EXPECT_EQ(result, result::NotSupported);
}

}  // namespace
