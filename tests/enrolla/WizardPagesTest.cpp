#include "AllPageClasses.h"
#include "ControlsInView.h"
#include "PageGraph.h"
#include "TParamPages.h"
#include "UnnamedFields.h"
#include "WizardPages.h"
#include "WizardTestSupport.h"

#include <QApplication>
#include <QListWidget>

#include <set>

#include <gtest/gtest.h>

using namespace Enrolla;

namespace {

using P = PageClass;

TEST(WizardPagesTest, TheWizardCreatesEveryPageClassInItsOrderUnderItsCaption) {
  const QStringList captions{
      "Подключите устройство",
      "Поиск устройств",
      "Выберите тип работы",
      "Выберите тип работы",
      "Введите заводской номер",
      "Настройки ОФД",
      "Настройки места установки ККТ",
      "Тип налогообложения и режим работы ККТ",
      "Введите ИНН и РНМ ККТ",
      "Регистрация ККТ",
      "Печать чека о фискализации",
      "Выберите тип подключения к ОФД",
      "Параметры Ethernet",
      "Настройки подключения RNDIS",
      "Настройки подключения WiFi",
      "Проверка связи по RNDIS",
      "Проверка отправки данных в ОФД",
      "Завершение",
      "Выберите тип подключения к ККТ",
      "Параметры подключения по TCP",
      "Проверка связи по Ethernet",
      "Закрытие архива ФН",
      "Версия ФФД",
      "Закрытие архива ФН",
      "Сохранить параметры ФР (X5)",
      "Открыть файл с парметрами (X5)",
      "Проверка состояния",
      "Параметры регистрации (X5)",
      "Отчет о текущем состоянии расчетов",
      "Проверка состояния",
      "Проверка состояния",
  };
  WizardWindow wizard;
  TParamPage* first = Controller().CurrentPage;
  ASSERT_NE(first, nullptr);
  const TParamPages& pages = *first->Owner();
  ASSERT_EQ(pages.Count(), int(allPageClasses.size()));
  ASSERT_EQ(pages.Count(), captions.size());
  for (int index = 0; index < pages.Count(); ++index) {
    const TParamPage& page = *pages.Items(index);
    const QString name = pageClassName(allPageClasses[std::size_t(index)]);
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(page.GetPageClass(), allPageClasses[std::size_t(index)]);
    EXPECT_EQ(QString::fromLatin1(page.metaObject()->className()), "Enrolla::" + name);
    EXPECT_EQ(page.windowTitle(), captions[index]);
  }
  EXPECT_EQ(pages.Items(0)->GetPageClass(), P::TfmConnectDevice);
}

// Screen readers announce every input and output of every page of the wizard's list by
// its name.
TEST(WizardPagesTest, EveryFieldOfEveryPageHasAnAccessibleName) {
  WizardWindow wizard;
  const TParamPages& pages = *Controller().CurrentPage->Owner();
  QStringList unnamed;
  for (int index = 0; index < pages.Count(); ++index) {
    const TParamPage& page = *pages.Items(index);
    for (const QString& field : unnamedFields(page))
      unnamed << pageClassName(page.GetPageClass()) + ": " + field;
  }
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.size() << " fields\n"
                                 << unnamed.join('\n').toStdString();
}

// Every page in the wizard's window as it opens, on a 1366×768 laptop too: each enabled
// control in view whole and its caption or entry not cut.
TEST(WizardPagesTest, EveryPageShowsEveryControlWholeInTheWindow) {
  WizardWindow wizard;
  TfmMain& window = wizard.window();
  EXPECT_LE(window.frameGeometry().width(), 1366);
  EXPECT_LE(window.frameGeometry().height(), 768 - 40);
  const TParamPages& pages = *Controller().CurrentPage->Owner();
  QStringList faults;
  for (int index = 0; index < pages.Count(); ++index) {
    window.ShowPage(index);
    QApplication::processEvents();
    const TParamPage& page = *pages.Items(index);
    for (const QString& wrong : controlsOutOfView(page, window))
      faults << pageClassName(page.GetPageClass()) + ": " + wrong;
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults\n" << faults.join('\n').toStdString();
}

struct PassCase {
  const char* name;
  WizardWindow::Mode mode;
  int workTypeRow;
};

// The pages that gather registration data (their "Далее >" checks what was entered) and
// the network type page, where the network pages (tested on their own) begin to use the
// register: a pass of empty pages ends on them.
bool gathersData(PageClass page) {
  static const std::set<PageClass> pages{
      P::TfmFFD,           P::TfmOFDParams,    P::TfmUserParams,      P::TfmINN,
      P::TfmWorkMode,      P::TfmKKTParamsX5,  P::TfmOpenRegParamsX5, P::TfmRegParamsX5,
      P::TfmSelectNetType, P::TfmBeforeCloseFN};
  return pages.contains(page);
}

// Presses "Далее >" from the work-type page on and notes each page reached, until the
// pass comes back to the start or the hub, reaches a page that gathers data, or stays.
// The calls the pages made before the last press are kept in shellCalls: those of the
// last press include the show handler of a page that reads the register.
std::vector<PageClass> passFrom(WizardWindow& wizard, QStringList& shellCalls) {
  std::vector<PageClass> pages{wizard.currentPage()->GetPageClass()};
  for (int step = 0; step < 20; ++step) {
    const TParamPage* before = wizard.currentPage();
    shellCalls = wizard.recorder.calls();
    wizard.clickNext();
    pages.push_back(wizard.currentPage()->GetPageClass());
    if (wizard.currentPage() == before || pages.back() == P::TfmSelectWorkType ||
        pages.back() == P::TfmConnectDevice || gathersData(pages.back()))
      break;
  }
  return pages;
}

TEST(WizardPagesTest, OnARegisterReadyForWorkEveryPassMovesAlongTheGraph) {
  const PassCase cases[] = {
      {"registration", WizardWindow::Mode::Standard, 0},
      {"registration, X5", WizardWindow::Mode::X5, 0},
      {"re-registration with a new FN, X5", WizardWindow::Mode::X5, 2},
      {"settlement report", WizardWindow::Mode::Standard, 3},
      {"closing the FN archive", WizardWindow::Mode::Standard, 4},
      {"OFD setup", WizardWindow::Mode::Standard, 5},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    WizardWindow wizard(c.mode);
    wizard.recorder.on("ReadModelParamValue").sets("ModelParamValue", 1);
    const auto previous =
        MessageBoxes::setInformationHook({[](QWidget*, const QString&, const QString&) {}});
    wizard.walkTo(P::TfmSelectWorkType);
    // What the connection pages asked of the register is theirs; the pass starts here.
    wizard.recorder.clearJournal();
    wizard.currentPage()
        ->findChild<QListWidget*>(QStringLiteral("listBox"))
        ->setCurrentRow(c.workTypeRow);
    QStringList shellCalls;
    const std::vector<PageClass> pages = passFrom(wizard, shellCalls);

    FlowState state = Controller().flowState();
    state.ChosenWorkType = workTypeAt(c.workTypeRow);
    std::vector<PageClass> expected{P::TfmSelectWorkType};
    while (expected.size() < pages.size())
      expected.push_back(nextPageAfter(expected.back(), state).value_or(expected.back()));
    EXPECT_EQ(pages, expected);
    EXPECT_TRUE(wizard.errors.messages.isEmpty());
    // Nothing but the work-type page's own read, the state check (the storage's phase
    // among it), the settlement report and the serial page's look at the register's serial
    // number reached the register on the way.
    const QStringList expectedCalls{"Disconnect()",
                                    "ReadModelParamValue()",
                                    "ReadSerialNumber()",
                                    "GetECRStatus()",
                                    "FNGetStatus()",
                                    "FNGetInfoExchangeStatus()",
                                    "FNBuildCalculationStateReport()"};
    for (const QString& call : shellCalls)
      EXPECT_TRUE(expectedCalls.contains(call)) << call.toStdString();
    MessageBoxes::setInformationHook(previous);
  }
}

}  // namespace
