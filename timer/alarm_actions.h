// What the alarm and the warnings do, and the choice of their sounds and of the alarm program.
#pragma once

namespace vantrel {

struct AppContext;

void SoundAlarm(AppContext& ctx);
void TestAlarm(AppContext& ctx);
void PlayWarning(AppContext& ctx);
void SelectAlarmSound(AppContext& ctx);
void SelectWarningSound(AppContext& ctx);
void SelectApplication(AppContext& ctx);
void RunApplication(AppContext& ctx);

}  // namespace vantrel
