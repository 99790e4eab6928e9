/*
 * Serves the three dump commands over the Device's single DumpStream. DampRequest fills it with a
 * memory image, GetData hands it out in 32-byte blocks, and InterruptDataStream drops it.
 */
#include "CommandHandlers.h"

#include "Device.h"
#include "DumpMemories.h"
#include "ResultCodes.h"

namespace dump_commands {

std::int32_t dampRequest(Device& device, Call& call) {
  PropertyBag& io = call.properties;
  const std::optional<QByteArray> image = dump_memories::image(device, io.DeviceCode());
  if (!image) {
    device.refusalReason = QStringLiteral("в ККТ нет устройства с кодом %1").arg(io.DeviceCode());
    return result::InvalidParameters;
  }
  // Rounds up to whole blocks: a 100-byte image takes (100 + 31) / 32 = 4 blocks, the last holding
  // 4 bytes.
  const int blocks = int((image->size() + dump_memories::BlockSize - 1) / dump_memories::BlockSize);
  device.dump = {*image, blocks, 1};
  io.setDataBlockNumber(blocks);
  return result::Ok;
}

std::int32_t getData(Device& device, Call& call) {
  DumpStream& stream = device.dump;
  if (!stream.open()) {
    device.refusalReason = QStringLiteral("поток данных не открыт: сначала запрос дампа");
    return result::WrongMode;
  }
  PropertyBag& out = call.properties;
  const int block = stream.nextBlock;
  out.setDataBlockNumber(block);
  out.setDataBlock(stream.image.mid(qsizetype(block - 1) * dump_memories::BlockSize,
                                    dump_memories::BlockSize));
  // After the last block the stream is reset, so a further GetData is refused until a new request.
  if (block == stream.blockCount)
    stream.close();
  else
    ++stream.nextBlock;
  return result::Ok;
}

std::int32_t interruptDataStream(Device& device, Call&) {
  device.dump.close();
  return result::Ok;
}

}  // namespace dump_commands
