#include "GuideImage.h"
#include "MessageBoxes.h"
#include "RegistrationNumber.h"
#include "WizardOnRegister.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <functional>
#include <set>

using namespace Enrolla;
using namespace std::chrono_literals;

namespace {

constexpr int SearchTimeoutMs = 60000;
constexpr int StatusCheckAttempts = 50;
constexpr int MostSteps = 40;
constexpr int GuideWidth = 820;
constexpr int GuideHeight = 540;
// An organization's INN is ten digits, an entrepreneur's twelve.
const QString OrganizationInn = QStringLiteral("7707083893");
const QString EntrepreneurInn = QStringLiteral("123456789047");

// What a user fills in or chooses on a page before "Далее >", on the way through a first
// registration; a page that is not listed needs nothing.
struct PageStep {
  PageClass page;
  std::function<bool(WizardOnRegister& wizard)> take;
};

bool chooseRow(WizardOnRegister& wizard, const char* list, int row) {
  auto* choices = wizard.page().findChild<QListWidget*>(QString::fromLatin1(list));
  if (!choices || row >= choices->count()) return false;
  choices->setCurrentRow(row);
  return true;
}

bool chooseFoundRegister(WizardOnRegister& wizard) {
  auto* found = wizard.page().findChild<QListWidget*>(QStringLiteral("lvDevices"));
  if (!found || !QTest::qWaitFor([found] { return found->count() > 0; }, SearchTimeoutMs))
    return false;
  found->setCurrentRow(0);
  return true;
}

bool fill(WizardOnRegister& wizard, std::initializer_list<std::pair<const char*, QString>> fields) {
  for (const auto& [name, text] : fields) {
    auto* edit = wizard.page().findChild<QLineEdit*>(QString::fromLatin1(name));
    if (edit && edit->isEnabled()) edit->setText(text);
  }
  return true;
}

bool check(WizardOnRegister& wizard, const char* box) {
  auto* choice = wizard.page().findChild<QCheckBox*>(QString::fromLatin1(box));
  if (choice) choice->setChecked(true);
  return choice != nullptr;
}

bool fillInnAndRnm(WizardOnRegister& wizard) {
  auto* inn = wizard.page().findChild<QLineEdit*>(QStringLiteral("edtINN"));
  if (inn && !inn->isEnabled()) return true;  // a re-registration keeps them
  const QString& number = Controller().Yur ? OrganizationInn : EntrepreneurInn;
  return fill(wizard, {{"edtINN", number},
                       {"edtRNM", GenerateRNM(QStringLiteral("1"), number, Controller().KKTSN,
                                              RnmPadding::KeepLonger)}});
}

// The check waits until the simulated OFD has confirmed what the register holds: the user
// presses "Обновить состояние" until "Далее >" is offered.
bool passStatusCheck(WizardOnRegister& wizard) {
  auto* next = wizard.window().findChild<QPushButton*>(QStringLiteral("btnNext"));
  auto* update = wizard.page().findChild<QPushButton*>(QStringLiteral("btnUpdate"));
  if (!next || !update) return false;
  for (int attempt = 0; attempt < StatusCheckAttempts && !next->isEnabled(); ++attempt) {
    QTest::qWait(300);
    if (update->isEnabled()) update->click();
  }
  return next->isEnabled();
}

const PageStep pageSteps[] = {
    {PageClass::TFmCheckStatusBeforeRegistration, passStatusCheck},
    {PageClass::TFmCheckStatusBeforeReRegistration, passStatusCheck},
    {PageClass::TFmCheckStatusBeforeCloseFN, passStatusCheck},
    {PageClass::TfmBeforeCloseFN,
     [](WizardOnRegister& w) { return fill(w, {{"edtCashier", QStringLiteral("Старший кассир Петрова")}}); }},
    {PageClass::TfmSearchDevice, chooseFoundRegister},
    {PageClass::TfmOFDParams,
     [](WizardOnRegister& w) {
       w.fillOFDPage();
       return true;
     }},
    {PageClass::TfmUserParams,
     [](WizardOnRegister& w) {
       return fill(w, {{"edtUser", QStringLiteral("ООО \"Ромашка\"")},
                       {"edtOperator", QStringLiteral("Кассир Петрова")},
                       {"edtAddress", QStringLiteral("г. Москва, ул. Садовая, д. 5")},
                       {"edtPaymentPlace", QStringLiteral("Магазин")},
                       {"edtSenderEmail", QStringLiteral("kassa@example.ru")}});
     }},
    {PageClass::TfmWorkMode, [](WizardOnRegister& w) { return check(w, "chkTax0"); }},
    {PageClass::TfmINN, fillInnAndRnm},
};

// The work of each walk, by its row on the work-type page, in an order the register can
// follow: registered first, then its report, a re-registration, the link to the operator,
// and the storage's archive closed last.
constexpr int WorkTypeRows[] = {0, 3, 1, 5, 4};

bool takePageStep(WizardOnRegister& wizard, int workTypeRow) {
  const PageClass page = wizard.page().GetPageClass();
  if (page == PageClass::TfmSelectWorkType) return chooseRow(wizard, "listBox", workTypeRow);
  for (const PageStep& step : pageSteps)
    if (step.page == page) return step.take(wizard);
  return true;
}

// A register set up for registration: its storage in the first phase, as a new one is.
void freshRegisterIn(const QString& stateFolder) {
  QDir().mkpath(stateFolder);
  QFile settings(QDir(stateFolder).filePath(QStringLiteral("register.ini")));
  if (settings.open(QIODevice::WriteOnly)) settings.write("[FiscalStorage]\nFresh=true\n");
}

// Walks from the first page through the work of the row, showing each page to the shooter
// once it is filled in, until the wizard comes back to its first page or refuses to go on.
void walk(WizardOnRegister& wizard, int workTypeRow, const std::function<bool(PageClass)>& shoot) {
  for (int step = 0; step < MostSteps; ++step) {
    const PageClass page = wizard.page().GetPageClass();
    if (step > 0 && page == PageClass::TfmConnectDevice) return;
    const bool stepTaken = takePageStep(wizard, workTypeRow);
    if (!shoot(page) || !stepTaken) return;
    wizard.clickNext();
    QTest::qWait(200);
    if (wizard.page().GetPageClass() == page) {
      std::fprintf(stderr, "the wizard stays on %s: %s\n", qPrintable(pageClassName(page)),
                   qPrintable(wizard.errors.messages.join(u'\n')));
      wizard.errors.messages.clear();
      return;
    }
  }
}

}  // namespace

// Pictures for the user guide: the wizard on a register of a ferox-emulator child (a
// serial line and TCP), through a first registration from the search to the report and
// then the other kinds of work, each page once, as FOLDER/enrolla-NN-Class.png in the
// order they are met:
//   xvfb-run -s "-screen 0 1280x800x24" enrolla_guide_screenshots FOLDER
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Enrolla"));
  if (argc != 2) {
    std::fputs("usage: enrolla_guide_screenshots FOLDER\n", stderr);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) return 1;

  WizardOnRegister wizard;
  const auto answerYes =
      MessageBoxes::setQuestionHook([](QWidget*, const MessageBoxes::Question&) { return true; });
  const auto noInformation =
      MessageBoxes::setInformationHook([](QWidget*, const QString&, const QString&) {});
  freshRegisterIn(wizard.profile.path(QStringLiteral("state-COM3")));
  wizard.addRegister(3, 115200);
  wizard.open().resize(GuideWidth, GuideHeight);

  std::set<PageClass> shot;
  for (const int workTypeRow : WorkTypeRows) {
    walk(wizard, workTypeRow, [&](PageClass page) {
      if (shot.contains(page)) return true;
      shot.insert(page);
      const QString name = QStringLiteral("enrolla-%1-%2.png")
                               .arg(shot.size(), 2, 10, QLatin1Char('0'))
                               .arg(pageClassName(page));
      return saveGuidePicture(wizard.window(), folder.filePath(name));
    });
    // Back to the first page, wherever the walk ended.
    QTest::mouseClick(wizard.window().findChild<QPushButton*>(QStringLiteral("btnHome")),
                      Qt::LeftButton);
  }
  MessageBoxes::setQuestionHook(answerYes);
  MessageBoxes::setInformationHook(noInformation);
  std::printf("%lld pages saved in %s\n", qlonglong(shot.size()), qPrintable(folder.path()));
  return 0;
}
