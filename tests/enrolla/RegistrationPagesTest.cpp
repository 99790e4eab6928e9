/*
 * Drives the registration wizard's pages through a WizardWindow whose recorder stands in for the
 * register. Each test checks which page the wizard reaches, the errors and questions it shows,
 * what it writes to the register, and what ends up in Controller().RegParams. Every fixture
 * builds, in this order, a DataFolder that points XDG_DATA_HOME at a temporary folder, the
 * scripted message-box Answers, and the wizard. Tests walk to a page, set widgets by object name,
 * press Next and inspect. The X5 tests open the wizard in its X5 mode and call a page's Next
 * directly instead of walking to it.
 */
#include "EightBitCodePage.h"
#include "MessageBoxAnswers.h"
#include "OFDTemplate.h"
#include "RegistrationNumber.h"
#include "WizardTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Enrolla;

namespace {

using P = PageClass;

// Every question of these pages offers OK and Cancel.
struct Answers : MessageBoxAnswers {
  // Sets the buttons every dialog in these pages is expected to offer.
  Answers() { expectedButtons = MessageBoxes::Buttons::OkCancel; }
};

// The user's data folder of a test, so that templates land there.
class DataFolder {
 public:
  // Saves the current XDG_DATA_HOME and points it at the temporary folder, so QStandardPaths and
  // the template folder resolve inside it.
  DataFolder() {
    previous_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", folder_.path().toLocal8Bit());
  }
  // Restores the saved value. The destructor body runs before folder_ is destroyed, so the
  // variable is reset before the folder is removed.
  ~DataFolder() { qputenv("XDG_DATA_HOME", previous_); }

 private:
  QTemporaryDir folder_;
  QByteArray previous_;
};

class RegistrationPages : public ::testing::Test {
 protected:
  // Prepares the recorder's table numbers before any test walks the wizard.
  RegistrationPages() { usualTableNumbers(wizard.recorder); }

  // Re-runs the current page's show logic, so values changed in RegParams are read into the
  // widgets again.
  void showAgain() { wizard.currentPage()->FormShow(); }
  QLineEdit& edit(const char* name) { return wizard.child<QLineEdit>(name); }
  void next() { wizard.clickNext(); }
  P current() { return wizard.currentPage()->GetPageClass(); }

  // Members are built in declaration order, so the data folder and answers exist before the wizard
  // starts, and they are destroyed after it.
  DataFolder data;
  Answers answers;
  WizardWindow wizard;
};

// A scanned form is kept in the field as typed. On Next the serial is taken from its third field
// and confirmed by a question.
TEST_F(RegistrationPages, ASerialIsEnteredOnceAfterAQuestionFromTheScannedForm) {
  wizard.walkTo(P::TfmEnterSerial);
  EXPECT_TRUE(edit("edtSerial").isEnabled());
  EXPECT_FALSE(wizard.child<QLabel>("lblSerialEntered").isVisible());

  edit("edtSerial").setText("ККТ;20250301;0044000000000777;X");
  EXPECT_EQ(edit("edtSerial").text(), "ККТ;20250301;0044000000000777;X")
      << "the scanned form is typed";
  // Refusing the question must stay on the page without writing the serial or showing an error.
  answers.yes = false;
  wizard.recorder.clearJournal();
  next();
  EXPECT_EQ(current(), P::TfmEnterSerial) << "refusing the question stays";
  EXPECT_EQ(wizard.recorder.callCount("SetSerialNumber"), 0);
  EXPECT_TRUE(wizard.errors.messages.isEmpty());

  answers.yes = true;
  next();
  EXPECT_EQ(current(), P::TfmSelectClientType);
  const QStringList written = wizard.recorder.writesAndCalls();
  // The SerialNumber property must be written immediately before SetSerialNumber is called.
  // ASSERT_GT rules out -1 and 0, so at - 1 is a valid index.
  const auto at = written.indexOf("SetSerialNumber()");
  ASSERT_GT(at, 0) << written.join(", ").toStdString();
  EXPECT_EQ(written[at - 1], "SerialNumber=0044000000000777");
  EXPECT_EQ(answers.informed.last(), "Заводской номер успешно введен!\r\nПерезагрузите устройство");
}

// When the register already reports a serial, the field is locked and shows it, and Next writes
// nothing.
TEST_F(RegistrationPages, ARegisterWithItsSerialShowsItAndWritesNothing) {
  wizard.recorder.on("ReadSerialNumber").sets("SerialNumber", QStringLiteral("0044000000000001"));
  wizard.walkTo(P::TfmEnterSerial);
  EXPECT_FALSE(edit("edtSerial").isEnabled());
  EXPECT_EQ(edit("edtSerial").text(), "0044000000000001");
  EXPECT_TRUE(wizard.child<QLabel>("lblSerialEntered").isVisible());
  next();
  EXPECT_EQ(current(), P::TfmSelectClientType);
  EXPECT_EQ(wizard.recorder.callCount("SetSerialNumber"), 0);
}

// "12ab" fails the digits-only rule before any question, so the register is never asked.
TEST_F(RegistrationPages, AnEntryThatIsNoSerialIsRefusedBeforeTheRegisterIsAsked) {
  wizard.walkTo(P::TfmEnterSerial);
  edit("edtSerial").setText("12ab");
  next();
  EXPECT_EQ(current(), P::TfmEnterSerial);
  EXPECT_EQ(wizard.errors.messages.value(0),
            "Заводской номер должен состоять из цифр, не более 20: \"12ab\"");
  EXPECT_TRUE(answers.questions.isEmpty());
}

// Only format row 1 on firmware "A.1" asks. "C.4" and row 0 pass silently. Row 1 stores FFD 4 and
// row 0 stores FFD 2.
TEST_F(RegistrationPages, Format12OnOldFirmwareAsksFirst) {
  const std::tuple<const char*, int, bool, bool> cases[] = {
      // firmware, chosen row, question answered, question expected
      {"A.1", 1, false, true},
      {"A.1", 1, true, true},
      {"C.4", 1, true, false},
      {"A.1", 0, true, false}};
  for (const auto& [firmware, row, ok, asked] : cases) {
    SCOPED_TRACE(std::string(firmware) + " " + std::to_string(row));
    answers.questions.clear();
    answers.yes = ok;
    wizard.recorder.preset("ECRSoftVersion", QString::fromLatin1(firmware));
    wizard.walkTo(P::TfmFFD);
    wizard.child<QComboBox>("cbbFFD").setCurrentIndex(row);
    next();
    EXPECT_EQ(answers.questions.size(), asked ? 1 : 0);
    const bool movedOn = !asked || ok;
    EXPECT_EQ(current(), movedOn ? P::TfmOFDParams : P::TfmFFD);
    if (movedOn) {
      EXPECT_EQ(Controller().RegParams.FFD, row == 1 ? 4 : 2);
    }
    // Returns to the first page so the next case walks to the format page from the start.
    wizard.clickHome();
  }
  EXPECT_TRUE(wizard.errors.messages.isEmpty());
}

class OFDPage : public RegistrationPages {
 protected:
  void SetUp() override {
    // Answers the register's OFD table reads, so the page fills from the register. The ports are
    // integers, which the page shows as text.
    answerTables(wizard.recorder, {{{18, 10}, QStringLiteral("ОФД Регистратор")},
                                   {{18, 11}, QStringLiteral("www.ofd.example")},
                                   {{18, 12}, QStringLiteral("7704211201")},
                                   {{18, 15}, QStringLiteral("kassa@example.ru")},
                                   {{19, 1}, QStringLiteral("ofd.example")},
                                   {{19, 2}, std::int32_t(7777)},
                                   {{19, 5}, QStringLiteral("km.example")},
                                   {{19, 6}, std::int32_t(8888)}});
    wizard.walkTo(P::TfmOFDParams);
  }
  // From the OFD page through the user page to the INN page.
  void toINNPage() {
    next();
    edit("edtUser").setText("ООО");
    edit("edtOperator").setText("Иванов");
    next();
  }
  // Sets the OFD flag and the format the page reads on showing, then shows the page again so they
  // take effect.
  void showWith(bool ofdEnabled, std::int32_t format) {
    Controller().RegParams.OFDEnabled = ofdEnabled;
    Controller().RegParams.FFD = format;
    showAgain();
  }
};

TEST_F(OFDPage, FieldsComeFromTheRegisterAndTheMarkingServerOnlyForFormat12) {
  showWith(true, 4);
  EXPECT_EQ(edit("edtOFDServer").text(), "ofd.example");
  EXPECT_EQ(edit("edtOFDPort").text(), "7777");
  EXPECT_EQ(edit("edtOFDName").text(), "ОФД Регистратор");
  EXPECT_EQ(edit("edtTaxOfficeURL").text(), "www.nalog.gov.ru");
  EXPECT_EQ(edit("edtServerKM").text(), "km.example");
  EXPECT_TRUE(edit("edtServerKM").isEnabled());
  next();
  EXPECT_EQ(current(), P::TfmUserParams);
  EXPECT_TRUE(answers.questions.isEmpty()) << "the official address asks nothing";
  const TRegParams& p = Controller().RegParams;
  EXPECT_EQ(p.OFDPort, 7777);
  EXPECT_EQ(p.PortKM, 8888);
  EXPECT_EQ(p.OFDINN, "7704211201");
}

// Without the OFD table the port and marking fields are disabled, and an empty marking server does
// not block Next at format 2.
TEST_F(OFDPage, AModelWithoutTheOFDTableShowsAndGoesOnWithFormat105) {
  showWith(false, 2);
  EXPECT_TRUE(wizard.errors.messages.isEmpty());
  EXPECT_FALSE(edit("edtOFDPort").isEnabled());
  EXPECT_FALSE(edit("edtServerKM").isEnabled());
  edit("edtServerKM").clear();
  next();
  EXPECT_EQ(current(), P::TfmUserParams) << wizard.errors.messages.join('\n').toStdString();
}

// Each case alters one field of an otherwise valid page and compares the first error. The last
// case, "k@e", is accepted with no error, so the page moves on and clickPrev brings it back.
TEST_F(OFDPage, EachMissingOrWrongValueIsNamed) {
  struct Case {
    const char* field;
    const char* value;
    const char* error;
  };
  const Case cases[] = {
      {"edtOFDServer", "", "Введите значение \"Сервер ОФД\"!"},
      {"edtOFDPort", "", "Введите значение \"Порт сервера ОФД\"!"},
      {"edtOFDPort", "70000", "\"Порт сервера ОФД\": введите число от 1 до 65535"},
      {"edtOFDName", "", "Введите значение \"Имя ОФД\"!"},
      {"edtINNOFD", "", "Введите значение \"ИНН ОФД\"!"},
      {"edtServerKM", "", "Введите значение \"Сервер KM\"!"},
      {"edtPortKM", "0", "\"Порт сервера KM\": введите число от 1 до 65535"},
      {"edtSenderEmail", "@example.ru", "Введен некорректный E-mail отправителя"},
      {"edtSenderEmail", "kassa@", "Введен некорректный E-mail отправителя"},
      {"edtINNOFD", "7704211202", "ИНН ОФД не валидный!"},
      {"edtSenderEmail", "k@e", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    showWith(true, 4);
    wizard.errors.messages.clear();
    edit(c.field).setText(QString::fromUtf8(c.value));
    next();
    EXPECT_EQ(wizard.errors.messages.value(0), QString::fromUtf8(c.error));
    // Only a case that moved on needs clickPrev, so every iteration starts on the OFD page.
    if (current() != P::TfmOFDParams) wizard.clickPrev();
  }
}

// A URL other than the usual one asks whether to continue. Answering no shows the error and keeps
// the page.
TEST_F(OFDPage, ADifferentTaxSiteIsQuestioned) {
  showWith(true, 2);
  edit("edtTaxOfficeURL").setText("nalog.example");
  answers.yes = false;
  next();
  EXPECT_EQ(wizard.errors.messages.value(0), "Исправьте URL налогового органа");
  EXPECT_EQ(answers.questions.value(0),
            "URL налогового органа отличается от \r\n\"www.nalog.gov.ru\"\r\nПродолжить?");
}

// The save button writes to answers.file. After showAgain the template list holds the placeholder
// and the saved file's base name. Choosing item 0 restores the register's values.
TEST_F(OFDPage, ATemplateSavedIsListedAndLoadedAndTheFirstItemRestores) {
  showWith(true, 4);
  const QString file = OFDTemplateFolder() + "/Оператор.xml";
  answers.file = file;
  edit("edtOFDName").setText("Из шаблона");
  wizard.child<QPushButton>("btnSaveTemplate").click();
  ASSERT_TRUE(QFile::exists(file));
  showAgain();
  auto& templates = wizard.child<QComboBox>("cbTemplate");
  ASSERT_EQ(templates.count(), 2);
  EXPECT_EQ(templates.itemText(0), "--Выбрать шаблон--");
  EXPECT_EQ(templates.itemText(1), "Оператор");
  EXPECT_EQ(edit("edtOFDName").text(), "ОФД Регистратор");
  templates.setCurrentIndex(1);
  EXPECT_EQ(edit("edtOFDName").text(), "Из шаблона");
  templates.setCurrentIndex(0);
  EXPECT_EQ(edit("edtOFDName").text(), "ОФД Регистратор");

  // Only the opening tag is written, so the file cannot be parsed. Loading it must show exactly
  // one error and leave every field unchanged.
  QFile broken(OFDTemplateFolder() + "/Сломанный.xml");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("<OFDParams><OFDName>");
  broken.close();
  answers.file = broken.fileName();
  wizard.child<QPushButton>("btnOpenTemplate").click();
  ASSERT_EQ(wizard.errors.messages.size(), 1);
  EXPECT_TRUE(wizard.errors.messages[0].startsWith("Шаблон ОФД не прочитан"));
  EXPECT_EQ(edit("edtOFDName").text(), "ОФД Регистратор") << "a broken template changes nothing";
}

TEST_F(OFDPage, TheUserPageChecksPlaceMailAndCashierINN) {
  next();
  ASSERT_EQ(current(), P::TfmUserParams) << wizard.errors.messages.join('\n').toStdString();
  struct Case {
    const char* address;
    const char* place;
    const char* email;
    const char* cashierInn;
    bool ok;
    const char* error;
  };
  // An empty payment place asks a question: answering no gives the error and answering yes goes
  // on. An invalid cashier INN ("…048") is refused, while "…047" is stored.
  const Case cases[] = {
      {"Москва", "Магазин", "a@b", "", true, ""},
      {"", "Магазин", "a@b", "", true, "Введите значение \"Адрес организации\"!"},
      {"Москва", "", "a@b", "", false, "Введите значение \"Место расчетов\"!"},
      {"Москва", "", "a@b", "", true, ""},
      {"Москва", "Магазин", "@b", "", true, "Введен некорректный E-mail отправителя"},
      {"Москва", "Магазин", "a@b", "123456789048", true, "Введен невалидный \"ИНН кассира\" !"},
      {"Москва", "Магазин", "a@b", "123456789047", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.address) + "/" + c.place + "/" + c.email + "/" + c.cashierInn);
    wizard.errors.messages.clear();
    answers.yes = c.ok;
    edit("edtUser").setText("ООО");
    edit("edtOperator").setText("Иванов");
    edit("edtAddress").setText(QString::fromUtf8(c.address));
    edit("edtPaymentPlace").setText(QString::fromUtf8(c.place));
    edit("edtSenderEmail").setText(QString::fromUtf8(c.email));
    edit("edtCashierINN").setText(QString::fromUtf8(c.cashierInn));
    next();
    EXPECT_EQ(wizard.errors.messages.value(0), QString::fromUtf8(c.error));
    // A non-empty error means the page stays. Otherwise the INN page is reached, and clickPrev
    // returns for the next case.
    EXPECT_EQ(current(), *c.error ? P::TfmUserParams : P::TfmINN);
    if (*c.error) continue;
    EXPECT_EQ(Controller().RegParams.CashierINN, QString::fromUtf8(c.cashierInn));
    wizard.clickPrev();
  }
}

TEST_F(OFDPage, AReRegistrationWithoutANewStorageKeepsINNAndRNMFromTheRegister) {
  // The values come back with surrounding spaces, and the page must show them trimmed.
  answerTables(wizard.recorder, {{{18, 2}, QStringLiteral("1234567894  ")},
                                 {{18, 3}, QStringLiteral(" 0000000007012345")}});
  TRegParams& p = Controller().RegParams;
  p.OFDName = "ОФД";
  p.OFDUrl = "www.ofd.example";
  p.OFDINN = "7704211201";
  p.SenderEmail = "a@b";
  p.OFDServer = "ofd";
  p.OFDPort = 1;
  p.User = "ООО";
  p.Cashier = "Иванов";
  wizard.walkTo(P::TfmINN);
  const std::pair<bool, bool> kinds[] = {{false, false}, {false, true}, {true, false}};
  for (const auto& [firstTime, newFN] : kinds) {
    SCOPED_TRACE(std::to_string(firstTime) + std::to_string(newFN));
    p.FirstTime = firstTime;
    p.NewFN = newFN;
    showAgain();
    // Only a re-registration that keeps its storage locks INN and RNM to the register's values and
    // shows the info label. A first registration leaves both empty.
    const bool locked = !firstTime && !newFN;
    EXPECT_EQ(edit("edtINN").isEnabled(), !locked);
    EXPECT_EQ(edit("edtRNM").isEnabled(), !locked);
    EXPECT_EQ(wizard.child<QLabel>("lblInfo").isVisible(), locked);
    EXPECT_EQ(edit("edtINN").text(), firstTime ? "" : "1234567894");
    EXPECT_EQ(edit("edtRNM").text(), firstTime ? "" : "0000000007012345");
  }
}

// The registration would refuse an RNM of another register, so the page refuses it at once
// in the same words, asking nothing.
TEST_F(OFDPage, TheINNPageRefusesAWrongINNAndAnRNMOfAnotherRegister) {
  toINNPage();
  ASSERT_EQ(current(), P::TfmINN) << wizard.errors.messages.join('\n').toStdString();
  wizard.recorder.on("ReadSerialNumber").sets("SerialNumber", QStringLiteral("0044000000000001"));
  const QString rnm = GenerateRNM("7", "1234567894", "0044000000000001", RnmPadding::KeepLonger);
  struct Case {
    const char* inn;
    QString rnm;
    QString error;
  };
  // Both an INN with a wrong check digit and one of all zeros are refused. An empty RNM asks for
  // one. An RNM generated for another INN or serial is refused with the same words
  // RegParamsProblem uses. Only the generated RNM is accepted. No case asks a question.
  const Case cases[] = {
      {"1234567895", rnm, "Введен некорректный ИНН!"},
      {"0000000000", rnm, "Введен некорректный ИНН!"},
      {"1234567894", "", "Введите РНМ!"},
      {"1234567894", "0000000007012345",
       "РНМ \"0000000007012345\" не соответствует ИНН \"1234567894\" и заводскому номеру ККТ "
       "\"0044000000000001\""},
      {"1234567894", rnm, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inn + (" " + c.rnm.toStdString()));
    wizard.errors.messages.clear();
    answers.questions.clear();
    answers.yes = true;
    edit("edtINN").setText(QString::fromUtf8(c.inn));
    edit("edtRNM").setText(c.rnm);
    next();
    EXPECT_EQ(wizard.errors.messages.value(0), c.error);
    EXPECT_TRUE(answers.questions.isEmpty());
    const bool movesOn = c.error.isEmpty();
    EXPECT_EQ(current(), movesOn ? P::TfmWorkMode : P::TfmINN);
    if (!movesOn) continue;
    EXPECT_EQ(Controller().RegParams.RNM, c.rnm);
    wizard.clickPrev();
  }
}

class WorkModePage : public OFDPage {
 protected:
  // Passes the INN page with a valid INN and an RNM generated for the serial the recorder reports,
  // so each test starts on the work-mode page.
  void SetUp() override {
    OFDPage::SetUp();
    toINNPage();
    wizard.recorder.on("ReadSerialNumber").sets("SerialNumber", QStringLiteral("0044000000000001"));
    edit("edtINN").setText("1234567894");
    edit("edtRNM").setText(
        GenerateRNM("7", "1234567894", "0044000000000001", RnmPadding::KeepLonger));
    next();
    ASSERT_EQ(current(), P::TfmWorkMode) << wizard.errors.messages.join('\n').toStdString();
  }
  QCheckBox& box(const char* name) { return wizard.child<QCheckBox>(name); }
};

// chkTax1 and chkTax5 become TaxSystem 0b100010, and chkWorkMode2 becomes WorkMode 0b100.
// Time-zone row 4 is written as 5, one more than its index, in a single WriteTable.
TEST_F(WorkModePage, TheBoxesBecomeTheBitSetsAndTheTimeZoneTheOneWrite) {
  next();
  EXPECT_EQ(wizard.errors.messages.value(0), "Внимание!\r\nВыберите систему налогообложения");
  box("chkTax1").setChecked(true);
  box("chkTax5").setChecked(true);
  // click() emits clicked as a user's click would, and the automat field must be enabled right
  // after.
  box("chkWorkMode2").click();
  EXPECT_TRUE(edit("edtAutomatNumber").isEnabled());
  box("chkWorkModeEx0").setChecked(true);
  auto& zone = wizard.child<QComboBox>("cbTimeZone");
  zone.setCurrentIndex(4);
  EXPECT_EQ(zone.toolTip(),
            "5-я часовая зона (МСК+3, московское время плюс 3 часа, UTC+6): Омская область");
  // The register would refuse the automatic mode without its automat's number.
  for (const char* blank : {"", "   "}) {
    SCOPED_TRACE(blank);
    edit("edtAutomatNumber").setText(blank);
    wizard.errors.messages.clear();
    wizard.recorder.clearJournal();
    next();
    EXPECT_EQ(current(), P::TfmWorkMode);
    EXPECT_EQ(wizard.errors.messages.value(0),
              "Введите номер автомата: в автоматическом режиме он обязателен");
    EXPECT_EQ(wizard.recorder.callCount("WriteTable"), 0);
  }
  edit("edtAutomatNumber").setText("A-17");
  wizard.recorder.clearJournal();
  next();
  ASSERT_EQ(current(), P::TfmFiscalizationBefore)
      << wizard.errors.messages.join('\n').toStdString();
  const QStringList writes = wizard.recorder.writes();
  EXPECT_TRUE(writes.contains("ValueOfFieldInteger=5")) << writes.join(", ").toStdString();
  EXPECT_EQ(wizard.recorder.callCount("WriteTable"), 1);
  const TRegParams& p = Controller().RegParams;
  EXPECT_EQ(p.TaxSystem, 0b100010);
  EXPECT_EQ(p.WorkMode, 0b100);
  EXPECT_EQ(p.WorkModeEx, 0b1);
  EXPECT_EQ(p.AutomatNumber, "A-17");
}

// The extended change reasons are offered only where the registration states them: a
// re-registration above "ФФД 1.05".
TEST_F(WorkModePage, TheChangeReasonSetIsOfferedOnlyWhereTheRegistrationStatesIt) {
  struct Case {
    bool firstTime;
    bool newFN;
    std::int32_t format;
    bool offered;
  };
  const Case cases[] = {
      {true, false, 4, false}, {true, false, 2, false}, {false, false, 2, false},
      {false, true, 2, false}, {false, false, 3, true}, {false, false, 4, true},
      {false, true, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("first %1, new storage %2, format %3")
                     .arg(c.firstTime)
                     .arg(c.newFN)
                     .arg(c.format)
                     .toStdString());
    TRegParams& p = Controller().RegParams;
    p.FirstTime = c.firstTime;
    p.NewFN = c.newFN;
    p.FFD = c.format;
    showAgain();
    EXPECT_EQ(edit("edtReasonCodes").isEnabled(), c.offered);
    EXPECT_EQ(wizard.child<QPushButton>("btnReasonCodes").isEnabled(), c.offered);
    EXPECT_EQ(wizard.child<QComboBox>("cbReasonCode").isEnabled(), !c.firstTime);
  }
}

// A re-registration without a new storage names its reason: none is chosen at first and
// none is assumed, since the first one, "Замена ФН", would be untrue there.
TEST_F(WorkModePage, AReRegistrationWithoutANewStorageNamesItsReason) {
  struct Case {
    const char* name;
    bool firstTime;
    bool newFN;
    int chosen;
    QString error;
    std::int32_t reasonCode;
  };
  const Case cases[] = {
      {"registration", true, false, -1, {}, NotSetCode},
      {"new storage", false, true, -1, {}, NotSetCode},
      {"no reason chosen", false, false, -1, "Выберите код причины перерегистрации", 0},
      {"Замена ОФД", false, false, 0, {}, 2},
      {"Изменение настроек ККТ", false, false, 2, {}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRegParams& p = Controller().RegParams;
    p.FirstTime = c.firstTime;
    p.NewFN = c.newFN;
    p.FFD = 2;
    showAgain();
    auto& reason = wizard.child<QComboBox>("cbReasonCode");
    EXPECT_EQ(reason.currentIndex(), -1) << "nothing is chosen for the user";
    EXPECT_EQ(reason.isVisible(), !c.firstTime && !c.newFN);
    // A tax system is checked so the reason check is not masked by the earlier tax-system error.
    box("chkTax0").setChecked(true);
    reason.setCurrentIndex(c.chosen);
    wizard.errors.messages.clear();
    next();
    if (!c.error.isEmpty()) {
      EXPECT_EQ(current(), P::TfmWorkMode);
      EXPECT_EQ(wizard.errors.messages.value(0), c.error);
      continue;
    }
    ASSERT_EQ(current(), P::TfmFiscalizationBefore)
        << wizard.errors.messages.join('\n').toStdString();
    EXPECT_EQ(p.ReasonCode, c.reasonCode);
    wizard.clickPrev();
    ASSERT_EQ(current(), P::TfmWorkMode);
  }
}

// The recorder reports status 255 for the storage, and chkWorkModeEx7 then asks a question.
// Answering no keeps the page and adds no error.
TEST_F(WorkModePage, ModesNeedingOSUAskWhenTheStorageLacksIt) {
  box("chkTax0").setChecked(true);
  wizard.recorder.preset("FNOSUSupportStatus", 255);
  Controller().RegParams.FFD = 4;
  showAgain();
  box("chkTax0").setChecked(true);
  box("chkWorkModeEx7").setChecked(true);
  answers.yes = false;
  next();
  EXPECT_EQ(current(), P::TfmWorkMode);
  ASSERT_EQ(answers.questions.size(), 1);
  EXPECT_TRUE(answers.questions[0].startsWith("ФН не поддерживает ОСУ."));
  EXPECT_TRUE(wizard.errors.messages.isEmpty());
}

// A factory code containing "../" is refused. The saved file's proposed name is today's date, type
// 04, the code and the serial.
TEST(X5PagesTest, TheRegisterFileIsSavedUnderItsNameAndTheChainFileReadWhole) {
  DataFolder data;
  Answers answers;
  QTemporaryDir folder;
  WizardWindow wizard(WizardWindow::Mode::X5);
  usualTableNumbers(wizard.recorder);
  wizard.recorder.on("ReadSerialNumber").sets("SerialNumber", QStringLiteral("0044000000000001"));
  wizard.recorder.on("FNGetSerial").sets("SerialNumber", QStringLiteral("9999000000000002"));
  wizard.recorder.preset("UDescription", QStringLiteral("ВКР-80Ф")).preset("UModel", 44);
  wizard.walkTo(P::TfmKKTParamsX5);
  wizard.child<QLineEdit>("edtFactoryCode").setText("../P");
  wizard.clickNext();
  EXPECT_EQ(wizard.currentPage()->GetPageClass(), P::TfmKKTParamsX5);
  EXPECT_TRUE(wizard.errors.messages.value(0).contains("не могут содержать"));
  wizard.child<QLineEdit>("edtFactoryCode").setText("P");
  answers.file = folder.filePath("params.txt");
  wizard.clickNext();
  ASSERT_EQ(wizard.currentPage()->GetPageClass(), P::TfmOpenRegParamsX5);
  EXPECT_EQ(answers.proposed.value(0),
            QDate::currentDate().toString("yyyyMMdd") + "_04_P_0044000000000001.txt");
  QFile written(*answers.file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(EightBitCodePage::windows1251()
                  .decode(written.readAll())
                  .contains("\r\nМодель ККТ: ВКР-80Ф\r\n"));

  QFile broken(folder.filePath("broken.txt"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write(EightBitCodePage::windows1251().encode(u"наименование пользователя: ООО\r\n"));
  broken.close();
  Controller().RegParams.User = "прежний";
  answers.file = broken.fileName();
  wizard.clickNext();
  EXPECT_EQ(wizard.currentPage()->GetPageClass(), P::TfmOpenRegParamsX5);
  // Index 1 because the factory-code refusal earlier in this test is still the first message. The
  // file lacks "Адрес", so RegParams.User keeps its preset value.
  EXPECT_EQ(wizard.errors.messages.value(1), "Не найден атрибут файла: Адрес");
  EXPECT_EQ(Controller().RegParams.User, "прежний") << "a refused file changes nothing";
}

TEST(X5PagesTest, TheFormatListMapsBothVersions10Right) {
  DataFolder data;
  Answers answers;
  WizardWindow wizard(WizardWindow::Mode::X5);
  // Row 0 stores code 1 and row 1 stores code 0, so the two "1.0" entries are listed in the
  // reverse of their code order.
  const std::pair<int, std::int32_t> rows[] = {{0, 1}, {1, 0}, {2, 2}, {3, 3}};
  for (const auto& [row, code] : rows) {
    SCOPED_TRACE(row);
    auto* page = Controller().FindPageByClass(P::TfmRegParamsX5);
    ASSERT_NE(page, nullptr);
    page->findChild<QLineEdit*>("edtCashierName")->setText("Петров");
    page->findChild<QLineEdit*>("edtCashierPosition")->setText("Кассир");
    page->findChild<QComboBox*>("cbbFFD")->setCurrentIndex(row);
    page->Next();
    EXPECT_EQ(Controller().RegParams.FFD, code);
    // The cashier is stored as the position, a space, then the name.
    EXPECT_EQ(Controller().RegParams.Cashier, "Кассир Петров");
  }
}

// A re-registration that keeps its storage states the reason chosen; one with a new
// storage states the storage's replacement whatever the hidden list shows.
TEST(X5PagesTest, TheReasonListStatesTheChosenReasonOrTheNewStorage) {
  DataFolder data;
  Answers answers;
  WizardWindow wizard(WizardWindow::Mode::X5);
  auto* page = Controller().FindPageByClass(P::TfmRegParamsX5);
  ASSERT_NE(page, nullptr);
  auto* reasons = page->findChild<QComboBox*>("cbbReasonCode");
  QStringList texts;
  for (int i = 0; i < reasons->count(); ++i) texts << reasons->itemText(i);
  EXPECT_EQ(texts, (QStringList{"Замена ОФД", "Изменение реквизитов", "Изменение настроек ККТ"}));
  const struct {
    bool newFN;
    int row;
    std::int32_t reasonCode;
  } cases[] = {{false, 0, 2}, {false, 2, 4}, {true, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Controller().RegParams.NewFN = c.newFN;
    page->findChild<QLineEdit*>("edtCashierName")->setText("Петров");
    page->findChild<QLineEdit*>("edtCashierPosition")->setText("Кассир");
    reasons->setCurrentIndex(c.row);
    page->Next();
    EXPECT_EQ(Controller().RegParams.ReasonCode, c.reasonCode);
  }
}

}  // namespace
