/*
 * Runs TFeroxSearchDevice over recording drivers that play a serial line. It checks the order of
 * rates the search tries, the text it reports and whether port locks are given back. LineScope
 * installs the factory the search uses, so each driver the search makes is a LineDriver with a
 * name, model and serial preset. LineScope's last member points at the newest driver for the
 * journal checks.
 */
#include "FeroxSearchDevice.h"
#include "RecordingDriver.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Enrolla;

namespace {

// A serial line with a register on it that answers only at one rate (the driver's
// baud-rate code): at any other rate GetDeviceMetrics finds nothing (-1).
class LineDriver : public RecordingDriver {
 public:
  explicit LineDriver(std::int32_t answeringCode) : answeringCode_(answeringCode) {}

  std::int32_t callMethod(std::string_view name) override {
    // Any other method, and GetDeviceMetrics at the answering code, behave as the recorder was
    // scripted.
    if (name == "GetDeviceMetrics" && valueToInt(value("BaudRate")) != answeringCode_) return -1;
    return RecordingDriver::callMethod(name);
  }

 private:
  std::int32_t answeringCode_;
};

// Installs a factory making line drivers for the probes of one test, and keeps the last.
class LineScope {
 public:
  LineScope(std::int32_t answeringCode, std::function<void(RecordingDriver&)> script)
      : previous_(setDriverControlFactory([this, answeringCode, script] {
          auto driver = std::make_unique<LineDriver>(answeringCode);
          driver->preset("UDescription", QStringLiteral("  ККТ-Ф  "))
              .preset("UModel", 16)
              .preset("SerialNumber", QStringLiteral("0012 "));
          if (script) script(*driver);
          // last is a plain pointer to a driver that the search owns once the factory returns it.
          last = driver.get();
          return std::unique_ptr<IFerox>(std::move(driver));
        })) {}
  ~LineScope() { setDriverControlFactory(std::move(previous_)); }

  RecordingDriver* last = nullptr;

 private:
  DriverControlFactory previous_;
};

TSearchState searched(TFeroxSearchDevice& probe, std::int32_t port = 3) {
  // Sets the port and starts the search, then runs the event loop for up to five seconds until the
  // search reports Finished.
  probe.SetParams({port, 0, 300});
  probe.Search();
  EXPECT_TRUE(QTest::qWaitFor([&] { return probe.GetState().Finished; }, 5000));
  return probe.GetState();
}

TEST(FeroxSearchDeviceTest, TriesTheRatesInTheirOrderUntilTheRegisterAnswers) {
  LineScope line(2, nullptr);  // 9600
  TFeroxSearchDevice probe;
  const TSearchState state = searched(probe);
  EXPECT_TRUE(state.Succeded);
  EXPECT_EQ(state.Text, QStringLiteral("ККТ-Ф, COM3, 9600, ЗН: 0012"));
  EXPECT_EQ(state.DeviceID, 16);
  EXPECT_EQ(probe.GetParams().Baudrate, 9600);
  EXPECT_EQ(probe.GetName(), QStringLiteral("ККТ-Ф"));
  EXPECT_EQ(probe.GetSerial(), QStringLiteral("0012"));
  QStringList rates;
  for (const JournalEntry& entry : line.last->journal())
    if (entry.kind == JournalEntry::Kind::Set && entry.name == "BaudRate")
      rates << journalValueText(entry.value);
  // By the code table in FeroxBaudrateTest these codes are 115200, 4800, 230400, 460800, 921600,
  // 57600, 19200 and 9600. The search stops at the eighth code, where the line answers, so locks
  // and unlocks number eight each.
  EXPECT_EQ(rates, QStringList({"6", "1", "7", "8", "9", "5", "3", "2"}));
  // Every port lock is given back, also after the rates that found nothing.
  EXPECT_EQ(line.last->callCount("LockPort"), 8);
  EXPECT_EQ(line.last->callCount("UnlockPort"), 8);
}

struct Outcome {
  const char* name;
  std::int32_t answeringCode;
  std::function<void(RecordingDriver&)> script;
  bool succeeded;
  QString text;
  QString serial;
  bool portLocks = true;
};

TEST(FeroxSearchDeviceTest, SaysWhatItFoundOrWhyNot) {
  // -1 is not a code in the baud table, so nothing ever answers. Code 6 is 115200, the first rate
  // tried, so the other cases answer at once. A LockPort that returns -3 finds nothing and leads
  // to no unlocks.
  const Outcome outcomes[] = {
      {"no register on the line", -1, nullptr, false, "Не найдено", ""},
      {"a register answering with its own error", 6,
       [](RecordingDriver& d) {
         // GetDeviceMetrics returns 115 instead of 0. The register still counts as found, and the
         // code and its description are appended to the text.
         d.on("GetDeviceMetrics").returns({115});
         d.describe(115, QStringLiteral("Нет связи с ФН"));
       },
       true, "ККТ-Ф, COM3, 115200, ЗН: 0012: 115, Нет связи с ФН", "0012"},
      {"a serial number that cannot be read", 6,
       [](RecordingDriver& d) {
         // A failed serial read still counts as found. The text says the serial was not read and
         // gives the error, and GetSerial is empty.
         d.on("ReadSerialNumber").returns({-1});
         d.describe(-1, QStringLiteral("Нет связи"));
       },
       true, "ККТ-Ф, COM3, 115200, ЗН: не прочитан (-1, Нет связи)", ""},
      {"a port that is never free", 6, [](RecordingDriver& d) { d.on("LockPort").returns({-3}); },
       false, "Не найдено", "", false},
  };
  for (const Outcome& outcome : outcomes) {
    SCOPED_TRACE(outcome.name);
    LineScope line(outcome.answeringCode, outcome.script);
    TFeroxSearchDevice probe;
    const TSearchState state = searched(probe);
    EXPECT_EQ(state.Succeded, outcome.succeeded);
    EXPECT_EQ(state.Text, outcome.text);
    EXPECT_EQ(probe.GetSerial(), outcome.serial);
    // A lock taken is given back; a lock refused is not.
    EXPECT_EQ(line.last->callCount("UnlockPort"),
              outcome.portLocks ? line.last->callCount("LockPort") : 0);
  }
}

TEST(FeroxSearchDeviceTest, AStoppedSearchEndsAsCancelled) {
  // Each metrics call sleeps 20 ms and none of them succeeds. A Stop right after Search must end
  // the search with the cancel text.
  LineScope line(-1, [](RecordingDriver& d) {
    d.on("GetDeviceMetrics").does([](RecordingDriver&) { QThread::msleep(20); });
  });
  TFeroxSearchDevice probe;
  probe.SetParams({3, 0, 300});
  probe.Search();
  probe.Stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return probe.GetState().Finished; }, 5000));
  EXPECT_FALSE(probe.GetState().Succeded);
  EXPECT_EQ(probe.GetState().Text, QStringLiteral("Поиск отменен"));
  // Fewer than 10 metrics calls shows that the stop took effect early.
  EXPECT_LT(line.last->callCount("GetDeviceMetrics"), 10);
}

}  // namespace
