// The same picture files against the picture codec of each real layer: what the image list
// relies on (the stored bitmap's form and pixels, which files are refused and how) must hold on
// Qt and on Windows alike. The pixels are exact where both decoders must agree (bitmaps, PNG,
// GIF); a JPEG decodes a little differently on each, so its cases allow what any decoder may
// change in a flat colour. Where a layer's way of decoding changes an answer, its adapter says
// how, and the case expects that layer's answer. The scripted codec looks into no picture, so
// it takes only the case about the target it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "images/image_region.h"
#include "platform/image_codec.h"
#include "tests/contract/fake_codec_layer.h"
#include "tests/contract/layer_names.h"
#include "tests/contract/picture_files.h"
#ifdef _WIN32
#include "tests/contract/win32_codec_layer.h"
#else
#include "tests/contract/qt_codec_layer.h"
#endif

namespace vantrel::contract {
namespace {

constexpr int64_t kLimit = 100'000'000;
constexpr size_t kStoredBytes = 240054;
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

int CountNot(const std::string& bmp, uint32_t colour) {
  int count = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x)
      count += StoredPixel(bmp, x, y) != colour;
  return count;
}

template <typename Layer>
class ImageCodecContract : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return layer.folder() / name; }
  std::string Write(const std::string& name, const std::string& bytes) const {
    layer.folder().Write(name, bytes);
    return Path(name);
  }
  std::string Read(const std::string& path) const {
    return layer.folder().Read(std::filesystem::path(path).filename().string());
  }
  bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

  // Probes, cuts the centred region and stores it; returns the stored file's bytes.
  std::string Convert(const std::string& source) {
    const ImageProbe probe = codec().Probe(source);
    EXPECT_EQ(probe.failure, ImageFailure::None);
    const Rect region = CentredRegion(probe.size.width, probe.size.height);
    EXPECT_EQ(codec().Convert(source, region, target, kLimit), ImageFailure::None);
    const std::string bytes = Read(target);
    EXPECT_EQ(bytes.size(), kStoredBytes);
    return bytes.size() == kStoredBytes ? bytes : std::string(kStoredBytes, '\0');
  }

  ImageCodec& codec() { return layer.codec(); }

  Layer layer;
  std::string target = Path("stored.bmp");
};

#ifdef _WIN32
using Layers = ::testing::Types<Win32CodecLayer>;
#else
using Layers = ::testing::Types<QtCodecLayer>;
#endif
TYPED_TEST_SUITE(ImageCodecContract, Layers, LayerNames);

// The cases about the stored file alone, which the scripted codec must pass as well.
template <typename Layer>
class StoredFileContract : public ImageCodecContract<Layer> {};
#ifdef _WIN32
using AllLayers = ::testing::Types<FakeCodecLayer, Win32CodecLayer>;
#else
using AllLayers = ::testing::Types<FakeCodecLayer, QtCodecLayer>;
#endif
TYPED_TEST_SUITE(StoredFileContract, AllLayers, LayerNames);

TYPED_TEST(ImageCodecContract, StoresTheCentredRegionAsAPlain24BitBitmap) {
  const std::string source = this->layer.SavePng(Bands(800, 600, 100, 100), "bands.png");
  const ImageProbe probe = this->codec().Probe(source);
  EXPECT_EQ(probe.kind, ImageKind::Png);
  EXPECT_EQ(probe.size, (Size{800, 600}));

  const std::string bytes = this->Convert(source);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(U32At(bytes, 2), kStoredBytes);
  EXPECT_EQ(U32At(bytes, 10), 54u);
  EXPECT_EQ(U32At(bytes, 14), 40u);
  EXPECT_EQ(U32At(bytes, 18), 400u);
  EXPECT_EQ(U32At(bytes, 22), 200u);
  EXPECT_EQ(U32At(bytes, 26), 24u << 16 | 1u);  // one plane, 24 bits
  EXPECT_EQ(U32At(bytes, 30), 0u);              // uncompressed
  EXPECT_EQ(CountNot(bytes, kGreen), 0);
}

TYPED_TEST(ImageCodecContract, PassesAStoredSizeBitmapThroughUnchanged) {
  Picture quadrants(400, 200, 0xFFFF0000);
  quadrants.Fill(200, 0, 400, 100, 0xFF00FF00);
  quadrants.Fill(0, 100, 200, 200, 0xFF0000FF);
  quadrants.Fill(200, 100, 400, 200, 0xFFFFFFFF);
  quadrants.Fill(17, 33, 18, 34, 0xFF123456);  // one pixel of its own, to catch any blur
  const std::string file = BmpFile(quadrants);
  const std::string stored = this->Convert(this->Write("quadrants.bmp", file));
  EXPECT_EQ(stored, file);
  EXPECT_EQ(StoredPixel(stored, 17, 33), 0x123456u);
  // The file's first pixel is the bottom-left one, in blue, green, red order.
  EXPECT_EQ(stored.substr(54, 3), std::string("\xFF\x00\x00", 3));
}

TYPED_TEST(ImageCodecContract, AveragesWhatItReduces) {
  Picture stripes(1600, 800, 0xFF000000);
  for (int x = 1; x < 1600; x += 2)
    stripes.Fill(x, 0, x + 1, 800, 0xFFFFFFFF);
  for (const std::string& source : {this->Write("stripes.bmp", BmpFile(stripes)),
                                    this->layer.SavePng(stripes, "stripes.png")}) {
    SCOPED_TRACE(source);
    const std::string reduced = this->Convert(source);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{201, 99}, std::pair{399, 199}})
      EXPECT_NEAR(Blue(StoredPixel(reduced, x, y)), 128, 1) << x << "," << y;
  }
}

TYPED_TEST(ImageCodecContract, EnlargesASmallPictureOfTheKindItsContentShows) {
  // A PNG under a GIF name: the content decides. Left half black, right half white.
  Picture halves(40, 20, 0xFF000000);
  halves.Fill(20, 0, 40, 20, 0xFFFFFFFF);
  const std::string source = this->layer.SavePng(halves, "small.gif");
  EXPECT_EQ(this->codec().Probe(source).kind, ImageKind::Png);
  const std::string enlarged = this->Convert(source);
  EXPECT_EQ(StoredPixel(enlarged, 0, 100), 0u);
  EXPECT_EQ(StoredPixel(enlarged, 399, 100), kWhite);
  // Across the edge the grey rises step by step instead of jumping at once.
  int steps = 0;
  for (int x = 180; x < 220; ++x) {
    const int v = Blue(StoredPixel(enlarged, x, 100));
    EXPECT_GE(v, Blue(StoredPixel(enlarged, x - 1, 100)));
    steps += v > 0 && v < 255;
  }
  EXPECT_GE(steps, 5);
}

TYPED_TEST(ImageCodecContract, ShowsTransparentPartsAsBlack) {
  Picture faded(400, 200, 0x00FF0000);       // red, wholly transparent
  faded.Fill(200, 0, 400, 200, 0x800000FF);  // blue, half covering
  const std::string stored = this->Convert(this->layer.SavePng(faded, "faded.png"));
  EXPECT_EQ(StoredPixel(stored, 100, 100), 0u);
  EXPECT_NEAR(int(StoredPixel(stored, 300, 100)), 0x80, 1);
}

TYPED_TEST(ImageCodecContract, TakesAGifsFirstFrameOnItsScreen) {
  const std::string anim = this->Write("anim.gif", TwoFrameGif());
  EXPECT_EQ(this->codec().Probe(anim).kind, ImageKind::Gif);
  const std::string first = this->Convert(anim);
  EXPECT_EQ(StoredPixel(first, 0, 0), kRed);
  EXPECT_EQ(StoredPixel(first, 399, 199), kRed);

  const std::string corner = this->Write("corner.gif", GifOnScreen(40, 20));
  EXPECT_EQ(this->codec().Probe(corner).size, (Size{40, 20}));
  const std::string onScreen = this->Convert(corner);
  EXPECT_EQ(StoredPixel(onScreen, 0, 0), kRed);
  EXPECT_NE(StoredPixel(onScreen, 399, 199), kRed);

  const std::string placed = this->Write("placed.gif", GifOnScreen(40, 20, 39, 19));
  const std::string atItsPlace = this->Convert(placed);
  EXPECT_NE(StoredPixel(atItsPlace, 0, 0), kRed);
  EXPECT_EQ(StoredPixel(atItsPlace, 399, 199), kRed);
}

TYPED_TEST(ImageCodecContract, ReducesALargeJpegFromTheRightRegion) {
  // 3200 x 2400: a decoder may work at a reduced scale; the bands must still be cut away.
  const std::string stored =
      this->Convert(this->layer.SaveJpeg(Bands(3200, 2400, 400, 400), "big.jpg", 90));
  int wrong = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) {
      const uint32_t px = StoredPixel(stored, x, y);
      wrong += Green(px) < 200 || Red(px) > 50 || Blue(px) > 50;
    }
  EXPECT_EQ(wrong, 0);
}

TYPED_TEST(ImageCodecContract, RefusesWhatItCannotTakeWithoutWritingOrGrowing) {
  const std::string png = this->Read(this->layer.SavePng(Bands(800, 400, 10, 10), "whole.png"));
  const std::string jpeg =
      this->Read(this->layer.SaveJpeg(Bands(800, 400, 10, 10), "whole.jpg", 75));
  std::filesystem::create_directory(this->Path("folder.png"));
  struct Case {
    const char* what;
    std::string path;
    ImageFailure probe;    // what Probe says
    ImageFailure convert;  // what Convert says
  };
  const std::vector<Case> cases = {
      {"missing", this->Path("missing.png"), ImageFailure::CannotOpen, ImageFailure::CannotOpen},
      {"folder", this->Path("folder.png"), ImageFailure::CannotOpen, ImageFailure::CannotOpen},
      {"text", this->Write("notes.jpg", "just some text\n"), ImageFailure::NotAPicture,
       ImageFailure::NotAPicture},
      {"ppm named png", this->Write("ppm.png", PpmFile(Bands(40, 20, 5, 5))),
       ImageFailure::NotAPicture, ImageFailure::NotAPicture},
      {"empty", this->Write("empty.bmp", ""), ImageFailure::NotAPicture, ImageFailure::NotAPicture},
      {"bmp header only", this->Write("head.bmp", BmpFile(Picture(8, 8, 0)).substr(0, 30)),
       ImageFailure::Undecodable, ImageFailure::Undecodable},
      {"png header only", this->Write("head.png", png.substr(0, 40)), ImageFailure::Undecodable,
       ImageFailure::Undecodable},
      {"truncated png", this->Write("cut.png", png.substr(0, png.size() / 2)),
       ImageFailure::Undecodable, ImageFailure::Undecodable},
      {"png chunk longer than the file", this->Write("lying.png", WithALyingChunk(png)),
       ImageFailure::Undecodable, ImageFailure::Undecodable},
      // Every segment up to the first scan. A layer that reads the size from the frame header
      // alone lets Probe pass it; Convert refuses it on every layer.
      {"jpeg header only", this->Write("head.jpg", jpeg.substr(0, jpeg.find("\xFF\xDA"))),
       TypeParam::kProbeReadsAJpegToItsScan ? ImageFailure::Undecodable : ImageFailure::None,
       ImageFailure::Undecodable},
      {"truncated jpeg", this->Write("cut.jpg", jpeg.substr(0, jpeg.size() / 2)),
       ImageFailure::None, ImageFailure::Undecodable},
      {"20000 x 20000 png", this->Write("bomb.png", PngDeclaring(20000, 20000)), ImageFailure::None,
       ImageFailure::TooLarge},
      {"8000 x 8000 png in a small file", this->Write("flat.png", PngDeclaring(8000, 8000)),
       ImageFailure::None, ImageFailure::TooMuchMemory},
      // Decoded whole, its pixels alone would fit, but not with the coefficients the decoder
      // holds. A layer that decodes the region at a reduced scale needs less than that, tries,
      // and finds the data missing: either way it is refused before anything is written.
      {"progressive 3000 x 2700 jpeg in a small file",
       this->Write("progressive.jpg", ProgressiveJpegHead(3000, 2700)), ImageFailure::None,
       TypeParam::kReducesJpegWhileDecoding ? ImageFailure::Undecodable
                                            : ImageFailure::TooMuchMemory},
      {"progressive 10000 x 10000 jpeg in a small file",
       this->Write("bomb.jpg", ProgressiveJpegHead(10000, 10000)), ImageFailure::None,
       ImageFailure::TooMuchMemory},
      {"progressive 20000 x 5000 jpeg in a small file",
       this->Write("wide.jpg", ProgressiveJpegHead(20000, 5000)), ImageFailure::None,
       ImageFailure::TooMuchMemory},
  };
  const int64_t before = TypeParam::PeakMemory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(this->codec().Probe(c.path).failure, c.probe);
    EXPECT_EQ(this->codec().Convert(c.path, {0, 0, 800, 400}, this->target, kLimit), c.convert);
    EXPECT_FALSE(this->Exists(this->target));
  }
  // A vast screen in a small file. A layer that paints the first frame on a picture of the
  // whole screen refuses it for the memory that takes; one that places the frame on the screen
  // strip by strip spends nothing on the screen and takes it.
  const std::string screen = this->Write("screen.gif", GifOnScreen(10000, 10000));
  EXPECT_EQ(this->codec().Probe(screen).size, (Size{10000, 10000}));
  EXPECT_EQ(this->codec().Convert(screen, {0, 0, 800, 400}, this->target, kLimit),
            TypeParam::kHoldsAGifsWholeScreen ? ImageFailure::TooMuchMemory : ImageFailure::None);
  EXPECT_LT(TypeParam::PeakMemory() - before, 100 << 20);
  EXPECT_EQ(this->codec().Probe(this->Path("bomb.png")).size, (Size{20000, 20000}));

  // An older stored file stays as it was.
  this->Write("stored.bmp", "older");
  EXPECT_EQ(this->codec().Convert(this->Path("cut.jpg"), {0, 0, 800, 400}, this->target, kLimit),
            ImageFailure::Undecodable);
  EXPECT_EQ(this->Read(this->target), "older");
}

TYPED_TEST(ImageCodecContract, ConvertsAPngWithoutKeepingItsText) {
  const std::string png = this->Read(this->layer.SavePng(Bands(800, 400, 0, 0), "plain.png"));
  const std::string source = this->Write("noted.png", WithTextBombs(png, 40));
  const int64_t before = TypeParam::PeakMemory();
  const std::string stored = this->Convert(source);
  EXPECT_LT(TypeParam::PeakMemory() - before, 100 << 20);
  EXPECT_EQ(StoredPixel(stored, 200, 100), kGreen);
}

TYPED_TEST(ImageCodecContract, TellsACutOffJpegFromAWholeOne) {
  const std::string marked = WithMarkerBytesInASegment(
      this->Read(this->layer.SaveJpeg(Bands(800, 400, 0, 0), "whole.jpg", 75)));
  // Noise compresses badly: a file large enough for its head and tail to be read apart.
  Picture noise(1200, 600, 0);
  uint32_t seed = 1;
  for (uint32_t& px : noise.argb)
    px = 0xFF000000 | (seed = seed * 1664525u + 1013904223u) >> 8;
  const std::string large =
      WithMarkerBytesInASegment(this->Read(this->layer.SaveJpeg(noise, "noise.jpg", 95)));
  ASSERT_GT(large.size(), 300000u);
  struct Case {
    const char* what;
    std::string bytes;
    ImageFailure convert;
  };
  const std::vector<Case> cases = {
      {"whole", marked, ImageFailure::None},
      {"bytes after the end", marked + std::string(100000, '\x55'), ImageFailure::None},
      {"cut off", marked.substr(0, marked.size() - 10), ImageFailure::Undecodable},
      {"large, whole", large, ImageFailure::None},
      {"large, bytes after the end", large + std::string(100000, '\x55'), ImageFailure::None},
      {"large, cut off", large.substr(0, large.size() - 10), ImageFailure::Undecodable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(this->codec().Convert(this->Write("t.jpg", c.bytes), {0, 0, 800, 400}, this->target,
                                    kLimit),
              c.convert);
  }
}

TYPED_TEST(StoredFileContract, ReportsATargetItCannotWriteAndLeavesNothingBeside) {
  const std::string source = this->Write("green.bmp", BmpFile(Bands(800, 400, 0, 0)));
  std::filesystem::create_directory(this->Path("taken.bmp"));
  EXPECT_EQ(this->codec().Convert(source, {0, 0, 800, 400}, this->Path("taken.bmp"), kLimit),
            ImageFailure::CannotWrite);
  EXPECT_TRUE(std::filesystem::is_directory(this->Path("taken.bmp")));
  EXPECT_EQ(this->codec().Convert(source, {0, 0, 800, 400}, this->Path("none/stored.bmp"), kLimit),
            ImageFailure::CannotWrite);
  int files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(this->layer.folder().path()))
    ++files;
  EXPECT_EQ(files, 2);  // the source and the folder in the way
}

}  // namespace
}  // namespace vantrel::contract
