// vantrel_make_samples <programdir>
//
// Lays out the sample data that ships beside the executable: the default alarm and warning
// sounds in support/ and a few background pictures in main_images/. Everything is synthesised
// here, so the program folder carries no third-party media. Files that already exist are left
// alone: a user may have replaced a sound or a picture with one of their own.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

#include "platform/little_endian.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPi = std::numbers::pi;

// Little-endian byte writer for the RIFF and BMP headers.
class Bytes {
 public:
  void U16(uint32_t v) { vantrel::AppendLittleEndian(data_, v, 2); }
  void U32(uint32_t v) { vantrel::AppendLittleEndian(data_, v, 4); }
  void Tag(const char (&tag)[5]) { data_.append(tag, 4); }
  void Byte(uint8_t v) { data_.push_back(static_cast<char>(v)); }
  const std::string& Data() const { return data_; }

 private:
  std::string data_;
};

enum class WriteResult { Written, Kept, Failed };

// Writes the file only when nothing exists at the path yet.
WriteResult WriteNew(const fs::path& path, const std::string& data) {
  std::error_code ec;
  if (fs::exists(path, ec)) return WriteResult::Kept;
  const fs::path partial = path.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return WriteResult::Failed;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) return WriteResult::Failed;
  }
  // A crash half-way must not leave a truncated file that would then be "kept" for ever.
  fs::rename(partial, path, ec);
  return ec ? WriteResult::Failed : WriteResult::Written;
}

// ---- Sounds ----------------------------------------------------------------------------------

constexpr uint32_t kSampleRate = 22050;

std::string WaveFile(const std::vector<double>& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  Bytes b;
  b.Tag("RIFF");
  b.U32(36 + dataBytes);
  b.Tag("WAVE");
  b.Tag("fmt ");
  b.U32(16);  // size of the PCM format block
  b.U16(1);   // PCM
  b.U16(1);   // mono
  b.U32(kSampleRate);
  b.U32(kSampleRate * 2);  // bytes per second
  b.U16(2);                // bytes per frame
  b.U16(16);               // bits per sample
  b.Tag("data");
  b.U32(dataBytes);
  for (double s : samples) {
    const double clipped = std::clamp(s, -1.0, 1.0);
    const auto v = static_cast<int16_t>(std::lround(clipped * 32000.0));
    b.U16(static_cast<uint16_t>(v));
  }
  return b.Data();
}

// A struck bell partial set: a fundamental with a few inharmonic overtones, decaying.
double BellStrike(double f, double t) {
  if (t < 0) return 0;
  const double attack = std::min(1.0, t / 0.004);
  const double body = std::sin(2 * kPi * f * t) * std::exp(-t * 6.0);
  const double hum = 0.5 * std::sin(2 * kPi * f * 0.5 * t) * std::exp(-t * 3.0);
  const double tierce = 0.35 * std::sin(2 * kPi * f * 2.4 * t) * std::exp(-t * 12.0);
  const double shimmer = 0.2 * std::sin(2 * kPi * f * 3.01 * t) * std::exp(-t * 20.0);
  return attack * (body + hum + tierce + shimmer) / 2.05;
}

// About two seconds of an alternating high-low ring, like a desk alarm clock.
std::vector<double> AlarmSound() {
  const double seconds = 2.0;
  const double interval = 0.125;
  const std::array<double, 2> pitches{988.0, 784.0};
  const auto n = static_cast<size_t>(seconds * kSampleRate);
  std::vector<double> out(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double s = 0;
    // Strikes overlap; a struck tone fades within about half a second.
    const int last = static_cast<int>(t / interval);
    for (int k = std::max(0, last - 4); k <= last; ++k) {
      s += BellStrike(pitches[static_cast<size_t>(k) % 2], t - k * interval);
    }
    const double tail = std::min(1.0, (seconds - t) / 0.05);  // no click at the end
    out[i] = 0.8 * s * tail;
  }
  return out;
}

// A short soft-edged beep of about 0.4 seconds.
std::vector<double> WarningSound() {
  const double seconds = 0.4;
  const auto n = static_cast<size_t>(seconds * kSampleRate);
  std::vector<double> out(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double edge = std::min({1.0, t / 0.02, (seconds - t) / 0.05});
    const double tone = std::sin(2 * kPi * 1320.0 * t) + 0.25 * std::sin(2 * kPi * 2640.0 * t);
    out[i] = 0.6 * edge * tone / 1.25;
  }
  return out;
}

// ---- Pictures --------------------------------------------------------------------------------

constexpr int kWidth = 400;
constexpr int kHeight = 200;

struct Rgb {
  double r, g, b;  // 0..1
};

Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Coverage of a soft edge: 1 well inside (d < 0), 0 well outside, linear across one pixel.
double Inside(double d) {
  return std::clamp(0.5 - d, 0.0, 1.0);
}

// A 400 x 200 24-bit uncompressed BMP: file header, BITMAPINFOHEADER, rows bottom first.
std::string BmpFile(const std::function<Rgb(double x, double y)>& shade) {
  constexpr uint32_t rowBytes = kWidth * 3;  // already a multiple of 4
  constexpr uint32_t pixelBytes = rowBytes * kHeight;
  Bytes h;
  h.Byte('B');
  h.Byte('M');
  h.U32(14 + 40 + pixelBytes);
  h.U32(0);  // reserved
  h.U32(14 + 40);
  h.U32(40);
  h.U32(kWidth);
  h.U32(kHeight);  // positive: bottom-up
  h.U16(1);        // planes
  h.U16(24);       // bits per pixel
  h.U32(0);        // BI_RGB
  h.U32(pixelBytes);
  h.U32(2835);  // 72 dpi
  h.U32(2835);
  h.U32(0);
  h.U32(0);
  std::string out = h.Data();
  out.reserve(out.size() + pixelBytes);
  for (int row = kHeight - 1; row >= 0; --row) {
    for (int col = 0; col < kWidth; ++col) {
      const Rgb c = shade(col + 0.5, row + 0.5);
      out.push_back(static_cast<char>(std::lround(std::clamp(c.b, 0.0, 1.0) * 255)));
      out.push_back(static_cast<char>(std::lround(std::clamp(c.g, 0.0, 1.0) * 255)));
      out.push_back(static_cast<char>(std::lround(std::clamp(c.r, 0.0, 1.0) * 255)));
    }
  }
  return out;
}

// A warm sky over a calm sea, the sun half set on the horizon with its reflection below.
Rgb Sunset(double x, double y) {
  constexpr double horizon = 130;
  const double sunX = 200, sunY = horizon, sunR = 42;
  if (y < horizon) {
    const double t = y / horizon;
    Rgb sky = t < 0.5 ? Mix(Hex(0x2B1E5A), Hex(0xC2466B), t / 0.5)
                      : Mix(Hex(0xC2466B), Hex(0xFFB347), (t - 0.5) / 0.5);
    const double d = std::hypot(x - sunX, y - sunY);
    sky = Mix(sky, Hex(0xFFD27A), 0.5 * std::exp(-std::max(0.0, d - sunR) / 40.0));  // glow
    return Mix(sky, Hex(0xFFF1B8), Inside(d - sunR));
  }
  const double depth = (y - horizon) / (kHeight - horizon);
  Rgb sea = Mix(Hex(0x7A3E5C), Hex(0x1C1838), depth);
  // Broken streaks of sunlight, narrowing towards the viewer.
  const double spread = sunR * (1.0 - 0.5 * depth);
  const double streak = std::sin(y * 1.7 + std::sin(x * 0.15) * 2.0);
  if (std::abs(x - sunX) < spread && streak > 0.3) {
    sea = Mix(sea, Hex(0xFFC46B), 0.8 * (1 - std::abs(x - sunX) / spread));
  }
  return sea;
}

// Rolling waves under a pale sky, with foam along each crest.
Rgb Sea(double x, double y) {
  constexpr double horizon = 70;
  if (y < horizon) {
    Rgb sky = Mix(Hex(0x6FB7E9), Hex(0xD8EEF8), y / horizon);
    // Two soft clouds.
    const double c1 = std::hypot((x - 110) / 60.0, (y - 28) / 12.0);
    const double c2 = std::hypot((x - 300) / 45.0, (y - 42) / 9.0);
    sky = Mix(sky, Hex(0xFFFFFF), 0.85 * std::clamp(1.2 - std::min(c1, c2), 0.0, 1.0));
    return sky;
  }
  const double depth = (y - horizon) / (kHeight - horizon);
  Rgb water = Mix(Hex(0x2E7FB8), Hex(0x0B3A66), depth);
  // Wave bands grow taller towards the viewer.
  const double period = 10 + 30 * depth;
  const double crest = std::sin((x / (40 + 80 * depth)) * 2 * kPi + y * 0.3) * (3 + 6 * depth) + y;
  const double phase = std::fmod(crest, period) / period;
  water = Mix(water, Hex(0x5FB0DE), 0.35 * std::sin(phase * kPi));
  if (phase > 0.88) water = Mix(water, Hex(0xF4FBFF), (phase - 0.88) / 0.12 * 0.9);
  return water;
}

// A moonlit winter night: a full moon in a hazy blue sky, faint stars, snow-covered hills and
// a dark line of trees along the bottom edge. The black digits are drawn over this picture, in
// the area 20..380 x 20..180 that a list made from the folder gives it; the moonlight keeps
// that area light enough for them to read, and only the trees below it are dark.
Rgb Night(double x, double y) {
  const double ridge = 118 - 9 * std::sin(x / 47.0 + 0.6) - 5 * std::sin(x / 19.0);
  Rgb sky = Mix(Hex(0x5D76AC), Hex(0xBFCDE9), std::pow(std::clamp(y / ridge, 0.0, 1.0), 0.8));
  const double moon = std::hypot(x - 306, y - 50) - 21;
  sky = Mix(sky, Hex(0xE6ECF7), 0.75 * std::exp(-std::max(0.0, moon) / 55.0));  // the glow
  // Stars on a grid of cells, one at a pseudo-random spot in some cells; the lit sky drowns
  // them towards the horizon.
  constexpr int cell = 12;
  const auto cx = static_cast<uint32_t>(x) / cell, cy = static_cast<uint32_t>(y) / cell;
  uint32_t seed = (cx * 73856093u) ^ (cy * 19349663u);
  seed = seed * 1664525u + 1013904223u;
  if ((seed >> 28) < 6) {
    const double sx = cx * cell + ((seed >> 8) & 0xFF) / 255.0 * cell;
    const double sy = cy * cell + ((seed >> 16) & 0xFF) / 255.0 * cell;
    const double bright = (0.4 + ((seed >> 4) & 0xF) / 25.0) * std::max(0.0, 1 - y / ridge);
    const double d = std::hypot(x - sx, y - sy);
    sky = Mix(sky, Hex(0xFFFFFF), bright * std::exp(-d * d / 0.8));
  }
  sky = Mix(sky, Hex(0xFFFBEA), Inside(moon));
  // Far hills in blue shadow, then a moonlit snowfield that dips towards the viewer.
  const double near = 150 - 7 * std::sin(x / 61.0 + 2.1) - 3 * std::sin(x / 23.0);
  Rgb land = Mix(Hex(0x9DAED6), Hex(0xB3C2E2), (y - ridge) / 30.0);
  const Rgb snow = Mix(Hex(0xDCE5F4), Hex(0xAFBFE2), (y - near) / (kHeight - near));
  land = Mix(land, snow, Inside(near - y));
  sky = Mix(sky, land, Inside(ridge - y));
  // Fir tops along the bottom edge, below where the digits go.
  const double spike = std::abs(std::fmod(x + 400, 14.0) - 7) / 7;
  const double trees = 186 + 6 * spike + 3 * std::sin(x / 9.0 + 1.3);
  return Mix(sky, Hex(0x101A30), Inside(trees - y));
}

struct Sample {
  fs::path path;
  std::function<std::string()> make;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <programdir>\n", argv[0]);
    return 2;
  }
  const fs::path dir = argv[1];
  for (const char* sub : {"support", "main_images"}) {
    std::error_code ec;
    fs::create_directories(dir / sub, ec);
    if (ec) {
      std::fprintf(stderr, "cannot create %s: %s\n", (dir / sub).c_str(), ec.message().c_str());
      return 1;
    }
  }
  const std::vector<Sample> samples{
      {dir / "support" / "alarm.wav", [] { return WaveFile(AlarmSound()); }},
      {dir / "support" / "warning.wav", [] { return WaveFile(WarningSound()); }},
      {dir / "main_images" / "sunset.bmp", [] { return BmpFile(Sunset); }},
      {dir / "main_images" / "sea.bmp", [] { return BmpFile(Sea); }},
      {dir / "main_images" / "night.bmp", [] { return BmpFile(Night); }},
  };
  int status = 0;
  for (const Sample& s : samples) {
    std::error_code ec;
    if (fs::exists(s.path, ec)) continue;  // before synthesising: keeps rebuilds cheap
    if (WriteNew(s.path, s.make()) == WriteResult::Failed) {
      std::fprintf(stderr, "cannot write %s\n", s.path.c_str());
      status = 1;
    }
  }
  return status;
}
