#include "DriverBusyGate.h"
#include "RecordingDriverScope.h"
#include "ResultDisplay.h"
#include "TDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ResultDisplayTest : public ::testing::Test {
 protected:
  ResultDisplayTest() {
    recorder.preset("ECRInput", QStringLiteral("02 01 10"))
        .preset("ECROutput", QStringLiteral("03 10 00"))
        .preset("OperatorNumber", 30)
        .preset("ResultCode", 0)
        .preset("ResultCodeDescription", QStringLiteral("Ошибок нет"));
  }

  RecordingDriverScope scope;
  RecordingDriver& recorder = scope.recorder();
  quint32 tick = 0;
  ResultDisplay display{[this] { return tick; }};
};

TEST_F(ResultDisplayTest, TimeIsTheUnsignedDifferenceOfTheTicks) {
  struct Case {
    quint32 start, end;
    QString time;
  };
  const Case cases[] = {{1000, 1250, "250 мс"}, {7, 7, "0 мс"}, {0xFFFFFFF0, 0x10, "32 мс"}};
  for (const Case& c : cases) {
    tick = c.start;
    display.actionStarted();
    tick = c.end;
    Driver().Beep();
    display.actionEnded();
    EXPECT_EQ(display.texts().time, c.time) << c.start;
  }
}

TEST_F(ResultDisplayTest, StartClearsAndEndShowsTheDriversLastCall) {
  recorder.on("Beep").returns({-7});
  recorder.describe(-7, QStringLiteral("Нет бумаги"));
  display.actionStarted();
  Driver().Beep();
  display.actionEnded();
  ASSERT_EQ(display.texts(),
            (ResultTexts{"(-7) Нет бумаги", "02 01 10", "03 10 00", "0 мс", "30"}));
  display.actionStarted();
  EXPECT_EQ(display.texts(), ResultTexts{});
}

TEST_F(ResultDisplayTest, AFailureLeavesTheTextsAsFarAsTheyGot) {
  bool tickFails = false;
  ResultDisplay failing([&]() -> quint32 {
    if (tickFails) throw std::runtime_error("no clock");
    return 0;
  });
  failing.actionStarted();
  Driver().Beep();
  tickFails = true;
  EXPECT_NO_THROW(failing.actionEnded());
  EXPECT_EQ(failing.texts(), (ResultTexts{"(0) Ошибок нет", "02 01 10", "03 10 00", {}, "30"}));
}

// An action that ends on its own failure tells that failure: with no call made, no code
// and no bytes of an earlier one; after calls, the bytes of its last call with its own
// message instead of that call's success.
TEST_F(ResultDisplayTest, AnActionsOwnFailureIsShownNotAStaleResult) {
  const QString refused = QStringLiteral("Неверное значение поля \"Цена\": \"abc\"");
  tick = 100;
  display.actionStarted();
  tick = 104;
  display.actionEnded({refused});
  EXPECT_EQ(display.texts(), (ResultTexts{refused, {}, {}, "4 мс", {}}));

  display.actionStarted();
  display.actionEnded();
  EXPECT_EQ(display.texts(), (ResultTexts{{}, {}, {}, "0 мс", {}})) << "no call, no failure";

  display.actionStarted();
  Driver().Beep();
  display.actionEnded({refused});
  EXPECT_EQ(display.texts(), (ResultTexts{refused, "02 01 10", "03 10 00", "0 мс", "30"}));
}

// "Нет" to an action's question counts as not pressing the button: the display goes back
// to what it showed, also when the action read the register before it asked.
TEST_F(ResultDisplayTest, AnActionTheUserDeclinedLeavesTheDisplayAsItWas) {
  tick = 10;
  display.actionStarted();
  Driver().Beep();
  tick = 15;
  display.actionEnded();
  const ResultTexts shown = display.texts();
  ASSERT_EQ(shown.result, "(0) Ошибок нет");

  for (const bool readFirst : {false, true}) {
    display.actionStarted();
    if (readFirst) Driver().ReadModelParamValue();
    tick = 900;
    display.actionEnded({.failure = std::nullopt, .declinedByUser = true});
    EXPECT_EQ(display.texts(), shown) << readFirst;
  }
}

TEST_F(ResultDisplayTest, ReadsNothingWhileAWorkerHoldsTheDriver) {
  recorder.clearJournal();
  {
    const DriverBusyGate::Holder worker(QStringLiteral("Проверка связи"));
    display.actionStarted();
    display.actionEnded();
  }
  EXPECT_TRUE(recorder.all().isEmpty());
  EXPECT_EQ(display.texts(), ResultTexts{});
}

}  // namespace
