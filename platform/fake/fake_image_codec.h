// The fake picture codec: scripted probes and marker files for conversions.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/fake_log.h"
#include "platform/image_codec.h"

namespace vantrel::fake {

// Answers probes from a script and "converts" by writing a small marker file at the target,
// so that a test sees what was stored without decoding anything. A target that cannot be
// written is reported as the real codecs report it; nothing else of a file is looked at.
class FakeImageCodec : public ImageCodec {
 public:
  explicit FakeImageCodec(EventLog& log) : log_(log) {}
  ImageProbe Probe(const std::string& path) override;
  ImageFailure Convert(const std::string& path, const Rect& region, const std::string& target,
                       int64_t maxPixels) override;

  // Probe answers by path; any other path gets defaultProbe.
  std::map<std::string, ImageProbe> probes;
  ImageProbe defaultProbe{ImageFailure::None, ImageKind::Jpeg, {800, 600}};
  // When set, Convert fails with it and writes nothing.
  std::optional<ImageFailure> convertFailure;

  struct Conversion {
    std::string path;
    Rect region;
    std::string target;
    int64_t maxPixels = 0;
  };
  std::vector<std::string> probed;
  std::vector<Conversion> conversions;

 private:
  EventLog& log_;
};

}  // namespace vantrel::fake
