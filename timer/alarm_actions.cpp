#include "timer/alarm_actions.h"

#include "app/app_context.h"

namespace vantrel {

void SoundAlarm(AppContext&) {}
void TestAlarm(AppContext&) {}
void PlayWarning(AppContext&) {}
void SelectAlarmSound(AppContext&) {}
void SelectWarningSound(AppContext&) {}
void SelectApplication(AppContext&) {}
void RunApplication(AppContext&) {}

}  // namespace vantrel
