// The cost of reading the settings file, from the file as the program saves it to one that has
// grown by many keys added by hand, parsed alone and loaded whole from disk.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "model/app_context.h"
#include "platform/fake/fake_platform.h"
#include "settings/profile_file.h"
#include "settings/program_paths.h"
#include "settings/settings_file.h"

namespace vantrel {
namespace {

// The file the program saves with its defaults, and extraKeys keys of about 14 bytes a line
// added by hand at the top of its main section, where every lookup of the program's own keys
// has to pass them.
std::string SettingsText(int64_t extraKeys) {
  fake::TempFolder dir;
  fake::FakePlatform fp(dir / "vantrel");
  AppContext ctx(fp.platform(), DecideProgramPaths(fp.platform().files));
  Settings(ctx, "save");
  std::string text = dir.Read("vantrel.ini");
  std::string added;
  for (int64_t i = 0; i < extraKeys; ++i) {
    added += "Note" + std::to_string(i) + "= 1\r\n";
  }
  const std::string_view section = "[All]\r\n";
  return text.insert(section.size(), added);
}

void BM_ParseSettingsText(benchmark::State& state) {
  const std::string text = SettingsText(state.range(0));
  for (auto _ : state) {
    ProfileFile profile = ProfileFile::Parse(text);
    benchmark::DoNotOptimize(profile.Get("All", "RatioXY"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseSettingsText)->Arg(0)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// What start-up pays: reading the file and every value of the program, on the real file system.
void BM_LoadSettingsFile(benchmark::State& state) {
  fake::TempFolder dir;
  fake::FakePlatform fp(dir / "vantrel");
  const std::string text = SettingsText(state.range(0));
  dir.Write("vantrel.ini", text);
  for (auto _ : state) {
    AppContext ctx(fp.platform(), DecideProgramPaths(fp.platform().files));
    Settings(ctx, "get");
    benchmark::DoNotOptimize(ctx.settings.RatioXY);
  }
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadSettingsFile)->Arg(0)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
