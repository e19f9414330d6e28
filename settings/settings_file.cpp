#include "settings/settings_file.h"

#include <array>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "model/app_context.h"
#include "settings/error_report.h"
#include "settings/numbers.h"
#include "settings/path_names.h"
#include "settings/profile_file.h"
#include "settings/stored_paths.h"

namespace vantrel {

namespace {

// A value is read into a buffer of 260 bytes: the rest of a longer value is not seen.
constexpr size_t kValueLimit = 259;

constexpr const char* kAll = "All";
constexpr const char* kCustom = "Custom";

// Text, integer (colours included) and real fields, each named by its key.
using Field =
    std::variant<std::string AppSettings::*, int32_t AppSettings::*, float AppSettings::*>;

// How much of a value is read. A path is read whole: cut at the buffer's end it would name
// another file or none, in a folder deeper than the buffer, and the next save would keep the
// cut path.
enum class Length { Buffer, Whole };

struct Key {
  const char* name;
  Field field;
  Length length = Length::Buffer;
};

// Every key of section "All" after the window geometry, in the order of the file.
const std::array kKeys = {
    Key{"AlarmMessage", &AppSettings::AlarmMessage},
    Key{"AlarmSoundFile", &AppSettings::AlarmSoundFile, Length::Whole},
    Key{"WarningSoundFile", &AppSettings::WarningSoundFile, Length::Whole},
    Key{"CFN", &AppSettings::CFN, Length::Whole},
    Key{"MainFontName", &AppSettings::MainFontName},
    Key{"MainClockFontName", &AppSettings::MainClockFontName},
    Key{"CustomTime", &AppSettings::CustomTime},
    Key{"TimeOfDay", &AppSettings::TimeOfDay},
    Key{"CFNListFile", &AppSettings::CFNListFile, Length::Whole},
    Key{"MainText", &AppSettings::MainText},
    Key{"CFNIndex", &AppSettings::CFNIndex},
    Key{"TimerMax", &AppSettings::TimerMax},
    Key{"TimerValue", &AppSettings::TimerValue},
    Key{"TimerOn", &AppSettings::TimerOn},
    Key{"AutoSizeMainFont", &AppSettings::AutoSizeMainFont},
    Key{"MainMode", &AppSettings::MainMode},
    Key{"OnTop", &AppSettings::OnTop},
    Key{"DisplayTime", &AppSettings::DisplayTime},
    Key{"RunMinimized", &AppSettings::RunMinimized},
    Key{"AlarmSound", &AppSettings::AlarmSound},
    Key{"AlarmContinuous", &AppSettings::AlarmContinuous},
    Key{"AlarmOn", &AppSettings::AlarmOn},
    Key{"AlarmVisual", &AppSettings::AlarmVisual},
    Key{"AlarmText", &AppSettings::AlarmText},
    Key{"RunOnAlarm", &AppSettings::RunOnAlarm},
    Key{"DisplayProgress", &AppSettings::DisplayProgress},
    Key{"CenterOnAlarm", &AppSettings::CenterOnAlarm},
    Key{"AutoExit", &AppSettings::AutoExit},
    Key{"SlideShowOn", &AppSettings::SlideShowOn},
    Key{"SlideShowInterval", &AppSettings::SlideShowInterval},
    Key{"ColorsMode", &AppSettings::ColorsMode},
    Key{"AlarmWarning5", &AppSettings::AlarmWarning5},
    Key{"AlarmWarning1", &AppSettings::AlarmWarning1},
    Key{"AllowNegative", &AppSettings::AllowNegative},
    Key{"RestoreOnAlarm", &AppSettings::RestoreOnAlarm},
    Key{"MainFontSize", &AppSettings::MainFontSize},
    Key{"MainClockFontSize", &AppSettings::MainClockFontSize},
    Key{"MainFontAttr", &AppSettings::MainFontAttr},
    Key{"MainClockFontAttr", &AppSettings::MainClockFontAttr},
    Key{"MainCustomFG", &AppSettings::MainCustomFG},
    Key{"MainCustomBG", &AppSettings::MainCustomBG},
    Key{"AllowSelectTA", &AppSettings::AllowSelectTA},
    Key{"RatioXY", &AppSettings::RatioXY},
    Key{"DisplayMode", &AppSettings::DisplayMode},
    Key{"AnimationMode", &AppSettings::AnimationMode},
    Key{"SlideShow", &AppSettings::SlideShow},
    Key{"GradientColorLeft", &AppSettings::GradientColorLeft},
    Key{"GradientColorRight", &AppSettings::GradientColorRight},
};

// The window's outer rectangle when no geometry is stored.
constexpr int32_t kDefaultLeft = 300;
constexpr int32_t kDefaultTop = 300;
constexpr int32_t kDefaultWidth = 400;
constexpr int32_t kDefaultHeight = 200;

std::string CustomColorKey(size_t i) {
  return "CustomColor" + std::string(1, static_cast<char>('0' + i / 10)) +
         static_cast<char>('0' + i % 10);
}

int32_t ToInteger(const std::string& text) {
  return RoundHalfEven(TextToNumber(text));
}

// Reads one value the way the profile functions do: the default text when missing, and no
// more than the buffer holds.
class Reader {
 public:
  explicit Reader(ProfileFile profile) : profile_(std::move(profile)) {}

  std::optional<std::string> Get(const char* section, std::string_view key,
                                 Length length = Length::Buffer) const {
    std::optional<std::string> value = profile_.Get(section, key);
    if (value && length == Length::Buffer && value->size() > kValueLimit)
      value->resize(kValueLimit);
    return value;
  }
  int32_t Integer(const char* section, std::string_view key, int32_t fallback) const {
    const std::optional<std::string> value = Get(section, key);
    return value ? ToInteger(*value) : fallback;
  }

 private:
  ProfileFile profile_;
};

AppSettings DefaultSettings(const Files& files, const std::string& folder,
                            const std::string& timerName) {
  AppSettings defaults;
  defaults.AlarmSoundFile = folder + LocalPath(files, "support/alarm.wav");
  defaults.WarningSoundFile = folder + LocalPath(files, "support/warning.wav");
  // A timer of its own keeps its own list, so that its pictures and text areas stay its own.
  const std::string list = timerName.empty() ? "cfnlist.txt" : timerName + "-cfnlist.txt";
  defaults.CFNListFile = folder + LocalPath(files, "support/" + list);
  return defaults;
}

void Load(AppContext& ctx, const std::string& path) {
  // A file that cannot be read counts as missing: every value takes its default, silently.
  const ReadResult read = ctx.platform.files.ReadAll(path);
  const Reader in(ProfileFile::Parse(read.error == FileError::None ? read.content : ""));

  Window& window = ctx.platform.window;
  ctx.state.StoredPosition = {in.Integer(kAll, "Left", kDefaultLeft),
                              in.Integer(kAll, "Top", kDefaultTop)};
  window.Move(ctx.state.StoredPosition.x, ctx.state.StoredPosition.y);
  window.Resize(in.Integer(kAll, "Width", kDefaultWidth),
                in.Integer(kAll, "Height", kDefaultHeight));

  const AppSettings defaults =
      DefaultSettings(ctx.platform.files, ProgramFolder(ctx), ctx.paths.timerName);
  AppSettings& s = ctx.settings;
  for (const Key& key : kKeys) {
    const std::optional<std::string> value = in.Get(kAll, key.name, key.length);
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(s.*member)>;
          if (!value) {
            s.*member = defaults.*member;
          } else if constexpr (std::is_same_v<T, std::string>) {
            s.*member = *value;
          } else if constexpr (std::is_same_v<T, float>) {
            s.*member = static_cast<float>(TextToNumber(*value));
          } else {
            s.*member = ToInteger(*value);
          }
        },
        key.field);
  }

  for (size_t i = 0; i < ctx.customColors.size(); ++i) {
    ctx.customColors[i] = in.Integer(kCustom, CustomColorKey(i), 0);
  }
  // The paths of a folder that was moved since they were saved lead into the old place.
  RebaseStoredPaths(ctx);
}

std::string SettingsText(const AppContext& ctx) {
  ProfileWriter out;
  out.Section(kAll);
  // A minimised window has no size worth keeping: the next start then falls back to the default
  // geometry. A maximised or full-screen one keeps the place and size it would go back to, not
  // the screen's.
  const Window& window = ctx.platform.window;
  if (window.State() != ShowState::Minimized) {
    const Rect r = window.RestoredRect();
    const Point place = window.PositionKnown() ? Point{r.left, r.top} : ctx.state.StoredPosition;
    out.Value("Left", NumberText(place.x));
    out.Value("Top", NumberText(place.y));
    out.Value("Width", NumberText(r.Width()));
    out.Value("Height", NumberText(r.Height()));
  }
  const AppSettings& s = ctx.settings;
  for (const Key& key : kKeys) {
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(s.*member)>;
          if constexpr (std::is_same_v<T, std::string>) {
            out.Value(key.name, s.*member);
          } else if constexpr (std::is_same_v<T, float>) {
            out.Value(key.name, RealText(s.*member));
          } else {
            out.Value(key.name, NumberText(s.*member));
          }
        },
        key.field);
  }
  out.Section(kCustom);
  for (size_t i = 0; i < ctx.customColors.size(); ++i) {
    out.Value(CustomColorKey(i), NumberText(ctx.customColors[i]));
  }
  return out.Text();
}

void Save(AppContext& ctx, const std::string& path) {
  // The whole file at once, written beside and renamed over the old one: a save that is cut
  // short leaves the previous file, never a part of the new one.
  const FileError error = ctx.platform.files.ReplaceFile(path, SettingsText(ctx));
  if (error != FileError::None) ReportError(ctx, error, "Settings");
}

}  // namespace

std::string SettingsFilePath(const Files& files, const std::string& executablePath) {
  const size_t nameStart = NameStart(files, executablePath);
  const size_t dot = executablePath.find_last_of('.');
  const bool dotInName = dot != std::string::npos && dot >= nameStart;
  return executablePath.substr(0, dotInName ? dot : std::string::npos) + ".ini";
}

void LoadSettings(AppContext& ctx) {
  Load(ctx, ctx.paths.settingsFile);
}

void SaveSettings(AppContext& ctx) {
  Save(ctx, ctx.paths.settingsFile);
}

void Settings(AppContext& ctx, std::string_view action) {
  if (action == "get") {
    LoadSettings(ctx);
  } else if (action == "save") {
    SaveSettings(ctx);
  }
}

}  // namespace vantrel
