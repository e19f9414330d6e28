#include "timer/time_entry.h"

#include "app/app_context.h"

namespace vantrel {

void EnterCustomTime(AppContext&) {}
void SetTimeOfDay(AppContext&) {}
void GetAlarmText(AppContext&) {}

}  // namespace vantrel
