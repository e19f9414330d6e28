// The WIC picture codec on real files: what a converted picture's bitmap holds, and which
// files are refused without anything being written.
#include "platform/win32/win32_image_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "images/image_region.h"
#include "platform/win32/stored_bitmap.h"
#include "tests/win32/test_pictures.h"
#include "tests/win32/win32_test_folder.h"

namespace vantrel {
namespace {

using testing::Bands;
using testing::Picture;
using testing::TestFolder;

// Checks Win32ImageCodec by putting pictures into a test folder, running Probe and Convert on them
// and reading the stored file back byte by byte. The fixture's Convert joins the steps for
// pictures that should succeed: Probe gives the size, CentredRegion turns it into a region, and
// the codec writes target_. PixelAt and CountNot then pick colours out of the returned bytes,
// relying on a 400 x 200 bitmap of 24 bits a pixel. The tests of refusals call the codec directly
// with a fixed region and look at the failure value and at what is left on disk.
constexpr int64_t kLimit = 100'000'000;
// Laid out as PixelAt returns them, without the leading alpha byte that the colours given to
// Picture carry.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// The markers of a progressive JPEG in 4:2:0 of width x height, with one byte of scan data:
// enough for the structure to be read, far too little to decode.
std::string ProgressiveJpegHead(int width, int height) {
  // The lengths are passed explicitly because the literals hold zero bytes, at which a plain C
  // string would end.
  std::string jpeg("\xFF\xD8\xFF\xC2\x00\x11\x08", 7);
  // Height goes before width, high byte first: 2700 becomes 0A 8C and 3000 becomes 0B B8.
  for (const int v : {height, width}) {
    jpeg += static_cast<char>(v >> 8);
    jpeg += static_cast<char>(v & 0xFF);
  }
  jpeg += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  jpeg += std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x00\x03\x00\x00\x00\x00", 14);
  return jpeg + std::string("\x55\xFF\xD9", 3);
}

// The stored bitmap's pixel (x, y) from the top-left, as 0xRRGGBB.
uint32_t PixelAt(const std::string& bmp, int x, int y) {
  // Rows are stored bottom-up behind 54 header bytes, 400 * 3 = 1200 bytes each, which needs no
  // padding to a multiple of four. So (0, 199) starts at 54 and (0, 0) at 54 + 199 * 1200 =
  // 238854. The three bytes of a pixel are blue, green, red. Nothing is range-checked: x must stay
  // below 400, y below 200.
  const size_t at = 54 + size_t(199 - y) * 1200 + size_t(x) * 3;
  return uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 1])) << 8 |
         uint8_t(bmp[at]);
}

// Puts a little-endian number together byte by byte, so the offset need not be aligned. The cast
// to uint8_t keeps a char of 0x80 or more from being sign-extended into the higher bytes.
uint32_t U32At(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

// Counting over all 80000 pixels gives one number to compare, where an expectation for each pixel
// could flood the output.
int CountNot(const std::string& bmp, uint32_t colour) {
  int count = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x)
      count += PixelAt(bmp, x, y) != colour;
  return count;
}

class Win32ImageCodecTest : public ::testing::Test {
 protected:
  // A failed encoding marks the test as failed but still returns the path, so the caller goes on
  // with whatever file is there.
  std::string Encoded(const Picture& p, const GUID& container, const wchar_t* name) {
    const std::string path = folder_.Path(name);
    EXPECT_TRUE(testing::Encode(p, container, path));
    return path;
  }

  // Probes, cuts the centred region and stores it; returns the stored file's bytes.
  std::string Convert(const std::string& source) {
    // Expectations rather than assertions, since a gtest ASSERT cannot be used in a function that
    // returns a value.
    const ImageProbe probe = codec_.Probe(source);
    EXPECT_EQ(probe.failure, ImageFailure::None);
    const Rect region = CentredRegion(probe.size.width, probe.size.height);
    EXPECT_EQ(codec_.Convert(source, region, target_, kLimit), ImageFailure::None);
    const std::string bytes = TestFolder::Read(target_);
    EXPECT_EQ(bytes.size(), 240054u);
    // A result of the wrong size is replaced by zeros of the right size, so that later PixelAt
    // calls stay inside the string after the failure has been recorded.
    return bytes.size() == 240054u ? bytes : std::string(240054, '\0');
  }

  TestFolder folder_;
  Win32ImageCodec codec_;
  // Built from folder_, so it has to be declared after it.
  std::string target_ = folder_.Path(L"stored.bmp");
};

// A 2:1 region of 800 x 600 is 800 x 400, which leaves 100 rows above and 100 below, the same
// numbers that Bands is given. A region placed a few rows off would bring in pixels that are not
// green.
TEST_F(Win32ImageCodecTest, StoresTheCentredRegionAsAPlain24BitBitmap) {
  const std::string source =
      Encoded(Bands(800, 600, 100, 100), GUID_ContainerFormatPng, L"bands.png");
  const ImageProbe probe = codec_.Probe(source);
  EXPECT_EQ(probe.kind, ImageKind::Png);
  EXPECT_EQ(probe.size, (Size{800, 600}));

  const std::string bytes = Convert(source);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(U32At(bytes, 2), 240054u);
  EXPECT_EQ(U32At(bytes, 10), 54u);
  EXPECT_EQ(U32At(bytes, 14), 40u);
  EXPECT_EQ(U32At(bytes, 18), 400u);
  // The height is positive, which in a bitmap header means bottom-up rows; PixelAt depends on that
  // order.
  EXPECT_EQ(U32At(bytes, 22), 200u);
  // Two neighbouring 16-bit fields are read as one number, the later one in the upper half.
  EXPECT_EQ(U32At(bytes, 26), 24u << 16 | 1u);  // one plane, 24 bits
  EXPECT_EQ(U32At(bytes, 30), 0u);              // uncompressed
  EXPECT_EQ(CountNot(bytes, kGreen), 0);
}

// Four different quadrants show up swapped rows, mirrored columns or exchanged colour channels. At
// 400 x 200 no scaling is needed, so the whole file must match, header included.
TEST_F(Win32ImageCodecTest, PassesAStoredSizeBitmapThroughUnchanged) {
  Picture quadrants(400, 200, 0xFFFF0000);
  quadrants.Fill(200, 0, 400, 100, 0xFF00FF00);
  quadrants.Fill(0, 100, 200, 200, 0xFF0000FF);
  quadrants.Fill(200, 100, 400, 200, 0xFFFFFFFF);
  quadrants.Fill(17, 33, 18, 34, 0xFF123456);  // one pixel of its own, to catch any blur
  const std::string file = testing::BmpFile(quadrants);
  const std::string stored = Convert(folder_.Write(L"quadrants.bmp", file));
  EXPECT_EQ(stored, file);
  EXPECT_EQ(PixelAt(stored, 17, 33), 0x123456u);
}

// From 1600 x 800 to 400 x 200, one stored pixel stands for 4 x 4 source pixels, two columns black
// and two white. Their mean is 127.5, hence 128 give or take 1; picking a single source pixel
// would give 0 or 255.
TEST_F(Win32ImageCodecTest, AveragesWhatItReducesAndInterpolatesWhatItEnlarges) {
  Picture stripes(1600, 800, 0xFF000000);
  for (int x = 1; x < 1600; x += 2)
    stripes.Fill(x, 0, x + 1, 800, 0xFFFFFFFF);
  const std::string reduced = Convert(folder_.Write(L"stripes.bmp", testing::BmpFile(stripes)));
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{201, 99}, std::pair{399, 199}}) {
    EXPECT_NEAR(int(PixelAt(reduced, x, y) & 0xFF), 128, 1) << x << "," << y;
  }

  // A PNG under a GIF name: the content decides. Left half black, right half white.
  Picture halves(40, 20, 0xFF000000);
  halves.Fill(20, 0, 40, 20, 0xFFFFFFFF);
  const std::string source = Encoded(halves, GUID_ContainerFormatPng, L"small.gif");
  EXPECT_EQ(codec_.Probe(source).kind, ImageKind::Png);
  const std::string enlarged = Convert(source);
  EXPECT_EQ(PixelAt(enlarged, 0, 100), 0u);
  EXPECT_EQ(PixelAt(enlarged, 399, 100), kWhite);
  // Across the edge the grey rises step by step instead of jumping at once.
  int steps = 0;
  // Enlarging 40 to 400 makes a source pixel ten wide, so the edge at source column 20 falls at
  // stored column 200, in the middle of this range.
  for (int x = 180; x < 220; ++x) {
    const uint32_t v = PixelAt(enlarged, x, 100) & 0xFF;
    EXPECT_GE(v, PixelAt(enlarged, x - 1, 100) & 0xFF);
    // Only values strictly between black and white count; a hard edge would leave steps at 0.
    steps += v > 0 && v < 255;
  }
  EXPECT_GE(steps, 5);
}

TEST_F(Win32ImageCodecTest, ShowsTransparentPartsAsBlack) {
  Picture faded(400, 200, 0x00FF0000);       // red, wholly transparent
  faded.Fill(200, 0, 400, 200, 0x800000FF);  // blue, half covering
  const std::string stored = Convert(Encoded(faded, GUID_ContainerFormatPng, L"faded.png"));
  EXPECT_EQ(PixelAt(stored, 100, 100), 0u);
  // Alpha 0x80 over black leaves 255 * 128 / 255 = 128 of blue. The whole pixel is compared, not
  // just its blue byte, so even 1 of green, worth 256 here, would fail.
  EXPECT_NEAR(int(PixelAt(stored, 300, 100)), 0x80, 1);
}

TEST_F(Win32ImageCodecTest, TakesAGifsFirstFrameOnItsScreen) {
  const std::string anim = folder_.Write(L"anim.gif", testing::TwoFrameGif());
  EXPECT_EQ(codec_.Probe(anim).kind, ImageKind::Gif);
  const std::string first = Convert(anim);
  EXPECT_EQ(PixelAt(first, 0, 0), kRed);
  EXPECT_EQ(PixelAt(first, 399, 199), kRed);

  const std::string corner = folder_.Write(L"corner.gif", testing::GifOnScreen(40, 20));
  // The size is that of the GIF's screen, which the frame does not fill, as the far corner below
  // shows.
  EXPECT_EQ(codec_.Probe(corner).size, (Size{40, 20}));
  const std::string onScreen = Convert(corner);
  EXPECT_EQ(PixelAt(onScreen, 0, 0), kRed);
  EXPECT_NE(PixelAt(onScreen, 399, 199), kRed);

  // With the frame at (39, 19), the last source pixel covers stored columns 390 to 399 and rows
  // 190 to 199, so red moves to the opposite corner.
  const std::string placed = folder_.Write(L"placed.gif", testing::GifOnScreen(40, 20, 39, 19));
  const std::string atItsPlace = Convert(placed);
  EXPECT_NE(PixelAt(atItsPlace, 0, 0), kRed);
  EXPECT_EQ(PixelAt(atItsPlace, 399, 199), kRed);
}

// The region is 3200 x 1600 with 400 rows cut above and below, reduced eight to one. JPEG is
// lossy, so a pixel counts as green within bounds: green at least 200, red and blue at most 50.
TEST_F(Win32ImageCodecTest, ReducesALargeJpegFromTheRightRegion) {
  const std::string stored =
      Convert(Encoded(Bands(3200, 2400, 400, 400), GUID_ContainerFormatJpeg, L"big.jpg"));
  int wrong = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) {
      const uint32_t px = PixelAt(stored, x, y);
      wrong += ((px >> 8) & 0xFF) < 200 || (px >> 16) > 50 || (px & 0xFF) > 50;
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(Win32ImageCodecTest, RefusesWhatItCannotTakeWithoutWriting) {
  const std::string png =
      TestFolder::Read(Encoded(Bands(800, 400, 10, 10), GUID_ContainerFormatPng, L"whole.png"));
  const std::string jpeg =
      TestFolder::Read(Encoded(Bands(800, 400, 10, 10), GUID_ContainerFormatJpeg, L"whole.jpg"));
  // A chunk after the header that states 2 GB and holds a few bytes.
  std::string lying = png.substr(0, 33);
  // The first 33 bytes are the 8-byte PNG signature and the 25-byte header chunk, so this length
  // begins the next chunk. The 17 bytes after it are the chunk's type and text, with a zero byte
  // between keyword and value.
  testing::PutBe(lying, 0x7FFFFFF0);
  lying += std::string("tEXtComment\0short", 17) + png.substr(33);
  std::filesystem::create_directory(folder_.path() / L"folder.png");
  struct Case {
    const char* what;
    std::string path;
    ImageFailure probe;    // what Probe says
    ImageFailure convert;  // what Convert says
  };
  // Down to the header-only bitmap both calls give the same failure. The last four pass Probe and
  // fail only in Convert. The two declared PNGs are refused for different reasons: 20000 x 20000
  // is 400 million pixels, above kLimit as a plain number, while 8000 x 8000 is 64 million, below
  // it.
  const std::vector<Case> cases = {
      {"missing", folder_.Path(L"missing.png"), ImageFailure::CannotOpen, ImageFailure::CannotOpen},
      {"folder", folder_.Path(L"folder.png"), ImageFailure::CannotOpen, ImageFailure::CannotOpen},
      {"text", folder_.Write(L"notes.jpg", "just some text\n"), ImageFailure::NotAPicture,
       ImageFailure::NotAPicture},
      {"empty", folder_.Write(L"empty.bmp", ""), ImageFailure::NotAPicture,
       ImageFailure::NotAPicture},
      {"png header only", folder_.Write(L"head.png", png.substr(0, 40)), ImageFailure::Undecodable,
       ImageFailure::Undecodable},
      {"truncated png", folder_.Write(L"cut.png", png.substr(0, png.size() / 2)),
       ImageFailure::Undecodable, ImageFailure::Undecodable},
      {"png chunk longer than the file", folder_.Write(L"lying.png", lying),
       ImageFailure::Undecodable, ImageFailure::Undecodable},
      {"bmp header only",
       folder_.Write(L"head.bmp", testing::BmpFile(Picture(8, 8, 0)).substr(0, 30)),
       ImageFailure::Undecodable, ImageFailure::Undecodable},
      {"truncated jpeg", folder_.Write(L"cut.jpg", jpeg.substr(0, jpeg.size() / 2)),
       ImageFailure::None, ImageFailure::Undecodable},
      {"20000 x 20000 png", folder_.Write(L"bomb.png", testing::PngDeclaring(20000, 20000)),
       ImageFailure::None, ImageFailure::TooLarge},
      {"8000 x 8000 png in a small file",
       folder_.Write(L"flat.png", testing::PngDeclaring(8000, 8000)), ImageFailure::None,
       ImageFailure::TooMuchMemory},
      // Its pixels alone would fit; with the coefficients the decoder holds they do not.
      {"progressive 3000 x 2700 jpeg in a small file",
       folder_.Write(L"progressive.jpg", ProgressiveJpegHead(3000, 2700)), ImageFailure::None,
       ImageFailure::TooMuchMemory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(codec_.Probe(c.path).failure, c.probe);
    // Convert is called even where Probe has already failed, so it must find the fault by itself.
    // The region is fixed because a failed Probe offers no size to work from.
    EXPECT_EQ(codec_.Convert(c.path, {0, 0, 800, 400}, target_, kLimit), c.convert);
    // Checked after each case, so a file left behind is reported under the case that wrote it.
    EXPECT_FALSE(TestFolder::Exists(target_));
  }
  // Probe still reports the size of a picture that Convert turns down as too large.
  EXPECT_EQ(codec_.Probe(folder_.Path(L"bomb.png")).size, (Size{20000, 20000}));

  // An older stored file stays as it was.
  folder_.Write(L"stored.bmp", "older");
  // The cut JPEG passes Probe, so this failure comes from the conversion itself, with the older
  // file already in the target's place.
  EXPECT_EQ(codec_.Convert(folder_.Path(L"cut.jpg"), {0, 0, 800, 400}, target_, kLimit),
            ImageFailure::Undecodable);
  EXPECT_EQ(TestFolder::Read(target_), "older");
}

// The inserted segment puts end markers near the start, so finding one somewhere in the file
// proves nothing. Bytes after the real end mean that looking only at the file's last bytes would
// not do either.
TEST_F(Win32ImageCodecTest, TellsACutOffJpegFromAWholeOne) {
  const std::string jpeg =
      TestFolder::Read(Encoded(Bands(800, 400, 0, 0), GUID_ContainerFormatJpeg, L"whole.jpg"));
  // A segment before the picture data that holds the end marker's bytes, as a thumbnail does.
  const std::string marked =
      jpeg.substr(0, 2) + std::string("\xFF\xE1\x00\x08\xFF\xD9\xFF\xD9xy", 10) + jpeg.substr(2);
  struct Case {
    const char* what;
    std::string bytes;
    ImageFailure convert;
  };
  const std::vector<Case> cases = {
      {"whole", marked, ImageFailure::None},
      {"bytes after the end", marked + std::string(100000, '\x55'), ImageFailure::None},
      {"cut off", marked.substr(0, marked.size() - 10), ImageFailure::Undecodable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The target from one case is still there in the next, so the second success also shows that
    // Convert can replace an existing file.
    EXPECT_EQ(codec_.Convert(folder_.Write(L"t.jpg", c.bytes), {0, 0, 800, 400}, target_, kLimit),
              c.convert);
  }
}

// Two ways for writing to fail: a folder already has the target's name, or the target's parent
// folder does not exist.
TEST_F(Win32ImageCodecTest, ReportsATargetItCannotWriteAndLeavesNothingBeside) {
  const std::string source = Encoded(Bands(800, 400, 0, 0), GUID_ContainerFormatPng, L"green.png");
  std::filesystem::create_directory(folder_.path() / L"taken.bmp");
  EXPECT_EQ(codec_.Convert(source, {0, 0, 800, 400}, folder_.Path(L"taken.bmp"), kLimit),
            ImageFailure::CannotWrite);
  EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / L"taken.bmp"));
  EXPECT_EQ(codec_.Convert(source, {0, 0, 800, 400}, folder_.Path(L"none\\stored.bmp"), kLimit),
            ImageFailure::CannotWrite);
  // A temporary file left in the folder, or a newly made "none" folder, would raise this count.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.path()))
    ++files;
  EXPECT_EQ(files, 2);  // the source and the folder in the way
}

}  // namespace
}  // namespace vantrel
