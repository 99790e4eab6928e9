#include "AppTestSupport.h"
#include "CatalogueEntries.h"
#include "DriverSurface.h"
#include "FormTexts.h"
#include "GettextCatalogue.h"
#include "InterfaceLanguage.h"
#include "PageRegistry.h"
#include "ProbexDialogs.h"
#include "QtPrinters.h"
#include "RecordingDriverScope.h"
#include "ShownTexts.h"
#include "TPage.h"
#include "TfmAbout.h"
#include "TfmDump.h"
#include "TfmMain.h"
#include "TfmSelectFNDocumentRange.h"
#include "Translation.h"
#include "UnnamedFields.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The program's own forms as they are at start, in the language of the profile.
class ProbexFormsTest : public ::testing::Test {
 protected:
  void startIn(const QString& language) {
    stop();
    InterfaceLanguage::write(profile.paths().localeIniPath(), language);
    main = std::make_unique<TfmMain>(probexPages(), profile.paths());
    dialogs = std::make_unique<ProbexDialogs>(*main, profile.paths());
    about = std::make_unique<TfmAbout>(QStringLiteral("4.13.0.594"), main.get());
    // The dialogs pages open while they run, made as their pages make them.
    dump = std::make_unique<TfmDump>(QByteArray(64, '\x5A'), main.get());
    documentRange = std::make_unique<TfmSelectFNDocumentRange>(10, main.get());
  }

  // The forms parented to the main window go first.
  void stop() {
    documentRange.reset();
    dump.reset();
    about.reset();
    dialogs.reset();
    main.reset();
  }

  void forEachForm(const std::function<void(QWidget&)>& visit) {
    for (QWidget* form :
         {static_cast<QWidget*>(main.get()), static_cast<QWidget*>(&dialogs->reasonCodes()),
          static_cast<QWidget*>(&dialogs->exPayments()),
          static_cast<QWidget*>(&dialogs->exPayments2()), static_cast<QWidget*>(about.get()),
          static_cast<QWidget*>(dump.get()), static_cast<QWidget*>(documentRange.get())})
      visit(*form);
  }

  // The texts of every form, every page of the registry included.
  QList<ShownText> everyShownText() {
    for (const PageGroup& group : probexPages())
      for (const PageEntry& entry : group.pages)
        EXPECT_NE(main->findChild<TPage*>(entry.className.mid(1)), nullptr)
            << entry.className.toStdString() << " is not in the main window";
    QList<ShownText> texts;
    forEachForm([&](QWidget& form) { texts << shownTexts(form); });
    return texts;
  }

  RecordingDriverScope scope;
  TemporaryProfile profile;
  std::unique_ptr<TfmMain> main;
  std::unique_ptr<ProbexDialogs> dialogs;
  std::unique_ptr<TfmAbout> about;
  std::unique_ptr<TfmDump> dump;
  std::unique_ptr<TfmSelectFNDocumentRange> documentRange;
};

// One walk over every text the forms show, checked in both languages: in English no
// Russian word is left, and in Russian every text has its English entry (a name a field
// takes from its caption is the caption's text, which has the entry).
TEST_F(ProbexFormsTest, TheEnglishInterfaceShowsNoRussianText) {
  startIn(InterfaceLanguage::English);
  QStringList russian;
  for (const ShownText& shown : everyShownText())
    if (isRussian(shown.text)) russian << shown.where + ": " + shown.text;
  EXPECT_TRUE(russian.isEmpty()) << russian.size() << " texts\n"
                                 << russian.join('\n').toStdString();
}

TEST_F(ProbexFormsTest, TheCatalogueHasAnEntryForEveryRussianTextShown) {
  startIn(InterfaceLanguage::Russian);
  const auto catalogue = GettextCatalogue::load(profile.paths().catalogueFolder() +
                                                QStringLiteral("/en/LC_MESSAGES/Probex.mo"));
  ASSERT_TRUE(catalogue);
  const CatalogueEntries entries(*catalogue);
  QStringList missing;
  for (const ShownText& shown : everyShownText())
    if (isRussian(shown.text) && !shown.takenFromCaption && !entries.cover(shown.text))
      missing << shown.where + ": " + shown.text;
  missing.removeDuplicates();
  EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts\n"
                                 << missing.join('\n').toStdString();
}

// Screen readers announce every input and output of every page and dialog by its name,
// in the interface's language.
TEST_F(ProbexFormsTest, EveryFieldOfEveryFormHasAnAccessibleName) {
  for (const QString& language : {InterfaceLanguage::Russian, InterfaceLanguage::English}) {
    SCOPED_TRACE(language.toStdString());
    startIn(language);
    QStringList unnamed;
    forEachForm([&](QWidget& form) {
      for (const QString& field : unnamedFields(form)) unnamed << form.objectName() + ": " + field;
    });
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.size() << " fields\n"
                                   << unnamed.join('\n').toStdString();
  }
}

// A screen reader meets the workbench as a window with its caption, not as a pane.
TEST_F(ProbexFormsTest, TheMainFormIsAnnouncedAsAWindow) {
  startIn(InterfaceLanguage::Russian);
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(main.get());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), main->windowTitle());
}

// A form text the catalogue lacks stays Russian in the English interface.
TEST_F(ProbexFormsTest, TheCatalogueTranslatesEveryTextOfEveryForm) {
  startIn(InterfaceLanguage::English);
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  QStringList untranslated;
  forEachForm([&](QWidget& form) {
    mapFormTexts(form, [&](const QString& text) {
      if (text.contains(cyrillic)) untranslated << form.objectName() + ": " + text;
      return text;
    });
  });
  for (const char* message : {"Внимание", "Для измения языка необходимо перезапустить приложение"})
    if (Translation::translate(QString::fromUtf8(message)).contains(cyrillic))
      untranslated << QString::fromUtf8(message);
  EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join('\n').toStdString();
}

TEST_F(ProbexFormsTest, EveryFieldCaptionIsItsFieldsBuddy) {
  startIn(InterfaceLanguage::Russian);
  QStringList orphans;
  forEachForm([&](QWidget& form) {
    for (const QLabel* label : form.findChildren<QLabel*>())
      if (label->text().endsWith(QLatin1Char(':')) && !label->buddy())
        orphans << form.objectName() + ": " + label->text();
  });
  EXPECT_TRUE(orphans.isEmpty()) << orphans.join('\n').toStdString();
}

// Users and screen readers find a field by its label; pages say in the hint which driver
// property a field feeds, by its name on the control's surface.
TEST_F(ProbexFormsTest, EveryPageFieldHasALabelAndItsHintIsAProperty) {
  startIn(InterfaceLanguage::Russian);
  QSet<const QWidget*> labelled;
  for (const QLabel* label : main->findChildren<QLabel*>())
    if (label->buddy()) labelled.insert(label->buddy());
  QStringList problems;
  for (const QWidget* field : main->findChildren<QWidget*>()) {
    const bool input = qobject_cast<const QLineEdit*>(field) || qobject_cast<const QSpinBox*>(field) ||
                       qobject_cast<const QComboBox*>(field) ||
                       qobject_cast<const QPlainTextEdit*>(field) ||
                       qobject_cast<const QDateTimeEdit*>(field);
    if (!input || field->objectName().isEmpty() || field->objectName().startsWith(QLatin1String("qt_")))
      continue;
    if (!labelled.contains(field) && field->accessibleName().isEmpty())
      problems << field->objectName() + ": no label";
    const QString hint = field->toolTip();
    if (!hint.isEmpty() && !findProperty(hint.toStdString()))
      problems << field->objectName() + ": hint " + hint + " is no driver property";
  }
  EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

}  // namespace
