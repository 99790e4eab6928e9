/*
 * Builds a page that holds other pages on tab sheets, with tab rows above them, and forwards the
 * refresh and store hooks to the page on the active tab. FActiveSheet follows the shown sheet. On
 * a tab change, the page being left stores its fields and the newly shown page refreshes, both
 * skipped while a worker holds the driver. addPage and silent switches block the tab widget's
 * signals and set FActiveSheet themselves, so no hook runs.
 */
#include "TfmTabbedPage.h"

#include "DriverBusyGate.h"
#include "ErrorReporter.h"

#include "PageSheet.h"
#include "TabRows.h"

#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

TfmTabbedPage::TfmTabbedPage(QWidget* parent) : TPage(parent) {
  auto* sheets = new TabbedSheets(this);
  FTabs = sheets;
  FTabs->setObjectName(QStringLiteral("pcPages"));
  auto* rows = new TabRows(*FTabs, this);
  rows->setObjectName(QStringLiteral("tabRows"));
  // The rows are rebuilt whenever a tab is added or removed, addPage included.
  sheets->tabsChanged = [rows] { rows->sync(); };
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(rows);
  layout->addWidget(FTabs);
  connect(FTabs, &QTabWidget::currentChanged, this, &TfmTabbedPage::activeTabChanged);
}

void TfmTabbedPage::addPage(TPage* page) {
  auto* sheet = new PageSheet(page);
  sheet->setObjectName(sheetNameOf(*page));
  page->setVisible(true);
  const QSignalBlocker quiet(FTabs);
  FTabs->addTab(sheet, page->windowTitle());
  // Set by hand because the blocked currentChanged would leave it on the old sheet, null after the
  // first add, so the next switch would store the wrong page or none.
  FActiveSheet = FTabs->currentWidget();
}

QString TfmTabbedPage::sheetNameOf(const QWidget& page) {
  const QString name = page.objectName();
  // The name "fmReceipt" gives "tsReceipt", and "Receipt" also gives "tsReceipt".
  return QStringLiteral("ts") + (name.startsWith(QLatin1String("fm")) ? name.mid(2) : name);
}

void TfmTabbedPage::setActiveTabSilently(int index) {
  if (index < 0 || index >= FTabs->count()) return;
  const QSignalBlocker quiet(FTabs);
  FTabs->setCurrentIndex(index);
  FActiveSheet = FTabs->currentWidget();
}

TPage* TfmTabbedPage::pageOn(QWidget* sheet) {
  auto* scrolled = qobject_cast<PageSheet*>(sheet);
  return scrolled ? qobject_cast<TPage*>(scrolled->widget()) : nullptr;
}

TPage* TfmTabbedPage::activePage() const { return pageOn(FTabs->currentWidget()); }

void TfmTabbedPage::UpdatePage() {
  TPage* page = activePage();
  if (page && driverFree()) page->UpdatePage();
}

void TfmTabbedPage::UpdateObject() {
  TPage* page = activePage();
  if (page && driverFree()) page->UpdateObject();
}

bool TfmTabbedPage::driverFree() { return !DriverBusyGate::heldBy(); }

void TfmTabbedPage::activeTabChanged() {
  ErrorReporter::guard(this, [this] {
    QWidget* left = std::exchange(FActiveSheet, FTabs->currentWidget());
    if (TPage* page = pageOn(left); page && driverFree()) page->UpdateObject();
    UpdatePage();
  });
}
