/*
 * Builds and parses the messages between the fiscal storage and the OFD. encode wraps the tag
 * records in one TLV document inside a container with its own header, length and CRC, then puts
 * the 30-byte session header in front. decode checks the same fields from the outside in and
 * returns the first problem it finds. expectedLength and sessionHeaderProblem let a reader judge a
 * stream from its first 30 bytes. confirmationMessage and readConfirmation convert between a
 * Confirmation and the records of a type-7 message.
 */
#include "OfdMessage.h"

#include "Crc16.h"
#include "FiscalTagNumbers.h"
#include "Tlv.h"

#include <QtEndian>

#include <algorithm>

namespace ofd_message {
namespace {

constexpr char Signature[] = {'\x2A', '\x08', '\x41', '\x0A'};
constexpr char SessionVersion[] = {'\x81', '\xA2'};
// An answer is expected, a container follows, no CRC of the header.
constexpr std::uint16_t RequestFlags = 0b0000000000010100;
// A container follows, nothing more is expected.
constexpr std::uint16_t AnswerFlags = 0b0000000000000100;
// The bit that both flag values set; decode requires it and ignores the rest of the flags.
constexpr std::uint16_t ContainerFollows = 0b0000000000000100;
constexpr char MessageType = char(0xA5);
constexpr char ContainerVersion = 1;
// The storage serial is 16 ASCII digits in the session header and 8 packed bytes in the container.
constexpr int SerialDigits = 16;

// Where the fields stand.
constexpr qsizetype ApplicationVersionAt = 6;
// In the session header the 16 serial digits fill bytes 8 to 23, followed by the container length
// and the flags; encode leaves bytes 28 and 29 zero.
constexpr qsizetype SerialAt = 8;
constexpr qsizetype ContainerLengthAt = 24;
constexpr qsizetype FlagsAt = 26;
// From here the offsets are inside the container: its length is at 0, and the packed serial at 9
// runs eight bytes up to the three-byte document number at 17.
constexpr qsizetype ContainerCrcAt = 2;
constexpr qsizetype MessageTypeAt = 4;
constexpr qsizetype DocumentTypeAt = 5;
constexpr qsizetype VersionAt = 6;
constexpr qsizetype PackedSerialAt = 9;
constexpr qsizetype DocumentNumberAt = 17;

// Little-endian, written in place: out must already hold at + 2 bytes.
void putU16(QByteArray& out, qsizetype at, std::uint16_t value) {
  out[at] = char(value & 0xFF);
  out[at + 1] = char(value >> 8);
}

std::uint16_t u16(QByteArrayView bytes, qsizetype at) {
  return qFromLittleEndian<quint16>(bytes.data() + at);
}

bool isSerial(const QString& serial) {
  return serial.size() == SerialDigits &&
         std::ranges::all_of(serial, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The storage's number as eight bytes of two decimal digits each.
QByteArray packedSerial(const QString& serial) {
  // Two digits go into each byte, high nibble first, so "12345678..." packs to 12 34 56 78. Bytes
  // with no pair in the serial stay zero.
  QByteArray packed(SerialDigits / 2, '\0');
  for (int i = 0; i + 1 < serial.size() && i / 2 < packed.size(); i += 2)
    packed[i / 2] = char((serial[i].digitValue() << 4) | serial[i + 1].digitValue());
  return packed;
}

// The CRC covers the whole container, including its length field, with the CRC's own two bytes cut
// out. It therefore comes out the same before and after those bytes are written.
std::uint16_t containerCrc(QByteArrayView container) {
  QByteArray covered = container.first(ContainerCrcAt).toByteArray();
  covered.append(container.sliced(ContainerCrcAt + 2));
  return crc16Ccitt(covered);
}

QString failure(const char* what) { return QString::fromUtf8(what); }

}  // namespace

// The value is the wire bytes read little-endian: putU16 writes 0x0501 as 01 05.
std::uint16_t applicationVersionFor(int formatVersion) {
  // 1.05 states 01 05; 1.1 and 1.2 state 01 10, the newest the protocol names.
  return formatVersion <= 2 ? 0x0501 : 0x1001;
}

QByteArray encode(const Message& message) {
  // The records go inside one TLV whose tag is the document type.
  const QByteArray document =
      fiscal::TlvWriter().addBytes(std::uint16_t(message.documentType), message.records).bytes();
  QByteArray container(ContainerHeaderSize, '\0');
  container[MessageTypeAt] = MessageType;
  container[DocumentTypeAt] = char(message.documentType);
  container[VersionAt] = ContainerVersion;
  container.replace(PackedSerialAt, SerialDigits / 2, packedSerial(message.storageSerial));
  // Writes the low 24 bits of the number, most significant first, unlike the little-endian 16-bit
  // fields: 0x012345 is written 01 23 45.
  container[DocumentNumberAt] = char((message.documentNumber >> 16) & 0xFF);
  container[DocumentNumberAt + 1] = char((message.documentNumber >> 8) & 0xFF);
  container[DocumentNumberAt + 2] = char(message.documentNumber & 0xFF);
  container.append(document).append(message.trailer);
  // The length must be in place before the CRC is taken, because the CRC covers it. The length
  // counts the container's own 32-byte header too.
  putU16(container, 0, std::uint16_t(container.size()));
  putU16(container, ContainerCrcAt, containerCrc(container));

  QByteArray header(SessionHeaderSize, '\0');
  header.replace(0, 4, QByteArray(Signature, 4));
  header.replace(4, 2, QByteArray(SessionVersion, 2));
  putU16(header, ApplicationVersionAt, message.applicationVersion);
  // Pads with '0' or cuts, so the field is always exactly 16 bytes.
  header.replace(SerialAt, SerialDigits,
                 message.storageSerial.toLatin1().leftJustified(SerialDigits, '0', true));
  putU16(header, ContainerLengthAt, std::uint16_t(container.size()));
  // A confirmation expects no answer; every other type asks for one.
  putU16(header, FlagsAt, message.documentType == ConfirmationType ? AnswerFlags : RequestFlags);
  return header + container;
}

std::optional<qsizetype> expectedLength(QByteArrayView start) {
  if (start.size() < SessionHeaderSize) return std::nullopt;
  // For example, a container length of 200 gives 230.
  return SessionHeaderSize + u16(start, ContainerLengthAt);
}

QString sessionHeaderProblem(QByteArrayView start) {
  if (start.size() < SessionHeaderSize) return {};
  if (start.first(4) != QByteArrayView(Signature, 4))
    return failure("нет сигнатуры сообщения 2A 08 41 0A");
  if (start.sliced(4, 2) != QByteArrayView(SessionVersion, 2))
    return failure("версия сессионного протокола не 81 A2");
  return {};
}

// The checks run from the session header into the container and stop at the first failure, which
// is returned as the reason.
std::variant<Message, QString> decode(QByteArrayView bytes) {
  if (bytes.size() < SessionHeaderSize)
    return failure("сообщение короче заголовка сессии (30 байт)");
  if (const QString wrong = sessionHeaderProblem(bytes); !wrong.isEmpty()) return wrong;
  Message message;
  message.applicationVersion = u16(bytes, ApplicationVersionAt);
  message.storageSerial = QString::fromLatin1(bytes.sliced(SerialAt, SerialDigits));
  if (!isSerial(message.storageSerial)) return failure("номер ФН в заголовке не из 16 цифр");
  if ((u16(bytes, FlagsAt) & ContainerFollows) == 0)
    return failure("заголовок не объявляет контейнер");
  const qsizetype length = u16(bytes, ContainerLengthAt);
  // The message must be exactly the header plus the container; extra bytes and missing bytes are
  // both refused.
  if (bytes.size() != SessionHeaderSize + length)
    return failure("длина контейнера в заголовке не совпадает с полученной");
  const QByteArrayView container = bytes.sliced(SessionHeaderSize);
  if (container.size() < ContainerHeaderSize)
    return failure("контейнер короче своего заголовка (32 байта)");
  if (u16(container, 0) != container.size()) return failure("длина в заголовке контейнера неверна");
  if (u16(container, ContainerCrcAt) != containerCrc(container))
    return failure("CRC контейнера не сходится");
  if (container[MessageTypeAt] != MessageType) return failure("тип сообщения не A5");
  if (container[VersionAt] != ContainerVersion) return failure("версия контейнера не 1");
  // The container must repeat the header's serial in packed form.
  if (container.sliced(PackedSerialAt, SerialDigits / 2) != packedSerial(message.storageSerial))
    return failure("номер ФН в контейнере не тот, что в заголовке");
  message.documentType = std::uint8_t(container[DocumentTypeAt]);
  message.documentNumber = std::uint32_t(std::uint8_t(container[DocumentNumberAt])) << 16 |
                           std::uint32_t(std::uint8_t(container[DocumentNumberAt + 1])) << 8 |
                           std::uint8_t(container[DocumentNumberAt + 2]);
  // The body opens with the document's TLV header: a 2-byte tag equal to the document type, then a
  // 2-byte length.
  const QByteArrayView body = container.sliced(ContainerHeaderSize);
  if (body.size() < 4) return failure("в контейнере нет документа");
  if (u16(body, 0) != message.documentType)
    return failure("тег документа не совпадает с типом в заголовке контейнера");
  const qsizetype documentLength = u16(body, 2);
  if (body.size() < 4 + documentLength) return failure("документ длиннее контейнера");
  message.records = body.sliced(4, documentLength).toByteArray();
  // The records are decoded only to check that they read; message.records keeps the raw bytes.
  const fiscal::TlvDecoding records = fiscal::TlvReader::decodeNested(message.records);
  if (!records.ok()) return QStringLiteral("документ не читается: %1").arg(records.error);
  // Whatever follows the document, possibly nothing, is kept as the trailer.
  message.trailer = body.sliced(4 + documentLength).toByteArray();
  return message;
}

// The answer code is nested inside the OperatorMessage structure. The operator sign is written
// only when present, and the trailer is left empty.
Message confirmationMessage(const Confirmation& confirmation, std::uint16_t applicationVersion) {
  using namespace fiscal::tag;
  fiscal::TlvWriter records;
  records.add(OfdInn, confirmation.ofdInn)
      .add(StorageSerial, confirmation.storageSerial)
      .addNumber(DocumentNumber, confirmation.documentNumber)
      .addDateTime(DateTime, confirmation.dateTime)
      .addStructure(OperatorMessage, fiscal::TlvWriter().addNumber(
                                         OfdAnswerCode, std::uint64_t(confirmation.answerCode)));
  if (!confirmation.operatorSign.isEmpty())
    records.addBytes(OperatorSign, confirmation.operatorSign);
  return {applicationVersion, confirmation.storageSerial,
          ConfirmationType,   confirmation.documentNumber,
          records.bytes(),    {}};
}

std::variant<Confirmation, QString> readConfirmation(const Message& message) {
  using namespace fiscal::tag;
  if (message.documentType != ConfirmationType)
    return QStringLiteral("ответ не подтверждение оператора (тип %1)").arg(message.documentType);
  // A decoding error is not examined here; missing or short records are caught by the find checks
  // below.
  const auto records = fiscal::TlvReader::decodeNested(message.records).records;
  const auto number = fiscal::TlvReader::find(records, DocumentNumber);
  const auto serial = fiscal::TlvReader::find(records, StorageSerial);
  const auto at = fiscal::TlvReader::find(records, DateTime);
  const auto answer = fiscal::TlvReader::find(records, OperatorMessage);
  // The document number and the date must be 4 bytes each; the INN is optional.
  if (!number || number->value.size() != 4 || !serial || !at || at->value.size() != 4 || !answer)
    return failure("в подтверждении нет номера ФД, номера ФН, даты или сообщения для ФН");
  const auto code = fiscal::TlvReader::find(answer->nested, OfdAnswerCode);
  if (!code || code->value.size() != 1) return failure("в сообщении для ФН нет кода ответа ОФД");
  Confirmation confirmation;
  confirmation.storageSerial = serial->text();
  confirmation.documentNumber = std::uint32_t(number->number());
  confirmation.dateTime = at->dateTime();
  confirmation.answerCode = int(code->number());
  if (const auto inn = fiscal::TlvReader::find(records, OfdInn)) confirmation.ofdInn = inn->text();
  if (const auto sign = fiscal::TlvReader::find(records, OperatorSign)) {
    if (sign->value.size() != 18) return failure("ФП оператора не из 18 байт");
    confirmation.operatorSign = sign->value;
  }
  // The records must match the serial and number in the container header.
  if (confirmation.storageSerial != message.storageSerial ||
      confirmation.documentNumber != message.documentNumber)
    return failure("подтверждение не совпадает с заголовком контейнера");
  return confirmation;
}

}  // namespace ofd_message
