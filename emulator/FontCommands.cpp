/*
 * Font commands of the register: they report a font's metrics and load, hash-check and remove a
 * user font. Every user-font command answers NotSupported when the profile's font count is below
 * user_font::Slot. Loading and resetting fill a StateChange and hand it to sales::commit, whose
 * result becomes the command's answer.
 */
#include "CommandHandlers.h"

#include "Device.h"
#include "ResultCodes.h"
#include "SalesSupport.h"
#include "UserFont.h"

namespace font_commands {

std::int32_t getFontMetrics(Device& device, Call& call) {
  PropertyBag& out = call.properties;
  const auto font = fontOf(device, out.FontType());
  // An unknown FontType is refused before any output property is set.
  if (!font) return result::InvalidParameters;
  out.setPrintWidth(device.profile->printWidth);
  out.setCharWidth(font->charWidth);
  out.setCharHeight(font->charHeight);
  out.setFontCount(device.profile->fontCount);
  return result::Ok;
}

// The control sends the file's bytes in DataBlock.
std::int32_t loadFont(Device& device, Call& call) {
  if (device.profile->fontCount < user_font::Slot) return result::NotSupported;
  const QByteArray file = call.properties.DataBlock();
  // A file that user_font::decode rejects is refused before anything is put into the change.
  if (!user_font::decode(file)) return result::InvalidParameters;
  StateChange change;
  user_font::store(change, file);
  return sales::commit(device, change);
}

std::int32_t readFontHash(Device& device, Call& call) {
  if (device.profile->fontCount < user_font::Slot) return result::NotSupported;
  const auto file = user_font::loaded(device.store);
  // WrongMode while no user font is loaded, so there is no hash to report.
  if (!file) return result::WrongMode;
  call.properties.setFontHashHex(user_font::hashHex(*file));
  return result::Ok;
}

std::int32_t resetFont(Device& device, Call&) {
  if (device.profile->fontCount < user_font::Slot) return result::NotSupported;
  StateChange change;
  user_font::forget(change);
  return sales::commit(device, change);
}

}  // namespace font_commands
