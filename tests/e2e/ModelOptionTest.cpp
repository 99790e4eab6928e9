#include "CliProcess.h"
#include "DaemonProcess.h"
#include "IsolatedProfile.h"

#include <QFile>

#include <gtest/gtest.h>

// The model of the register a host runs, chosen on its command line: the console's embedded
// register and the daemon's served one.
namespace {

// What the model 254 does when a shift opens, seen through a script: its keys refreshed.
const QByteArray KeysAtShiftOpening =
    "call GetDeviceMetrics\n"
    "expect UModel 254\n"
    "call OpenSession\n"
    "expect-result 0\n"
    "call GetShortECRStatus\n"
    "expect UpdateKeysResultCode 0\n"
    "expect UpdateKeysStatus 8\n";

QByteArray registerIni(const IsolatedProfile& profile) {
  QFile ini(profile.stateDir() + QStringLiteral("/register.ini"));
  return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
}

TEST(ModelOption, TheConsolesEmbeddedRegisterIsTheModelItIsGiven) {
  IsolatedProfile profile;
  // Without --device the saved connection, the embedded register on a fresh profile.
  const CliRun run = runCli({"--model", "marking", "-"}, KeysAtShiftOpening);
  EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  EXPECT_EQ(run.err, QString());
  EXPECT_TRUE(registerIni(profile).contains("Profile=marking")) << "kept for the next run";

  const CliRun next = runCli({"--device", "embedded", "-"},
                             "call GetDeviceMetrics\n"
                             "expect UModel 254\n");
  EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
}

// An unknown model is refused before anything starts, with the models there are.
TEST(ModelOption, AnUnknownModelIsRefusedWithTheKnownOnes) {
  IsolatedProfile profile;
  const CliRun console = runCli({"--model", "pos80", "-"});
  EXPECT_EQ(console.exitCode, 2);
  EXPECT_TRUE(console.err.startsWith(
      u"ferox-cli: модель ККТ \"pos80\" неизвестна; известны: standard (ВКР-80Ф), "))
      << console.err.toStdString();
  EXPECT_TRUE(console.err.contains(u"slip (ВКР-80СФ), marking (ВКР-80ФМ)\n"))
      << console.err.toStdString();

  DaemonProcess daemon;
  EXPECT_FALSE(daemon.start({"--state", profile.stateDir(), "--model", "pos80"}));
  EXPECT_EQ(daemon.stop(), 2);
  EXPECT_TRUE(daemon.output().contains(
      u"Неверное значение параметра --model: \"pos80\" (ожидается одна из моделей: standard "
      "(ВКР-80Ф), compact (ВКР-57Ф), "))
      << daemon.output().toStdString();
  EXPECT_TRUE(registerIni(profile).isEmpty()) << "nothing written for a refused model";

  const CliRun overTcp = runCli({"--device", "tcp:127.0.0.1:7778", "--model", "kiosk"});
  EXPECT_EQ(overTcp.exitCode, 2);
  EXPECT_TRUE(overTcp.err.startsWith(
      u"ferox-cli: --model задаёт модель встроенной ККТ и с этим устройством не нужен"))
      << overTcp.err.toStdString();
}

TEST(ModelOption, TheUsageListsTheModels) {
  const CliRun help = runCli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains(u"[--model МОДЕЛЬ]")) << help.out.toStdString();
  EXPECT_TRUE(help.out.contains(u"\n             marking (ВКР-80ФМ)\n")) << help.out.toStdString();

  DaemonProcess daemon;
  EXPECT_FALSE(daemon.start({"--help"}));
  daemon.stop();
  EXPECT_TRUE(daemon.output().contains(u"\n                           slip (ВКР-80СФ)\n"))
      << daemon.output().toStdString();
}

}  // namespace
