// A scripted platform for unit tests: records what the core asks of it, answers from scripts
// and delivers messages only when the test says so.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/host_files.h"
#include "platform/platform.h"

namespace vantrel::fake {

// Thrown by ExitProcess so that a test can see the exit code; the real layer ends the process.
struct ProcessExit {
  int code;
};

// The order of everything the fakes were asked to do, one line each ("surface.Clear",
// "files.ReplaceFile /tmp/x/vantrel.ini", "dialogs.ShowMessage Untrapped ...").
using EventLog = std::vector<std::string>;

// A window that exists only as fields: it logs each call, holds timers without running them
// and delivers messages only through Send, FireTimer and DrainPosted.
class FakeWindow : public Window {
 public:
  explicit FakeWindow(EventLog& log) : log_(log) {}

  static constexpr int32_t kBorder = 4;

  void Create(const WindowSpec& request) override;
  void SetProcedure(WindowProc proc) override { proc_ = std::move(proc); }
  void AcceptFiles(bool accept) override { acceptsFiles = accept; }
  void SetAccelerators(const std::vector<KeyCommand>& table) override {
    accelerators = table;
    log_.push_back("window.SetAccelerators");
  }
  Rect OuterRect() const override { return outer; }
  bool PositionKnown() const override { return positionKnown; }
  Rect ScreenRect() const override { return screen; }
  std::vector<Rect> ScreenRects() const override {
    return screens.empty() ? std::vector<Rect>{screen} : screens;
  }
  Size ClientSize() const override;
  void Move(int32_t left, int32_t top) override;
  void Resize(int32_t width, int32_t height) override;
  ShowState State() const override { return state; }
  void Show(ShowCommand command) override;
  void SetTopmost(bool on) override;
  void BringToForeground() override { log_.push_back("window.BringToForeground"); }
  void BeginMoveDrag() override { log_.push_back("window.BeginMoveDrag"); }
  void SetTimer(uint32_t id, uint32_t periodMs) override;
  void KillTimer(uint32_t id) override;
  int32_t PendingTicks(uint32_t) const override { return pendingTicks; }
  void Post(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
  std::vector<std::string> DroppedFiles(uintptr_t drop) override;
  void FinishDrop(uintptr_t drop) override;
  void InvertFocusRect(const Rect& rect) override;
  void Destroy() override;
  bool Exists() const override { return exists; }
  void RunLoop() override;
  [[noreturn]] void ExitProcess(int code) override;

  // Test helpers.
  int32_t Send(uint32_t msg, uintptr_t wparam = 0, intptr_t lparam = 0);
  // Delivers one timer message when the timer is armed; returns whether it was.
  bool FireTimer(uint32_t id);
  // Handles every posted message, including those posted meanwhile.
  void DrainPosted();
  bool TimerArmed(uint32_t id) const { return timers.count(id) != 0; }

  // What happens inside the message loop: the test's own steps, run after the posted messages.
  std::function<void()> loop;

  Rect outer{};
  bool positionKnown = true;
  Rect screen{0, 0, 1920, 1040};
  ShowState state = ShowState::Normal;
  bool visible = false;
  bool topmost = false;
  bool exists = false;
  bool acceptsFiles = false;
  int32_t pendingTicks = 0;
  std::string caption;
  std::string icon;
  std::vector<KeyCommand> accelerators;
  std::vector<Rect> screens;            // empty: the one screen above
  std::map<uint32_t, uint32_t> timers;  // id -> period
  int timerArmCount = 0;
  struct Message {
    uint32_t msg;
    uintptr_t wparam;
    intptr_t lparam;
  };
  std::deque<Message> posted;
  std::map<uintptr_t, std::vector<std::string>> drops;
  std::vector<uintptr_t> finishedDrops;

 private:
  EventLog& log_;
  WindowProc proc_;
};

// Draws nothing: logs the drawing calls (unless logDrawing is off), counts redraws and
// measures text by a formula a test can follow or replace.
class FakeSurface : public Surface {
 public:
  explicit FakeSurface(EventLog& log) : log_(log) {}

  void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) override;
  Size ClientSize() const override { return size; }
  WindowProc ReplaceProcedure(WindowProc proc) override;
  void SetTextColor(std::optional<Color> color) override;
  void SetBackground(std::optional<Color> color) override;
  void Clear() override;
  bool DrawImageFile(const std::string& path, int32_t x1, int32_t y1, int32_t x2,
                     int32_t y2) override;
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) override;
  void Ellipse(const Rect& box, Color outline, Color fill) override;
  void BoxOutline(const Rect& rect, Color color) override;
  void SetPosition(int32_t x, int32_t y) override;
  FontId MakeFont(const FontDesc& desc) override;
  void SelectFont(FontId font) override;
  Size TextSize(const std::string& text) override;
  void Print(const std::string& text) override;
  void Redraw() override;

  // Sends a message to the surface's procedure chain (the wheel, for instance).
  int32_t Send(uint32_t msg, uintptr_t wparam = 0, intptr_t lparam = 0);

  // The measured size of a text in a font; by default 0.6 x points per character wide and
  // 1.2 x points high, so that fitting is easy to follow in a test.
  std::function<Size(const std::string& text, const FontDesc& font)> measure;

  Size size{100, 100};
  Point bounds{};
  std::vector<FontDesc> fonts;  // index = id - 1
  FontId selected = 0;
  int redraws = 0;
  std::vector<std::string> printed;
  bool logDrawing = true;  // off: drawing calls are not logged (for long runs)
  // Pictures that DrawImageFile fails to draw; so does an empty path, as no file has it.
  std::set<std::string> unreadablePictures;

 private:
  void Log(const std::string& line);
  EventLog& log_;
  WindowProc proc_;
};

// Menus as plain item lists; Track opens nothing and takes the next scripted choice.
class FakeMenus : public Menus {
 public:
  explicit FakeMenus(EventLog& log) : log_(log) {}

  struct Item {
    std::string text;
    uint16_t id = 0;
    bool separator = false;
    MenuId submenu = 0;
    bool checked = false;
  };

  MenuId CreatePopup() override;
  void AppendItem(MenuId menu, const std::string& text, uint16_t id) override;
  void AppendSeparator(MenuId menu) override;
  void AppendSubmenu(MenuId menu, const std::string& text, MenuId submenu) override;
  void SetItemText(MenuId menu, uint16_t id, const std::string& text) override;
  void SetItemChecked(MenuId menu, uint16_t id, bool checked) override;
  void Track(MenuId menu, int32_t x, int32_t y) override;

  // The item with this id in menu or its submenus, or nullptr.
  Item* Find(MenuId menu, uint16_t id);

  std::map<MenuId, std::vector<Item>> menus;
  std::vector<Point> tracked;
  // The id chosen in the next Track (sent as a command through choose); nullopt dismisses.
  std::deque<std::optional<uint16_t>> choices;
  std::function<void(uint16_t)> choose;

 private:
  EventLog& log_;
};

// Records each request and answers it from its queue; an empty queue means Cancel (OK for
// message boxes). No box is shown, but whileOpen runs as the nested loop would. After
// EndAsking every box gives its default answer, and later message boxes go to `reported`.
class FakeDialogs : public Dialogs {
 public:
  explicit FakeDialogs(EventLog& log) : log_(log) {}

  MessageResult ShowMessage(const MessageBoxSpec& request) override;
  void ShowMessageModeless(const MessageBoxSpec& request) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& initial, Point position) override;
  std::string OpenFile(const OpenFileSpec& request) override;
  std::optional<Color> ChooseColor(Point offset, Color initial, CustomColorArray& custom) override;
  FontChoice ChooseFont(Point offset, const FontChoice& initial) override;
  void EndAsking() override;

  // Runs inside every box, as the nested loop would: a test can deliver ticks from here.
  std::function<void()> whileOpen;

  std::vector<MessageBoxSpec> messages;
  std::vector<MessageBoxSpec> modelessMessages;
  std::deque<MessageResult> messageAnswers;  // empty: OK

  struct InputRequest {
    std::string prompt, title, initial;
    Point position;
  };
  std::vector<InputRequest> inputs;
  std::deque<std::string> inputAnswers;  // empty: Cancel

  std::vector<OpenFileSpec> openFiles;
  std::deque<std::string> openFileAnswers;  // empty: Cancel

  struct ColorRequest {
    Point offset;
    Color initial;
  };
  std::vector<ColorRequest> colors;
  std::deque<std::optional<Color>> colorAnswers;  // empty: Cancel
  std::function<void(CustomColorArray&)> editCustom;

  std::vector<FontChoice> fonts;
  std::vector<Point> fontOffsets;
  std::deque<FontChoice> fontAnswers;  // empty: Cancel

  bool endedAsking = false;
  std::vector<MessageBoxSpec> reported;  // message boxes after EndAsking, never shown

 private:
  // Runs whileOpen; false when nobody is asked any more (before or while the box was open).
  bool Open();
  EventLog& log_;
};

// Logs what would be played; lengths and the MIDI state come from the test.
class FakeSound : public Sound {
 public:
  explicit FakeSound(EventLog& log) : log_(log) {}
  void PlayWave(const std::string& path, bool loop) override;
  void Stop() override;
  void SendMediaCommand(const std::string& command) override;
  int32_t WaveDurationMs(const std::string& path) override;
  bool MusicPlaying() const override { return musicPlaying; }

  // Durations by path; any other path lasts defaultWaveMs.
  std::map<std::string, int32_t> waveMs;
  int32_t defaultWaveMs = 1000;
  bool musicPlaying = false;

 private:
  EventLog& log_;
};

// Logs the programs and addresses it is handed; starts and opens nothing.
class FakeShell : public Shell {
 public:
  explicit FakeShell(EventLog& log) : log_(log) {}
  bool StartProgram(const std::string& path) override;
  void OpenAddress(const std::string& address) override;
  bool startSucceeds = true;

 private:
  EventLog& log_;
};

// A clock that stands still at the time the test set.
class FakeClock : public Clock {
 public:
  TimeOfDay Now() const override { return now; }
  void Set(int32_t h, int32_t m, int32_t s, double fraction = 0) {
    now = {h, m, s, h * 3600.0 + m * 60.0 + s + fraction};
  }
  TimeOfDay now{12, 0, 0, 43200};
};

// Hands out the scripted values in order, then 0; records the seeds.
class FakeRandom : public Random {
 public:
  void Seed(double seed) override { seeds.push_back(seed); }
  double Next() override;
  std::vector<double> seeds;
  std::deque<double> values;  // empty: 0
};

// Answers probes from a script and "converts" by writing a small marker file at the target,
// so that a test sees what was stored without decoding anything.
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

// Files on the real file system below a test folder, with the mutating calls logged.
class FakeFiles : public HostFiles {
 public:
  FakeFiles(EventLog& log, std::string exePath) : executable(std::move(exePath)), log_(log) {}
  std::string ExecutablePath() const override { return executable; }
  FileError CreateFolder(const std::string& path) override;
  FileError DeleteFile(const std::string& path) override;
  FileError ReplaceFile(const std::string& path, const std::string& content) override;
  // When set, ReplaceFile fails with this error and writes nothing.
  std::optional<FileError> failReplace;
  // What ExecutablePath answers; a test may change it while the program runs, or empty it
  // for a path the system could not give.
  std::string executable;

 private:
  EventLog& log_;
};

// Owns one of each fake; platform() hands them to the core.
class FakePlatform {
 public:
  // The program lives at exePath (its folder must exist).
  explicit FakePlatform(const std::string& exePath);

  Platform& platform() { return platform_; }

  EventLog log;
  FakeWindow window{log};
  FakeSurface surface{log};
  FakeMenus menus{log};
  FakeDialogs dialogs{log};
  FakeFiles files;
  FakeSound sound{log};
  FakeShell shell{log};
  FakeClock clock;
  FakeRandom random;
  FakeImageCodec images{log};

 private:
  Platform platform_;
};

// A fresh folder below the system's temp folder, removed with everything in it on destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  // path() + the host's separator + name
  std::string operator/(const std::string& name) const;
  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace vantrel::fake
