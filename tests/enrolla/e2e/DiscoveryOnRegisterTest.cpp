/*
 * End-to-end tests of the wizard's device search against emulated registers: two serial lines at
 * different rates, a serial line beside the program's embedded register, eight lines searched
 * together, and a register announcing itself over UDP to the TCP page. Each test builds a
 * WizardOnRegister, adds registers, opens the wizard and walks it to a page. It then waits until
 * the status label shows the end text, reads the found list and chooses an entry. Widgets are
 * looked up by object name on whichever page is current. Choosing an entry is checked through the
 * serial number the controller then holds and the page the wizard reaches.
 */
#include "ConnectionTypes.h"
#include "TCPDeviceSearch.h"
#include "WizardDriver.h"
#include "WizardOnRegister.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace Enrolla;
using namespace std::chrono_literals;

namespace {

using P = PageClass;

// Long enough for a line found only at the eighth rate, each failed rate waiting out the
// driver's answer time.
constexpr auto SearchTime = 60s;

// Looks the widget up by object name on the page current at the time of the call, so a lookup made
// after a page change finds that page's widgets.
template <class Widget>
Widget& child(WizardOnRegister& wizard, const char* name) {
  return *wizard.page().findChild<Widget*>(QString::fromLatin1(name));
}

// The rows in the order the list widget holds them, which is the order the search added them.
QStringList foundTexts(WizardOnRegister& wizard) {
  QStringList texts;
  auto& found = child<QListWidget>(wizard, "lvDevices");
  for (int row = 0; row < found.count(); ++row) texts << found.item(row)->text();
  return texts;
}

// Polls the status label until it reads the search's end text; returns false if that has not
// happened within SearchTime, 60000 ms.
bool searchEnded(WizardOnRegister& wizard) {
  return QTest::qWaitFor(
      [&] { return child<QLabel>(wizard, "lblStatus").text() == "Поиск завершен"; },
      int(std::chrono::milliseconds(SearchTime).count()));
}

// How long the search page takes to end on these lines.
std::chrono::milliseconds timedSearch(WizardOnRegister& wizard) {
  // The timer starts after the window is open, so the measured time covers walking to the search
  // page and the search itself.
  wizard.open();
  QElapsedTimer timer;
  timer.start();
  wizard.walkTo(P::TfmSearchDevice, SearchTime);
  EXPECT_TRUE(searchEnded(wizard));
  return std::chrono::milliseconds(timer.elapsed());
}

// COM3 answers at 115200 and COM4 only at 9600, so finding both shows that the rate walk goes on
// past the first rate.
TEST(DiscoveryOnRegister, TheSearchFindsALineAtTheFactoryRateAndOneAfterTheRateWalk) {
  WizardOnRegister wizard;
  wizard.addRegister(3, 115200);
  wizard.addRegister(4, 9600);
  wizard.open();
  wizard.walkTo(P::TfmSearchDevice, SearchTime);
  ASSERT_TRUE(searchEnded(wizard));
  QStringList texts = foundTexts(wizard);
  // Sorted so the checks below do not depend on which line's search finished first; they expect
  // the COM3 entry before the COM4 one.
  texts.sort();
  ASSERT_EQ(texts.size(), 2) << texts.join(u'\n').toStdString();
  EXPECT_TRUE(texts[0].contains(QStringLiteral(", COM3, 115200, ЗН: "))) << texts[0].toStdString();
  EXPECT_TRUE(texts[1].contains(QStringLiteral(", COM4, 9600, ЗН: "))) << texts[1].toStdString();

  // The line at 9600 is taken: the wizard goes on connected to it at that rate.
  auto& found = child<QListWidget>(wizard, "lvDevices");
  // The widget's own order is unsorted, so the COM4 row is found by its text rather than by the
  // index in texts.
  for (int row = 0; row < found.count(); ++row)
    if (found.item(row)->text().contains(QStringLiteral("COM4"))) found.setCurrentRow(row);
  wizard.clickNext();
  EXPECT_EQ(wizard.page().GetPageClass(), P::TfmSelectWorkType)
      << wizard.errors.messages.join(u'\n').toStdString();
  // Taking the entry fills the controller's serial number, and the listed text ends with that same
  // number.
  EXPECT_FALSE(Controller().KKTSN.isEmpty());
  EXPECT_TRUE(texts[1].endsWith(Controller().KKTSN));
}

// While the control is set to its embedded register, the search lists that register too,
// by its model and serial number, and the wizard goes on with it.
TEST(DiscoveryOnRegister, TheEmbeddedRegisterIsListedBesideTheLinesWhileTheControlIsSetToIt) {
  // Only one serial line is added, so the second entry must be the embedded register listed beside
  // it.
  WizardOnRegister wizard;
  wizard.addRegister(3, 115200);
  wizard.setControlConnection(connection::Embedded);
  wizard.open();
  wizard.walkTo(P::TfmSearchDevice, SearchTime);
  ASSERT_TRUE(searchEnded(wizard));
  const QStringList texts = foundTexts(wizard);
  ASSERT_EQ(texts.size(), 2) << texts.join(u'\n').toStdString();
  // The pattern anchors both ends and captures the 16-digit serial, which is then compared with
  // the controller's.
  const QRegularExpression embedded(
      QStringLiteral("^ВКР-80Ф, встроенная виртуальная ККТ, ЗН: (\\d{16})$"));
  // indexOf with a pattern needs a whole-text match and gives -1 when no row matches, which the
  // next assertion rejects.
  const int row = texts.indexOf(embedded);
  ASSERT_GE(row, 0) << texts.join(u'\n').toStdString();
  child<QListWidget>(wizard, "lvDevices").setCurrentRow(row);
  wizard.clickNext();
  EXPECT_EQ(wizard.page().GetPageClass(), P::TfmSelectWorkType)
      << wizard.errors.messages.join(u'\n').toStdString();
  EXPECT_EQ(Controller().KKTSN, embedded.match(texts[row]).captured(1));
  EXPECT_EQ(Driver().ConnectionType(), connection::Embedded);
}

// All ports are searched at once: eight lines take about as long as one. The figures are
// printed for the record; the limit is generous so a loaded machine does not fail it.
TEST(DiscoveryOnRegister, EightLinesAreSearchedAtOnce) {
  // The first wizard is scoped so it and its register are gone before the eight lines are set up
  // on ports 3 to 10.
  std::chrono::milliseconds one{};
  {
    WizardOnRegister wizard;
    wizard.addRegister(3, 9600);
    one = timedSearch(wizard);
    EXPECT_EQ(foundTexts(wizard).size(), 1);
  }
  WizardOnRegister wizard;
  for (int com = 3; com < 11; ++com) wizard.addRegister(com, 9600);
  const std::chrono::milliseconds eight = timedSearch(wizard);
  EXPECT_EQ(foundTexts(wizard).size(), 8);
  std::printf("search of one line at 9600: %lld ms, of eight: %lld ms (%.2f times)\n",
              static_cast<long long>(one.count()), static_cast<long long>(eight.count()),
              double(eight.count()) / double(std::max<long long>(1, one.count())));
  // For example, one line in 4000 ms lets eight take up to 11999 ms; a search line after line
  // would take about 32000 ms.
  EXPECT_LT(eight.count(), 3 * one.count());
}

TEST(DiscoveryOnRegister, TheTcpPageListsAnAnnouncedRegisterAndConnectsToIt) {
  // Binding to port 0 makes the system choose a free UDP port, which is released again and handed
  // to the search as its listen port; the register announces itself there.
  QUdpSocket free;
  ASSERT_TRUE(free.bind(QHostAddress::LocalHost, 0));
  const quint16 listenPort = free.localPort();
  free.close();
  // The listen port is shared by the whole process, so the earlier value is kept and put back at
  // the end.
  const quint16 previous = TTCPDeviceSearch::ListenPort();
  TTCPDeviceSearch::SetListenPort(listenPort);

  WizardOnRegister wizard;
  DaemonProcess& daemon = wizard.addRegister(5, 115200, listenPort);
  wizard.open();
  wizard.walkTo(P::TfmSelectPortType, SearchTime);
  // Row 1 of the port type list leads to the TCP page, as the next assertion checks.
  child<QListWidget>(wizard, "listBox").setCurrentRow(1);
  wizard.clickNext();
  ASSERT_EQ(wizard.page().GetPageClass(), P::TfmTCPParams);

  auto& heard = child<QTreeWidget>(wizard, "ListView");
  // Up to 5 s for the register's announcement to show up as a row.
  ASSERT_TRUE(QTest::qWaitFor([&] { return heard.topLevelItemCount() == 1; }, 5000));
  // A real click on the row's centre, so the page reacts as it would to the user and fills the
  // address and port fields.
  QTest::mouseClick(heard.viewport(), Qt::LeftButton, {},
                    heard.visualItemRect(heard.topLevelItem(0)).center());
  EXPECT_EQ(child<QLineEdit>(wizard, "edtIP").text(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(child<QLineEdit>(wizard, "edtTCPPort").text(), QString::number(daemon.tcp().port));

  QTest::mouseClick(&child<QPushButton>(wizard, "btnCheckConnection"), Qt::LeftButton);
  EXPECT_TRUE(child<QLabel>(wizard, "lblInfo")
                  .text()
                  .startsWith(QStringLiteral("Найдено устройство ВКР-80Ф, Зав. номер: ")))
      << child<QLabel>(wizard, "lblInfo").text().toStdString()
      << wizard.errors.messages.join(u'\n').toStdString();
  // After the connection check, the controller holds the serial number shown in the row's first
  // column.
  EXPECT_EQ(Controller().KKTSN, heard.topLevelItem(0)->text(0));
  wizard.clickNext();
  EXPECT_EQ(wizard.page().GetPageClass(), P::TfmSelectWorkType);
  TTCPDeviceSearch::SetListenPort(previous);
}

}  // namespace
