/*
 * Turns a settings path into a fixed key of 16 lowercase hex digits with the 64-bit FNV-1a hash;
 * paths differing only in case hash separately.
 */
#include "app/instance_key.h"

#include <cstdint>

namespace vantrel {

std::string SettingsPathKey(std::string_view settingsFile) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : settingsFile) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  constexpr char kHex[] = "0123456789abcdef";
  std::string key(16, '0');
  // Fills from the right, lowest four bits first, so leading zeros stay.
  for (int i = 15; i >= 0; --i) {
    key[static_cast<size_t>(i)] = kHex[hash & 15];
    hash >>= 4;
  }
  return key;
}

}  // namespace vantrel
