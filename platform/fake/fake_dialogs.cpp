/*
 * Records and logs each box request, then answers it from that box's scripted queue. The modal
 * boxes share Open, which runs whileOpen where a nested loop would run and then tells whether an
 * answer may still be taken. Once EndAsking has set the flag, boxes give their defaults and leave
 * the queues untouched.
 */
#include "platform/fake/fake_dialogs.h"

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

bool FakeDialogs::Open() {
  if (endedAsking) return false;
  if (whileOpen) whileOpen();
  // Read again because whileOpen may itself call EndAsking, which must end the box that is open.
  return !endedAsking;
}

void FakeDialogs::EndAsking() {
  log_.push_back("dialogs.EndAsking");
  endedAsking = true;
}

void FakeDialogs::ShowMessageModeless(const MessageBoxRequest& request) {
  if (endedAsking) {
    reported.push_back(request);
    log_.push_back("dialogs.Reported " + request.text);
    return;
  }
  modelessMessages.push_back(request);
  log_.push_back("dialogs.ShowMessageModeless " + request.text);
}

MessageResult FakeDialogs::ShowMessage(const MessageBoxRequest& request) {
  // Tested before recording, so a later box lands only in reported; one ended while open stays in
  // messages and returns OK below.
  if (endedAsking) {
    reported.push_back(request);
    log_.push_back("dialogs.Reported " + request.text);
    return MessageResult::Ok;
  }
  messages.push_back(request);
  log_.push_back("dialogs.ShowMessage " + request.text);
  // Open comes first so that whileOpen runs even when no answer is scripted.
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
  // Keeps the interface's limit, counted in bytes: a scripted answer of 300 comes back as its
  // first 255.
  return answer.substr(0, 255);
}

std::string FakeDialogs::OpenFile(const OpenFileRequest& request) {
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
  // Runs before the answer is looked at, so edited custom colours reach the caller even on Cancel.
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

}  // namespace vantrel::fake
