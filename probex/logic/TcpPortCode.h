#pragma once

#include <cstdint>

// The register keeps its TCP port as a one-byte code: the high four bits are the port's
// 4096-block, the low four bits its offset from 48 within the block. Only ports whose
// middle eight bits are hexadecimal 03 survive a round trip; every other port comes back
// changed, which is why the page shows the decoded port beside the code.

// A code above 255 is cut to its low byte first: code 0 is port 48, code 18 port 4146.
std::int32_t DecodeTCPPort(std::int32_t code);
// (port / 4096) * 16 + port % 16: port 7778 is code 18.
std::int32_t EncodeTCPPort(std::int32_t port);
