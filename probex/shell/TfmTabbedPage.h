#pragma once

#include "TPage.h"

class QTabWidget;

// A group of pages shown as tabs of one tab control that fills the page. Showing and
// leaving the group, or switching its tabs, reaches the page on the active tab, except
// while a worker holds the driver: a page's refresh reads and writes the driver outside
// any action, so the busy gate would not stop it, and the page keeps its fields instead.
class TfmTabbedPage : public TPage {
  Q_OBJECT

 public:
  explicit TfmTabbedPage(QWidget* parent = nullptr);

  QTabWidget* tabs() const { return FTabs; }
  // Puts the page on a new tab sheet, filling it (scrolling inside it when the sheet is
  // smaller than the page), with the page's caption on the tab.
  // A sheet is named after its page (fmReceipt on tsReceipt), so that the names of its
  // controls stay the same from run to run whatever pages join the group. Adding calls
  // no page hooks.
  void addPage(TPage* page);
  // Makes a tab active the way adding pages does, calling no page hooks: the main window
  // brings back the stored tab before the group is first shown, so that only the page
  // the user will see is refreshed. An index out of range is ignored.
  void setActiveTabSilently(int index);

  void UpdatePage() override;
  void UpdateObject() override;

 private:
  static QString sheetNameOf(const QWidget& page);
  // The page a sheet scrolls; nullptr for a sheet that holds none.
  static TPage* pageOn(QWidget* sheet);
  TPage* activePage() const;
  static bool driverFree();
  void activeTabChanged();

  QTabWidget* FTabs;  // its own bar hidden: the tabs show in rows above it (TabRows)
  // The tab control reports a change only after it happened, so the sheet being left
  // is kept here; a pointer rather than an index survives tabs being removed.
  QPointer<QWidget> FActiveSheet;
};
