/*
 * Tests the extra-payment dialogs across program start and exit. ProbexDialogs creates both
 * dialogs and makes them the current ones, restores their sum fields from the profile's settings,
 * reports a stored text that does not parse, and stores accepted texts when it is destroyed. Two
 * more tests check the English interface: the dialogs' titles and labels, and the receipt page's
 * correction caption. The fixture switches to Russian on entry and on exit, so a test that
 * switches to English does not carry into the next.
 */
#include "AppTestSupport.h"
#include "RegisteredPage.h"
#include "InterfaceLanguage.h"
#include "ProbexDialogs.h"
#include "RecordingDriverScope.h"
#include "ShellTestSupport.h"
#include "TfmReceipt.h"
#include "Translation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The program's start and exit as far as the extra payment dialogs go: created with the
// main window, their texts restored and read, stored at exit.
class ExtraPaymentsAtStartTest : public ::testing::Test {
 protected:
  ExtraPaymentsAtStartTest() {
    Translation::use(InterfaceLanguage::Russian, profile.paths().catalogueFolder());
  }
  ~ExtraPaymentsAtStartTest() override {
    Translation::use(InterfaceLanguage::Russian, profile.paths().catalogueFolder());
  }

  static void setSumm(QDialog& dialog, int number, const QString& text) {
    // Takes a sum field by number, for example 16 for edtSumm16; findChild gives null for a number
    // the dialog lacks.
    dialog.findChild<QLineEdit*>(QStringLiteral("edtSumm%1").arg(number))->setText(text);
  }

  TemporaryProfile profile;
  QWidget mainWindow;
};

TEST_F(ExtraPaymentsAtStartTest, ConfirmedSumsComeBackAtTheNextStart) {
  {
    ProbexDialogs dialogs(mainWindow, profile.paths());
    EXPECT_EQ(TfmExPayments2::Current(), &dialogs.exPayments2());
    EXPECT_EQ(TfmExPayments::Current(), &dialogs.exPayments());
    setSumm(dialogs.exPayments2(), 16, QStringLiteral("1 600,5"));
    dialogs.exPayments2().accept();
    setSumm(dialogs.exPayments(), 3, QStringLiteral("3"));
    dialogs.exPayments().accept();
  }
  // The text is stored as typed, with a space and a decimal comma, and it reads back as 1600.5.
  EXPECT_EQ(profile.settings()->value("fmExPayments2.edtSumm16").toString(), "1 600,5");
  ProbexDialogs dialogs(mainWindow, profile.paths());
  EXPECT_EQ(dialogs.exPayments2().Summ(16), Currency::fromString(u"1600.5"));
  EXPECT_EQ(dialogs.exPayments2().Summ(5), Currency());
  EXPECT_EQ(dialogs.exPayments().Summ(3), Currency::fromString(u"3"));
}

TEST_F(ExtraPaymentsAtStartTest, AStoredTextThatDoesNotReadIsReportedAndTheProgramGoesOn) {
  // Summ7 does not parse, so one error names it. Summ5 before it is read, while Summ8 after it
  // stays zero, so reading stops at the bad field.
  profile.store("fmExPayments2.edtSumm5", "5");
  profile.store("fmExPayments2.edtSumm7", "семь");
  profile.store("fmExPayments2.edtSumm8", "8");
  ErrorCapture errors;
  ProbexDialogs dialogs(mainWindow, profile.paths());
  EXPECT_EQ(errors.messages, QStringList{"Некорректное значение в поле\n\"Summ7\""});
  EXPECT_EQ(dialogs.exPayments2().Summ(5), Currency::fromString(u"5"));
  EXPECT_EQ(dialogs.exPayments2().Summ(7), Currency());
  EXPECT_EQ(dialogs.exPayments2().Summ(8), Currency());
}

TEST_F(ExtraPaymentsAtStartTest, TheDialogsSpeakEnglishInTheEnglishInterface) {
  Translation::use(InterfaceLanguage::English, profile.paths().catalogueFolder());
  ProbexDialogs dialogs(mainWindow, profile.paths());
  // Any character in the Cyrillic block counts as untranslated text.
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  for (QDialog* dialog : {static_cast<QDialog*>(&dialogs.exPayments2()),
                          static_cast<QDialog*>(&dialogs.exPayments())}) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    EXPECT_EQ(dialog->windowTitle(), "Extra payment types");
    for (const QLabel* label : dialog->findChildren<QLabel*>())
      EXPECT_FALSE(label->text().contains(cyrillic)) << label->text().toStdString();
  }
}

TEST_F(ExtraPaymentsAtStartTest, CorrectionCaptionsFollowTheInterfaceLanguage) {
  Translation::use(InterfaceLanguage::English, profile.paths().catalogueFolder());
  RecordingDriverScope scope;
  // ModelIndex 5, with ModelParamValue 3 on the first UpdatePage and 0 on the second, switches the
  // caption from Correction to Storno.
  scope.recorder().preset("ModelIndex", 5);
  scope.recorder().on("ReadModelParamValue").setsInTurn("ModelParamValue", {3, 0});
  RegisteredPage<TfmReceipt> page;
  page.UpdatePage();
  auto* storno = page.findChild<QPushButton*>(QStringLiteral("btnStorno"));
  EXPECT_EQ(storno->text(), "Correction");
  page.UpdatePage();
  EXPECT_EQ(storno->text(), "Storno");
}

}  // namespace
