/*
 * Checks TTaskState's progress arithmetic and its end states. It covers the percentage of steps
 * done, the data speed counted over whole seconds, and a time-left estimate drawn from elapsed
 * ticks. It also covers the four ways a task ends: Success, Stop, Fail and UserCancel. Each end
 * sets its own texts and flags and makes CheckStopFlag throw TaskCancelled until Reset. A final
 * test checks that parseAddress and parsePort accept only whole, well-formed values, and that
 * formatAddress reverses parseAddress.
 */
#include "TaskState.h"
#include "NetworkTables.h"

#include <gtest/gtest.h>

using namespace Enrolla;

namespace {

TEST(TaskStateTest, PercentsFollowTheStepsAndAreZeroWithoutAny) {
  const struct {
    std::int32_t count, done, percents;
  } cases[] = {{0, 0, 0}, {0, 5, 0}, {-1, 1, 0}, {2, 1, 50}, {3, 1, 33}, {3, 2, 67}, {2, 2, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.done));
    TTaskState state;
    state.Start(c.count);
    state.StepProgress(c.done);
    EXPECT_EQ(state.GetPercents(), c.percents);
  }
}

TEST(TaskStateTest, TheSpeedIsWorkedOutOnlyAfterAWholeSecond) {
  TTaskState state;
  state.Start(10);
  state.UpdateDataSize(500);
  EXPECT_EQ(state.DataSize(), 500);
  EXPECT_EQ(state.DataSpeed(), 0) << "within the first second";
  // Moving the start tick back 2500 ms pretends the task began 2.5 s ago. The speed is 1000 bytes
  // over 2 whole seconds, which gives 500, so the half second is dropped.
  state.UpdateTickCount(TTaskState::TickCount() - 2500);  // started 2.5 s ago
  state.UpdateDataSize(500);
  EXPECT_EQ(state.DataSpeed(), 500);  // 1000 bytes in two whole seconds
}

TEST(TaskStateTest, TheTimeLeftFollowsTheShareDone) {
  TTaskState state;
  state.Start(4);
  // With no step done there is nothing to extrapolate from, so the estimate is 0.
  EXPECT_EQ(state.GetTimeRemain(), 0u) << "no progress yet";
  state.StepProgress(1);
  // The remaining time scales the elapsed time by the share still to do: 3000 ms × 3 / 1 = 9000
  // ms. The tolerance allows for time passing while the test runs.
  state.UpdateTickCount(TTaskState::TickCount() - 3000);
  // A quarter done in 3 s leaves about 9 s.
  EXPECT_NEAR(double(state.GetTimeRemain()), 9000.0, 200.0);
  state.Stop(QStringLiteral("Готово"), true);
  EXPECT_EQ(state.GetTimeRemain(), 0u) << "not running";
}

TEST(TaskStateTest, EveryEndSetsItsTextsAndFlags) {
  // Fail puts the generic text "Ошибка" in GetText and its own message in FailedInfo. Stop puts
  // its text in both, and Success leaves FailedInfo empty.
  const struct {
    const char* name;
    std::function<void(TTaskState&)> end;
    QString text, failedInfo;
    bool succeeded, userCancelled;
  } cases[] = {
      {"success", [](TTaskState& s) { s.SetSuccessText(QStringLiteral("Связь есть")); s.Success(); },
       QStringLiteral("Связь есть"), QString(), true, false},
      {"stop", [](TTaskState& s) { s.Stop(QStringLiteral("Операция прервана"), false); },
       QStringLiteral("Операция прервана"), QStringLiteral("Операция прервана"), false, false},
      {"fail", [](TTaskState& s) { s.Fail(QStringLiteral("Нет связи")); }, QStringLiteral("Ошибка"),
       QStringLiteral("Нет связи"), false, false},
      {"user cancel", [](TTaskState& s) { s.UserCancel(); }, QStringLiteral("Операция отменена"),
       QStringLiteral("Операция отменена пользователем"), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTaskState state;
    state.Start(2);
    // Start alone must leave CheckStopFlag quiet.
    EXPECT_TRUE(state.IsRunning());
    EXPECT_NO_THROW(state.CheckStopFlag());
    c.end(state);
    EXPECT_EQ(state.GetText(), c.text);
    EXPECT_EQ(state.FailedInfo(), c.failedInfo);
    EXPECT_EQ(state.Succeeded(), c.succeeded);
    EXPECT_EQ(state.UserCancelled(), c.userCancelled);
    EXPECT_TRUE(state.Completed());
    EXPECT_FALSE(state.IsRunning());
    // Any ending, not only a cancel, makes CheckStopFlag throw.
    EXPECT_THROW(state.CheckStopFlag(), TaskCancelled);
    // Reset clears the stop condition. A new Start then also clears Completed and FailedInfo.
    state.Reset();
    EXPECT_NO_THROW(state.CheckStopFlag());
    state.Start(2);
    EXPECT_FALSE(state.Completed());
    EXPECT_TRUE(state.FailedInfo().isEmpty());
  }
}

TEST(NetworkFieldsTest, AddressesAndPortsAreTakenOnlyWhole) {
  const struct {
    const char* text;
    std::optional<Octets> address;
  } addresses[] = {
      {"127.0.0.1", Octets{127, 0, 0, 1}},  {" 10.1.2.3 ", Octets{10, 1, 2, 3}},
      {"255.255.255.255", Octets{255, 255, 255, 255}},
      {"256.0.0.1", std::nullopt},         {"1.2.3", std::nullopt},
      {"1.2.3.4.5", std::nullopt},         {"1..2.3", std::nullopt},
      {"a.b.c.d", std::nullopt},           {"-1.2.3.4", std::nullopt},
      {"+1.2.3.4", std::nullopt},          {"0001.2.3.4", std::nullopt},
      {"", std::nullopt},
  };
  // The address cases show the rules. Surrounding spaces are allowed. An octet above 255 is
  // rejected, as are more or fewer than four parts, an empty part, a sign, a leading zero that
  // pads an octet past three digits, and empty text.
  for (const auto& c : addresses) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseAddress(QString::fromLatin1(c.text)), c.address);
    if (c.address) {
      // Formatting gives back the trimmed input, so it adds no padding or spaces.
      EXPECT_EQ(formatAddress(*c.address), QString::fromLatin1(c.text).trimmed());
    }
  }
  // Ports must be plain digits from 1 to 65535. Zero, values out of range, signs, trailing
  // characters and empty text give no value.
  const struct {
    const char* text;
    std::optional<std::int32_t> port;
  } ports[] = {{"1", 1},          {"7779", 7779},       {"65535", 65535}, {"0", std::nullopt},
               {"65536", std::nullopt}, {"", std::nullopt}, {"-5", std::nullopt},
               {"+80", std::nullopt},   {"80a", std::nullopt}};
  for (const auto& c : ports) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parsePort(QString::fromLatin1(c.text)), c.port);
  }
}

}  // namespace
