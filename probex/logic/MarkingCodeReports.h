#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// The result lines of the marking-code page, built from the values the driver gave back.

// What FNSendItemBarcode and FNCheckItemBarcode leave. A local result or a server code of
// -1 means that check did not run.
struct MarkingCheckValues {
  int localResult = -1;
  int localError = 0;
  int markingType2 = 0;
  int serverErrorCode = -1;
  int serverCheckingStatus = 0;
  QString serverTlvHex;
};

// The two buttons align the reason of a refused online check differently.
enum class CheckAction { SendBarcode, CheckBarcode };

// Empty when the local check did not run.
QStringList markingCheckLines(const MarkingCheckValues& values, CheckAction action);

// "Сохраненный результат проверки КМ: " and the status, then its five lines.
QStringList savedCheckResultLines(int serverCheckingStatus);

// What FNGetMarkingCodeWorkStatus leaves.
struct MarkingWorkStatus {
  int checkStatus = 0;
  int notificationStatus = 0;
  int commandFlags = 0;
  int checkResultSavedCount = 0;
  int realizationCount = 0;
  int storageSize = 0;
  int messageCount = 0;
};
QStringList markingWorkStatusLines(const MarkingWorkStatus& status);

// A whole notification read: its number, its checksum and its bytes in hex; number and
// checksum 0 and no bytes when nothing was read.
QStringList notificationLines(std::int32_t number, std::uint16_t checksum, const QByteArray& data);
