#include "GuideImage.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "PageRegistry.h"
#include "ProbexDialogs.h"
#include "ProbexPaths.h"
#include "TfmMain.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>

#include <cstdio>
#include <functional>

namespace {

// The step a user takes first on a page, where it is cheap and shows the page at work.
struct FirstStep {
  const char* pageClass;
  std::function<bool(QWidget& page)> take;
};

bool setText(QWidget& page, const char* field, const QString& text) {
  auto* edit = page.findChild<QLineEdit*>(QString::fromLatin1(field));
  if (edit) edit->setText(text);
  return edit != nullptr;
}

// Two items at 12,50 paid with 30 in cash: the receipt closes with 5 in change.
bool saleAndClose(QWidget& page) {
  return setText(page, "edtPrice", QStringLiteral("12,50")) &&
         setText(page, "edtQuantity", QStringLiteral("2")) && clickAndWait(page, "btnSale") &&
         setText(page, "edtSumm1", QStringLiteral("30")) && clickAndWait(page, "btnCloseCheck");
}

const FirstStep firstSteps[] = {
    {"TfmDeviceStatus", [](QWidget& page) { return clickAndWait(page, "btnGetECRStatus"); }},
    {"TfmReceipt", saleAndClose},
    {"TfmReports",
     [](QWidget& page) { return clickAndWait(page, "btnPrintReportWithoutCleaning"); }},
};

bool takeFirstStep(const QString& pageClass, QWidget& page) {
  for (const FirstStep& step : firstSteps)
    if (pageClass == QLatin1String(step.pageClass)) return step.take(page);
  return true;
}

// Brings the page to the front of its group's tabs, as a click on its tab would.
void showTab(QWidget& page) {
  for (QWidget* parent = page.parentWidget(); parent; parent = parent->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
      for (int tab = 0; tab < tabs->count(); ++tab)
        if (tabs->widget(tab) == &page || tabs->widget(tab)->isAncestorOf(&page))
          tabs->setCurrentIndex(tab);
      return;
    }
}

}  // namespace

// Pictures for the user guide: Probex on the embedded virtual register of a clean profile,
// each page group in the order of its list (its first page, or every page with
// --every-page), after the first step a user would take where it is cheap:
//   xvfb-run -s "-screen 0 1366x768x24" probex_guide_screenshots FOLDER [--every-page]
// writes FOLDER/probex-NN-Class.png, NN the group's number.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() < 2 || arguments.size() > 3 ||
      (arguments.size() == 3 && arguments[2] != u"--every-page")) {
    std::fputs("usage: probex_guide_screenshots FOLDER [--every-page]\n", stderr);
    return 2;
  }
  const QDir folder(arguments[1]);
  if (!folder.mkpath(QStringLiteral("."))) return 1;
  const bool everyPage = arguments.size() == 3;
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/probex/icon.png")));

  const IsolatedProfile registerProfile;
  const ProbexPaths paths(registerProfile.path(QStringLiteral("probex")));
  installFeroxControl();
  TfmMain window(probexPages(), paths);
  ProbexDialogs dialogs(window, paths);
  // As a fresh profile opens it on the screen the pictures are taken on.
  window.resize(window.firstRunSize(window.screen()->availableGeometry()));
  window.show();
  auto* groups = window.findChild<QListWidget*>(QStringLiteral("lbPages"));

  int row = 0;
  int saved = 0;
  bool allSaved = true;
  for (const PageGroup& group : probexPages()) {
    if (group.pages.empty()) continue;
    groups->setCurrentRow(row++);
    for (const PageEntry& entry : group.pages) {
      auto* page = window.findChild<QWidget*>(entry.className.mid(1));
      if (!page) continue;
      showTab(*page);
      if (!takeFirstStep(entry.className, *page))
        std::fprintf(stderr, "%s: the first step did not end\n", qPrintable(entry.className));
      const QString name = QStringLiteral("probex-%1-%2.png")
                               .arg(group.number, 2, 10, QLatin1Char('0'))
                               .arg(entry.className);
      const bool ok = saveGuidePicture(window, folder.filePath(name));
      allSaved = allSaved && ok;
      saved += ok ? 1 : 0;
      if (!everyPage) break;
    }
  }
  std::printf("%d pictures saved in %s\n", saved, qPrintable(folder.path()));
  return allSaved ? 0 : 1;
}
