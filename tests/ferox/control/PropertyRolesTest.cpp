/*
 * Checks that the role column in the property table gives every property the same role as two
 * fixed lists. listedRole maps a property to Control if it is in the control list, to
 * ExchangeParameter if it is in the three exchange parameters, and to Device otherwise. The single
 * test compares that with propertyRole for each entry of driverProperties.
 */
#include "PropertyRoles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The roles as the control had them when they were a list of their own, beside the
// surface table: the column that took its place must say the same of every property.
constexpr PropertyId controlProperties[] = {
    PropertyId::BinaryConversion,
    PropertyId::BlockDataHex,
    PropertyId::ComNumber,
    PropertyId::ComputerName,
    PropertyId::Connected,
    PropertyId::ConnectionTimeout,
    PropertyId::ConnectionType,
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

// The exchange parameters are baud rate, TCP port and timeout.
constexpr PropertyId exchangeParameters[] = {
    PropertyId::BaudRate,
    PropertyId::TCPPort,
    PropertyId::Timeout,
};

// The control list is checked first. A property in neither list is Device: Connected maps to
// Control, BaudRate to ExchangeParameter.
PropertyRole listedRole(PropertyId id) {
  if (std::ranges::find(controlProperties, id) != std::end(controlProperties))
    return PropertyRole::Control;
  if (std::ranges::find(exchangeParameters, id) != std::end(exchangeParameters))
    return PropertyRole::ExchangeParameter;
  return PropertyRole::Device;
}

TEST(PropertyRoles, EveryPropertyKeepsTheRoleTheControlsListGaveIt) {
  // Roles are compared as int so a mismatch prints readable values, and property.name identifies
  // the failing property.
  for (const PropertyInfo& property : driverProperties())
    EXPECT_EQ(int(propertyRole(property.id)), int(listedRole(property.id))) << property.name;
}

}  // namespace
