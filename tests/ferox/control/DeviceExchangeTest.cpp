/*
 * Checks how FeroxControl exchanges with a ScriptedRegister over the fake link. It covers which
 * properties travel as request inputs, which answer outputs are taken, how frame bytes are
 * reported, how link failures map to result codes and new sessions, and how requests are numbered.
 * It also covers how opening fails, when a new link is opened, and how ExchangeBytes carries raw
 * commands. Every request, frame and open reaches the scripted register, so device->requests,
 * frames and opens record the whole exchange. Scripted replies are used in order, then each
 * request gets a plain success.
 */
#include "ControlTestSupport.h"
#include "Frame.h"
#include "HexText.h"
#include "ResultCodes.h"

#include <gtest/gtest.h>

namespace {

// Dereferences findProperty's result, so the name must be a known property.
PropertyId id(std::string_view name) { return findProperty(name)->id; }

// Input names in the order the request carries them, so comparisons also check the order.
QStringList inputNames(const wire::MethodRequest& request) {
  QStringList names;
  for (const wire::PropertyValue& input : request.inputs) {
    const std::string_view name = propertyInfo(input.id).name;
    names << QString::fromLatin1(name.data(), qsizetype(name.size()));
  }
  return names;
}

class DeviceExchange : public ::testing::Test {
 protected:
  CleanProfile profile;
  std::shared_ptr<ScriptedRegister> device = std::make_shared<ScriptedRegister>();
  // Declared after device, so device is already built when its pointer is handed to the link
  // factory.
  FeroxControl control{fakeLinkFactory(device)};
};

TEST_F(DeviceExchange, SendsOnlyWhatTheRegistersMirrorLacks) {
  control.setProperty("StringForPrinting", QStringLiteral("Строка"));
  control.setProperty("ComNumber", 3);  // the control's own setting: never sent
  ASSERT_EQ(control.callMethod("PrintString"), 0);
  EXPECT_EQ(device->methodRequest(0).method, "PrintString");
  // A new session: every non-default device property, whatever changed lately.
  EXPECT_EQ(inputNames(device->methodRequest(0)),
            QStringList({"Password", "StringForPrinting", "SysAdminPassword", "UseReceiptRibbon"}));

  ASSERT_EQ(control.callMethod("PrintString"), 0);
  // Nothing changed since the last request, so the mirror already matches and no inputs are sent.
  EXPECT_TRUE(device->methodRequest(1).inputs.empty());

  // Setting a property to the value the register already has sends nothing, so only FontType and
  // Password travel below.
  control.setProperty("StringForPrinting", QStringLiteral("Строка"));  // the same value
  control.setProperty("FontType", 2);
  control.setProperty("Password", 1);
  ASSERT_EQ(control.callMethod("PrintStringWithFont"), 0);
  EXPECT_EQ(device->methodRequest(2).inputs, (wire::Properties{{id("FontType"), std::int32_t(2)},
                                                               {id("Password"), std::int32_t(1)}}));

  // After Disconnect the next call opens a second link and sends every non-default property again,
  // FontType now included.
  ASSERT_EQ(control.callMethod("Disconnect"), 0);
  ASSERT_EQ(control.callMethod("Beep"), 0);
  EXPECT_EQ(inputNames(device->methodRequest(3)),
            QStringList({"FontType", "Password", "StringForPrinting", "SysAdminPassword",
                         "UseReceiptRibbon"}));
  EXPECT_EQ(device->opens, 2);
}

TEST_F(DeviceExchange, TakesTheAnswersOutputsWithoutEchoingThem) {
  device->answer(0, {{id("ECRMode"), std::int32_t(8)},
                     {id("UDescription"), QStringLiteral("ККТ-Ф")},
                     {id("OperatorNumber"), std::int32_t(29)},
                     {id("ResultCodeDescription"), QStringLiteral("чужой текст")},
                     {id("ECRInput"), QStringLiteral("00")}});
  ASSERT_EQ(control.callMethod("GetECRStatus"), 0);
  EXPECT_EQ(control.getProperty("ECRMode"), DriverValue(std::int32_t(8)));
  EXPECT_EQ(control.getProperty("UDescription"), DriverValue(QStringLiteral("ККТ-Ф")));
  EXPECT_EQ(control.getProperty("OperatorNumber"), DriverValue(std::int32_t(29)));
  // The control's own properties are never taken from the register.
  EXPECT_EQ(control.getProperty("ResultCodeDescription"), DriverValue(resultCodeDescription(0)));
  EXPECT_NE(control.getProperty("ECRInput"), DriverValue(QStringLiteral("00")));

  ASSERT_EQ(control.callMethod("Beep"), 0);
  // Outputs taken from an answer count as already known to the register, so the next call echoes
  // none of them.
  EXPECT_TRUE(device->methodRequest(1).inputs.empty());
}

TEST_F(DeviceExchange, ShowsTheRealFrameBytesOfTheLastExchange) {
  device->answer(0, {{id("ECRMode"), std::int32_t(4)}});
  ASSERT_EQ(control.callMethod("GetShortECRStatus"), 0);
  // Rebuilds the frame the register answered with, to compare it byte for byte with ECROutput.
  const QByteArray answer =
      frameOf(answerTo(device->requests[0], 0, {{id("ECRMode"), std::int32_t(4)}}));
  EXPECT_EQ(control.getProperty("ECRInput"), DriverValue(bytesToHexText(device->frames[0])));
  EXPECT_EQ(control.getProperty("ECROutput"), DriverValue(bytesToHexText(answer)));
  // ECRInput is the hex text of the request frame, which begins with the byte 02.
  EXPECT_TRUE(valueToText(control.getProperty("ECRInput")).startsWith("02 "));
}

struct FailureCase {
  const char* name;
  // Builds the register's reply to the failing request; only that one request gets it.
  ScriptedRegister::Reply reply;
  // The result code the control must return for that reply.
  std::int32_t result;
};

TEST_F(DeviceExchange, TellsLinkFailuresApartAndStartsANewSessionAfterThem) {
  const FailureCase cases[] = {
      {"silence", [](const wire::Message&) { return std::nullopt; }, result::NoConnection},
      {"garbage", [](const wire::Message&) { return std::optional<QByteArray>("\x55\x01garbage"); },
       result::BadAnswer},
      {"broken checksum",
       [](const wire::Message& request) {
         // XOR with a nonzero mask always changes the last byte, so the frame no longer matches
         // its checksum.
         QByteArray bytes = frameOf(answerTo(request));
         bytes[bytes.size() - 1] = char(bytes.back() ^ 0x5A);
         return std::optional(bytes);
       },
       result::BadAnswer},
      {"late answer to an earlier request",
       [](const wire::Message& request) {
         // A well-formed answer whose sequence number is one below the request's, like a reply to
         // an earlier call.
         return std::optional(frameOf(wire::MethodAnswer{sequenceOf(request) - 1, 0, {}}));
       },
       result::BadAnswer},
      {"answer of another kind",
       [](const wire::Message& request) {
         // Right sequence number, but a raw answer to a method request.
         return std::optional(frameOf(wire::RawAnswer{sequenceOf(request), 0, "\x01"}));
       },
       result::BadAnswer},
      {"output of the wrong kind",
       [](const wire::Message& request) {
         return std::optional(frameOf(wire::MethodAnswer{
             sequenceOf(request), 0, {{id("ECRMode"), QStringLiteral("восемь")}}}));
       },
       result::BadAnswer},
      {"message that is no message",
       [](const wire::Message&) { return std::optional(frame::encode("\x81\x01")); },
       result::BadAnswer},
      {"register could not read the request",
       [](const wire::Message& request) {
         // The register's error answer maps to InvalidParameters.
         return std::optional(frameOf(wire::ErrorAnswer{sequenceOf(request), 51, "плохой запрос"}));
       },
       result::InvalidParameters},
  };
  for (const FailureCase& c : cases) {
    // A different text for each case, so the value differs from the last one sent and has to
    // travel.
    control.setProperty("StringForPrinting", QString::fromUtf8(c.name));
    device->reply(c.reply);
    EXPECT_EQ(control.callMethod("PrintString"), c.result) << c.name;
    EXPECT_EQ(control.getProperty("ResultCodeDescription"),
              DriverValue(resultCodeDescription(c.result)));
    const int opens = device->opens;
    // Taken before the retry, so methodRequest(sent) is the retry's own request.
    const std::size_t sent = device->requests.size();
    EXPECT_EQ(control.callMethod("PrintString"), 0) << c.name;
    // A negative result counts as a lost link: the retry must open exactly one new link; any other
    // result keeps the session.
    const bool newSession = c.result < 0;
    EXPECT_EQ(device->opens, opens + (newSession ? 1 : 0)) << c.name;
    // What the register may have missed is sent again.
    EXPECT_TRUE(inputNames(device->methodRequest(sent)).contains("StringForPrinting")) << c.name;
  }
}

TEST_F(DeviceExchange, NumbersEveryRequestAfresh) {
  // No Connect is needed: the first Beep opens the link itself.
  for (int i = 0; i < 3; ++i) control.callMethod("Beep");
  control.setProperty("BinaryConversion", 1);
  control.setProperty("TransferBytes", QStringLiteral("10"));
  control.callMethod("ExchangeBytes");
  std::vector<std::uint32_t> numbers;
  for (const wire::Message& request : device->requests) numbers.push_back(sequenceOf(request));
  EXPECT_EQ(numbers.size(), 4u);
  // Three Beeps and one raw exchange make four requests, numbered consecutively across method and
  // raw requests.
  for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
}

TEST_F(DeviceExchange, ReportsWhyALinkCannotBeOpened) {
  for (const std::int32_t failure :
       {result::PortUnavailable, result::PortBusy, result::NoConnection}) {
    // Each open takes the next queued result; once the queue is empty, open succeeds.
    device->openResults.push_back(failure);
    EXPECT_EQ(control.callMethod("Connect"), failure);
    EXPECT_EQ(control.getProperty("Connected"), DriverValue(false));
    // ECRInput stays empty because no frame was sent.
    EXPECT_EQ(control.getProperty("ECRInput"), DriverValue(QString()));
  }
  EXPECT_TRUE(device->requests.empty());
}

TEST_F(DeviceExchange, ConnectedIsWritable) {
  control.setProperty("Connected", true);
  // Writing true connects, and connecting sends GetDeviceMetrics as the first request.
  EXPECT_EQ(device->methodRequest(0).method, "GetDeviceMetrics");
  EXPECT_EQ(control.getProperty("Connected"), DriverValue(true));
  EXPECT_EQ(control.getProperty("ResultCode"), DriverValue(std::int32_t(0)));
  control.setProperty("Connected", false);
  EXPECT_EQ(control.getProperty("Connected"), DriverValue(false));
  // With the next open failing, writing true leaves Connected false and puts the open's code in
  // ResultCode.
  device->openResults.push_back(result::PortUnavailable);
  control.setProperty("Connected", true);
  EXPECT_EQ(control.getProperty("Connected"), DriverValue(false));
  EXPECT_EQ(control.getProperty("ResultCode"), DriverValue(result::PortUnavailable));
}

TEST_F(DeviceExchange, ChangedConnectionSettingsOpenANewLink) {
  control.callMethod("Connect");
  control.callMethod("Beep");
  EXPECT_EQ(device->opens, 1);
  // A changed ConnectionType forces a new link on the next call, while a changed Timeout does not.
  control.setProperty("ConnectionType", 6);
  control.callMethod("Beep");
  EXPECT_EQ(device->opens, 2);
  control.setProperty("Timeout", 250);  // the answer time needs no new link
  control.callMethod("Beep");
  EXPECT_EQ(device->opens, 2);
}

TEST_F(DeviceExchange, ANewLineSpeedIsSentAtTheOldOneAndUsedFromTheNextCall) {
  control.setProperty("ConnectionType", 0);
  control.setProperty("BaudRate", 6);
  ASSERT_EQ(control.callMethod("Connect"), 0);
  // The new speed travels with SetExchangeParam over the link opened at the old speed (still one
  // open), and the next call reopens at the new one.
  control.setProperty("BaudRate", 2);
  ASSERT_EQ(control.callMethod("SetExchangeParam"), 0);
  EXPECT_EQ(device->opens, 1);
  control.callMethod("Beep");
  EXPECT_EQ(device->opens, 2);
}

TEST_F(DeviceExchange, ExchangeParametersTravelWithTheirMethodsOnly) {
  control.setProperty("PortNumber", 128);
  control.setProperty("BaudRate", 2);
  control.setProperty("TCPPort", 4146);
  control.setProperty("Timeout", 150);
  ASSERT_EQ(control.callMethod("SetExchangeParam"), 0);
  // The session's non-default properties come first in name order, then BaudRate, TCPPort and
  // Timeout, which only SetExchangeParam carries.
  EXPECT_EQ(device->methodRequest(0).inputs,
            (wire::Properties{{id("Password"), std::int32_t(30)},
                              {id("PortNumber"), std::int32_t(128)},
                              {id("SysAdminPassword"), std::int32_t(30)},
                              {id("UseReceiptRibbon"), true},
                              {id("BaudRate"), std::int32_t(2)},
                              {id("TCPPort"), std::int32_t(4146)},
                              {id("Timeout"), std::int32_t(150)}}));

  device->answer(0, {{id("BaudRate"), std::int32_t(6)}, {id("TCPPort"), std::int32_t(7778)}});
  ASSERT_EQ(control.callMethod("GetExchangeParam"), 0);
  // GetExchangeParam sends no inputs and takes BaudRate and TCPPort from the answer.
  EXPECT_TRUE(device->methodRequest(1).inputs.empty());
  EXPECT_EQ(control.getProperty("BaudRate"), DriverValue(std::int32_t(6)));
  EXPECT_EQ(control.getProperty("TCPPort"), DriverValue(std::int32_t(7778)));
}

struct RawCase {
  // The BinaryConversion value: 1 reads TransferBytes as hex text, 0 as Latin-1 characters, one
  // per byte.
  int conversion;
  QString transfer;
  QByteArray command;
  // Written back in the same conversion; hex comes back uppercase and space-separated.
  QString answer;  // the command comes back reversed
};

TEST_F(DeviceExchange, ExchangeBytesCarriesTransferBytesBothWays) {
  const RawCase cases[] = {
      {1, "10 1E", QByteArray("\x10\x1e"), "1E 10"},
      {1, "fc", QByteArray("\xfc"), "FC"},
      {1, "13 01\t05", QByteArray("\x13\x01\x05"), "05 01 13"},
      {0, QString::fromLatin1("\x01\xff"), QByteArray("\x01\xff"), QString::fromLatin1("\xff\x01")},
  };
  for (const RawCase& c : cases) {
    // The queued answer carries result 55, which ExchangeBytes returns unchanged.
    device->answer(55);
    control.setProperty("BinaryConversion", c.conversion);
    control.setProperty("TransferBytes", c.transfer);
    EXPECT_EQ(control.callMethod("ExchangeBytes"), 55) << c.transfer.toStdString();
    // The raw command that reached the register: a tab separates hex bytes like a space, and
    // lowercase fc reads as 0xFC.
    EXPECT_EQ(std::get<wire::RawRequest>(device->requests.back()).command, c.command);
    EXPECT_EQ(control.getProperty("TransferBytes"), DriverValue(c.answer));
  }
}

TEST_F(DeviceExchange, ExchangeBytesRefusesWhatIsNoCommandWithoutSendingIt) {
  // Refused: empty text, non-hex, a one-digit byte, a character outside Latin-1 with conversion 0,
  // and conversion 2.
  const std::pair<int, QString> refused[] = {
      {1, ""}, {1, "ZZ"}, {1, "13 1 ZZ 05"}, {1, "13 1"}, {0, ""}, {0, "Ж"}, {2, "10"},
  };
  for (const auto& [conversion, transfer] : refused) {
    control.setProperty("BinaryConversion", conversion);
    control.setProperty("TransferBytes", transfer);
    EXPECT_EQ(control.callMethod("ExchangeBytes"), result::InvalidParameters)
        << transfer.toStdString();
  }
  // No refused command reaches the register.
  EXPECT_TRUE(device->requests.empty());
}

// Typed hex is read strictly: the description says where the text stops being hex.
TEST_F(DeviceExchange, ExchangeBytesSaysWhereTypedHexFails) {
  control.setProperty("BinaryConversion", 1);
  control.setProperty("TransferBytes", QStringLiteral("13 1 ZZ 05"));
  EXPECT_EQ(control.callMethod("ExchangeBytes"), result::InvalidParameters);
  // In 13 1 ZZ 05 the lone digit 1 is the fourth character, so reading stops there before reaching
  // ZZ.
  EXPECT_TRUE(valueToText(control.getProperty("ResultCodeDescription"))
                  .endsWith(QStringLiteral("Неполный байт в позиции 4: нужны две цифры")))
      << valueToText(control.getProperty("ResultCodeDescription")).toStdString();
}

TEST_F(DeviceExchange, ExchangeBytesAfterALostLinkLeavesNoStaleAnswer) {
  control.setProperty("BinaryConversion", 1);
  control.setProperty("TransferBytes", QStringLiteral("10"));
  device->reply([](const wire::Message&) { return std::nullopt; });
  EXPECT_EQ(control.callMethod("ExchangeBytes"), result::NoConnection);
  // The earlier 10 is cleared on a lost link, so no stale bytes are read back as an answer.
  EXPECT_EQ(control.getProperty("TransferBytes"), DriverValue(QString()));
}

}  // namespace
