/*
 * Commands that report what the emulated model is: device type and description from the profile,
 * model parameters by position or by number, serial-number reading and entry, and the text for a
 * result code. Every parameter answer goes through reportParam, which fills in the number, the
 * description and the value computed for the current profile.
 */
#include "CommandHandlers.h"

#include "Device.h"
#include "DeviceIdentity.h"
#include "ModelParams.h"
#include "PrinterFonts.h"
#include "ResultCodes.h"

namespace model_commands {
namespace {

void reportParam(const Device& device, const ModelParam& param, PropertyBag& out) {
  out.setModelParamNumber(param.number);
  out.setModelParamDescription(QString::fromUtf16(param.description));
  out.setModelParamValue(param.value(*device.profile));
}

}  // namespace

std::int32_t getDeviceMetrics(Device& device, Call& call) {
  PropertyBag& out = call.properties;
  const ModelProfile& profile = *device.profile;
  out.setUMajorType(device_type::CashRegister);
  out.setUMinorType(profile.minorType);
  out.setUMajorProtocolVersion(device_type::ProtocolMajor);
  out.setUMinorProtocolVersion(device_type::ProtocolMinor);
  out.setUModel(profile.modelId);
  out.setUCodePage(device_type::CodePage);
  out.setUCodePageText(QStringLiteral("Русский (windows-1251)"));
  out.setUDescription(QString::fromUtf16(profile.description));
  // The profile's one-based position in the profile table.
  out.setModelIndex(modelIndex(profile));
  out.setModelParamCount(std::int32_t(modelParams().size()));
  return result::Ok;
}

std::int32_t readModelParam(Device& device, Call& call) {
  const int index = call.properties.ModelParamIndex();
  // ModelParamIndex is a zero-based position in the table, not a parameter number. Because numbers
  // skip (there is no 33), index 32 is parameter 34.
  if (index < 0 || index >= int(modelParams().size())) return result::InvalidParameters;
  reportParam(device, modelParams()[std::size_t(index)], call.properties);
  return result::Ok;
}

std::int32_t readModelParamValue(Device& device, Call& call) {
  const ModelParam* param = findModelParam(call.properties.ModelParamNumber());
  if (!param) return result::InvalidParameters;
  reportParam(device, *param, call.properties);
  return result::Ok;
}

std::int32_t readSerialNumber(Device& device, Call& call) {
  call.properties.setSerialNumber(identity::serialNumber(device));
  return result::Ok;
}

std::int32_t setSerialNumber(Device& device, Call& call) {
  // Surrounding spaces are removed before entry; the answer is whatever
  // identity::enterSerialNumber returns.
  return identity::enterSerialNumber(device, call.properties.SerialNumber().trimmed());
}

std::int32_t readErrorDescription(Device&, Call& call) {
  const int code = call.properties.ErrorCode();
  // Only codes 0 to 255 have a description to look up.
  if (code < 0 || code > 255) return result::InvalidParameters;
  call.properties.setErrorDescription(resultCodeDescription(code));
  return result::Ok;
}

}  // namespace model_commands
