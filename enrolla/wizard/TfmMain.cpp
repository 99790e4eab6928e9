/*
 * Builds the wizard's main window: a caption band, a stacked page area and a button band, with the
 * pages made by the given factories joined to one TParamPages list. The controller holds the
 * current page and the next page class. Next, Back and Home run the current page's handler through
 * runWizardStep and, only when it succeeds, show the page that the controller's next class or the
 * page's PrevPage names. ShowPage re-enables the buttons before the shown page's FormShow may lock
 * some again. Closing and destruction stop the pages once before the driver is freed.
 */
#include "TfmMain.h"

#include "WindowRole.h"

#include "AccessibleNames.h"
#include "ScreenCentring.h"
#include "TController.h"
#include "TParamPage.h"
#include "TParamPages.h"
#include "TfmReasonCodes.h"
#include "WizardCaption.h"
#include "WizardDriver.h"
#include "WizardIcons.h"
#include "WizardStep.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace Enrolla {

namespace {

// Initial client size; the resize below widens it to the layout's minimum size hint when that is
// larger.
constexpr int ClientWidth = 730;
constexpr int ClientHeight = 458;
constexpr int TopBandHeight = 41;
constexpr int BottomBandHeight = 66;
constexpr int CaptionPixelSize = 15;
constexpr int BandMargin = 12;
constexpr int ImageButtonSide = 44;

QFrame* separatorLine() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

TfmMain::TfmMain(const std::vector<PageFactory>& pages, const QString& programFolder,
                 QWidget* parent)
    : QWidget(parent), FPages(std::make_unique<TParamPages>()) {
  setObjectName(QStringLiteral("fmMain"));
  announceAsWindow(staticMetaObject);
  TController& controller = Controller();
  // The mode is set before the title, which is chosen by it.
  controller.X5Mode = isX5Mode(programFolder);
  setWindowTitle(wizardCaption(controller.X5Mode));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(createTopBand());
  layout->addWidget(separatorLine());
  layout->addWidget(createSite(), 1);
  layout->addWidget(separatorLine());
  layout->addWidget(createBottomBand());

  // Pages join the list and the stacked layout in factory order, so index 0 is the first factory's
  // page, the one the wizard starts on and Home returns to.
  for (const PageFactory& factory : pages) AddPage(factory);
  resize(QSize(ClientWidth, ClientHeight).expandedTo(minimumSizeHint()));

  controller.SetWindow(this);
  // With no pages the current page stays null, and the Next, Back and Home handlers then do
  // nothing.
  controller.CurrentPage = FPages->Count() > 0 ? FPages->Items(0) : nullptr;
  FReasonCodes = new TfmReasonCodes(this);
}

TfmMain::~TfmMain() {
  // Pages stop their background work first, since it may still use the driver freed next.
  stopPages();
  FreeDriver();
  FPages.reset();
  TController& controller = Controller();
  // The controller is cleared only while it still points at this window, so another window set
  // there later is left alone.
  if (controller.Window() == this) {
    controller.SetWindow(nullptr);
    controller.CurrentPage = nullptr;
  }
}

QWidget* TfmMain::createTopBand() {
  pnlTop = new QLabel;
  pnlTop->setObjectName(QStringLiteral("pnlTop"));
  pnlTop->setFixedHeight(TopBandHeight);
  pnlTop->setIndent(BandMargin);
  pnlTop->setAutoFillBackground(true);
  pnlTop->setBackgroundRole(QPalette::Base);
  QFont font = pnlTop->font();
  font.setBold(true);
  font.setPixelSize(CaptionPixelSize);
  pnlTop->setFont(font);
  return pnlTop;
}

QWidget* TfmMain::createSite() {
  pnlSite = new QWidget;
  pnlSite->setObjectName(QStringLiteral("pnlSite"));
  siteLayout = new QStackedLayout(pnlSite);
  return pnlSite;
}

QWidget* TfmMain::createBottomBand() {
  // The band places its buttons itself: "< Назад" and "Далее >" stay centred in the
  // window whatever its width, the image buttons keep to the edges.
  pnlBottom = new QWidget;
  pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  pnlBottom->setFixedHeight(BottomBandHeight);
  // The filter places the buttons again on every resize of the band.
  pnlBottom->installEventFilter(this);

  btnHome = createImageButton(QStringLiteral("btnHome"), homeIcon(),
                              QStringLiteral("Вернуться в начало"));
  btnMenu = createImageButton(QStringLiteral("btnMenu"), settingsIcon(),
                              QStringLiteral("Настройки драйвера"));
  connect(btnHome, &QPushButton::clicked, this, &TfmMain::homeClicked);
  connect(btnMenu, &QPushButton::clicked, this, &TfmMain::settingsClicked);

  pnlButtons = new QWidget(pnlBottom);
  pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
  btnPrev = new QPushButton(QStringLiteral("< Назад"));
  btnPrev->setObjectName(QStringLiteral("btnPrev"));
  btnNext = new QPushButton(QStringLiteral("Далее >"));
  btnNext->setObjectName(QStringLiteral("btnNext"));
  btnNext->setDefault(true);
  auto* buttons = new QHBoxLayout(pnlButtons);
  buttons->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* button : {btnPrev, btnNext}) {
    button->setMinimumSize(120, 34);
    buttons->addWidget(button);
  }
  connect(btnPrev, &QPushButton::clicked, this, &TfmMain::prevClicked);
  connect(btnNext, &QPushButton::clicked, this, &TfmMain::nextClicked);
  pnlButtons->adjustSize();
  return pnlBottom;
}

QPushButton* TfmMain::createImageButton(const QString& name, const QIcon& icon,
                                        const QString& hint) {
  auto* button = new QPushButton(pnlBottom);
  button->setObjectName(name);
  button->setIcon(icon);
  // The 44-pixel button shows a 32-pixel icon, a 6-pixel margin on each side.
  button->setIconSize(QSize(ImageButtonSide - 12, ImageButtonSide - 12));
  button->setFixedSize(ImageButtonSide, ImageButtonSide);
  button->setFlat(true);
  button->setToolTip(hint);
  button->setAccessibleName(hint);
  return button;
}

void TfmMain::placeBottomButtons() {
  const int width = pnlBottom->width();
  // (66 − 44) / 2 = 11: the image buttons sit 11 pixels below the band's top.
  const int buttonTop = (BottomBandHeight - ImageButtonSide) / 2;
  btnHome->move(BandMargin, buttonTop);
  btnMenu->move(width - BandMargin - ImageButtonSide, buttonTop);
  // In a 730-pixel band, for example, a 250-pixel pair starts at x = 240.
  pnlButtons->move((width - pnlButtons->width()) / 2,
                   (BottomBandHeight - pnlButtons->height()) / 2);
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pnlBottom && event->type() == QEvent::Resize) placeBottomButtons();
  // The base filter lets the event through, so the band still handles its own resize.
  return QWidget::eventFilter(watched, event);
}

void TfmMain::AddPage(const PageFactory& factory) {
  // Released from the factory's pointer: the owning TParamPages list holds the page from here, and
  // the stacked layout shows it in the site.
  TParamPage* page = factory().release();
  // Accessible names are given now, and again after every FormShow.
  AccessibleNames::nameFieldsAfterCaptions(*page);
  page->SetOwner(FPages.get());
  siteLayout->addWidget(page);
}

void TfmMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show centres the window and starts the wizard; later show events keep the
  // current page.
  if (FShownBefore) return;
  FShownBefore = true;
  centreOnScreen(*this);
  Controller().NextPageClass = PageClass::TfmSelectWorkType;
  ShowPage(0);
}

void TfmMain::closeEvent(QCloseEvent* event) {
  stopPages();
  event->accept();
}

void TfmMain::keyPressEvent(QKeyEvent* event) {
  // "Далее >" is the default button: Enter that no field took presses it.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter with any modifier goes on to the base handler.
  if (enter && event->modifiers() == Qt::NoModifier) {
    PressNext();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TfmMain::ShowPage(int index) {
  // Every button is enabled before the page's show handler runs, so locks left by an earlier page
  // do not carry over; an out-of-range index stops right after this.
  for (QPushButton* button : {btnNext, btnPrev, btnHome, btnMenu}) button->setEnabled(true);
  if (index < 0 || index >= FPages->Count()) return;
  // Showing the page that is already current does not run its FormShow again, as when Next keeps
  // the wizard on the same page.
  if (index != FIndex) showCurrentPage(index);
  // Only the first page has no way back; elsewhere "< Назад" stays as the page's show
  // handler left it, which may have locked it while the page works.
  if (index == 0) btnPrev->setEnabled(false);
}

void TfmMain::showCurrentPage(int index) {
  TParamPage* page = FPages->Items(index);
  siteLayout->setCurrentWidget(page);
  pnlTop->setText(page->windowTitle());
  FIndex = index;
  runWizardStep(page, [page] { page->FormShow(); });
  // The show handler may have changed captions (a field that follows a chosen mode).
  AccessibleNames::nameFieldsAfterCaptions(*page);
}

void TfmMain::nextClicked() {
  TParamPage* old = Controller().CurrentPage;
  if (!old || !runWizardStep(old, [old] { old->Next(); })) return;
  // A negative index from the class lookup falls back to the first page.
  const int index = std::max(0, FPages->IndexOfClass(Controller().NextPageClass));
  TParamPage* page = FPages->Items(index);
  // A page that keeps the wizard on itself keeps its own way back.
  if (page != old) page->PrevPage = old;
  Controller().CurrentPage = page;
  ShowPage(index);
}

void TfmMain::prevClicked() {
  TParamPage* current = Controller().CurrentPage;
  if (!current || !runWizardStep(current, [current] { current->Prev(); })) return;
  // Any negative index falls back to the first page.
  const int index = std::max(0, FPages->IndexOf(current->PrevPage));
  Controller().CurrentPage = FPages->Items(index);
  ShowPage(index);
}

void TfmMain::homeClicked() {
  TParamPage* current = Controller().CurrentPage;
  if (!current || !runWizardStep(current, [current] { current->Home(); })) return;
  Controller().NextPageClass = PageClass::TfmSelectWorkType;
  Controller().CurrentPage = FPages->Items(0);
  ShowPage(0);
}

void TfmMain::settingsClicked() {
  // Disconnecting first frees the port for the settings dialog; runWizardStep disconnects again
  // after it.
  runWizardStep(this, [] {
    Driver().Disconnect();
    Driver().ShowProperties();
  });
}

void TfmMain::stopPages() {
  // closeEvent and the destructor both call this; the flag lets the pages stop only once.
  if (FPagesStopped) return;
  FPagesStopped = true;
  FPages->CloseEvent();
}

void TfmMain::EnableNext(bool value) { btnNext->setEnabled(value); }
void TfmMain::EnablePrev(bool value) { btnPrev->setEnabled(value); }
void TfmMain::EnableHome(bool value) { btnHome->setEnabled(value); }
void TfmMain::EnableSettings(bool value) { btnMenu->setEnabled(value); }

void TfmMain::PressNext() {
  // A disabled Next is never clicked this way, so Enter cannot get past a page's lock.
  if (btnNext->isEnabled()) btnNext->click();
}

void TfmMain::PressPrev() {
  if (btnPrev->isEnabled()) btnPrev->click();
}

void TfmMain::GoHome() { homeClicked(); }

TParamPage* TfmMain::FindPageByClass(PageClass pageClass) const {
  return FPages->PageByClass(pageClass);
}

TfmReasonCodes& TfmMain::ReasonCodes() { return *FReasonCodes; }

}  // namespace Enrolla
