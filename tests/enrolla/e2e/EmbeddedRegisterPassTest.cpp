#include "PassSteps.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The wizard on a fresh machine: no daemon, the control set to the virtual register inside
// the program, found by the search like any register, and what the storage's phase
// allows.
namespace {

using P = Enrolla::PageClass;

std::string utf8(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

TEST(EmbeddedRegisterPass, TheEmbeddedRegisterIsFoundAndRegisteredFromTheFirstPage) {
  QTemporaryDir saved;
  WizardPass pass;
  pass.connectToEmbeddedRegister();
  const auto [serial, report] =
      registerNewStorage(pass, saved.filePath(QStringLiteral("Fiscalization.txt")));
  ASSERT_FALSE(report.isEmpty()) << utf8(pass.errors());

  const Registration held = registrationHeld(pass);
  EXPECT_EQ(held.lifeState, 3);
  EXPECT_EQ(held.inn, EntrepreneurInn);
  EXPECT_EQ(held.rnm, rnmFor(EntrepreneurInn, serial));
  EXPECT_EQ(held.documentNumber, 1);
  EXPECT_EQ(tableText(pass, 18, 7), QStringLiteral("ИП Иванов И. И."));
  EXPECT_TRUE(printedAndCut(pass.tape(), report)) << pass.tape().toStdString();
  // Format 1.2 on the program's own register is no question: its firmware takes it.
  for (const QString& question : pass.questions)
    EXPECT_FALSE(question.contains(QStringLiteral("несовместима"))) << question.toStdString();
  EXPECT_TRUE(pass.errors().isEmpty()) << utf8(pass.errors());
}

struct PhaseCase {
  const char* work;
  bool resetFirst;  // the storage taken back to its first phase before the work is chosen
  P checkPage;
  const char* refusal;  // the text the check begins its refusal with
};

// Each work on a storage in a phase that does not allow it is stopped at the check, with
// what to do, before anything is written.
TEST(EmbeddedRegisterPass, AWorkTheStoragesPhaseDoesNotAllowStopsAtTheCheck) {
  const PhaseCase cases[] = {
      {"Регистрация новой ККТ", false, P::TFmCheckStatusBeforeRegistration,
       "Внимание! ФН уже зарегистрирован.\r\nДля изменения сведений выберите"},
      {"Перерегистрация ККТ с заменой ФН", false, P::TFmCheckStatusBeforeReRegistration,
       "Внимание! Установленный ФН уже зарегистрирован.\r\nЗакройте его архив"},
      {"Перерегистрация ККТ без замены ФН", true, P::TFmCheckStatusBeforeReRegistration,
       "Внимание! ФН не зарегистрирован.\r\nВыберите \"Регистрация новой ККТ\""},
      {"Закрытие архива ФН", true, P::TFmCheckStatusBeforeCloseFN,
       "Внимание! ФН не зарегистрирован: закрывать нечего"},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(c.work);
    WizardPass pass;
    pass.connectToEmbeddedRegister();
    if (c.resetFirst) pass.resetStorage();
    const QString user = tableText(pass, 18, 7);
    const QString formatVersion = tableText(pass, 17, 17);
    pass.chooseWorkType(QString::fromUtf8(c.work));
    ASSERT_TRUE(pass.isOn(c.checkPage));
    EXPECT_TRUE(pass.shown("lblOFDStatus").startsWith(QString::fromUtf8(c.refusal)))
        << pass.shown("lblOFDStatus").toStdString();
    EXPECT_TRUE(pass.shown("lblOFDStatus").endsWith(QStringLiteral("Продолжение невозможно")));
    EXPECT_FALSE(pass.nextEnabled());
    EXPECT_EQ(tableText(pass, 18, 7), user) << "nothing written";
    EXPECT_EQ(tableText(pass, 17, 17), formatVersion) << "nothing written";
    EXPECT_TRUE(pass.errors().isEmpty()) << utf8(pass.errors());
  }
}

// The storage replaced through the settings while the check shows its refusal: checked
// again, the re-registration goes on.
TEST(EmbeddedRegisterPass, ANewStorageInstalledAtTheCheckLetsTheReRegistrationGoOn) {
  WizardPass pass;
  pass.connectToEmbeddedRegister();
  pass.chooseWorkType(QStringLiteral("Перерегистрация ККТ с заменой ФН"));
  ASSERT_TRUE(pass.isOn(P::TFmCheckStatusBeforeReRegistration));
  EXPECT_FALSE(pass.nextEnabled());
  pass.installStorage(QStringLiteral("9999078902345679"));
  pass.press(QStringLiteral("Обновить состояние"));
  pass.passStatusCheck();
  EXPECT_TRUE(pass.isOn(P::TfmSelectClientType));
  // The demonstration registration had not reached the OFD yet: the replacement said so.
  ASSERT_FALSE(pass.questions.isEmpty());
  EXPECT_TRUE(pass.questions.last().startsWith(QStringLiteral("Внимание! 1 док. ФН ")))
      << pass.questions.last().toStdString();
  EXPECT_TRUE(pass.questions.last().contains(
      QStringLiteral("не переданы в ОФД: после этого они не будут переданы никогда.")));
}

}  // namespace
