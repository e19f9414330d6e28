#include "platform/fake/fake_platform.h"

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

namespace {

std::string RectText(const Rect& r) {
  std::ostringstream s;
  s << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  return s.str();
}

std::string ColorText(std::optional<Color> c, const char* none) {
  return c ? std::to_string(*c) : std::string(none);
}

}  // namespace

// --- window ---

void FakeWindow::Create(const WindowSpec& request) {
  caption = request.caption;
  icon = request.icon;
  outer = {request.position.x, request.position.y,
           request.position.x + request.clientSize.width + 2 * kBorder,
           request.position.y + request.clientSize.height + 2 * kBorder};
  exists = true;
  log_.push_back("window.Create " + RectText(outer));
}

Size FakeWindow::ClientSize() const {
  if (state == ShowState::Minimized) return {0, 0};
  return {std::max(0, outer.Width() - 2 * kBorder), std::max(0, outer.Height() - 2 * kBorder)};
}

void FakeWindow::Move(int32_t left, int32_t top) {
  outer = {left, top, left + outer.Width(), top + outer.Height()};
  log_.push_back("window.Move " + std::to_string(left) + "," + std::to_string(top));
}

void FakeWindow::Resize(int32_t width, int32_t height) {
  outer.right = outer.left + width;
  outer.bottom = outer.top + height;
  log_.push_back("window.Resize " + std::to_string(width) + "," + std::to_string(height));
  SendSizeIfChanged();
}

void FakeWindow::SendSizeIfChanged() {
  if (!sizeMessages_ || !exists) return;
  const bool minimized = state == ShowState::Minimized;
  const Size size = ClientSize();
  if (size == lastSize_ && minimized == lastMinimized_) return;
  lastSize_ = size;
  lastMinimized_ = minimized;
  // kMsgSize with its size type (restored 0, minimised 1, maximised 2) and the client size.
  const uintptr_t type = minimized ? 1 : state == ShowState::Maximized ? 2 : 0;
  Send(kMsgSize, type,
       static_cast<intptr_t>((static_cast<uint32_t>(size.width) & 0xFFFF) |
                             ((static_cast<uint32_t>(size.height) & 0xFFFF) << 16)));
}

void FakeWindow::Show(ShowCommand command) {
  log_.push_back("window.Show " + std::to_string(static_cast<int>(command)));
  if (!sizeMessages_) {
    sizeMessages_ = true;
    lastSize_ = ClientSize();
    lastMinimized_ = state == ShowState::Minimized;
  }
  switch (command) {
    case ShowCommand::Minimize:
      state = ShowState::Minimized;
      break;
    case ShowCommand::Normal:
    case ShowCommand::Restore:
      state = ShowState::Normal;
      visible = true;
      break;
  }
  SendSizeIfChanged();
}

void FakeWindow::SetTopmost(bool on) {
  topmost = on;
  log_.push_back(std::string("window.SetTopmost ") + (on ? "1" : "0"));
}

void FakeWindow::SetTimer(uint32_t id, uint32_t periodMs) {
  timers[id] = periodMs;
  ++timerArmCount;
  log_.push_back("window.SetTimer " + std::to_string(id) + " " + std::to_string(periodMs));
}

void FakeWindow::KillTimer(uint32_t id) {
  timers.erase(id);
  log_.push_back("window.KillTimer " + std::to_string(id));
}

int32_t FakeWindow::PendingTicks(uint32_t id) const {
  const auto it = pendingTicks.find(id);
  return it == pendingTicks.end() ? 0 : it->second;
}

void FakeWindow::Post(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  posted.push_back({msg, wparam, lparam});
  log_.push_back("window.Post " + std::to_string(msg) + " " + std::to_string(wparam) + " " +
                 std::to_string(lparam));
}

std::vector<std::string> FakeWindow::DroppedFiles(uintptr_t drop) {
  auto it = drops.find(drop);
  return it == drops.end() ? std::vector<std::string>{} : it->second;
}

void FakeWindow::FinishDrop(uintptr_t drop) {
  finishedDrops.push_back(drop);
  log_.push_back("window.FinishDrop " + std::to_string(drop));
}

void FakeWindow::InvertFocusRect(const Rect& rect) {
  log_.push_back("window.InvertFocusRect " + RectText(rect));
}

void FakeWindow::Destroy() {
  if (!exists) return;
  log_.push_back("window.Destroy");
  Send(kMsgDestroy);
  exists = false;
  timers.clear();
}

void FakeWindow::RunLoop() {
  DrainPosted();
  if (loop && exists) loop();
  DrainPosted();
}

void FakeWindow::ExitProcess(int code) {
  log_.push_back("window.ExitProcess " + std::to_string(code));
  throw ProcessExit{code};
}

int32_t FakeWindow::Send(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  return proc_ ? proc_(msg, wparam, lparam) : 0;
}

bool FakeWindow::FireTimer(uint32_t id) {
  if (!TimerArmed(id)) return false;
  Send(kMsgTimer, id, 0);
  return true;
}

void FakeWindow::DrainPosted() {
  while (!posted.empty() && exists) {
    const Message m = posted.front();
    posted.pop_front();
    Send(m.msg, m.wparam, m.lparam);
  }
}

// --- surface ---

void FakeSurface::Log(const std::string& line) {
  if (logDrawing) log_.push_back("surface." + line);
}

void FakeSurface::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  bounds = {x, y};
  size = {width, height};
  log_.push_back("surface.SetBounds " + std::to_string(x) + "," + std::to_string(y) + "," +
                 std::to_string(width) + "," + std::to_string(height));
}

WindowProc FakeSurface::ReplaceProcedure(WindowProc proc) {
  WindowProc previous = proc_ ? proc_ : WindowProc([](uint32_t, uintptr_t, intptr_t) { return 0; });
  proc_ = std::move(proc);
  log_.push_back("surface.ReplaceProcedure");
  return previous;
}

int32_t FakeSurface::Send(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  return proc_ ? proc_(msg, wparam, lparam) : 0;
}

void FakeSurface::SetTextColor(std::optional<Color> color) {
  Log("SetTextColor " + ColorText(color, "default"));
}

void FakeSurface::SetBackground(std::optional<Color> color) {
  Log("SetBackground " + ColorText(color, "transparent"));
}

void FakeSurface::Clear() {
  Log("Clear");
}

bool FakeSurface::DrawImageFile(const std::string& path, int32_t x1, int32_t y1, int32_t x2,
                                int32_t y2) {
  Log("DrawImageFile " + path + " " + RectText({x1, y1, x2, y2}));
  return !path.empty() && unreadablePictures.count(path) == 0;
}

void FakeSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) {
  Log("Line " + RectText({x1, y1, x2, y2}) + " " + std::to_string(color));
}

void FakeSurface::Ellipse(const Rect& box, Color outline, Color fill) {
  Log("Ellipse " + RectText(box) + " " + std::to_string(outline) + " " + std::to_string(fill));
}

void FakeSurface::BoxOutline(const Rect& rect, Color color) {
  Log("BoxOutline " + RectText(rect) + " " + std::to_string(color));
}

void FakeSurface::SetPosition(int32_t x, int32_t y) {
  Log("SetPosition " + std::to_string(x) + "," + std::to_string(y));
}

FontId FakeSurface::MakeFont(const FontDesc& desc) {
  fonts.push_back(desc);
  log_.push_back("surface.MakeFont " + desc.face + " " + std::to_string(desc.points) + " " +
                 std::to_string(desc.attr));
  return static_cast<FontId>(fonts.size());
}

void FakeSurface::SelectFont(FontId font) {
  selected = font;
  Log("SelectFont " + std::to_string(font));
}

Size FakeSurface::TextSize(const std::string& text) {
  FontDesc font;
  if (selected > 0 && static_cast<size_t>(selected) <= fonts.size()) {
    font = fonts[static_cast<size_t>(selected - 1)];
  }
  if (measure) return measure(text, font);
  const int32_t points = font.points == 0 ? 8 : font.points;
  return {static_cast<int32_t>(text.size() * points * 6 / 10), points * 12 / 10};
}

void FakeSurface::Print(const std::string& text) {
  printed.push_back(text);
  Log("Print " + text);
}

void FakeSurface::Redraw() {
  ++redraws;
  Log("Redraw");
}

// --- menus ---

MenuId FakeMenus::CreatePopup() {
  const MenuId id = static_cast<MenuId>(menus.size()) + 1;
  menus[id];
  return id;
}

void FakeMenus::AppendItem(MenuId menu, const std::string& text, uint16_t id) {
  if (auto it = menus.find(menu); it != menus.end())
    it->second.push_back({text, id, false, 0, false});
}

void FakeMenus::AppendSeparator(MenuId menu) {
  if (auto it = menus.find(menu); it != menus.end()) it->second.push_back({"", 0, true, 0, false});
}

void FakeMenus::AppendSubmenu(MenuId menu, const std::string& text, MenuId submenu) {
  // A menu inside itself would make every look-up endless.
  if (menu == submenu || menus.count(submenu) == 0) return;
  if (auto it = menus.find(menu); it != menus.end())
    it->second.push_back({text, 0, false, submenu, false});
}

FakeMenus::Item* FakeMenus::Find(MenuId menu, uint16_t id) {
  auto it = menus.find(menu);
  if (it == menus.end()) return nullptr;
  for (Item& item : it->second) {
    if (item.submenu != 0) {
      if (Item* found = Find(item.submenu, id)) return found;
    } else if (!item.separator && item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

void FakeMenus::SetItemText(MenuId menu, uint16_t id, const std::string& text) {
  log_.push_back("menus.SetItemText " + std::to_string(id) + " " + text);
  if (Item* item = Find(menu, id)) item->text = text;
}

void FakeMenus::SetItemChecked(MenuId menu, uint16_t id, bool checked) {
  if (Item* item = Find(menu, id)) item->checked = checked;
}

void FakeMenus::Track(MenuId, int32_t x, int32_t y) {
  tracked.push_back({x, y});
  log_.push_back("menus.Track " + std::to_string(x) + "," + std::to_string(y));
  if (choices.empty()) return;
  const std::optional<uint16_t> choice = choices.front();
  choices.pop_front();
  if (choice && choose) choose(*choice);
}

// --- dialogs ---

bool FakeDialogs::Open() {
  if (endedAsking) return false;
  if (whileOpen) whileOpen();
  return !endedAsking;
}

void FakeDialogs::EndAsking() {
  log_.push_back("dialogs.EndAsking");
  endedAsking = true;
}

void FakeDialogs::ShowMessageModeless(const MessageBoxSpec& request) {
  if (endedAsking) {
    reported.push_back(request);
    log_.push_back("dialogs.Reported " + request.text);
    return;
  }
  modelessMessages.push_back(request);
  log_.push_back("dialogs.ShowMessageModeless " + request.text);
}

MessageResult FakeDialogs::ShowMessage(const MessageBoxSpec& request) {
  if (endedAsking) {
    reported.push_back(request);
    log_.push_back("dialogs.Reported " + request.text);
    return MessageResult::Ok;
  }
  messages.push_back(request);
  log_.push_back("dialogs.ShowMessage " + request.text);
  if (!Open() || messageAnswers.empty()) return MessageResult::Ok;
  const MessageResult answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

std::string FakeDialogs::InputBox(const std::string& prompt, const std::string& title,
                                  const std::string& initial, Point position) {
  inputs.push_back({prompt, title, initial, position});
  log_.push_back("dialogs.InputBox " + title);
  if (!Open() || inputAnswers.empty()) return "";
  std::string answer = inputAnswers.front();
  inputAnswers.pop_front();
  return answer.substr(0, 255);
}

std::string FakeDialogs::OpenFile(const OpenFileSpec& request) {
  openFiles.push_back(request);
  log_.push_back("dialogs.OpenFile " + request.title);
  if (!Open() || openFileAnswers.empty()) return "";
  std::string answer = openFileAnswers.front();
  openFileAnswers.pop_front();
  return answer;
}

std::optional<Color> FakeDialogs::ChooseColor(Point offset, Color initial,
                                              CustomColorArray& custom) {
  colors.push_back({offset, initial});
  log_.push_back("dialogs.ChooseColor " + std::to_string(initial));
  if (!Open()) return std::nullopt;
  if (editCustom) editCustom(custom);
  if (colorAnswers.empty()) return std::nullopt;
  const std::optional<Color> answer = colorAnswers.front();
  colorAnswers.pop_front();
  return answer;
}

FontChoice FakeDialogs::ChooseFont(Point offset, const FontChoice& initial) {
  fonts.push_back(initial);
  fontOffsets.push_back(offset);
  log_.push_back("dialogs.ChooseFont " + initial.face);
  if (!Open() || fontAnswers.empty()) return FontChoice{};
  FontChoice answer = fontAnswers.front();
  fontAnswers.pop_front();
  return answer;
}

// --- small services ---

void FakeSound::PlayWave(const std::string& path, bool loop) {
  log_.push_back(std::string("sound.PlayWave ") + path + (loop ? " loop" : " once"));
}

void FakeSound::Stop() {
  log_.push_back("sound.Stop");
}

int32_t FakeSound::WaveDurationMs(const std::string& path) {
  const auto it = waveMs.find(path);
  return it == waveMs.end() ? defaultWaveMs : it->second;
}

void FakeSound::SendMediaCommand(const std::string& command) {
  log_.push_back("sound.SendMediaCommand " + command);
}

bool FakeShell::StartProgram(const std::string& path) {
  log_.push_back("shell.StartProgram " + path);
  return startSucceeds;
}

void FakeShell::OpenAddress(const std::string& address) {
  log_.push_back("shell.OpenAddress " + address);
}

double FakeRandom::Next() {
  if (values.empty()) return 0;
  const double v = values.front();
  values.pop_front();
  return v;
}

FileError FakeFiles::CreateFolder(const std::string& path) {
  log_.push_back("files.CreateFolder " + path);
  return HostFiles::CreateFolder(path);
}

FileError FakeFiles::DeleteFile(const std::string& path) {
  log_.push_back("files.DeleteFile " + path);
  return HostFiles::DeleteFile(path);
}

FileError FakeFiles::ReplaceFile(const std::string& path, const std::string& content) {
  log_.push_back("files.ReplaceFile " + path);
  if (failReplace) return *failReplace;
  return HostFiles::ReplaceFile(path, content);
}

bool FakeFiles::FolderWritable(const std::string& path) const {
  return readOnlyFolders.count(path) == 0 && HostFiles::FolderWritable(path);
}

std::string FakeFiles::UserSettingsFolder() const {
  return XdgProgramFolder(Lookup(), "XDG_CONFIG_HOME", ".config");
}

std::string FakeFiles::UserDataFolder() const {
  return XdgProgramFolder(Lookup(), "XDG_DATA_HOME", ".local/share");
}

EnvironmentLookup FakeFiles::Lookup() const {
  return [this](const std::string& name) -> std::optional<std::string> {
    const auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
  };
}

// --- image codec ---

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
  if (convertFailure && *convertFailure != ImageFailure::None) return *convertFailure;
  std::ofstream(target, std::ios::binary | std::ios::trunc) << "fake bitmap of " << path;
  return ImageFailure::None;
}

// --- notifications ---

void FakeNotifications::ShowAlarm(const std::string& text) {
  log_.push_back("notifications.ShowAlarm " + text);
  shown.push_back(text);
}

void FakeNotifications::CloseAlarm() {
  log_.push_back("notifications.CloseAlarm");
  ++closed;
}

// --- platform ---

FakePlatform::FakePlatform(const std::string& exePath)
    : files(log, exePath), platform_{window, surface, menus,  dialogs, files,        sound,
                                     shell,  clock,   random, images,  notifications} {
  // A chosen item reaches the procedure once the menu has closed, as the command message.
  menus.choose = [this](uint16_t id) { window.Post(kMsgCommand, id, 0); };
}

// --- temp folder ---

TempFolder::TempFolder() {
  // A test that went on without its folder would read and write beside other tests' files.
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  // The message names the folder that could not be made, or the pattern of its name.
  std::filesystem::path tried = base / "vantrel-test-*";
  if (!ec) {
    // A name nobody has: create_directory makes it only when it does not exist yet.
    std::random_device seed;
    std::mt19937_64 pick(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::filesystem::path candidate = base / ("vantrel-test-" + std::to_string(pick()));
      tried = candidate;
      if (std::filesystem::create_directory(candidate, ec)) {
        path_ = candidate.string();
        return;
      }
    }
  }
  std::fprintf(stderr, "TempFolder: cannot make %s: %s\n", tried.string().c_str(),
               ec ? ec.message().c_str() : "no free name");
  std::abort();
}

TempFolder::~TempFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::operator/(const std::string& name) const {
  const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
  std::string path = path_ + separator + name;
  std::replace(path.begin() + static_cast<std::ptrdiff_t>(path_.size()), path.end(), '/',
               separator);
  return path;
}

void TempFolder::Write(const std::string& name, const std::string& content) const {
  std::ofstream out(*this / name, std::ios::binary);
  out << content;
}

std::string TempFolder::Read(const std::string& name) const {
  std::ifstream in(*this / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vantrel::fake
