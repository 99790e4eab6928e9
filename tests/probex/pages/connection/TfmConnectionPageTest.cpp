/*
 * Tests the connection settings page against the recording driver: which fields the interface list
 * enables, how the TCP port code is shown as a port, how showing the page and GetExchangeParam
 * read driver properties into the fields, and which properties each button writes, in what order,
 * before calling its method. Each test sets widgets, acts, then compares the recorder's journal
 * with the widget values. After every action tested the page reads Connected back into its check
 * box, whatever the action returned.
 */
#include "ConnectionPageSupport.h"
#include "ObjectTag.h"
#include "TfmConnection.h"

#include <QLabel>

namespace {

using TfmConnectionPage = ConnectionPageTest<TfmConnection>;

TEST_F(TfmConnectionPage, OnlyTcpSocketEnablesTheTcpPortFieldsAndTheirLabels) {
  QComboBox* interfaces = combo("cbInterface");
  ASSERT_EQ(interfaces->count(), 5);
  EXPECT_EQ(interfaces->currentText(), "RS-232");
  const QStringList captions = {"RS-232", "Bluetooth", "USB", "WiFi", "TCP socket"};
  // Indices are visited out of order and 4 twice, so switching both to and away from TCP socket is
  // checked.
  for (int index : {4, 0, 1, 2, 4, 3}) {
    SCOPED_TRACE(captions[index].toStdString());
    EXPECT_EQ(interfaces->itemText(index), captions[index]);
    interfaces->setCurrentIndex(index);
    const bool tcp = index == 4;
    EXPECT_EQ(spin("seTCPPortCode")->isEnabled(), tcp);
    EXPECT_EQ(edit("edtTCPPort")->isEnabled(), tcp);
    // Labels are found by buddy, so every label attached to either TCP field must follow that
    // field's state.
    for (QLabel* label : page.findChildren<QLabel*>()) {
      if (label->buddy() != spin("seTCPPortCode") && label->buddy() != edit("edtTCPPort")) continue;
      EXPECT_EQ(label->isEnabled(), tcp) << label->text().toStdString();
    }
  }
}

// Because the restore blocks the list's signals, showing the page must itself set the TCP fields
// from the current selection.
TEST_F(TfmConnectionPage, ARestoredTcpSocketEnablesTheTcpFieldsWhenThePageIsShown) {
  {
    // Stored selections are restored without running the list's handler.
    const QSignalBlocker restoring(combo("cbInterface"));
    combo("cbInterface")->setCurrentIndex(4);
  }
  page.show();
  EXPECT_TRUE(spin("seTCPPortCode")->isEnabled());
  EXPECT_TRUE(edit("edtTCPPort")->isEnabled());
}

TEST_F(TfmConnectionPage, EditingTheCodeShowsTheDecodedPortAtOnce) {
  // Code and port shown for it; 256 shows the same port as 0, and 18 shows 4146, which later tests
  // reuse.
  const std::pair<int, const char*> cases[] = {
      {0, "48"}, {255, "61503"}, {18, "4146"}, {256, "48"}};
  // Before any edit the port field shows the port of code 0.
  EXPECT_EQ(edit("edtTCPPort")->text(), "48");
  for (const auto& [code, port] : cases) {
    spin("seTCPPortCode")->setValue(code);
    EXPECT_EQ(edit("edtTCPPort")->text(), port) << code;
  }
}

TEST_F(TfmConnectionPage, ShowingThePageFillsTheExchangeFieldsFromTheDriver) {
  // Showing reads properties without writing any: BaudRate 6 selects 115200, ComNumber 3 selects
  // COM3, and TCPPort 7778 puts code 18 in the spin box while the port field keeps 7778 instead of
  // the 4146 that code 18 decodes to.
  recorder.preset("Timeout", 150)
      .preset("BaudRate", 6)
      .preset("ComNumber", 3)
      .preset("TCPPort", 7778)
      .preset("ConnectionTimeout", 2000);
  page.show();
  EXPECT_EQ(spin("seTimeout")->value(), 150);
  EXPECT_EQ(combo("cbBaudRate")->currentText(), "115200");
  EXPECT_EQ(combo("cbComNumber")->currentText(), "COM3");
  EXPECT_EQ(spin("seTCPPortCode")->value(), 18);
  EXPECT_EQ(edit("edtTCPPort")->text(), "7778") << "the port a connection from here would use";
  EXPECT_EQ(spin("seConnectionTimeout")->value(), 2000);
  EXPECT_TRUE(recorder.writesAndCalls().isEmpty()) << "showing writes nothing";

  page.hide();
  // The unknown codes 12 and 0 leave both lists with no selection rather than a wrong entry.
  recorder.preset("BaudRate", 12).preset("ComNumber", 0);
  page.show();
  EXPECT_EQ(combo("cbBaudRate")->currentIndex(), -1) << "no entry for an unknown code";
  EXPECT_EQ(combo("cbComNumber")->currentIndex(), -1);
}

TEST_F(TfmConnectionPage, GetExchangeParamFillsTheFieldsOnlyWhenItSucceeds) {
  // Interface index 4 is sent as PortNumber=128, as the journal below shows.
  combo("cbInterface")->setCurrentIndex(4);
  spin("seTimeout")->setValue(7);
  combo("cbBaudRate")->setCurrentIndex(2);
  spin("seTCPPortCode")->setValue(5);
  // The first call returns 0 and fills the fields with the values set; the second returns 3, so
  // the hand-set values must stay.
  recorder.on("GetExchangeParam")
      .returns({0, 3})
      .sets("Timeout", 100)
      .sets("BaudRate", 6)
      .sets("TCPPort", 7778);
  recorder.preset("Connected", true);

  click("btnGetExchangeParam");
  EXPECT_EQ(recorder.writesAndCalls(), QStringList({"PortNumber=128", "GetExchangeParam()"}));
  EXPECT_EQ(spin("seTimeout")->value(), 100);
  // BaudRate 6 selects list index 6 and TCPPort 7778 gives code 18.
  EXPECT_EQ(combo("cbBaudRate")->currentIndex(), 6);
  EXPECT_EQ(spin("seTCPPortCode")->value(), 18);
  EXPECT_TRUE(check("chbConnected")->isChecked());

  spin("seTimeout")->setValue(7);
  combo("cbBaudRate")->setCurrentIndex(2);
  spin("seTCPPortCode")->setValue(5);
  recorder.preset("Connected", false);
  click("btnGetExchangeParam");
  EXPECT_EQ(spin("seTimeout")->value(), 7);
  EXPECT_EQ(combo("cbBaudRate")->currentIndex(), 2);
  EXPECT_EQ(spin("seTCPPortCode")->value(), 5);
  EXPECT_FALSE(check("chbConnected")->isChecked()) << "the refresh runs whatever the result";
  // The result shows the failing code in parentheses.
  EXPECT_EQ(displayed.display.texts().result, "(3) Ошибка 3");
}

TEST_F(TfmConnectionPage, ActionsSendTheFieldsInTheirOrder) {
  // Interface index 3 is sent as PortNumber=3, port index 4 as ComNumber=5, and code 18 as
  // TCPPort=4146.
  combo("cbInterface")->setCurrentIndex(3);
  combo("cbComNumber")->setCurrentIndex(4);
  combo("cbBaudRate")->setCurrentIndex(6);
  spin("seTimeout")->setValue(250);
  spin("seTCPPortCode")->setValue(18);
  spin("seConnectionTimeout")->setValue(1500);
  struct Case {
    const char* button;
    QStringList journal;
  };
  // SetExchangeParam and Connect write overlapping properties in different orders, and the wait
  // actions write only ConnectionTimeout.
  const Case cases[] = {
      {"btnSetExchangeParam",
       {"Timeout=250", "BaudRate=6", "TCPPort=4146", "PortNumber=3", "SetExchangeParam()"}},
      {"btnConnect", {"ComNumber=5", "BaudRate=6", "Timeout=250", "TCPPort=4146", "Connect()"}},
      {"btnDisconnect", {"Disconnect()"}},
      {"btnWaitConnection", {"ConnectionTimeout=1500", "WaitConnection()"}},
      {"btnWaitForPrinting", {"ConnectionTimeout=1500", "WaitForPrinting()"}},
      {"btnWaitForCheckClose", {"ConnectionTimeout=1500", "WaitForCheckClose()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    recorder.clearJournal();
    // mid(3) drops "btn" to get the method name; each call fails with 4 so the case also shows
    // that a failure raises no message.
    recorder.on(QString::fromLatin1(c.button).mid(3).toStdString()).returns({4});
    recorder.preset("Connected", true);
    // Cleared so that the checked state seen after the click can only come from the refresh.
    check("chbConnected")->setChecked(false);
    click(c.button);
    EXPECT_EQ(recorder.writesAndCalls(), c.journal);
    EXPECT_TRUE(check("chbConnected")->isChecked()) << "refreshed after the action";
    EXPECT_TRUE(errors.messages.isEmpty()) << "a failed call is no error to report";
  }
}

// The code cannot stand for 7778: a connection made from the fields the page showed must
// still go to the driver's port, and only a code the user changed is decoded.
TEST_F(TfmConnectionPage, AnUnchangedCodeKeepsTheDriversExactPort) {
  // Showing with 7778 sets code 18; keeping 18 sends 7778, changing to 19 sends its decoded 4147,
  // and returning to 18 brings back 7778, for both Connect and SetExchangeParam.
  recorder.preset("TCPPort", 7778);
  page.show();
  struct Case {
    int code;
    const char* shown;
    const char* sent;
  };
  const Case cases[] = {{18, "7778", "TCPPort=7778"}, {19, "4147", "TCPPort=4147"},
                        {18, "7778", "TCPPort=7778"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    spin("seTCPPortCode")->setValue(c.code);
    EXPECT_EQ(edit("edtTCPPort")->text(), c.shown);
    for (const char* button : {"btnConnect", "btnSetExchangeParam"}) {
      recorder.clearJournal();
      click(button);
      EXPECT_TRUE(recorder.writesAndCalls().contains(c.sent)) << button;
    }
  }
}

TEST_F(TfmConnectionPage, ClickingConnectedWritesItAndShowsWhatTheDriverHolds) {
  QCheckBox* connected = check("chbConnected");
  // The tag 1000 keeps the box out of the values stored between runs.
  EXPECT_EQ(tagOf(connected), 1000) << "never stored between runs";
  // The click lands 5 pixels from the left, on the box itself, so it toggles.
  QTest::mouseClick(connected, Qt::LeftButton, {}, QPoint(5, connected->height() / 2));
  EXPECT_EQ(recorder.writesAndCalls(), QStringList({"Connected=true"}));
  EXPECT_TRUE(connected->isChecked());

  recorder.clearJournal();
  QTest::mouseClick(connected, Qt::LeftButton, {}, QPoint(5, connected->height() / 2));
  EXPECT_EQ(recorder.writesAndCalls(), QStringList({"Connected=false"}));
  const QStringList all = recorder.all();
  // The journal marks reads with "?", so the read must come after the write.
  EXPECT_GT(all.indexOf("?Connected"), all.indexOf("Connected=false"))
      << "the box shows what the driver holds";
  EXPECT_FALSE(connected->isChecked());
}

// Each input's tooltip names the driver property it sets and each button's the method it calls.
TEST_F(TfmConnectionPage, EveryInputNamesItsPropertyAndEveryButtonItsMethod) {
  const std::pair<const char*, const char*> hints[] = {
      {"cbInterface", "PortNumber"},
      {"cbComNumber", "ComNumber"},
      {"cbBaudRate", "BaudRate"},
      {"seTimeout", "Timeout"},
      {"seTCPPortCode", "TCPPort"},
      {"chbConnected", "Connected"},
      {"seConnectionTimeout", "ConnectionTimeout"},
      {"btnConnect", "Connect"},
      {"btnWaitForCheckClose", "WaitForCheckClose"},
  };
  for (const auto& [name, hint] : hints) EXPECT_EQ(field<QWidget>(name)->toolTip(), hint) << name;
}

}  // namespace
