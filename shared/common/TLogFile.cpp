#include "TLogFile.h"

#include "EightBitCodePage.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <memory>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

constexpr qint64 BytesPerMegabyte = 1048576;

// A number that tells the writing threads apart; it matches what system tools show.
int currentThreadNumber() {
#ifdef Q_OS_LINUX
  static thread_local const int number = int(gettid() % 100000000);
#else
  static thread_local const int number =
      int(reinterpret_cast<quintptr>(QThread::currentThreadId()) % 100000000);
#endif
  return number;
}

QString lineHeader() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return QString::asprintf("[%.2d.%.2d.%.4d %.2d:%.2d:%.2d.%.3d] [%.8d] ", date.day(), date.month(),
                           date.year(), time.hour(), time.minute(), time.second(), time.msec(),
                           currentThreadNumber());
}

QString withValues(const QString& text, const LogValues& values) {
  QStringList texts;
  for (const LogValue& value : values) texts += value.text();
  return text + u'(' + texts.join(QStringLiteral(", ")) + u')';
}

std::mutex globalLoggerLock;
std::unique_ptr<TLogFile> globalLogger;

}  // namespace

bool TLogFile::Enabled() const {
  std::lock_guard guard(lock_);
  return enabled_;
}

void TLogFile::setEnabled(bool value) {
  std::lock_guard guard(lock_);
  if (value == enabled_) return;
  enabled_ = value;
  file_.close();
}

QString TLogFile::FileName() const {
  std::lock_guard guard(lock_);
  return fileName_;
}

void TLogFile::setFileName(const QString& value) {
  std::lock_guard guard(lock_);
  if (value == fileName_) return;
  file_.close();
  fileName_ = value;
}

int TLogFile::MaxFileSize() const {
  std::lock_guard guard(lock_);
  return maxFileSize_;
}

void TLogFile::setMaxFileSize(int megabytes) {
  std::lock_guard guard(lock_);
  maxFileSize_ = megabytes;
}

int TLogFile::MaxFileCount() const {
  std::lock_guard guard(lock_);
  return maxFileCount_;
}

void TLogFile::setMaxFileCount(int count) {
  std::lock_guard guard(lock_);
  maxFileCount_ = count;
}

void TLogFile::Trace(const QString& text) { add(QLatin1StringView("[TRACE] "), text); }
void TLogFile::Info(const QString& text) { add(QLatin1StringView("[ INFO] "), text); }
void TLogFile::Error(const QString& text) { add(QLatin1StringView("[ERROR] "), text); }
void TLogFile::Debug(const QString& text) { add(QLatin1StringView("[DEBUG] "), text); }

void TLogFile::Error(const QString& text, const std::exception& error) {
  Error(text + u' ' + QString::fromUtf8(error.what()));
}

void TLogFile::Trace(const QString& text, const LogValues& values) {
  Trace(withValues(text, values));
}

void TLogFile::Info(const QString& text, const LogValues& values) {
  Info(withValues(text, values));
}

void TLogFile::Error(const QString& text, const LogValues& values) {
  Error(withValues(text, values));
}

void TLogFile::Debug(const QString& text, const LogValues& values) {
  Debug(withValues(text, values));
}

void TLogFile::Debug(const QString& text, const LogValues& values, const LogValue& result) {
  Debug(withValues(text, values) + u'=' + result.text());
}

void TLogFile::Debug(const QString& text, const LogValue& result) {
  Debug(text + u'=' + result.text());
}

// Everything but the file work happens before the lock, so writers wait only for I/O.
void TLogFile::add(QLatin1StringView levelTag, const QString& message) {
  // Log lines are written in the system's 8-bit code page. The registers and their users
  // are Russian, so that page is Windows-1251, and this build writes it on every platform
  // rather than the locale's UTF-8.
  write(EightBitCodePage::windows1251().encode(lineHeader() + levelTag + message +
                                               QStringLiteral("\r\n")));
}

void TLogFile::write(const QByteArray& line) {
  std::lock_guard guard(lock_);
  if (!enabled_) return;
  if (!file_.isOpen()) openFile();
  if (!file_.isOpen()) return;
  file_.write(line);
  if (isOverSize()) rollOver();
}

void TLogFile::openFile() {
  if (fileName_.isEmpty()) return;
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  file_.setFileName(fileName_);
  file_.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered);
}

bool TLogFile::isOverSize() const {
  return maxFileSize_ > 0 && file_.size() > maxFileSize_ * BytesPerMegabyte;
}

// The newest rolled-over file is FileName.1.log, the oldest FileName.<MaxFileCount>.log.
// A failed delete or rename leaves that file where it is; lines are never lost, since
// the current file is reopened for appending either way.
void TLogFile::rollOver() {
  if (maxFileCount_ <= 0) return;
  QFile::remove(fileName_ + u'.' + QString::number(maxFileCount_));
  QFile::remove(rolledFileName(maxFileCount_));
  for (int n = maxFileCount_ - 1; n >= 1; --n) {
    if (QFile::exists(rolledFileName(n))) QFile::rename(rolledFileName(n), rolledFileName(n + 1));
  }
  file_.close();
  QFile::rename(fileName_, rolledFileName(1));
  openFile();
}

QString TLogFile::rolledFileName(int number) const {
  return fileName_ + u'.' + QString::number(number) + QStringLiteral(".log");
}

TLogFile& GlobalLogger() {
  std::lock_guard guard(globalLoggerLock);
  if (!globalLogger) globalLogger = std::make_unique<TLogFile>();
  return *globalLogger;
}

void FreeLogFile() {
  std::lock_guard guard(globalLoggerLock);
  globalLogger.reset();
}
