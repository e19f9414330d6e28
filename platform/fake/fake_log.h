// What the fakes share: the log of every call, in order, and the exit a test can catch.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/types.h"

namespace vantrel::fake {

// Thrown by ExitProcess so that a test can see the exit code; the real layer ends the process.
struct ProcessExit {
  int code;
};

// The order of everything the fakes were asked to do, one line each ("surface.Clear",
// "files.ReplaceFile /tmp/x/vantrel.ini", "dialogs.ShowMessage Untrapped ...").
using EventLog = std::vector<std::string>;

// A rectangle as the log lines write it: "left,top,right,bottom".
inline std::string RectText(const Rect& r) {
  std::ostringstream s;
  s << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  return s.str();
}

// A size as the log lines write it: "widthxheight".
inline std::string SizeText(const Size& size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace vantrel::fake
