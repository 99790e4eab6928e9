/*
 * Drives the wizard through the pages of a new registration by the texts a user reads, then checks
 * what it printed and what the register holds. Every step works on one WizardPass; the steps that
 * span several pages check the page class after each "Далее >" and stop early when the wizard
 * shows another page. Such a stop returns false or a partly filled NewRegistration, and the
 * failure is already recorded by WizardPass::isOn. registerNewStorage chains the other steps.
 * registrationHeld and tableText read the register afterwards through a separate control, which
 * they disconnect before they return.
 */
#include "PassSteps.h"

#include "RegistrationNumber.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

using P = Enrolla::PageClass;

// The same INN goes into the INN field, into the RNM that rnmFor builds from it, and into the
// report line that registerNewStorage expects, so these three agree only as long as they all read
// this one constant.
const QString EntrepreneurInn = QStringLiteral("123456789047");
const QString DemonstrationInn = QStringLiteral("5001234561");

// The serial is whatever follows the first ", зав. номер " in the device label, trimmed; for
// example "…, зав. номер 0001 " gives "0001". When the label has no such separator, section
// returns an empty string.
QString shownSerial(WizardPass& pass) {
  return pass.shown("lblDevice").section(QStringLiteral(", зав. номер "), 1).trimmed();
}

// fillEntrepreneurPages types this value into the RNM field, so the RNM is tied to the serial that
// shownSerial read before the storage reset.
QString rnmFor(const QString& inn, const QString& serial) {
  return GenerateRNM(QStringLiteral("7"), inn, serial, RnmPadding::KeepLonger);
}

// The OFD page as an operator's contract gives it.
void enterOfdSettings(WizardPass& pass) {
  // WizardPass::type matches each label exactly against the page's QLabel texts, colon included,
  // and throws when it finds none.
  const std::pair<const char*, const char*> fields[] = {
      {"Сервер ОФД (URL):", "ofd.example"},
      {"Порт сервера ОФД:", "7777"},
      {"Имя ОФД:", "ОФД Пример"},
      {"URL ОФД:", "www.ofd.example"},
      {"ИНН ОФД:", "7704211201"},
      {"URL налог. органа:", "www.nalog.gov.ru"},
      {"Сервер КМ:", "km.example"},
      {"Порт сервера КМ:", "8888"},
      {"E-mail отправителя:", "kassa@example.ru"}};
  for (const auto& [label, text] : fields)
    pass.type(QString::fromUtf8(label), QString::fromUtf8(text));
}

// leftJustified pads the label but never cuts it. For example, "ИНН пользователя:" has 17
// characters, so it gets 7 spaces, then ": ", then the value.
QString reportPair(const QString& label, const QString& value) {
  return label.leftJustified(24, u' ') + QStringLiteral(": ") + value;
}

void chooseChangeReasons(WizardPass& pass, const QStringList& reasons) {
  // withDialog's timer runs this lambda inside the dialog's own event loop. A box is clicked only
  // when its accessible name ends with a wanted reason and it is still unticked, so boxes ticked
  // earlier stay ticked and a reason listed twice does not untick its box. Clicking OK ends the
  // dialog; if no dialog opens, chosen is false.
  const bool chosen =
      pass.withDialog([&pass] { pass.press(QStringLiteral("Выбрать коды...")); },
                      [&reasons](QDialog& dialog) {
                        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                          for (const QString& reason : reasons)
                            if (box->accessibleName().endsWith(reason) && !box->isChecked())
                              box->click();
                        for (QPushButton* button : dialog.findChildren<QPushButton*>())
                          if (button->text() == QStringLiteral("OK")) button->click();
                      });
  EXPECT_TRUE(chosen) << "the reasons' dialog did not open";
}

void enterUserData(WizardPass& pass, const QString& user, const QString& address) {
  pass.type(QStringLiteral("Наименование организации:"), user);
  pass.type(QStringLiteral("Имя оператора:"), QStringLiteral("Кассир Петров"));
  pass.type(QStringLiteral("Адрес расчетов:"), address);
  pass.type(QStringLiteral("Место расчетов:"), QStringLiteral("Магазин у дома"));
  pass.type(QStringLiteral("E-mail отправителя:"), QStringLiteral("kassa@example.ru"));
}

void registerWhatIsShown(WizardPass& pass, const QString& expectedLine) {
  // An ASSERT returns from this void function, which is why callers check the page again
  // afterwards.
  ASSERT_TRUE(pass.isOn(P::TfmFiscalizationBefore));
  // The lines are joined, so expectedLine may also span several of them. On failure the whole memo
  // is printed.
  EXPECT_TRUE(pass.memoLines().join(u'\n').contains(expectedLine))
      << pass.memoLines().join(u'\n').toStdString();
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmFiscalizationInfo));
}

QStringList printReportAndFinish(WizardPass& pass) {
  // The report is read before leaving, because memoLines reads whichever page is current.
  const QStringList report = pass.memoLines();
  pass.press(QStringLiteral("Распечатать чек для регистрации в ЛК ОФД"));
  pass.next();
  EXPECT_TRUE(pass.isOn(P::TfmFinalMessage));
  pass.next();
  EXPECT_TRUE(pass.isOn(P::TfmConnectDevice));
  return report;
}

// Each check returns false at the first page that does not match; isOn has already added the
// failure.
bool fillEntrepreneurPages(WizardPass& pass, const QString& serial) {
  pass.chooseItem(QStringLiteral("Индивидуальный предприниматель"));
  pass.next();
  if (!pass.isOn(P::TfmFFD)) return false;
  pass.choose(QStringLiteral("Версия ФФД:"), QStringLiteral("ФФД 1.2"));
  pass.next();
  if (!pass.isOn(P::TfmOFDParams)) return false;
  enterOfdSettings(pass);
  pass.next();
  if (!pass.isOn(P::TfmUserParams)) return false;
  enterUserData(pass, QStringLiteral("ИП Иванов И. И."),
                QStringLiteral("г. Москва, ул. Примерная, д. 2"));
  pass.next();
  if (!pass.isOn(P::TfmINN)) return false;
  pass.type(QStringLiteral("ИНН:"), EntrepreneurInn);
  pass.type(QStringLiteral("РНМ:"), rnmFor(EntrepreneurInn, serial));
  pass.next();
  return pass.isOn(P::TfmWorkMode);
}

// On an early return, made keeps empty fields. The preview treats an empty report as a failed
// pass.
NewRegistration registerNewStorage(WizardPass& pass, const QString& reportFile) {
  NewRegistration made;
  if (!pass.isOn(P::TfmSelectWorkType)) return made;
  // The storage is reset before the serial is read and before the work type is chosen. This lets a
  // register that arrives registered pass the state check.
  pass.resetStorage();
  made.serial = shownSerial(pass);
  pass.chooseWorkType(QStringLiteral("Регистрация новой ККТ"));

  if (!pass.isOn(P::TFmCheckStatusBeforeRegistration)) return made;
  pass.passStatusCheck();
  if (!pass.isOn(P::TfmEnterSerial)) return made;
  pass.next();
  // fillEntrepreneurPages runs only when the client-type page is shown, because || short-circuits.
  if (!pass.isOn(P::TfmSelectClientType) || !fillEntrepreneurPages(pass, made.serial)) return made;
  pass.tick(QStringLiteral("УСН доход"));
  pass.tick(QStringLiteral("Применение в сфере услуг"));
  pass.next();
  registerWhatIsShown(pass, reportPair(QStringLiteral("ИНН пользователя:"), EntrepreneurInn));
  // registerWhatIsShown may have stopped at its own ASSERT, so the page is checked again here.
  if (!pass.isOn(P::TfmFiscalizationInfo)) return made;

  EXPECT_EQ(pass.shown("lbl1"),
            QStringLiteral("Произведена фискализация ККТ со следующими параметрами:"));
  // The file hook takes this queued path when "Сохранить..." asks where to save.
  pass.fileAnswers.push_back(reportFile);
  pass.press(QStringLiteral("Сохранить..."));
  made.report = printReportAndFinish(pass);
  return made;
}

// Both sides are trimmed. The report plus 8 empty lines must appear as a consecutive run, and the
// tape line right after that run must contain "отрезка". The loop bound keeps that line inside the
// tape: with a 3-line report (11 wanted) and a 13-line tape, only starts 0 and 1 are tried. An
// empty tape gives false.
bool printedAndCut(const QString& tape, const QStringList& report) {
  constexpr int FeedLines = 8;
  QStringList printed = tape.split(u'\n');
  for (QString& line : printed) line = line.trimmed();
  QStringList wanted = report;
  for (QString& line : wanted) line = line.trimmed();
  wanted += QStringList(FeedLines, QString());
  for (qsizetype start = 0; start + wanted.size() < printed.size(); ++start)
    if (printed.mid(start, wanted.size()) == wanted)
      return printed[start + wanted.size()].contains(QStringLiteral("отрезка"));
  return false;
}

// The checks use EXPECT, not ASSERT, so every field is still read after a nonzero status. The
// control is disconnected before the values are returned.
Registration registrationHeld(WizardPass& pass) {
  const auto control = pass.secondControl();
  Registration held;
  EXPECT_EQ(control->FNGetStatus(), 0) << control->ResultCodeDescription().toStdString();
  held.lifeState = control->FNLifeState();
  held.storageSerial = control->SerialNumber().trimmed();
  EXPECT_EQ(control->FNGetFiscalizationResult(), 0);
  held.inn = control->INN().trimmed();
  held.rnm = control->KKTRegistrationNumber().trimmed();
  held.documentNumber = control->DocumentNumber();
  held.fiscalSign = control->FiscalSignAsString();
  held.taxType = control->TaxType();
  held.workMode = control->WorkMode();
  held.reason = control->RegistrationReasonCode();
  held.reasonsEx = control->RegistrationReasonCodeEx();
  control->Disconnect();
  return held;
}

// Table, row and field are set before ReadTable. A failure message names the cell as table.field.
QString tableText(WizardPass& pass, int table, int field, int row) {
  const auto control = pass.secondControl();
  control->setTableNumber(table);
  control->setRowNumber(row);
  control->setFieldNumber(field);
  EXPECT_EQ(control->ReadTable(), 0) << table << "." << field;
  const QString value = control->ValueOfFieldString().trimmed();
  control->Disconnect();
  return value;
}
