// The names the contract suites give their cases per layer: "Qt", "Win32", "Fake".
#pragma once

#include <string>

namespace vantrel::contract {

// For TYPED_TEST_SUITE: a layer adapter names itself with kName.
struct LayerNames {
  template <typename Layer>
  static std::string GetName(int) {
    return Layer::kName;
  }
};

}  // namespace vantrel::contract
