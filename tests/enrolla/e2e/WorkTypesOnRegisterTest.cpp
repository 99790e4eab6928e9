/*
 * Runs each kind of the wizard's work end to end through WizardPass against an emulated register,
 * each test on its own COM number. Each pass is then checked three ways: what a control of the
 * test's own reads back (through registrationHeld, tableText or secondControl), the paper tape the
 * daemon printed, and the files the wizard saved, read back with fileLines. Steps between pages
 * come from PassSteps helpers or WizardPass calls, and each is followed by an ASSERT on the page
 * class, so a wrong turn stops the test before later steps act on the wrong page. reportTime
 * prints how long each pass took.
 */
#include "EightBitCodePage.h"
#include "PassSteps.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cstdio>

// Each kind of the wizard's work run whole as a user runs it, against a register served by
// a ferox-emulator child, and checked afterwards with a control of the test's own and the
// paper tape the register printed. The register is prepared for each pass with its
// rehearsal means: the settings dialog's page for the virtual register, or register.ini.
namespace {

using P = Enrolla::PageClass;

// A saved file's lines, whichever line ends it has.
QStringList fileLines(const QString& path, bool windows1251 = false) {
  // Returns an empty list when the file cannot be opened, so a comparison with the expected report
  // then fails instead of throwing.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  // X5 files are read as Windows-1251 and all others as UTF-8; the caller picks which by passing
  // windows1251.
  const QString text =
      windows1251 ? EightBitCodePage::windows1251().decode(bytes) : QString::fromUtf8(bytes);
  // Turning every CRLF into LF before the split makes both endings give the same lines: a\r\nb\r\n
  // and a\nb\n each become [a, b, ""].
  QStringList lines = text.split(QStringLiteral("\r\n")).join(u'\n').split(u'\n');
  // Only one trailing empty entry is dropped, so [a, b, ""] becomes [a, b], while a\n\n becomes
  // [a, ""] and keeps its blank line.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();  // the last line's end
  return lines;
}

// Prints the elapsed time on the pass's clock at the moment of the call, so the checks made after
// it are not counted.
void reportTime(int passNumber, const WizardPass& pass) {
  std::printf("pass %d took %lld ms\n", passNumber, static_cast<long long>(pass.elapsedMs()));
}

TEST(WorkTypesOnRegister, ANewStorageIsRegisteredOverTheLineTheSearchFound) {
  QTemporaryDir saved;
  const QString reportFile = saved.filePath(QStringLiteral("Fiscalization.txt"));
  WizardPass pass;
  pass.addRegister(3);
  pass.connectOverLine(3);
  // registerNewStorage runs the whole registration path. It returns the storage serial used for
  // the expected RNM and the report lines the wizard showed, and it also saves that report to
  // reportFile.
  const auto [serial, report] = registerNewStorage(pass, reportFile);
  // Stops on an empty report, because the tape and saved-file checks below compare against it and
  // would otherwise compare against nothing.
  ASSERT_FALSE(report.isEmpty());
  reportTime(1, pass);

  // Read through a control of the test's own after the wizard is done, so these are the values the
  // register holds, not what the wizard displayed.
  const Registration held = registrationHeld(pass);
  EXPECT_EQ(held.lifeState, 3);
  EXPECT_EQ(held.inn, EntrepreneurInn);
  EXPECT_EQ(held.rnm, rnmFor(EntrepreneurInn, serial));
  EXPECT_EQ(held.documentNumber, 1) << "the first document of the reset storage";
  EXPECT_EQ(held.taxType, 0b10);
  EXPECT_EQ(held.workMode, 0b1000);
  EXPECT_EQ(tableText(pass, 18, 7), QStringLiteral("ИП Иванов И. И."));
  EXPECT_EQ(tableText(pass, 18, 9), QStringLiteral("г. Москва, ул. Примерная, д. 2"));
  EXPECT_EQ(tableText(pass, 18, 14), QStringLiteral("Магазин у дома"));

  EXPECT_TRUE(report.join(u'\n').contains(held.fiscalSign)) << "the report shows what was signed";
  EXPECT_TRUE(printedAndCut(pass.tape(), report)) << pass.tape().toStdString();
  EXPECT_EQ(fileLines(reportFile), report);
  EXPECT_TRUE(pass.errors().isEmpty()) << pass.errors().join(u'\n').toStdString();
}

TEST(WorkTypesOnRegister, AReplacedStorageIsRegisteredOverTcpWithFormat12Reasons) {
  // Binding to port 0 on localhost lets the system choose a free UDP port. The socket is closed at
  // once so the port is free to serve as both the register's announce target and the wizard's
  // listen port.
  QUdpSocket probe;
  ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
  const quint16 listenPort = probe.localPort();
  probe.close();
  const QString newStorage = QStringLiteral("9999078902345678");
  WizardPass pass;
  pass.addRegister(4, listenPort);
  pass.connectOverNetwork(listenPort);
  // The new storage goes into the register through the settings dialog before the work type is
  // chosen, so the re-registration meets a replaced storage; its serial is checked against
  // storageSerial below.
  pass.installStorage(newStorage);
  pass.chooseWorkType(QStringLiteral("Перерегистрация ККТ с заменой ФН"));

  ASSERT_TRUE(pass.isOn(P::TFmCheckStatusBeforeReRegistration));
  pass.passStatusCheck();
  ASSERT_TRUE(pass.isOn(P::TfmSelectClientType));
  pass.chooseItem(QStringLiteral("Юридическое лицо"));
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmFFD));
  pass.choose(QStringLiteral("Версия ФФД:"), QStringLiteral("ФФД 1.2"));
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmOFDParams));
  enterOfdSettings(pass);
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmUserParams));
  enterUserData(pass, QStringLiteral("ООО \"Ромашка\""),
                QStringLiteral("г. Москва, ул. Садовая, д. 1"));
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmINN));
  EXPECT_EQ(pass.shown("edtINN"), DemonstrationInn) << "the registered details are offered";
  // The RNM the page offers is kept so the test can later show that the register still holds the
  // same one.
  const QString rnm = pass.shown("edtRNM");
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmWorkMode));
  pass.tick(QStringLiteral("ОСН"));
  // Two reasons are chosen. The report is expected to list them as entries 0 and 1, and reasonsEx
  // as 0b11, which has bits 0 and 1 set.
  chooseChangeReasons(pass, {QStringLiteral("Замена фискального накопителя"),
                             QStringLiteral("Замена оператора фискальных данных")});
  pass.next();
  registerWhatIsShown(pass, QStringLiteral("  0 [Замена фискального накопителя]"));
  EXPECT_EQ(pass.shown("lbl1"),
            QStringLiteral("Произведена перерегистрация ККТ со следующими параметрами:"));
  const QStringList report = printReportAndFinish(pass);
  reportTime(2, pass);

  const Registration held = registrationHeld(pass);
  EXPECT_EQ(held.lifeState, 3);
  EXPECT_EQ(held.storageSerial, newStorage);
  EXPECT_EQ(held.documentNumber, 1) << "the first document of the new storage";
  EXPECT_EQ(held.inn, DemonstrationInn);
  EXPECT_EQ(held.rnm, rnm);
  EXPECT_EQ(held.reason, 1) << "a new storage";
  EXPECT_EQ(held.reasonsEx, 0b11);
  EXPECT_EQ(held.taxType, 0b1);
  EXPECT_EQ(tableText(pass, 18, 7), QStringLiteral("ООО \"Ромашка\""));
  EXPECT_TRUE(report.contains(QStringLiteral("  1 [Замена оператора фискальных данных]")))
      << report.join(u'\n').toStdString();
  EXPECT_TRUE(printedAndCut(pass.tape(), report)) << pass.tape().toStdString();
  EXPECT_TRUE(pass.errors().isEmpty()) << pass.errors().join(u'\n').toStdString();
}

TEST(WorkTypesOnRegister, ChangedDetailsAreRegisteredOnTheSameStorage) {
  const QString newAddress = QStringLiteral("г. Москва, ул. Новая, д. 5");
  WizardPass pass;
  pass.addRegister(5);
  pass.connectOverLine(5);
  pass.chooseWorkType(QStringLiteral("Перерегистрация ККТ без замены ФН"));

  ASSERT_TRUE(pass.isOn(P::TFmCheckStatusBeforeReRegistration));
  pass.passStatusCheck();
  ASSERT_TRUE(pass.isOn(P::TfmSelectClientType));
  pass.chooseItem(QStringLiteral("Юридическое лицо"));
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmFFD));
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmOFDParams));
  enterOfdSettings(pass);
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmUserParams));
  enterUserData(pass, QStringLiteral("ООО \"Демонстрация\""), newAddress);
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmINN));
  EXPECT_EQ(pass.shown("edtINN"), DemonstrationInn);
  const QString rnm = pass.shown("edtRNM");
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmWorkMode));
  // Reason code 3 is checked later as held.reason. The single extra reason chosen next is expected
  // as reasonsEx 1 << 3, which is 8.
  pass.choose(QStringLiteral("Код причины перерегистрации:"),
              QStringLiteral("3. Изменение реквизитов"));
  chooseChangeReasons(pass, {QStringLiteral("Изменение адреса и (или) места установки (применения) "
                                            "контрольно-кассовой техники")});
  pass.next();
  registerWhatIsShown(pass, reportPair(QStringLiteral("Адрес расчета:"), newAddress));
  const QStringList report = printReportAndFinish(pass);
  reportTime(3, pass);

  const Registration held = registrationHeld(pass);
  EXPECT_EQ(held.lifeState, 3);
  EXPECT_EQ(held.documentNumber, 2) << "after the demonstration registration";
  EXPECT_EQ(held.inn, DemonstrationInn);
  EXPECT_EQ(held.rnm, rnm);
  EXPECT_EQ(held.reason, 3);
  EXPECT_EQ(held.reasonsEx, 1 << 3);
  EXPECT_EQ(tableText(pass, 18, 9), newAddress);
  EXPECT_TRUE(printedAndCut(pass.tape(), report)) << pass.tape().toStdString();
  EXPECT_TRUE(pass.errors().isEmpty()) << pass.errors().join(u'\n').toStdString();
}

TEST(WorkTypesOnRegister, TheSettlementStateReportIsIssued) {
  WizardPass pass;
  pass.addRegister(6);
  pass.connectOverLine(6);
  pass.chooseWorkType(QStringLiteral("Отчет о текущем состоянии расчетов"));

  ASSERT_TRUE(pass.isOn(P::TfmCalculationStateReport));
  // Leaving the report page issues the report and returns the wizard to the work-type page.
  // Success is announced in an information box, which the pass records in information.
  pass.next();
  EXPECT_TRUE(pass.isOn(P::TfmSelectWorkType));
  EXPECT_TRUE(pass.information.contains(QStringLiteral("Отчет успешно распечатан")))
      << pass.information.join(u'\n').toStdString();
  reportTime(4, pass);

  // The test's control finds the latest document by its number and reads its type and fiscal sign.
  // The sign is then searched for in the tape, tying the printout to this document.
  const auto control = pass.secondControl();
  ASSERT_EQ(control->FNGetStatus(), 0);
  const std::int32_t last = control->DocumentNumber();
  EXPECT_EQ(last, 2) << "after the demonstration registration";
  control->setDocumentNumber(last);
  ASSERT_EQ(control->FNFindDocument(), 0);
  EXPECT_EQ(control->DocumentType(), 21) << "the settlement-state report";
  const QString fiscalSign = control->FiscalSignAsString();
  // The test's control is disconnected before the remaining checks, which read only the tape and
  // the recorded boxes.
  control->Disconnect();
  EXPECT_TRUE(pass.tape().contains(QStringLiteral("ОТЧЕТ О ТЕКУЩЕМ СОСТОЯНИИ РАСЧЕТОВ")))
      << pass.tape().toStdString();
  EXPECT_TRUE(pass.tape().contains(fiscalSign)) << "the report printed is the one issued";
  EXPECT_TRUE(pass.errors().isEmpty()) << pass.errors().join(u'\n').toStdString();
}

TEST(WorkTypesOnRegister, TheStorageIsClosedAndTheClosingSavedForX5) {
  QTemporaryDir saved;
  WizardPass pass(WizardPass::Mode::X5);
  pass.addRegister(7);
  pass.connectOverLine(7);
  // The register's serial is read before the work starts, because it is expected in the proposed
  // file name and in the saved file.
  const QString serial = shownSerial(pass);
  pass.chooseWorkType(QStringLiteral("Закрытие архива ФН"));

  ASSERT_TRUE(pass.isOn(P::TFmCheckStatusBeforeCloseFN));
  pass.passStatusCheck();
  ASSERT_TRUE(pass.isOn(P::TfmBeforeCloseFN));
  pass.type(QStringLiteral("Имя и должность кассира:"), QStringLiteral("Старший кассир Петров"));
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmCloseFN));
  EXPECT_TRUE(pass.shown("lblStatus").startsWith(QStringLiteral("Архив ФН успешно закрыт")))
      << pass.shown("lblStatus").toStdString();
  const QString closingFile = saved.filePath(QStringLiteral("closing.txt"));
  pass.type(QStringLiteral("Код завода:"), QStringLiteral("X5-01"));
  // The answer must be queued before the press, because the save dialog that the press opens takes
  // the front of fileAnswers. With the deque empty, the dialog would be cancelled and nothing
  // would be saved.
  pass.fileAnswers.push_back(closingFile);
  pass.press(QStringLiteral("Сохранить в формате X5..."));
  pass.next();
  EXPECT_TRUE(pass.isOn(P::TfmSelectWorkType));
  reportTime(5, pass);

  const auto control = pass.secondControl();
  ASSERT_EQ(control->FNGetStatus(), 0);
  // Only the low three bits of the life state are compared; other bits set in it do not affect the
  // check.
  EXPECT_EQ(control->FNLifeState() & 7, 7) << "the fiscal mode is closed";
  const std::int32_t closing = control->DocumentNumber();
  const QString storage = control->SerialNumber().trimmed();
  control->setDocumentNumber(closing);
  ASSERT_EQ(control->FNFindDocument(), 0);
  EXPECT_EQ(control->DocumentType(), 6) << "the closing of the fiscal mode";
  const QString fiscalSign = control->FiscalSignAsString();
  control->Disconnect();
  EXPECT_EQ(tableText(pass, 2, 2, 30), QStringLiteral("Старший кассир Петров"));
  EXPECT_TRUE(pass.tape().contains(QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ ФИСКАЛЬНОГО НАКОПИТЕЛЯ")))
      << pass.tape().toStdString();
  EXPECT_TRUE(pass.tape().contains(fiscalSign)) << "the report printed is the one issued";

  // One save dialog ran, so one proposed name was recorded. Its ending holds the factory code
  // typed above and the serial read at the start.
  ASSERT_EQ(pass.proposedFiles.size(), 1);
  EXPECT_TRUE(pass.proposedFiles[0].endsWith(QStringLiteral("_03_X5-01_%1.txt").arg(serial)))
      << pass.proposedFiles[0].toStdString();
  // Read as Windows-1251, the same code page that x5RegistrationParameters writes in.
  const QStringList lines = fileLines(closingFile, true);
  for (const QString& line :
       {QStringLiteral("Тип документа: 3"), QStringLiteral("зав. номер ККТ: ") + serial,
        QStringLiteral("ИНН пользователя: ") + DemonstrationInn,
        QStringLiteral("зав. номер ФН: ") + storage,
        QStringLiteral("порядковый номер ФД: %1").arg(closing),
        QStringLiteral("ФП документа: ") + fiscalSign})
    EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n"
                                      << lines.join(u'\n').toStdString();
  EXPECT_TRUE(pass.errors().isEmpty()) << pass.errors().join(u'\n').toStdString();
}

// The chain's registration parameters for this register, as its system prepares them.
QByteArray x5RegistrationParameters(const QString& rnm) {
  // Builds the registration-parameters file that the X5 pages open: fixed details plus the
  // demonstration INN and the given RNM. The test later expects the register to hold that same
  // RNM.
  const QStringList lines = {QStringLiteral("Параметры регистрации"),
                             QStringLiteral("наименование пользователя: ООО \"Ромашка\""),
                             QStringLiteral("Адрес: г. Москва, ул. Садовая, д. 1"),
                             QStringLiteral("ИНН пользователя: ") + DemonstrationInn,
                             QStringLiteral("рег. номер ККТ: ") + rnm,
                             QStringLiteral("системы налогообложения: 1"),
                             QStringLiteral("Признак банковского агента: 0"),
                             QStringLiteral("Признак банковского субагента: 0"),
                             QStringLiteral("признак платежного агента: 0"),
                             QStringLiteral("Признак платежного субагента: 0"),
                             QStringLiteral("автономный режим: 0"),
                             QStringLiteral("признак АС БСО: 0"),
                             QStringLiteral("признак шифрования: 1"),
                             QStringLiteral("автоматический режим: 0"),
                             QStringLiteral("признак услуги: 0"),
                             QStringLiteral("признак расчетов в интернете: 0"),
                             QStringLiteral("признак лотереи: 0"),
                             QStringLiteral("признак развозной торговли: 0"),
                             QStringLiteral("признак продажи подакцизных товаров: 0"),
                             QStringLiteral("признак проведения игр: 0"),
                             QStringLiteral("признак платежный терминал: 0"),
                             QStringLiteral("признак установки принтера в автомате: 0"),
                             QStringLiteral("место расчетов: Магазин у дома"),
                             QStringLiteral("наименование ОФД: ОФД Пример"),
                             QStringLiteral("ИНН ОФД: 7704211201"),
                             QStringLiteral("Сервер ОФД: ofd.example"),
                             QStringLiteral("Порт: 7777")};
  // Lines are joined with CRLF and a final CRLF ends the last line too; the whole text is then
  // encoded in Windows-1251.
  return EightBitCodePage::windows1251().encode(lines.join(QStringLiteral("\r\n")) + "\r\n");
}

TEST(WorkTypesOnRegister, AnX5RegistrationRunsFromTheChainsFiles) {
  QTemporaryDir saved;
  WizardPass pass(WizardPass::Mode::X5);
  // The register starts from this register.ini; the pass then expects a first registration with
  // document number 1.
  pass.addRegister(8, 0, "[FiscalStorage]\nFresh=true\n");
  pass.connectOverLine(8);
  const QString serial = shownSerial(pass);
  const QString rnm = rnmFor(DemonstrationInn, serial);
  pass.chooseWorkType(QStringLiteral("Регистрация новой ККТ"));

  ASSERT_TRUE(pass.isOn(P::TFmCheckStatusBeforeRegistration));
  pass.passStatusCheck();
  ASSERT_TRUE(pass.isOn(P::TfmEnterSerial));
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmKKTParamsX5));
  const QString parametersOut = saved.filePath(QStringLiteral("kkt.txt"));
  pass.type(QStringLiteral("Код завода:"), QStringLiteral("X5-01"));
  pass.choose(QStringLiteral("Модель ФН:"), QStringLiteral("1.1"));
  // Queued before next, because leaving this page opens the save dialog for the register's
  // parameters; that dialog's proposal becomes proposedFiles[0].
  pass.fileAnswers.push_back(parametersOut);
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmOpenRegParamsX5));
  const QString parametersIn = saved.filePath(QStringLiteral("registration-parameters.txt"));
  // The chain's file must exist before next, whose open dialog returns this path from fileAnswers
  // for the page to read.
  QFile chainFile(parametersIn);
  ASSERT_TRUE(chainFile.open(QIODevice::WriteOnly));
  chainFile.write(x5RegistrationParameters(rnm));
  chainFile.close();
  pass.fileAnswers.push_back(parametersIn);
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmRegParamsX5));
  pass.type(QStringLiteral("ФИО кассира:"), QStringLiteral("Петров П. П."));
  pass.type(QStringLiteral("Должность кассира:"), QStringLiteral("Кассир"));
  pass.choose(QStringLiteral("Версия ФФД:"), QStringLiteral("1.05"));
  pass.next();
  registerWhatIsShown(pass, reportPair(QStringLiteral("РНМ ККТ:"), rnm));
  const QString resultFile = saved.filePath(QStringLiteral("result.txt"));
  // Queued before the press, so the save dialog it opens writes the result to this path.
  pass.fileAnswers.push_back(resultFile);
  pass.press(QStringLiteral("Сохранить в формате X5..."));
  const QStringList report = printReportAndFinish(pass);
  reportTime(6, pass);

  const Registration held = registrationHeld(pass);
  EXPECT_EQ(held.lifeState, 3);
  EXPECT_EQ(held.documentNumber, 1);
  EXPECT_EQ(held.inn, DemonstrationInn);
  EXPECT_EQ(held.rnm, rnm);
  EXPECT_EQ(held.taxType, 0b10) << "tax system 1 of the file";
  EXPECT_EQ(held.workMode, 0b1) << "encryption, as the file says";
  EXPECT_EQ(tableText(pass, 18, 7), QStringLiteral("ООО \"Ромашка\""));
  EXPECT_EQ(tableText(pass, 18, 8), QStringLiteral("Кассир Петров П. П."));

  // Three file dialogs ran, one per queued answer: the parameters save, the open of the chain's
  // file and the result save. The open dialog's proposal at index 1 is not checked.
  ASSERT_EQ(pass.proposedFiles.size(), 3);
  EXPECT_TRUE(pass.proposedFiles[0].endsWith(QStringLiteral("_04_X5-01_%1.txt").arg(serial)))
      << pass.proposedFiles[0].toStdString();
  EXPECT_TRUE(pass.proposedFiles[2].endsWith(QStringLiteral("_01_X5-01_%1.txt").arg(serial)))
      << pass.proposedFiles[2].toStdString();
  const QStringList parameters = fileLines(parametersOut, true);
  for (const QString& line :
       {QStringLiteral("Код завода: X5-01"), QStringLiteral("зав. номер ККТ: ") + serial})
    EXPECT_TRUE(parameters.contains(line)) << line.toStdString();
  const QStringList result = fileLines(resultFile, true);
  for (const QString& line :
       {QStringLiteral("рег. номер ККТ: ") + rnm, QStringLiteral("зав. номер ККТ: ") + serial,
        QStringLiteral("зав. номер ФН: ") + held.storageSerial,
        QStringLiteral("порядковый номер ФД: 1"),
        QStringLiteral("ФП документа: ") + held.fiscalSign, QStringLiteral("Тип документа: 1")})
    EXPECT_TRUE(result.contains(line)) << line.toStdString() << "\n"
                                       << result.join(u'\n').toStdString();
  EXPECT_TRUE(printedAndCut(pass.tape(), report)) << pass.tape().toStdString();
  EXPECT_TRUE(pass.errors().isEmpty()) << pass.errors().join(u'\n').toStdString();
}

}  // namespace
