/*
 * Turns an error number and a routine name into a message box and acts on the answer. ReportError
 * gets its text from ErrorReportText, which looks up each phrase in the catalog before the values
 * are filled in. The answer then decides whether the caller goes on or the process ends.
 */
#include "settings/error_report.h"

#include <cctype>

#include "model/app_context.h"
#include "settings/numbers.h"
#include "settings/shown_text.h"

namespace vantrel {

ShownText ErrorDescriptionText(int number) {
  switch (number) {
    case 5:
      return T_("Illegal function call");
    case 6:
      return T_("Overflow");
    case 7:
      return T_("Out of memory");
    case 9:
      return T_("Subscript/Pointer out of range");
    case 52:
      return T_("Bad file name or number");
    case 53:
      return T_("File not found");
    case 54:
      return T_("Bad file mode");
    case 55:
      return T_("File is open");
    case 57:
      return T_("Device I/O error");
    case 58:
      return T_("File already exists");
    case 61:
      return T_("Disk full");
    case 62:
      return T_("Input past end");
    case 64:
      return T_("Bad file name");
    case 67:
      return T_("Too many files");
    case 70:
      return T_("Permission denied");
    case 71:
      return T_("Disk not ready");
    case 75:
      return T_("Path/file access error");
    case 76:
      return T_("Path not found");
    // Numbers without a case of their own, zero and negatives included, still get a text, so
    // callers need no check beforehand.
    default:
      return T_("Application-defined or object-defined error");
  }
}

std::string ErrorDescription(int number) {
  return ErrorDescriptionText(number).english;
}

std::string ErrorReportText(const Catalog& catalog, int number, std::string_view routine) {
  std::string name;
  // At most eight characters are kept, so "CopyShippedFiles" appears as COPYSHIP; a shorter name
  // is used whole.
  for (char c : routine.substr(0, 8))
    name += static_cast<char>(std::toupper(c));
  // NumberText puts a blank before 0 or more, so error 53 reads "Untrapped Error # 53 (File not
  // found)" in English.
  return Fill(catalog.Text(T_("Untrapped Error #{1} ({2})")),
              {NumberText(number), catalog.Text(ErrorDescriptionText(number))}) +
         "\r\n" + Fill(catalog.Text(T_("has occurred following execution of {1}")), {name}) +
         "\r\n\r\n" + catalog.Text(T_("Press OK to continue, Cancel to terminate"));
}

std::string ErrorReportText(int number, std::string_view routine) {
  return ErrorReportText(EnglishCatalog(), number, routine);
}

void ReportError(AppContext& ctx, int number, std::string_view routine) {
  const MessageBoxRequest request{ErrorReportText(ctx.platform.catalog, number, routine),
                                  std::nullopt, MessageIcon::Exclamation, MessageButtons::OkCancel};
  // Any other answer returns normally, so the caller must cope with the operation having failed.
  if (ctx.platform.dialogs.ShowMessage(request) == MessageResult::Cancel) {
    ctx.platform.window.ExitProcess(255);
  }
}

}  // namespace vantrel
