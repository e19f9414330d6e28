// Appends unsigned values as little-endian bytes: the order of the RIFF and BMP headers,
// whatever the machine's own order.
#pragma once

#include <cstdint>

namespace vantrel {

// Appends the low `bytes` bytes of value (1 to 4), lowest first, to any byte container with
// push_back(char) (std::string, QByteArray). Knows nothing of the formats that use it.
template <typename ByteContainer>
void AppendLittleEndian(ByteContainer& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace vantrel
