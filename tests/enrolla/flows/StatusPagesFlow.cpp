/*
 * Test fixture that runs chosen wizard pages on the embedded register of an isolated profile. The
 * constructor prepares the state folder and installs the control. open then builds a main window
 * whose scripted start page leads to the first given page, the click helpers and waitForTheCheck
 * drive it, and tape reads what the register printed.
 */
#include "StatusPagesFlow.h"

#include "InstallFeroxControl.h"
#include "SampleRegistration.h"
#include "TParamPages.h"
#include "WizardDriver.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace Enrolla;

PagesOnRegister::PagesOnRegister() {
  QDir().mkpath(profile.stateDir());
  installFeroxControl();
}

PagesOnRegister::~PagesOnRegister() {
  window_.reset();
  FreeDriver();
}

void PagesOnRegister::resetStorage() {
  TFerox& driver = Driver();
  driver.setPassword(30);
  driver.setRequestType(0);
  // A failed reset throws with the driver's result description, which stops the test before any
  // page runs on a storage that was not reset.
  if (driver.FNResetState() != 0)
    throw std::runtime_error("the debug storage was not reset: " +
                             driver.ResultCodeDescription().toStdString());
  driver.Disconnect();
}

TRegParams PagesOnRegister::registration() const {
  TFerox& driver = Driver();
  driver.ReadSerialNumber();
  const QString serial = driver.SerialNumber().trimmed();
  driver.Disconnect();
  return sampleRegistration(serial);
}

void PagesOnRegister::open(const std::vector<PageFactory>& pages, bool x5) {
  if (x5) {
    QFile marker(QDir(programFolder_.path()).filePath(QStringLiteral("X5.ini")));
    marker.open(QIODevice::WriteOnly);
  }
  // Resets the shared controller so that state from an earlier open does not carry over.
  Controller() = TController();
  std::vector<PageFactory> all{[] {
    auto start = std::make_unique<ScriptedPage>(PageClass::TfmSelectWorkType);
    start->onNext = [] {
      // The page after the start page in the list.
      Controller().NextPageClass = Controller().CurrentPage->Owner()->Items(1)->GetPageClass();
    };
    return std::unique_ptr<TParamPage>(std::move(start));
  }};
  all.insert(all.end(), pages.begin(), pages.end());
  window_ = std::make_unique<TfmMain>(all, programFolder_.path());
  window_->show();
}

void PagesOnRegister::clickNext() {
  QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("btnNext")), Qt::LeftButton);
}

void PagesOnRegister::click(const char* name) {
  QTest::mouseClick(&child<QPushButton>(name), Qt::LeftButton);
}

bool PagesOnRegister::waitForTheCheck() {
  auto* next = window_->findChild<QPushButton*>(QStringLiteral("btnNext"));
  // At most 50 rounds of a 200 ms wait followed by a refresh click, about ten seconds in all;
  // returns at once when Next is already enabled.
  for (int attempt = 0; attempt < 50 && !next->isEnabled(); ++attempt) {
    QTest::qWait(200);
    click("btnUpdate");
  }
  return next->isEnabled();
}

QString PagesOnRegister::tape() const {
  QFile file(QDir(profile.stateDir()).filePath(QStringLiteral("receipt-tape.txt")));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
