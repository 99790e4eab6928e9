#include "AllPageClasses.h"
#include "GuideImage.h"
#include "MessageBoxes.h"
#include "PageGraph.h"
#include "RegistrationNumber.h"
#include "SampleRegistration.h"
#include "TCPDeviceSearch.h"
#include "WizardOnRegister.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QTest>
#include <QTreeWidget>
#include <QUdpSocket>

#include <cstdio>
#include <functional>
#include <set>
#include <span>

using namespace Enrolla;

namespace {

constexpr int SearchTimeoutMs = 60000;
constexpr int AnnouncementTimeoutMs = 10000;
constexpr int ConnectionCheckTimeoutMs = 30000;
constexpr int StatusCheckAttempts = 50;
constexpr int GuideWidth = 820;
constexpr int GuideHeight = 540;
// An organization's INN is ten digits, an entrepreneur's twelve.
const QString OrganizationInn = QStringLiteral("7707083893");
const QString EntrepreneurInn = QStringLiteral("123456789047");
const QByteArray FreshStorage = "[FiscalStorage]\nFresh=true\n";
constexpr int FactorySpeed = 115200;
// Bit n of the extended reasons stands for reason n + 1.
constexpr std::uint32_t OtherReasons = 1u << 31;
// The file of registration parameters the chain's system hands over in X5 mode.
const QString ChainFileName = QStringLiteral("registration-parameters.txt");

// What a user fills in or chooses on a page before "Далее >", whichever walk meets it; a
// page that is not listed needs nothing.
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

bool nextOffered(WizardOnRegister& wizard, int timeoutMs) {
  auto* next = wizard.window().findChild<QPushButton*>(QStringLiteral("btnNext"));
  return next && QTest::qWaitFor([next] { return next->isEnabled(); }, timeoutMs);
}

// The register announcing itself is taken from the list and its connection checked.
bool connectToAnnouncedRegister(WizardOnRegister& wizard) {
  auto* heard = wizard.page().findChild<QTreeWidget*>(QStringLiteral("ListView"));
  auto* check = wizard.page().findChild<QPushButton*>(QStringLiteral("btnCheckConnection"));
  if (!heard || !check ||
      !QTest::qWaitFor([heard] { return heard->topLevelItemCount() > 0; }, AnnouncementTimeoutMs))
    return false;
  QTest::mouseClick(heard->viewport(), Qt::LeftButton, {},
                    heard->visualItemRect(heard->topLevelItem(0)).center());
  check->click();
  return nextOffered(wizard, ConnectionCheckTimeoutMs);
}

// The connection check runs on its own; "Далее >" is offered once it has reached the register.
bool waitForConnectionCheck(WizardOnRegister& wizard) {
  return nextOffered(wizard, ConnectionCheckTimeoutMs);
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

bool choose(WizardOnRegister& wizard, const char* combo, const QString& item) {
  auto* choices = wizard.page().findChild<QComboBox*>(QString::fromLatin1(combo));
  const int index = choices ? choices->findText(item) : -1;
  if (index >= 0) choices->setCurrentIndex(index);
  return index >= 0;
}

// The chain's system prepares the registration of the connected register; the page's
// file dialog opens what it wrote.
bool writeChainFile(WizardOnRegister& wizard) {
  QSaveFile file(wizard.profile.path(ChainFileName));
  const QByteArray bytes = x5RegistrationParameterFile(sampleRegistration(Controller().KKTSN));
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// A re-registration names its reason, and in format 1.2 its extended reasons too: the
// walk changes no detail, so the details' reason with "32. Иные причины".
bool fillWorkMode(WizardOnRegister& wizard) {
  if (!check(wizard, "chkTax0")) return false;
  if (Controller().RegParams.FirstTime) return true;
  fill(wizard, {{"edtReasonCodes", QString::number(OtherReasons)}});
  return choose(wizard, "cbReasonCode", QStringLiteral("3. Изменение реквизитов"));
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
     [](WizardOnRegister& w) {
       return fill(w, {{"edtCashier", QStringLiteral("Старший кассир Петрова")}});
     }},
    {PageClass::TfmSearchDevice, chooseFoundRegister},
    {PageClass::TfmTCPParams, connectToAnnouncedRegister},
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
    {PageClass::TfmWorkMode, fillWorkMode},
    {PageClass::TfmINN, fillInnAndRnm},
    {PageClass::TfmCheckEthernet, waitForConnectionCheck},
    {PageClass::TfmWiFiParams,
     [](WizardOnRegister& w) {
       return fill(w, {{"edtWiFiSSID", QStringLiteral("Магазин-1")},
                       {"edtWiFiPass", QStringLiteral("пароль-12345")}});
     }},
    {PageClass::TfmCheckRNDIS, waitForConnectionCheck},
    {PageClass::TfmKKTParamsX5,
     [](WizardOnRegister& w) {
       fill(w, {{"edtFactoryCode", QStringLiteral("X5-01")}});
       return choose(w, "cbbModelFN", QStringLiteral("1.1"));
     }},
    {PageClass::TfmOpenRegParamsX5, writeChainFile},
    {PageClass::TfmRegParamsX5,
     [](WizardOnRegister& w) {
       fill(w, {{"edtCashierName", QStringLiteral("Петрова А. А.")},
                {"edtCashierPosition", QStringLiteral("Кассир")}});
       return choose(w, "cbbFFD", QStringLiteral("1.05"));
     }},
};

// The rows of the choice pages: how the wizard reaches the register, and how the register
// reaches the OFD.
enum PortTypeRow { ComPortRow, TcpRow };
enum NetTypeRow { EthernetRow, WiFiRow, RNDISRow };

// One walk from the first page: the row a user chooses on each choice page.
struct Walk {
  int portTypeRow = ComPortRow;
  int workTypeRow = 0;
  int netTypeRow = EthernetRow;
};

struct ChoicePage {
  PageClass page;
  int Walk::*row;
};

const ChoicePage choicePages[] = {{PageClass::TfmSelectPortType, &Walk::portTypeRow},
                                  {PageClass::TfmSelectWorkType, &Walk::workTypeRow},
                                  {PageClass::TfmSelectNetType, &Walk::netTypeRow}};

constexpr int row(WorkType work) { return int(work); }

// The walks over a register on a serial line, in an order it can follow: registered first,
// then its report, a re-registration, the link to the operator by each of its ways, and
// the storage's archive closed last.
const Walk lineWalks[] = {
    {.workTypeRow = row(WorkType::NewRegistration)},
    {.workTypeRow = row(WorkType::CalculationStateReport)},
    {.workTypeRow = row(WorkType::ReRegistration)},
    {.workTypeRow = row(WorkType::OFDSetup), .netTypeRow = EthernetRow},
    {.workTypeRow = row(WorkType::OFDSetup), .netTypeRow = WiFiRow},
    {.workTypeRow = row(WorkType::OFDSetup), .netTypeRow = RNDISRow},
    {.workTypeRow = row(WorkType::CloseFNArchive)},
};

// In X5 mode a new register is registered from the chain's files; it is reached over TCP.
const Walk x5Walks[] = {
    {.portTypeRow = TcpRow, .workTypeRow = row(WorkType::NewRegistration)},
};

bool takePageStep(WizardOnRegister& wizard, const Walk& walk) {
  const PageClass page = wizard.page().GetPageClass();
  for (const ChoicePage& choice : choicePages)
    if (choice.page == page) return chooseRow(wizard, "listBox", walk.*choice.row);
  for (const PageStep& step : pageSteps)
    if (step.page == page) return step.take(wizard);
  return true;
}

// Where the flow has no page after this one (the Wi-Fi settings take effect only after a
// restart) the walk ends there; anywhere else staying means the wizard refused.
void reportStay(WizardOnRegister& wizard, PageClass page) {
  if (nextPageAfter(page, Controller().flowState()))
    std::fprintf(stderr, "the wizard stays on %s: %s\n", qPrintable(pageClassName(page)),
                 qPrintable(wizard.errors.messages.join(u'\n')));
  wizard.errors.messages.clear();
}

// Walks from the first page through the walk's choices, showing each page to the shooter
// once it is filled in, until the wizard stays on a page or comes back to one of the walk's
// (the first page after a registration, the work-type page after a report).
void walkOnce(WizardOnRegister& wizard, const Walk& walk,
              const std::function<bool(PageClass)>& shoot) {
  for (std::set<PageClass> walked;;) {
    const PageClass page = wizard.page().GetPageClass();
    if (!walked.insert(page).second) return;
    const bool stepTaken = takePageStep(wizard, walk);
    if (!stepTaken)
      std::fprintf(stderr, "the walk finds nothing to do on %s\n", qPrintable(pageClassName(page)));
    if (!shoot(page) || !stepTaken) return;
    wizard.clickNext();
    QTest::qWait(200);
    if (wizard.page().GetPageClass() == page) return reportStay(wizard, page);
  }
}

// The pictures, each page once, numbered in the order the walks meet them.
class GuideShooter {
 public:
  explicit GuideShooter(const QDir& folder) : folder_(folder) {}

  bool shoot(QWidget& window, PageClass page) {
    if (!shot_.insert(page).second) return true;
    const QString name = QStringLiteral("enrolla-%1-%2.png")
                             .arg(shot_.size(), 2, 10, QLatin1Char('0'))
                             .arg(pageClassName(page));
    return saveGuidePicture(window, folder_.filePath(name));
  }
  std::size_t count() const { return shot_.size(); }
  QStringList missing() const {
    QStringList names;
    for (const PageClass page : allPageClasses)
      if (!shot_.contains(page)) names << pageClassName(page);
    return names;
  }

 private:
  QDir folder_;
  std::set<PageClass> shot_;
};

void walkAll(WizardOnRegister& wizard, bool x5, std::span<const Walk> walks,
             GuideShooter& shooter) {
  wizard.open(x5).resize(GuideWidth, GuideHeight);
  for (const Walk& walk : walks) {
    walkOnce(wizard, walk, [&](PageClass page) { return shooter.shoot(wizard.window(), page); });
    // Back to the first page, wherever the walk ended.
    QTest::mouseClick(wizard.window().findChild<QPushButton*>(QStringLiteral("btnHome")),
                      Qt::LeftButton);
  }
}

quint16 freeUdpPort() {
  QUdpSocket probe;
  return probe.bind(QHostAddress::LocalHost, 0) ? probe.localPort() : 0;
}

void shootOnLine(GuideShooter& shooter) {
  WizardOnRegister wizard;
  wizard.addRegister(3, FactorySpeed, 0, FreshStorage);
  walkAll(wizard, false, lineWalks, shooter);
}

// A register of its own, announcing itself where the TCP page listens; the file dialogs
// save into the profile and open the chain's file there.
void shootX5OverTcp(GuideShooter& shooter) {
  const quint16 listenPort = freeUdpPort();
  TTCPDeviceSearch::SetListenPort(listenPort);
  WizardOnRegister wizard;
  wizard.addRegister(4, FactorySpeed, listenPort, FreshStorage);
  const auto previous = MessageBoxes::setFileHook(
      [&wizard](QWidget*, const MessageBoxes::FileChoice& choice) -> std::optional<QString> {
        const bool opens = choice.mode == MessageBoxes::FileMode::Open;
        return wizard.profile.path(opens ? ChainFileName : QFileInfo(choice.fileName).fileName());
      });
  walkAll(wizard, true, x5Walks, shooter);
  MessageBoxes::setFileHook(previous);
}

}  // namespace

// Pictures for the user guide: the wizard on registers of ferox-emulator children, through
// a first registration over a serial line from the search to the report and then the
// other kinds of work, then an X5 registration over TCP; each page once, as
// FOLDER/enrolla-NN-Class.png in the order they are met:
//   xvfb-run -s "-screen 0 1366x768x24" enrolla_guide_screenshots FOLDER
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Enrolla"));
  if (argc != 2) {
    std::fputs("usage: enrolla_guide_screenshots FOLDER\n", stderr);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) return 1;

  const auto previousQuestion =
      MessageBoxes::setQuestionHook([](QWidget*, const MessageBoxes::Question&) { return true; });
  const auto previousInformation =
      MessageBoxes::setInformationHook([](QWidget*, const QString&, const QString&) {});
  GuideShooter shooter(folder);
  shootOnLine(shooter);
  shootX5OverTcp(shooter);
  MessageBoxes::setQuestionHook(previousQuestion);
  MessageBoxes::setInformationHook(previousInformation);
  std::printf("%lld pages saved in %s\n", qlonglong(shooter.count()), qPrintable(folder.path()));
  // Every page is reachable by a user; one the walks missed would leave the guide short.
  const QStringList missing = shooter.missing();
  if (!missing.isEmpty())
    std::fprintf(stderr, "pages not reached: %s\n", qPrintable(missing.join(QStringLiteral(", "))));
  return missing.isEmpty() ? 0 : 1;
}
