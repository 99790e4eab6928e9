#include "Message.h"
#include "RegisterSession.h"
#include "VirtualRegister.h"

#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Drives one register's marking-code and notification commands with arbitrary inputs:
// the first byte picks the command, the next eight give NotificationNumber and CheckSum,
// the rest is the code (BarCode) or the hex text (BarcodeHex). Whatever they are, the
// register answers each request with an answer to it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir folder;
  static const auto device = std::make_shared<VirtualRegister>(folder.path());
  static const std::array<const char*, 11> methods = {
      "FNCheckItemBarcode",          "FNAcceptMakringCode",       "FNDeclineMarkingCode",
      "FNSendItemBarcode",           "FNSendItemCodeData",        "FNMarkingClearBuffer",
      "FNBeginReadNotifications",    "FNReadNotificationBlock",   "FNConfirmNotificationRead",
      "FNGetKMServerExchangeStatus", "FNGetMarkingCodeWorkStatus"};
  if (size < 9) return 0;
  std::int32_t number = 0, checksum = 0;
  std::memcpy(&number, data + 1, 4);
  std::memcpy(&checksum, data + 5, 4);
  const QByteArray rest(reinterpret_cast<const char*>(data + 9), qsizetype(size - 9));
  const bool hex = data[0] & 0x80;
  wire::Properties inputs{{PropertyId::NotificationNumber, number},
                          {PropertyId::CheckSum, checksum},
                          {PropertyId::ItemStatus, std::int32_t(data[0] & 7)},
                          {PropertyId::MarkingType, number}};
  if (hex)
    inputs.push_back({PropertyId::BarcodeHex, QString::fromLatin1(rest)});
  else
    inputs.push_back({PropertyId::BarCode, QString::fromLatin1(rest)});
  RegisterSession session(device);
  const wire::MethodRequest request{1, methods[(data[0] & 0x7F) % methods.size()], inputs};
  const wire::Decoded decoded = wire::decode(session.handlePayload(wire::encode(request)));
  const auto* answer =
      decoded.message ? std::get_if<wire::MethodAnswer>(&*decoded.message) : nullptr;
  if (!answer || answer->sequence != 1) std::abort();
  return 0;
}
