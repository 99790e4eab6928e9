#include "PropertyRoles.h"

#include <algorithm>

namespace {

constexpr PropertyId controlProperties[] = {
    PropertyId::BinaryConversion,
    // Hex views the control keeps in step with LineData and BlockData, which travel.
    PropertyId::BlockDataHex,
    PropertyId::ComNumber,
    PropertyId::ComputerName,
    PropertyId::Connected,
    PropertyId::ConnectionTimeout,
    PropertyId::ConnectionType,
    // The receipt database and the payment service client are the control's own.
    PropertyId::DBDocType,
    PropertyId::DBFilePath,
    PropertyId::DriverBuild,
    PropertyId::DriverMajorVersion,
    PropertyId::DriverMinorVersion,
    PropertyId::DriverRelease,
    PropertyId::DriverVersion,
    PropertyId::ECRInput,
    PropertyId::ECROutput,
    PropertyId::IPAddress,
    PropertyId::LDBaudrate,
    PropertyId::LDComNumber,
    PropertyId::LDComputerName,
    PropertyId::LDCount,
    PropertyId::LDIndex,
    PropertyId::LDName,
    PropertyId::LDNumber,
    PropertyId::LDTimeout,
    PropertyId::LineDataHex,
    PropertyId::MaxAnswerReadCount,
    PropertyId::MaxCommandSendCount,
    PropertyId::ProtocolType,
    PropertyId::ResultCode,
    PropertyId::ResultCodeDescription,
    PropertyId::SearchTimeout,
    PropertyId::TCPConnectionTimeout,
    PropertyId::TilloCashRegisterCode,
    PropertyId::TilloClientPaymentID,
    PropertyId::TilloIsStatusFinal,
    PropertyId::TilloPayStatus,
    PropertyId::TilloProcessingResponse,
    PropertyId::TilloServerPaymentID,
    PropertyId::TransferBytes,
    PropertyId::UpdateFirmwareMethod,
    PropertyId::UpdateFirmwareStatus,
    PropertyId::UpdateFirmwareStatusMessage,
    PropertyId::UseIPAddress,
};

constexpr PropertyId exchangeParameters[] = {
    PropertyId::BaudRate,
    PropertyId::TCPPort,
    PropertyId::Timeout,
};

}  // namespace

PropertyRole propertyRole(PropertyId id) {
  if (std::ranges::find(controlProperties, id) != std::end(controlProperties))
    return PropertyRole::Control;
  if (std::ranges::find(exchangeParameters, id) != std::end(exchangeParameters))
    return PropertyRole::ExchangeParameter;
  return PropertyRole::Device;
}
