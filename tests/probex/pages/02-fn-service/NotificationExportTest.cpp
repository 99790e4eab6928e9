/*
 * Drives the "Архив ФН" page's notification export against a scripted driver. StoredNotifications
 * plays the storage: it scripts FNBeginReadNotifications and FNReadNotificationBlock so
 * notifications come out in 16-byte blocks and the reading ends with result 8. The fixture answers
 * the model, table and confirmation calls and records whether the file exists at each
 * confirmation. Tests read the saved file back and compare the NotificationNumber, CheckSum and
 * FNConfirmNotificationRead entries in the driver journal with what each stored notification
 * should produce, covering full and partial ranges, failures before the file, a failed
 * confirmation, stopping, and an empty storage.
 */
#include "DriverBusyGate.h"
#include "FNNotificationArchive.h"
#include "FNServicePageFixture.h"
#include "NotificationChecksum.h"
#include "SampleNotification.h"
#include "TfmFNArchive.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <atomic>

namespace {

// The storage's side of the reading: its notifications served in blocks of 16 bytes,
// then result 8 once they are all read.
class StoredNotifications {
 public:
  // Numbers the notifications consecutively from firstNumber, each filled from its own seed letter
  // 'a', 'b' and so on so their data differ.
  void fill(int firstNumber, std::vector<qsizetype> sizes) {
    for (std::size_t i = 0; i < sizes.size(); ++i)
      items.push_back({firstNumber + int(i), sampleNotification(sizes[i], char('a' + i))});
  }
  // Must run after fill and any change to items: the block result codes are worked out from the
  // items present now.
  void install(RecordingDriver& driver) {
    driver.on("FNBeginReadNotifications").does([this](RecordingDriver& d) {
      // Each begin restarts at the first notification and presets the count and the first one's
      // number and size, all zero for an empty storage.
      current = 0;
      offset = 0;
      d.preset("NotificationCount", int(items.size()));
      d.preset("NotificationNumber", items.empty() ? 0 : items.front().first);
      d.preset("NotificationSize", items.empty() ? 0 : int(items.front().second.size()));
    });
    std::vector<std::int32_t> codes;
    // One zero result per 16-byte block, rounded up, then 8 after the last: sizes 40, 20 and 33
    // give 3, 2 and 3 zeros, nine results in all.
    for (const auto& item : items) codes.insert(codes.end(), (item.second.size() + Block - 1) / Block, 0);
    codes.push_back(8);
    driver.on("FNReadNotificationBlock").returns(codes).does([this](RecordingDriver& d) { serve(d); });
  }
  // The checksum a stored notification should be confirmed with; 0 for a number not stored.
  std::uint16_t crcOf(int number) const {
    for (const auto& item : items)
      if (item.first == number) return notificationChecksum(item.second).value();
    return 0;
  }

  std::vector<std::pair<int, QByteArray>> items;

 private:
  static constexpr qsizetype Block = 16;
  void serve(RecordingDriver& d) {
    // Once every item is served, further calls preset nothing.
    if (current >= items.size()) return;
    const auto& [number, data] = items[current];
    d.preset("NotificationNumber", number);
    d.preset("NotificationSize", int(data.size()));
    d.preset("DataOffset", int(offset));
    d.preset("DataBlock", data.mid(offset, Block));
    offset += Block;
    // Reaching the end of the data moves to the next notification at offset 0; 40 bytes are served
    // at offsets 0, 16 and 32.
    if (offset >= data.size()) {
      ++current;
      offset = 0;
    }
  }
  std::size_t current = 0;
  qsizetype offset = 0;
};

class NotificationExportTest : public FNServicePageTest<TfmFNArchive> {
 protected:
  NotificationExportTest() {
    // A model not of type 2 whose storage table is 18: the format version is in table 17.
    driver().on("ReadModelParamValue").does([](RecordingDriver& d) {
      const auto number = std::get<std::int32_t>(d.value("ModelParamNumber"));
      // Parameter 72 reads 18 and 75 reads 24; any other parameter reads 149.
      d.preset("ModelParamValue", number == 72 ? 18 : number == 75 ? 24 : 149);
    });
    driver().on("ReadTable").does([](RecordingDriver& d) {
      const auto field = std::get<std::int32_t>(d.value("FieldNumber"));
      // Field 4 is the storage serial and any other string field the RNM; every integer field
      // reads 4, the format version the saved file must show.
      d.preset("ValueOfFieldString", field == 4 ? QStringLiteral("9999078900001234") : QStringLiteral("0000000001012345"));
      d.preset("ValueOfFieldInteger", 4);
    });
    driver().on("FNConfirmNotificationRead").does([this](RecordingDriver&) {
      // Records, once per confirmation, whether the file was already written by then.
      fileWhenConfirmed.push_back(QFile::exists(fileName()));
    });
    files.answer = fileName();
  }
  QString fileName() const { return folder.filePath("9999078900001234_x.crpt2"); }
  // Ends once the worker has released the driver and the save button is enabled again; false after
  // WorkerPatience.
  bool exportEnded() {
    return QTest::qWaitFor(
        [this] {
          return !DriverBusyGate::heldBy() &&
                 field<QPushButton>("btnSaveNotifications").isEnabled();
        },
        WorkerPatience);
  }
  void exportWith(StoredNotifications& storage) {
    storage.install(driver());
    // The journal is cleared after install so confirmations() sees only the export's own writes
    // and calls.
    driver().clearJournal();
    click("btnSaveNotifications");
    ASSERT_TRUE(exportEnded());
  }
  // The confirmations in the order they went to the storage.
  QStringList confirmations() {
    QStringList wanted;
    for (const QString& entry : driver().writesAndCalls())
      if (entry.startsWith("NotificationNumber=") || entry.startsWith("CheckSum=") ||
          entry == "FNConfirmNotificationRead()")
        wanted << entry;
    return wanted;
  }
  // Each number gives its NotificationNumber write, its CheckSum write and the confirm call, in
  // that order.
  QStringList confirmationsOf(const StoredNotifications& storage, std::initializer_list<int> numbers) {
    QStringList expected;
    for (const int number : numbers)
      expected << QStringLiteral("NotificationNumber=%1").arg(number)
               << QStringLiteral("CheckSum=%1").arg(storage.crcOf(number)) << "FNConfirmNotificationRead()";
    return expected;
  }
  NotificationArchiveFile savedFile() {
    QFile file(fileName());
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no file");
    return readNotificationArchive(file.readAll());
  }

  QTemporaryDir folder;
  InformationAnswers informations;
  std::vector<bool> fileWhenConfirmed;
};

TEST_F(NotificationExportTest, EveryNotificationIsSavedThenConfirmedFromTheWrittenFile) {
  StoredNotifications storage;
  storage.fill(8, {40, 20, 33});
  exportWith(storage);
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  ASSERT_EQ(files.asked.size(), 1);
  // The suggested name is the storage serial with the first and last number read, 8 and 10; the
  // extension comes as the default suffix.
  EXPECT_EQ(files.asked[0].fileName, "9999078900001234_8_10");
  EXPECT_EQ(files.asked[0].defaultSuffix, "crpt2");
  const NotificationArchiveFile saved = savedFile();
  EXPECT_EQ(saved.fnSerial, "9999078900001234");
  EXPECT_EQ(saved.rnm, "0000000001012345");
  EXPECT_EQ(saved.ffdVersion, 4);
  EXPECT_TRUE(saved.programName.startsWith("Kelvara: Ferox"));
  ASSERT_EQ(saved.notifications.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(saved.notifications[i], storage.items[i].second);
  EXPECT_EQ(confirmations(), confirmationsOf(storage, {8, 9, 10}));
  EXPECT_EQ(fileWhenConfirmed, std::vector<bool>(3, true)) << "confirmed only once the file is there";
  EXPECT_EQ(field<QLabel>("lblPercent").text(), "100%");
  EXPECT_EQ(informations.texts, QStringList{"Файл успешно сохранен"});
}

// Each export runs on a fresh storage and a fresh driver script, so each case is a test.
class NotificationRangeTest : public NotificationExportTest {
 protected:
  void exportRange(const char* first, const char* count, std::initializer_list<int> kept, int blocksRead) {
    StoredNotifications storage;
    // Nine notifications, 8 to 16, of 10 bytes each, so each takes exactly one block.
    storage.fill(8, std::vector<qsizetype>(9, 10));
    field<QCheckBox>("chkDownloadAll").setChecked(false);
    setText("edtFirstNotification", first);
    setText("edtNotificationCount", count);
    exportWith(storage);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(driver().callCount("FNReadNotificationBlock"), blocksRead);
    EXPECT_EQ(confirmations(), confirmationsOf(storage, kept));
    EXPECT_EQ(savedFile().firstNumber, std::uint32_t(*kept.begin()));
    EXPECT_EQ(savedFile().lastNumber, std::uint32_t(*(kept.end() - 1)));
  }
};

TEST_F(NotificationRangeTest, NotificationsBeforeTheFirstAreReadAndSkipped) {
  // From 10 for 5 keeps 10 to 14, but 8 and 9 are read first: seven blocks, and reading stops
  // after 14 before any result 8.
  exportRange("10", "5", {10, 11, 12, 13, 14}, 7);
}

// From 6 for 5 would end at 10; the storage starts at 8, so only 8, 9 and 10 are kept, in three
// blocks.
TEST_F(NotificationRangeTest, AFirstBeforeTheStoragesFirstShortensTheCount) { exportRange("6", "5", {8, 9, 10}, 3); }

class UnconfirmedExportTest : public NotificationExportTest {
 protected:
  // arrange alters the storage before install; the export must end with no confirmation, no file
  // and no success message, and with either no error or one error starting with `error`.
  void exportFails(const std::function<void(StoredNotifications&)>& arrange, const QString& error) {
    StoredNotifications storage;
    storage.fill(8, {40, 20, 33});
    arrange(storage);
    exportWith(storage);
    EXPECT_EQ(driver().callCount("FNConfirmNotificationRead"), 0);
    EXPECT_FALSE(QFile::exists(fileName()));
    if (error.isEmpty())
      EXPECT_TRUE(errors.messages.isEmpty());
    else
      EXPECT_TRUE(errors.messages.size() == 1 && errors.messages[0].startsWith(error))
          << errors.messages.join('\n').toStdString();
    EXPECT_TRUE(informations.texts.isEmpty());
  }
};

TEST_F(UnconfirmedExportTest, ANotificationWithAWrongChecksumStopsTheExportBeforeTheFile) {
  // Changes notification 9's data after its checksum was set into bytes 2 and 3.
  exportFails([](StoredNotifications& s) { s.items[1].second[12] ^= 1; }, "Notification 9: Invalid CRC");
  EXPECT_TRUE(files.asked.isEmpty());
}

TEST_F(UnconfirmedExportTest, ACancelledDialogConfirmsNothing) {
  // With no answer the save dialog counts as cancelled.
  files.answer.reset();
  exportFails([](StoredNotifications&) {}, {});
}

TEST_F(UnconfirmedExportTest, AFileThatCannotBeWrittenConfirmsNothing) {
  files.answer = folder.filePath("no/such/file");
  exportFails([](StoredNotifications&) {}, "Не удалось сохранить файл");
}

TEST_F(NotificationExportTest, AFailedConfirmationShowsItsCodeAndStopsThere) {
  StoredNotifications storage;
  storage.fill(8, {40, 20, 33});
  // The first confirmation returns 0 and the second returns 3, which the driver describes with the
  // text given next.
  driver().on("FNConfirmNotificationRead").returns({0, 3});
  driver().describe(3, QStringLiteral("Неверный CRC"));
  exportWith(storage);
  // The export stops at the failing second confirmation, so the third notification is never
  // confirmed.
  EXPECT_EQ(driver().callCount("FNConfirmNotificationRead"), 2);
  EXPECT_EQ(errors.messages, QStringList{"Ошибка 3: Неверный CRC"});
  EXPECT_TRUE(informations.texts.isEmpty());
  EXPECT_TRUE(QFile::exists(fileName())) << "the file stays: the first notification is confirmed";
}

TEST_F(NotificationExportTest, StoppingTheReadingLeavesNoFileAndNothingConfirmed) {
  StoredNotifications storage;
  storage.fill(8, {40, 20, 33});
  storage.install(driver());
  std::atomic<int> reads{0};
  std::atomic<bool> release{false};
  // The second block read holds the worker until the test releases it, so Stop is clicked while
  // reading is under way; the counter and flag are atomic because the worker thread and the test
  // thread share them.
  driver().on("FNReadNotificationBlock").does([&](RecordingDriver&) {
    if (++reads == 2)
      while (!release) QThread::msleep(1);
  });
  click("btnSaveNotifications");
  ASSERT_TRUE(QTest::qWaitFor([&] { return reads.load() == 2; }, WorkerPatience));
  EXPECT_TRUE(field<QPushButton>("btnStop").isEnabled());
  click("btnStop");
  release = true;
  ASSERT_TRUE(exportEnded());
  EXPECT_EQ(errors.messages, QStringList{"Прервано пользователем"});
  EXPECT_TRUE(files.asked.isEmpty());
  EXPECT_EQ(driver().callCount("FNConfirmNotificationRead"), 0);
  EXPECT_TRUE(informations.texts.isEmpty());
}

TEST_F(NotificationExportTest, AStorageWithoutNotificationsEndsQuietly) {
  StoredNotifications empty;
  exportWith(empty);
  // With a count of zero no block is read and no dialog opens.
  EXPECT_EQ(driver().callCount("FNReadNotificationBlock"), 0);
  EXPECT_TRUE(files.asked.isEmpty());
  EXPECT_TRUE(errors.messages.isEmpty());
  EXPECT_TRUE(informations.texts.isEmpty());
}

}  // namespace
