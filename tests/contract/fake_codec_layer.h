// The scripted picture codec as the cases that do not look into a picture drive it.
#pragma once

#include "platform/fake/fake_image_codec.h"
#include "platform/fake/fake_log.h"
#include "platform/fake/temp_folder.h"

namespace vantrel::contract {

// Makes the fake codec and a fresh folder. The fake takes any file as a picture, so only the
// cases about the target it writes apply to it.
class FakeCodecLayer {
 public:
  static constexpr const char* kName = "Fake";

  ImageCodec& codec() { return codec_; }
  const fake::TempFolder& folder() const { return dir_; }

 private:
  fake::TempFolder dir_;
  fake::EventLog log_;
  fake::FakeImageCodec codec_{log_};
};

}  // namespace vantrel::contract
