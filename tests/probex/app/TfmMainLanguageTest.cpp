/*
 * Checks how the main window's interface language is chosen, stored and applied across starts,
 * using the shared main-window fixture that starts and stops the window and records notices and
 * error messages. Choosing a language writes it to the locale ini file at once and shows a restart
 * notice, while the running window keeps its texts. Only the next start() applies the stored
 * language to menus, lists, tabs, toolkit dialogs and locale formatting. Failures to store the
 * choice, to read a translation catalogue or to create the driver are checked to be reported
 * through the error messages, in the expected language.
 */
#include "InterfaceLanguage.h"
#include "MainWindowFixture.h"
#include "QtPrinters.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMenu>

namespace {

// Each helper looks its object up on every call rather than keeping a pointer, so it can be used
// again after the window is started anew.
class TfmMainLanguageTest : public MainWindowFixture {
 protected:
  QAction* item(const char* name) const { return find<QAction>(QString::fromLatin1(name)); }
  QString menuTitle() const { return find<QMenu>(QStringLiteral("mnuFile"))->title(); }
  QString storedLanguage() const {
    // Reads back what the language menu wrote, so the test sees the stored choice and not just the
    // window's state.
    return InterfaceLanguage::read(profile.paths().localeIniPath());
  }
};

TEST_F(TfmMainLanguageTest, EnglishIsStoredAtOnceAndShownFromTheNextStart) {
  start();
  // At a start with no language stored by the test, Russian is the checked item.
  EXPECT_TRUE(item("miRussian")->isChecked());
  item("miEnglish")->trigger();
  EXPECT_EQ(storedLanguage(), "EN");
  EXPECT_EQ(notices.captions, QStringList{"Внимание"});
  EXPECT_EQ(notices.texts, QStringList{"Для измения языка необходимо перезапустить приложение"});
  EXPECT_TRUE(item("miEnglish")->isChecked());
  EXPECT_FALSE(item("miRussian")->isChecked());
  EXPECT_EQ(menuTitle(), "Файл") << "the running program keeps its language";
  stop();

  // The second start reads the stored "EN", so menus, group list, tabs, labels and buttons now
  // show English.
  start();
  EXPECT_TRUE(item("miEnglish")->isChecked());
  EXPECT_FALSE(item("miRussian")->isChecked());
  EXPECT_EQ(menuTitle(), "File");
  EXPECT_EQ(item("miExit")->text(), "E&xit");
  EXPECT_EQ(groupList()->item(0)->text(), "  01. Status");
  EXPECT_EQ(group(1)->tabs()->tabText(0), "Requests");
  EXPECT_EQ(find<QLabel>(QStringLiteral("lblPassword"))->text(), "Password:");
  EXPECT_EQ(find<QPushButton>(QStringLiteral("btnProperties"))->text(), "Properties");

  // Switching back stores "RU" at once, yet the notice is in English because the running window
  // keeps the language it started with.
  item("miRussian")->trigger();
  EXPECT_EQ(storedLanguage(), "RU");
  EXPECT_EQ(notices.captions.last(), "Attention");
  EXPECT_EQ(notices.texts.last(), "Restart the application to change the language");
  EXPECT_TRUE(errors.messages.isEmpty());
}

// The toolkit's own texts (a file dialog's) and the dates follow the interface language,
// not the machine's locale, which here is only C.
TEST_F(TfmMainLanguageTest, TheToolkitsDialogsAndDatesSpeakTheInterfaceLanguage) {
  // Russian formats the short date with dots and groups thousands with a no-break space and a
  // decimal comma; English puts the month first with a two-digit year.
  const QDate date(2026, 12, 13);
  start();
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Перейти к:");
  EXPECT_EQ(QLocale().toString(date, QLocale::ShortFormat), "13.12.2026");
  EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1\u00A0234,50"));
  item("miEnglish")->trigger();
  stop();

  start();
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
  EXPECT_EQ(QLocale().toString(date, QLocale::ShortFormat), "12/13/26");
}

TEST_F(TfmMainLanguageTest, ALanguageThatCannotBeStoredIsReportedAndTheChoiceStays) {
  start();
  // A folder at the ini file's path makes the write fail, so the trigger must report an error,
  // keep Russian checked and show no restart notice.
  QDir().mkpath(profile.paths().localeIniPath());  // a folder where the file should be
  item("miEnglish")->trigger();
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].startsWith("Не удалось сохранить язык интерфейса"));
  EXPECT_TRUE(item("miRussian")->isChecked());
  EXPECT_TRUE(notices.texts.isEmpty());
}

TEST_F(TfmMainLanguageTest, AMissingCatalogueIsReportedAndTheInterfaceStaysRussian) {
  // English is stored, then the window is built with a catalogue folder that does not exist: one
  // error is reported and the texts stay Russian, yet the menu still marks the stored English.
  InterfaceLanguage::write(profile.paths().localeIniPath(), InterfaceLanguage::English);
  ProbexPaths paths = profile.paths();
  paths.setCatalogueFolder(QStringLiteral("/nonexistent/locale"));
  // Built here directly so that the changed paths are the ones the window uses.
  window = std::make_unique<TfmMain>(registry, paths);
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].startsWith("Не удалось прочитать каталог перевода"));
  EXPECT_EQ(menuTitle(), "Файл");
  EXPECT_TRUE(item("miEnglish")->isChecked());
}

// The driver is created after the language is chosen, so its creation error, prefix and
// reason alike, reads in the interface's language.
TEST_F(TfmMainLanguageTest, ADriverThatCannotBeCreatedIsReportedInTheInterfaceLanguage) {
  struct Case {
    QString language;
    const char* message;
  };
  // Each case pairs the stored language with the whole expected error, both the prefix and the
  // factory's reason translated.
  const Case cases[] = {
      {InterfaceLanguage::English,
       "Error creating the driver object: The driver factory created no object"},
      {InterfaceLanguage::Russian,
       "Ошибка создания объекта драйвера: Фабрика драйвера не создала объект"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language.toStdString());
    InterfaceLanguage::write(profile.paths().localeIniPath(), c.language);
    errors.messages.clear();
    // The driver is freed and the factory made to return no object, so start() must fail to create
    // one; the previous factory is put back right after so the next case and later tests get a
    // working driver.
    FreeDriver();
    const auto previous = setDriverControlFactory([] { return std::unique_ptr<IFerox>(); });
    start();
    setDriverControlFactory(previous);
    EXPECT_EQ(errors.messages, QStringList{QString::fromUtf8(c.message)});
    stop();
  }
}

}  // namespace
