// The general error report for file, folder and array failures that a routine does not handle.
#pragma once

#include <string>
#include <string_view>

#include "platform/catalog.h"
#include "platform/files.h"

namespace vantrel {

struct AppContext;

// Number 9, for an index outside an array.
constexpr int kSubscriptOutOfRange = 9;

// The description of an error number, marked for translation; ErrorDescription is its English.
ShownText ErrorDescriptionText(int number);
std::string ErrorDescription(int number);
// The report's text in the catalog's language; without a catalog, in English.
std::string ErrorReportText(const Catalog& catalog, int number, std::string_view routine);
std::string ErrorReportText(int number, std::string_view routine);

// Shows the report; OK returns to the caller, Cancel ends the process with exit code 255.
void ReportError(AppContext& ctx, int number, std::string_view routine);
inline void ReportError(AppContext& ctx, FileError error, std::string_view routine) {
  ReportError(ctx, static_cast<int>(error), routine);
}

}  // namespace vantrel
