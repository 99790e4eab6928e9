/*
 * Checks the two extra-payment dialogs, which share one layout but cover different ranges of sum
 * fields: 5 to 16 for TfmExPayments2 and 3 to 13 for TfmExPayments. The tests find widgets by
 * object name, edit their texts, press OK or Escape, and read the parsed values back through Summ.
 * They show three rules. OK parses every field before storing any, and it keeps the dialog open
 * and reports the bad field through ErrorCapture. Other ways of closing bring back the last
 * accepted texts. readRestoredTexts stops at the first text it cannot parse.
 */
#include "FeroxError.h"
#include "ShellTestSupport.h"
#include "TfmExPayments.h"
#include "TfmExPayments2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Throws instead of returning null, so a missing field fails the test with its number rather than
// crashing on a dereference.
QLineEdit& summField(QDialog& dialog, int number) {
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edtSumm%1").arg(number));
  if (!edit) throw std::runtime_error("no field for sum " + std::to_string(number));
  return *edit;
}

void clickOk(QDialog& dialog) {
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
}

TEST(ExtraPaymentsDialogTest, BothDialogsShareOneDesignWithTheirOwnSums) {
  TfmExPayments2 receiptSumms;
  TfmExPayments operationSumms;
  // Current of each class returns the instance just built, even while the other class's dialog is
  // alive, so each class keeps its own.
  EXPECT_EQ(TfmExPayments2::Current(), &receiptSumms);
  EXPECT_EQ(TfmExPayments::Current(), &operationSumms);
  struct Design {
    ExtraPaymentsDialog* dialog;
    const char* name;
    int first;
    int last;
  };
  // The same checks run over twelve fields (5 to 16) for the receipt dialog and eleven (3 to 13)
  // for the operation dialog.
  for (const Design& d : {Design{&receiptSumms, "fmExPayments2", 5, 16},
                          Design{&operationSumms, "fmExPayments", 3, 13}}) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(d.dialog->objectName(), d.name);
    EXPECT_EQ(d.dialog->windowTitle(), "Доп. типы оплаты");
    EXPECT_TRUE(d.dialog->windowFlags() & Qt::Tool);
    QStringList captions;
    // Every label must have a buddy. The captions are compared in findChildren order with the
    // expected "Сумма N:" list, so an extra, missing or reordered label fails.
    for (const QLabel* label : d.dialog->findChildren<QLabel*>()) {
      captions << label->text();
      EXPECT_NE(label->buddy(), nullptr);
    }
    QStringList expected;
    for (int number = d.first; number <= d.last; ++number) {
      expected << QStringLiteral("Сумма %1:").arg(number);
      EXPECT_EQ(summField(*d.dialog, number).text(), "0");
      EXPECT_EQ(summField(*d.dialog, number).maxLength(), 16);
      // A fresh dialog holds a default Currency for each sum, matching the "0" shown in its field.
      EXPECT_EQ(d.dialog->Summ(number), Currency());
    }
    EXPECT_EQ(captions, expected);
    // The field one past the last number must not exist, which pins the upper end of the range.
    EXPECT_EQ(d.dialog->findChild<QLineEdit*>(QStringLiteral("edtSumm%1").arg(d.last + 1)),
              nullptr);
    EXPECT_TRUE(d.dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->isDefault());
  }
}

TEST(ExtraPaymentsDialogTest, OkTakesEveryValueOrNoneAndStaysOpenOnAnInvalidField) {
  ErrorCapture errors;
  TfmExPayments2 dialog;
  dialog.show();
  // "5,5" with a comma is valid, so only field 14 fails. Summ(5) still stays unset afterwards,
  // which shows nothing is stored until every field parses.
  summField(dialog, 5).setText(QStringLiteral("5,5"));
  summField(dialog, 14).setText(QStringLiteral("abc"));
  clickOk(dialog);
  // The message names the field as Summ14, not by its widget name edtSumm14.
  EXPECT_EQ(errors.messages, QStringList{"Некорректное значение в поле\n\"Summ14\""});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.Summ(5), Currency());

  summField(dialog, 14).setText(QStringLiteral("14"));
  clickOk(dialog);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Summ(5), Currency::fromString(u"5.5"));
  EXPECT_EQ(dialog.Summ(14), Currency::fromString(u"14"));
  // The successful second OK adds no message; the count stays at the one from the first attempt.
  EXPECT_EQ(errors.messages.size(), 1);
}

TEST(ExtraPaymentsDialogTest, ClosingAnyOtherWayKeepsTheValuesAndTheirTexts) {
  TfmExPayments dialog;
  // accept() records 3 as the accepted value without going through the OK button.
  summField(dialog, 3).setText(QStringLiteral("3"));
  dialog.accept();
  dialog.show();
  summField(dialog, 3).setText(QStringLiteral("300"));
  summField(dialog, 13).setText(QStringLiteral("oops"));
  // Escape discards the edits. Summ(3) stays 3, field 3 shows "3" again, and field 13's "oops"
  // goes back to "0", its last accepted text.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.Summ(3), Currency::fromString(u"3"));
  EXPECT_EQ(summField(dialog, 3).text(), "3");
  EXPECT_EQ(summField(dialog, 13).text(), "0");
}

TEST(ExtraPaymentsDialogTest, RestoredTextsAreReadUpToTheFirstInvalidOne) {
  TfmExPayments2 dialog;
  summField(dialog, 5).setText(QStringLiteral("5"));
  summField(dialog, 6).setText(QStringLiteral("6,06"));
  summField(dialog, 7).setText(QStringLiteral("x7"));
  summField(dialog, 8).setText(QStringLiteral("8"));
  // Fields 5 and 6 parse, 7 is invalid and 8 would parse. The exception from 7 leaves 5 and 6
  // stored and 8 untouched, so reading stops at the failure rather than validating everything
  // first.
  try {
    dialog.readRestoredTexts();
    FAIL() << "an invalid restored text was taken";
  } catch (const FeroxError& error) {
    EXPECT_EQ(error.message(), "Некорректное значение в поле\n\"Summ7\"");
  }
  EXPECT_EQ(dialog.Summ(5), Currency::fromString(u"5"));
  EXPECT_EQ(dialog.Summ(6), Currency::fromString(u"6.06"));
  EXPECT_EQ(dialog.Summ(7), Currency());
  EXPECT_EQ(dialog.Summ(8), Currency());

  // Once field 7 parses, the same call reads on through field 8.
  summField(dialog, 7).setText(QStringLiteral("7"));
  dialog.readRestoredTexts();
  EXPECT_EQ(dialog.Summ(8), Currency::fromString(u"8"));
}

}  // namespace
