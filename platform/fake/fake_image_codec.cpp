/*
 * Logs and records each request, answers probes from a table by path, and stands in for conversion
 * by writing a short marker text to the target.
 */
#include "platform/fake/fake_image_codec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/messages.h"

namespace vantrel::fake {

ImageProbe FakeImageCodec::Probe(const std::string& path) {
  log_.push_back("images.Probe " + path);
  probed.push_back(path);
  const auto it = probes.find(path);
  return it == probes.end() ? defaultProbe : it->second;
}

ImageFailure FakeImageCodec::Convert(const std::string& path, const Rect& region,
                                     const std::string& target, int64_t maxPixels) {
  log_.push_back("images.Convert " + path + " " + RectText(region) + " " + target);
  conversions.push_back({path, region, target, maxPixels});
  // A convertFailure set to None counts as no failure, so the marker is still written.
  if (convertFailure && *convertFailure != ImageFailure::None) return *convertFailure;
  // As the real codecs do: a target in a missing folder or taken by a folder is reported.
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << "fake bitmap of " << path;
  // Closing flushes the buffered text, so a write error that appears only then is still caught by
  // the test below.
  out.close();
  return out ? ImageFailure::None : ImageFailure::CannotWrite;
}

}  // namespace vantrel::fake
