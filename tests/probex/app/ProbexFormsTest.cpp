#include "AppTestSupport.h"
#include "DriverSurface.h"
#include "FormTexts.h"
#include "InterfaceLanguage.h"
#include "ProbexDialogs.h"
#include "QtPrinters.h"
#include "RecordingDriverScope.h"
#include "TfmAbout.h"
#include "TfmMain.h"
#include "Translation.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QSpinBox>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The program's own forms as they are at start, in the language of the profile.
class ProbexFormsTest : public ::testing::Test {
 protected:
  void startIn(const QString& language) {
    InterfaceLanguage::write(profile.paths().localeIniPath(), language);
    main = std::make_unique<TfmMain>(probexPages(), profile.paths());
    dialogs = std::make_unique<ProbexDialogs>(*main, profile.paths());
    about = std::make_unique<TfmAbout>(QStringLiteral("4.13.0.594"), main.get());
  }

  void forEachForm(const std::function<void(QWidget&)>& visit) {
    for (QWidget* form :
         {static_cast<QWidget*>(main.get()), static_cast<QWidget*>(&dialogs->reasonCodes()),
          static_cast<QWidget*>(about.get())})
      visit(*form);
  }

  RecordingDriverScope scope;
  TemporaryProfile profile;
  std::unique_ptr<TfmMain> main;
  std::unique_ptr<ProbexDialogs> dialogs;
  std::unique_ptr<TfmAbout> about;
};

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
