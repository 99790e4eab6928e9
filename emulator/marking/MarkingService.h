#pragma once

#include "MarkingCode.h"
#include "MarkingCrypto.h"
#include "MarkingServiceSettings.h"

#include <QByteArray>

// The online check of a code by the simulated marking service: the register waits for
// it as register.ini says and makes the storage's answer of what it hears (or does not).
namespace marking {

struct OnlineCheck {
  int replyCode = 0;          // KMServerErrorCode: 0, 32 with a reason, 255 no answer in time
  int checkingStatus = 0;     // KMServerCheckingStatus: the result bits, or the reason for 32
  QByteArray serviceRecords;  // the service's answer as tag records (2109)
};

constexpr int NoAnswer = 255;
constexpr int AnswerRefused = 32;

OnlineCheck checkOnline(const MarkingServiceSettings& service, const MarkingCode& code,
                        const crypto::LocalCheck& local);

}  // namespace marking
