#include "PassSteps.h"

#include <gtest/gtest.h>

namespace {

using P = Enrolla::PageClass;

std::string errorLines(const WizardPass& pass) { return pass.errors().join(u'\n').toStdString(); }

// Back three pages from the work modes and forward again, many times, on a register on a
// line that had no serial number until the wizard entered it, for an entrepreneur: every
// page reads the register again and never meets a refusal.
TEST(BackAndForthOnRegister, GoingBackAndForthOverTheDataPagesNeverFails) {
  constexpr int Rounds = 25;
  WizardPass pass;
  pass.addRegister(7, 0, "[Device]\nWithoutSerialNumber=true\n");
  pass.connectOverLine(7);
  pass.chooseWorkType(QStringLiteral("Регистрация новой ККТ"));
  ASSERT_TRUE(pass.isOn(P::TFmCheckStatusBeforeRegistration));
  pass.passStatusCheck();
  ASSERT_TRUE(pass.isOn(P::TfmEnterSerial));
  pass.type(QStringLiteral("Заводской номер:"), QStringLiteral("0044000000000017"));
  pass.next();
  ASSERT_TRUE(pass.isOn(P::TfmSelectClientType)) << errorLines(pass);
  ASSERT_TRUE(fillEntrepreneurPages(pass, QStringLiteral("0044000000000017"))) << errorLines(pass);

  const P backwards[] = {P::TfmINN, P::TfmUserParams, P::TfmOFDParams};
  const P forwards[] = {P::TfmUserParams, P::TfmINN, P::TfmWorkMode};
  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE(round);
    for (const P page : backwards) {
      pass.back();
      ASSERT_TRUE(pass.isOn(page)) << errorLines(pass);
    }
    for (const P page : forwards) {
      pass.next();
      ASSERT_TRUE(pass.isOn(page)) << errorLines(pass);
    }
    ASSERT_TRUE(pass.errors().isEmpty()) << errorLines(pass);
  }
}

}  // namespace
