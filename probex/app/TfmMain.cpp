/*
 * Builds the main window: a menu, a logo band, a splitter holding the group list and the page
 * area, and a status panel of read-only result fields plus the password box. Each registry group
 * that has pages becomes one list row and one TfmTabbedPage. FGroups and FGroupNumbers stay in
 * step by row, and settings store group numbers rather than rows. The constructor's order matters:
 * the language is loaded before the form is built and translated, the pages are built and
 * initialised before the settings choose the group and tab, and only after that is the driver read
 * for the caption and password.
 */
#include "TfmMain.h"

#include "WindowRole.h"

#include "ConnectionCaption.h"
#include "ControlValues.h"
#include "DriverBusyGate.h"
#include "ErrorReporter.h"
#include "MessageBoxes.h"
#include "InterfaceLanguage.h"
#include "PageAction.h"
#include "PageTexts.h"
#include "ProgramVersion.h"
#include "ScreenCentring.h"
#include "TDriver.h"
#include "TPageNotifier.h"
#include "TPages.h"
#include "TPasswordEdit.h"
#include "TfmAbout.h"
#include "TfmTabbedPage.h"
#include "Translation.h"
#include "WindowPlacement.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using Translation::translate;

namespace {

// The design client size; firstRunSize grows to at least this, plus the menu bar, unless the
// screen area is smaller.
constexpr int DesignClientWidth = 745;
constexpr int DesignClientHeight = 510;
constexpr int TopBandHeight = 41;
constexpr int StatusPanelHeight = 86;
constexpr int GroupListWidth = 165;
// Narrower than this the groups' numbers and first words no longer read.
constexpr int GroupListMinWidth = 120;
constexpr int GroupListMaxWidth = 200;
// Space kept between the group list and the shown page whenever the list's width is worked out.
constexpr int PageAreaReserve = 20;
// The window manager's title bar and borders, which the window's own size leaves out.
constexpr QSize WindowFrameAllowance(16, 40);

// These spellings are the stored keys, so renaming one loses what earlier runs stored under it.
const QString PageIndexKey = QStringLiteral("PageIndex");
const QString TabIndexKey = QStringLiteral("TabIndex");
const QString WidthKey = QStringLiteral("MPWidth");
const QString HeightKey = QStringLiteral("MPHeigth");
const QString TopKey = QStringLiteral("MPTop");
const QString LeftKey = QStringLiteral("MPLeft");
const QString GroupListWidthKey = QStringLiteral("GroupListWidth");

// The page class's object name: TfmReceipt is fmReceipt.

QLabel* buddyLabel(const QString& text, QWidget* field, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // The caption's name replaces the field's three-letter prefix with lbl: edtResult gives
  // lblResult.
  label->setObjectName(QStringLiteral("lbl") + field->objectName().mid(3));
  label->setBuddy(field);
  return label;
}

QLineEdit* readOnlyField(const QString& name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setReadOnly(true);
  return field;
}

bool hasStoredSettings(const QSettings& settings) {
  // A store that failed to read or holds no key counts as a first run, which gets the first group,
  // tab 0 and a centred window.
  return settings.status() == QSettings::NoError && !settings.allKeys().isEmpty();
}

int effectiveMinimumWidth(const QWidget& widget) {
  // Takes the larger of an explicit minimum and the layout's minimum hint, since a page may set
  // only one of them.
  return std::max(widget.minimumWidth(), widget.minimumSizeHint().width());
}

}  // namespace

TfmMain::TfmMain(const PageRegistry& registry, const ProbexPaths& paths, QWidget* parent)
    : TBaseForm(parent),
      FPaths(paths),
      FLanguage(InterfaceLanguage::read(paths.localeIniPath())),
      FChosenLanguage(FLanguage),
      FPages(std::make_unique<TPages>()) {
  // A catalogue that fails to load is reported, and the window is still built.
  ErrorReporter::guard(this, [&] { Translation::use(FLanguage, FPaths.catalogueFolder()); });
  createForm();
  Translation::translateForm(*this);

  // Hooked before the pages are built and initialised, so every action notified from then on
  // updates the status panel.
  PageNotifier().OnChange = [this](TPageNotifier&, bool Value) { actionChanged(Value); };
  buildPages(registry);
  initializePages();
  // Runs after every Initialize, so stored field values replace any value that Initialize set.
  restoreSettings();
  QCoreApplication::setApplicationName(QStringLiteral("Probex"));
  // The menu starts with Russian checked; this moves the check to the language read from
  // locale.ini.
  checkLanguageItem(FLanguage);
  // Both calls read the driver; a failure is reported and the window still opens.
  ErrorReporter::guard(this, [this] {
    refreshCaption();
    edtPassword->showDriverPassword();
  });
}

TfmMain::~TfmMain() {
  // Settings are stored while the pages exist. The notifier is unhooked and FCurrentPage cleared
  // before the pages are destroyed, so no late notice reaches a freed field or page. The driver is
  // freed last.
  storeSettings();
  PageNotifier().OnChange = nullptr;
  FCurrentPage = nullptr;
  FPages.reset();
  FreeDriver();
}

void TfmMain::createForm() {
  setObjectName(QStringLiteral("fmMain"));
  announceAsWindow(staticMetaObject);
  setWindowTitle(defaultCaption());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  createMenu(*layout);
  auto* pnlMain = new QWidget(this);
  pnlMain->setObjectName(QStringLiteral("pnlMain"));
  auto* mainLayout = new QVBoxLayout(pnlMain);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  mainLayout->setSpacing(0);
  mainLayout->addWidget(createTopBand());
  mainLayout->addWidget(createMiddle(), 1);
  mainLayout->addWidget(createStatusPanel());
  layout->addWidget(pnlMain, 1);
}

void TfmMain::createMenu(QVBoxLayout& layout) {
  auto* menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("mmMain"));

  QMenu* file = menuBar->addMenu(QStringLiteral("Файл"));
  file->setObjectName(QStringLiteral("mnuFile"));
  QAction* properties = file->addAction(QStringLiteral("Свойства драйвера..."));
  properties->setObjectName(QStringLiteral("miProperties"));
  connect(properties, &QAction::triggered, this, [this] { showProperties(false); });
  file->addSeparator();
  QAction* exit = file->addAction(QStringLiteral("В&ыход"));
  exit->setObjectName(QStringLiteral("miExit"));
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* language = menuBar->addMenu(QStringLiteral("Язык"));
  language->setObjectName(QStringLiteral("mnuLanguage"));
  auto* languages = new QActionGroup(this);
  miRussian = language->addAction(QStringLiteral("Русский"));
  miRussian->setObjectName(QStringLiteral("miRussian"));
  miEnglish = language->addAction(QStringLiteral("English"));
  miEnglish->setObjectName(QStringLiteral("miEnglish"));
  for (QAction* item : {miRussian, miEnglish}) {
    item->setCheckable(true);
    languages->addAction(item);
  }
  miRussian->setChecked(true);
  // Choosing a language only writes locale.ini; the running window keeps FLanguage until the
  // program restarts.
  connect(miRussian, &QAction::triggered, this,
          [this] { chooseLanguage(InterfaceLanguage::Russian); });
  connect(miEnglish, &QAction::triggered, this,
          [this] { chooseLanguage(InterfaceLanguage::English); });

  QMenu* help = menuBar->addMenu(QStringLiteral("Справка"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  QAction* about = help->addAction(QStringLiteral("О программе..."));
  about->setObjectName(QStringLiteral("miAbout"));
  connect(about, &QAction::triggered, this, &TfmMain::showAbout);

  layout.setMenuBar(menuBar);
}

QWidget* TfmMain::createTopBand() {
  auto* band = new QWidget(this);
  band->setObjectName(QStringLiteral("pnlTop"));
  band->setFixedHeight(TopBandHeight);
  band->setBackgroundRole(QPalette::Base);
  band->setAutoFillBackground(true);
  auto* logo = new QLabel(band);
  logo->setObjectName(QStringLiteral("imgLogo"));
  logo->setPixmap(QPixmap(QStringLiteral(":/probex/logo.png")));
  logo->setAccessibleName(QStringLiteral("Probex"));
  auto* layout = new QHBoxLayout(band);
  layout->setContentsMargins(8, 0, 8, 0);
  layout->addStretch();
  layout->addWidget(logo);
  return band;
}

QWidget* TfmMain::createMiddle() {
  spMain = new QSplitter(Qt::Horizontal, this);
  spMain->setObjectName(QStringLiteral("spMain"));
  // Dragging the handle can never squeeze the list or the page area to nothing.
  spMain->setChildrenCollapsible(false);
  lbPages = new QListWidget(spMain);
  lbPages->setObjectName(QStringLiteral("lbPages"));
  lbPages->setAccessibleName(QStringLiteral("Группы страниц"));
  lbPages->setMinimumWidth(GroupListMinWidth);
  lbPages->setMaximumWidth(GroupListMaxWidth);
  // A narrowed list cuts its captions short instead of scrolling sideways.
  lbPages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lbPages->setTextElideMode(Qt::ElideRight);
  // A row the user picks passes -1 as the tab, so the group keeps the tab it last had.
  connect(lbPages, &QListWidget::currentRowChanged, this, [this](int row) { showGroup(row, -1); });
  pnlPages = new QWidget(spMain);
  pnlPages->setObjectName(QStringLiteral("pnlPages"));
  auto* pagesLayout = new QVBoxLayout(pnlPages);
  pagesLayout->setContentsMargins(0, 0, 0, 0);
  spMain->addWidget(lbPages);
  spMain->addWidget(pnlPages);
  spMain->setStretchFactor(1, 1);
  // Initial shares only, 165 and 580; restoreWindow sets the real sizes once the window's width is
  // known.
  spMain->setSizes({GroupListWidth, DesignClientWidth - GroupListWidth});
  return spMain;
}

QWidget* TfmMain::createStatusPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("pnlInfo"));
  panel->setFixedHeight(StatusPanelHeight);
  edtResult = readOnlyField(QStringLiteral("edtResult"), panel);
  edtSent = readOnlyField(QStringLiteral("edtSent"), panel);
  edtReceived = readOnlyField(QStringLiteral("edtReceived"), panel);
  edtTime = readOnlyField(QStringLiteral("edtTime"), panel);
  edtOperator = readOnlyField(QStringLiteral("edtOperator"), panel);
  edtPassword = new TPasswordEdit(panel);
  edtPassword->setObjectName(QStringLiteral("edtPassword"));
  edtPassword->setToolTip(QStringLiteral("Password"));
  auto* properties = new QPushButton(QStringLiteral("Настройка свойств"), panel);
  properties->setObjectName(QStringLiteral("btnProperties"));
  properties->setToolTip(QStringLiteral("ShowProperties"));
  connect(properties, &QPushButton::clicked, this, [this] { showProperties(true); });
  auto* close = new QPushButton(QStringLiteral("Закрыть"), panel);
  close->setObjectName(QStringLiteral("btnClose"));
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(3);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(3, 1);
  // Captions go in columns 0 and 2 with their fields just right of them. Column 1's fields stretch
  // three times as much as column 3's, and the two buttons take column 4.
  const struct {
    QString caption;
    QWidget* field;
    int row, column;
  } fields[] = {
      {QStringLiteral("Результат:"), edtResult, 0, 0},
      {QStringLiteral("Передано:"), edtSent, 1, 0},
      {QStringLiteral("Принято:"), edtReceived, 2, 0},
      {QStringLiteral("Время:"), edtTime, 0, 2},
      {QStringLiteral("Оператор:"), edtOperator, 1, 2},
      {QStringLiteral("Пароль:"), edtPassword, 2, 2},
  };
  for (const auto& f : fields) {
    grid->addWidget(buddyLabel(f.caption, f.field, panel), f.row, f.column);
    grid->addWidget(f.field, f.row, f.column + 1);
  }
  grid->addWidget(properties, 0, 4);
  grid->addWidget(close, 1, 4);
  return panel;
}

void TfmMain::buildPages(const PageRegistry& registry) {
  for (const PageGroup& group : registry)
    if (!group.pages.empty()) addGroup(group);
}

void TfmMain::addGroup(const PageGroup& group) {
  auto* tabbed = new TfmTabbedPage(pnlPages);
  // The group number is padded to two digits: group 3 is named fmGroup03.
  tabbed->setObjectName(QStringLiteral("fmGroup%1").arg(group.number, 2, 10, QLatin1Char('0')));
  tabbed->SetOwner(FPages.get());
  tabbed->hide();
  // Each group stays hidden until showPage picks it, so only one group shows at a time.
  pnlPages->layout()->addWidget(tabbed);
  FGroups.push_back(tabbed);
  FGroupNumbers.push_back(group.number);
  lbPages->addItem(
      QString::asprintf("  %.2d. %s", group.number, qUtf8Printable(translate(group.caption))));
  // A narrow list cuts a caption short; its whole text shows on hovering.
  QListWidgetItem* item = lbPages->item(lbPages->count() - 1);
  // trimmed drops the two leading spaces from the tool tip.
  item->setToolTip(item->text().trimmed());
  for (const PageEntry& entry : group.pages) tabbed->addPage(createPage(entry));
}

TPage* TfmMain::createPage(const PageEntry& entry) {
  TPage* page = entry.create();
  // The page is named from its entry and translated before FPages takes it, and initializePages
  // later walks FPages by index.
  nameAsRegistered(*page, entry);
  Translation::translateForm(*page);
  page->SetOwner(FPages.get());
  return page;
}

void TfmMain::initializePages() {
  for (int i = 0; i < FPages->Count(); ++i) {
    TPage* page = FPages->Items(i);
    // Each page is guarded on its own, so a failing Initialize is reported and the remaining pages
    // still run theirs.
    ErrorReporter::guard(this, [page] { page->Initialize(); });
  }
}

void TfmMain::restoreSettings() {
  ControlValues::resetComboBoxes(*this);
  int group = 0;
  int tab = 0;
  const auto settings = FPaths.openSettings();
  const bool stored = hasStoredSettings(*settings);
  if (stored) {
    ControlValues::restore(*this, *settings);
    // The stored value is a group index, one less than the number, so 4 finds the row of group 5.
    // An unreadable value, or a group that has no row, falls back to row 0.
    group = rowOfGroupIndex(ControlValues::integerValue(settings->value(PageIndexKey)).value_or(0));
    tab = ControlValues::integerValue(settings->value(TabIndexKey)).value_or(0);
  }
  restoreWindow(stored ? settings.get() : nullptr);
  showGroup(group, tab);
}

QSize TfmMain::largestGroupSize() const {
  QSize largest;
  // Width and height are maximised separately, so the result may match no single group.
  for (const TfmTabbedPage* group : FGroups) largest = largest.expandedTo(group->sizeHint());
  return largest;
}

QSize TfmMain::firstRunSize(const QRect& screenArea) const {
  const QSize design(DesignClientWidth,
                     DesignClientHeight + layout()->menuBar()->sizeHint().height());
  // Big enough for the largest page whole, the list and the panels around it; the groups
  // are all hidden here, so the window's own hint is what surrounds a group.
  const QSize largestGroup = largestGroupSize();
  const QSize around = sizeHint();
  const int middle = spMain->sizeHint().height();
  const QSize wanted(around.width() + largestGroup.width(),
                     around.height() - middle + std::max(middle, largestGroup.height()));
  return wanted.expandedTo(design).boundedTo(screenArea.size() - WindowFrameAllowance);
}

void TfmMain::restoreWindow(const QSettings* settings) {
  const QRect screenArea = screen()->availableGeometry();
  QRect centred(QPoint(), firstRunSize(screenArea));
  centred.moveCenter(screenArea.center());
  StoredPlacement stored;
  if (settings) {
    stored.width = ControlValues::integerValue(settings->value(WidthKey));
    stored.height = ControlValues::integerValue(settings->value(HeightKey));
    stored.top = ControlValues::integerValue(settings->value(TopKey));
    stored.left = ControlValues::integerValue(settings->value(LeftKey));
  }
  const QRect placed = placeWindow(centred, stored, minimumSizeHint(), screenArea);
  resize(placed.size());
  // The list as wide as its longest caption, where that leaves the largest page its room,
  // within its limits; or as wide as the user left it.
  const int fitted = lbPages->sizeHintForColumn(0) + 2 * lbPages->frameWidth() +
                     lbPages->verticalScrollBar()->sizeHint().width();
  const int besidePages = placed.width() - largestGroupSize().width() - PageAreaReserve;
  const int wanted = settings ? ControlValues::integerValue(settings->value(GroupListWidthKey))
                                    .value_or(std::min(fitted, besidePages))
                              : std::min(fitted, besidePages);
  const int listWidth = std::clamp(wanted, GroupListMinWidth, GroupListMaxWidth);
  // The page side gets the rest, never a negative width.
  spMain->setSizes({listWidth, std::max(0, placed.width() - listWidth)});
  move(placed.topLeft());
  // Only a window with neither top nor left stored is centred again at its first show; a stored
  // position is kept.
  FCentreWhenShown = !stored.top && !stored.left;
}

void TfmMain::storeSettings() {
  const auto settings = FPaths.openSettings();
  ControlValues::store(*this, *settings);
  // Stored as a group index, not a list row; see groupIndexOfRow.
  settings->setValue(PageIndexKey, groupIndexOfRow(lbPages->currentRow()));
  settings->setValue(TabIndexKey, activeTabIndex());
  settings->setValue(WidthKey, width());
  settings->setValue(HeightKey, height());
  settings->setValue(TopKey, y());
  settings->setValue(LeftKey, x());
  settings->setValue(GroupListWidthKey, lbPages->width());
  // This runs only while the window is being destroyed, so a failed write is reported with no
  // parent widget.
  ErrorReporter::guard(nullptr, [&] { ProbexPaths::commitSettings(*settings); });
}

int TfmMain::activeTabIndex() const {
  const int row = lbPages->currentRow();
  if (row < 0 || row >= int(FGroups.size())) return 0;
  // A group with no current tab (-1) is stored as 0.
  return std::max(FGroups[std::size_t(row)]->tabs()->currentIndex(), 0);
}

// The stored group is its place in the table of twelve, not its row in the list, so that
// groups that gain their first page later keep every stored choice.
int TfmMain::groupIndexOfRow(int row) const {
  if (row < 0 || row >= int(FGroupNumbers.size())) return 0;
  // Numbers start at 1 and indexes at 0: the row of group 7 stores 6.
  return FGroupNumbers[std::size_t(row)] - 1;
}

int TfmMain::rowOfGroupIndex(int groupIndex) const {
  const auto found = std::find(FGroupNumbers.begin(), FGroupNumbers.end(), groupIndex + 1);
  return found == FGroupNumbers.end() ? 0 : int(found - FGroupNumbers.begin());
}

void TfmMain::showGroup(int row, int tab) {
  // With no group there is nothing to show, and FCurrentPage stays null.
  if (FGroups.empty()) return;
  if (row < 0 || row >= int(FGroups.size())) row = 0;
  {
    // Blocked so that moving the row does not re-enter showGroup through currentRowChanged with
    // tab -1.
    const QSignalBlocker quiet(lbPages);
    lbPages->setCurrentRow(row);
  }
  TfmTabbedPage* group = FGroups[std::size_t(row)];
  // A negative tab keeps the group's current tab.
  if (tab >= 0) group->setActiveTabSilently(tab);
  showPage(group);
}

void TfmMain::showPage(TPage* page) {
  // Reselecting the shown group returns at once, without calling UpdatePage.
  if (page == FCurrentPage) return;
  TPage* previous = FCurrentPage;
  // The leaving page runs UpdateObject before anything changes. The new page is shown before the
  // old one is hidden, so the area is never left empty.
  if (previous) ErrorReporter::guard(this, [previous] { previous->UpdateObject(); });
  page->show();
  if (previous) previous->hide();
  FCurrentPage = page;
  // The list's limit depends on the new page's minimum width, so it is recomputed on every switch.
  limitGroupListWidth();
  ErrorReporter::guard(this, [page] { page->UpdatePage(); });
}

void TfmMain::limitGroupListWidth() {
  // The shown page keeps at least its minimum width; the list never gets wider than 200.
  const int pageMinimum = FCurrentPage ? effectiveMinimumWidth(*FCurrentPage) : 0;
  // With a window of 800 and a page minimum of 600, the limit is 800-600-20 = 180. It is never
  // above 200, and the next line keeps it no lower than the list's 120 minimum.
  const int limit = std::min(GroupListMaxWidth, width() - pageMinimum - PageAreaReserve);
  lbPages->setMaximumWidth(std::max(lbPages->minimumWidth(), limit));
}

void TfmMain::resizeEvent(QResizeEvent* event) {
  TBaseForm::resizeEvent(event);
  limitGroupListWidth();
}

void TfmMain::showEvent(QShowEvent* event) {
  TBaseForm::showEvent(event);
  // std::exchange clears the flag, so centring happens at the first show only.
  if (std::exchange(FCentreWhenShown, false)) centreOnScreen(*this);
}

void TfmMain::actionChanged(bool Value) {
  try {
    // Value false marks an action starting and true marks its end; the start clears and repaints
    // the fields.
    if (!Value) {
      FDisplay.actionStarted();
      showResultTexts();
      // Painting only the cleared fields, rather than handling every pending event,
      // keeps a click already queued from starting a second action inside this one.
      for (QLineEdit* field : {edtResult, edtSent, edtReceived, edtTime, edtOperator})
        field->repaint();
      return;
    }
    FDisplay.actionEnded(PageNotifier().End);
    showResultTexts();
    // The caption is read from the driver only while no worker holds it.
    if (!DriverBusyGate::heldBy()) refreshCaption();
  } catch (...) {
    // The display must never break an action; it stays as far as it got.
  }
}

void TfmMain::showResultTexts() {
  const ResultTexts& texts = FDisplay.texts();
  edtResult->setText(texts.result);
  // The bytes read from their first one on, however many there are.
  edtSent->setText(texts.sent);
  edtSent->setCursorPosition(0);
  edtReceived->setText(texts.received);
  edtReceived->setCursorPosition(0);
  edtTime->setText(texts.time);
  edtOperator->setText(texts.operatorNumber);
}

void TfmMain::refreshCaption() { setWindowTitle(connectionCaption(Driver())); }

void TfmMain::showProperties(bool refreshPage) {
  runAction(*this, [this, refreshPage] {
    Driver().ShowProperties();
    // The dialog may have changed the connection, which the caption names.
    refreshCaption();
    // The menu item refreshes only the caption; the panel button also reloads the password and the
    // shown page.
    if (!refreshPage) return;
    edtPassword->showDriverPassword();
    if (FCurrentPage) FCurrentPage->UpdatePage();
  });
}

void TfmMain::chooseLanguage(const QString& language) {
  const auto failure =
      ErrorReporter::failureOf([&] { InterfaceLanguage::write(FPaths.localeIniPath(), language); });
  if (failure) {
    // The action group has already moved the check to the clicked item, so a failed write puts it
    // back on the last language saved.
    checkLanguageItem(FChosenLanguage);
    ErrorReporter::show(this, *failure);
    return;
  }
  // FChosenLanguage tracks the saved choice, while FLanguage stays the language this run uses.
  FChosenLanguage = language;
  checkLanguageItem(language);
  MessageBoxes::information(
      this, translate(QStringLiteral("Внимание")),
      translate(QStringLiteral("Для измения языка необходимо перезапустить приложение")));
}

QString TfmMain::driverVersionText() {
  // A worker may be using the driver; its version is then not asked for.
  if (DriverBusyGate::heldBy()) return PageTexts::translate(QStringLiteral("недоступна: драйвер занят"));
  QString version;
  const auto failure = ErrorReporter::failureOf([&] { version = Driver().DriverVersion(); });
  // A failed query puts the error text in the version row instead of a version.
  return failure ? *failure : version;
}

void TfmMain::checkLanguageItem(const QString& language) {
  (language == InterfaceLanguage::English ? miEnglish : miRussian)->setChecked(true);
}

void TfmMain::showAbout() {
  // The dialog lives on the stack and is modal, so it is destroyed as soon as exec returns.
  TfmAbout about(driverVersionText(), this);
  about.exec();
}
