#include "MarkingService.h"

#include "CheckResults.h"
#include "FiscalTagNumbers.h"
#include "Tlv.h"

#include <QThread>

namespace marking {
namespace {

// 2109: 1 the planned status is right, 2 it is not.
constexpr std::uint64_t StatusRightAnswer = 1;
constexpr std::uint64_t StatusWrongAnswer = 2;

// What the register knows of the code without the service.
int localBits(const crypto::LocalCheck& local) {
  int bits = 0;
  if (local.result & crypto::local_result::CheckedBit) bits |= checking_status::Checked;
  if (local.positive()) bits |= checking_status::CodeRight;
  return bits;
}

// The service holds every storage's keys: it finds a signed code right when its
// signature is, and a code with a short check code right as it stands.
bool serviceFindsCodeRight(const MarkingCode& code, const crypto::LocalCheck& local) {
  if (code.checkedByStorage()) return local.positive();
  return code.kind == code_kind::Short || code.kind == code_kind::Unchecked4;
}

}  // namespace

OnlineCheck checkOnline(const MarkingServiceSettings& service, const MarkingCode& code,
                        const crypto::LocalCheck& local) {
  if (!service.reachable || service.delayMs > service.timeoutMs) {
    if (service.reachable) QThread::msleep(unsigned(service.timeoutMs));
    return {NoAnswer, localBits(local) | checking_status::Autonomous, {}};
  }
  QThread::msleep(unsigned(service.delayMs));
  if (service.replyCode == AnswerRefused) return {AnswerRefused, service.reason, {}};
  if (service.replyCode != 0) return {service.replyCode, 0, {}};
  const bool codeRight = serviceFindsCodeRight(code, local);
  const bool statusRight = codeRight && service.statusCorrect;
  int status = checking_status::Checked | checking_status::StatusChecked;
  if (codeRight) status |= checking_status::CodeRight;
  if (statusRight) status |= checking_status::StatusRight;
  const QByteArray records = fiscal::TlvWriter()
                                 .addNumber(fiscal::tag::ProductStatusAnswer,
                                            statusRight ? StatusRightAnswer : StatusWrongAnswer)
                                 .bytes();
  return {0, status, records};
}

}  // namespace marking
