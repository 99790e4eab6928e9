#pragma once

#include <cstdint>

namespace Enrolla {

// The driver's baud-rate codes (its BaudRate property) and the rates they stand for.
namespace TFeroxBaudrate {

// Any rate not in the table is code 6 (115200, the factory setting).
std::int32_t BaudrateToCode(std::int32_t baudrate);
// Any code not in the table is 115200.
std::int32_t CodeToBaudrate(std::int32_t code);

}  // namespace TFeroxBaudrate
}  // namespace Enrolla
