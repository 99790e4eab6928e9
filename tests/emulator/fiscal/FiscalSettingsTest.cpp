/*
 * Checks that loadRegisterSettings takes the fiscal storage keys and the OFD keys from their own
 * INI sections. It also checks that each bad value leaves its default in place and adds one entry
 * to problems. loadFrom writes the given INI text into a temporary folder and loads it from there.
 */
#include "RegisterSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

LoadedSettings loadFrom(const QByteArray& ini) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("register.ini"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(ini);
  file.close();
  // The load finishes before the function returns, which is when the temporary folder and its file
  // are removed.
  return loadRegisterSettings(path);
}

TEST(FiscalStorageSettings, AreReadFromTheirSections) {
  const LoadedSettings loaded = loadFrom(
      "[FiscalStorage]\nFresh=true\nDebug=false\nReplace= 9990000000000042 \n"
      "DocumentCapacity=10\n[OFD]\nEnabled=false\nDelaySeconds=90\n");
  EXPECT_TRUE(loaded.problems.isEmpty()) << loaded.problems.join(u'\n').toStdString();
  const FiscalStorageSettings& storage = loaded.settings.fiscalStorage;
  EXPECT_TRUE(storage.fresh);
  EXPECT_FALSE(storage.debug);
  EXPECT_EQ(storage.replace, u"9990000000000042");
  EXPECT_EQ(storage.documentCapacity, 10);
  EXPECT_FALSE(storage.ofdEnabled);
  EXPECT_EQ(storage.ofdDelaySeconds, 90);
}

TEST(FiscalStorageSettings, ABadValueKeepsItsDefaultAndIsReported) {
  const LoadedSettings loaded =
      loadFrom("[FiscalStorage]\nFresh=maybe\nDocumentCapacity=0\n[OFD]\nDelaySeconds=-1\n");
  EXPECT_EQ(loaded.settings.fiscalStorage, FiscalStorageSettings());
  EXPECT_EQ(loaded.problems.size(), 3) << loaded.problems.join(u'\n').toStdString();
}

}  // namespace
