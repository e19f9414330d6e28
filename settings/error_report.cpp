#include "settings/error_report.h"

#include <cctype>

#include "model/app_context.h"
#include "settings/numbers.h"

namespace vantrel {

std::string ErrorDescription(int number) {
  switch (number) {
    case 5:
      return "Illegal function call";
    case 6:
      return "Overflow";
    case 7:
      return "Out of memory";
    case 9:
      return "Subscript/Pointer out of range";
    case 52:
      return "Bad file name or number";
    case 53:
      return "File not found";
    case 54:
      return "Bad file mode";
    case 55:
      return "File is open";
    case 57:
      return "Device I/O error";
    case 58:
      return "File already exists";
    case 61:
      return "Disk full";
    case 62:
      return "Input past end";
    case 64:
      return "Bad file name";
    case 67:
      return "Too many files";
    case 70:
      return "Permission denied";
    case 71:
      return "Disk not ready";
    case 75:
      return "Path/file access error";
    case 76:
      return "Path not found";
    default:
      return "Application-defined or object-defined error";
  }
}

std::string ErrorReportText(int number, std::string_view routine) {
  std::string name;
  for (char c : routine.substr(0, 8))
    name += static_cast<char>(std::toupper(c));
  return "Untrapped Error #" + NumberText(number) + " (" + ErrorDescription(number) + ")\r\n" +
         "has occurred following execution of " + name + "\r\n\r\n" +
         "Press OK to continue, Cancel to terminate";
}

void ReportError(AppContext& ctx, int number, std::string_view routine) {
  const MessageBoxSpec request{ErrorReportText(number, routine), std::nullopt,
                               MessageIcon::Exclamation, MessageButtons::OkCancel};
  if (ctx.platform.dialogs.ShowMessage(request) == MessageResult::Cancel) {
    ctx.platform.window.ExitProcess(255);
  }
}

}  // namespace vantrel
