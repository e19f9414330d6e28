// Message numbers of the window procedure and the values that travel with them: the seam between
// the core and every platform layer. The names are our own, so that they can sit beside a
// platform's headers whose macros spell the same numbers differently.
#pragma once

#include <cstdint>

namespace vantrel {

constexpr uint32_t kMsgDestroy = 0x0002;
constexpr uint32_t kMsgSize = 0x0005;
// The system ends the program (a shutdown signal, the end of the session), not the user: no
// box may wait for an answer, and the program ends without asking.
constexpr uint32_t kMsgEndSession = 0x0016;
constexpr uint32_t kMsgContextMenu = 0x007B;
constexpr uint32_t kMsgKeyDown = 0x0100;
constexpr uint32_t kMsgInitDialog = 0x0110;
constexpr uint32_t kMsgCommand = 0x0111;
constexpr uint32_t kMsgTimer = 0x0113;
constexpr uint32_t kMsgMouseMove = 0x0200;
constexpr uint32_t kMsgLButtonDown = 0x0201;
constexpr uint32_t kMsgLButtonDblClk = 0x0203;
constexpr uint32_t kMsgRButtonDown = 0x0204;
constexpr uint32_t kMsgRButtonUp = 0x0205;
constexpr uint32_t kMsgMouseWheel = 0x020A;
constexpr uint32_t kMsgSizing = 0x0214;
constexpr uint32_t kMsgDropFiles = 0x0233;
// The first number that is the program's own.
constexpr uint32_t kMsgApp = 0x8000;
// The user stopped the alarm from outside the window (the desktop notification's Stop action).
constexpr uint32_t kMsgStopAlarm = kMsgApp + 1;
// A command line handed on by a second start (or given to this one): wParam is the number of
// bytes and lParam points to them, as with a copied-data message. Only ever sent, never posted:
// the bytes live as long as the call.
constexpr uint32_t kMsgRemoteRequest = kMsgApp + 2;

// Size types of kMsgSize.
constexpr uintptr_t kSizeRestored = 0;
constexpr uintptr_t kSizeMinimized = 1;
constexpr uintptr_t kSizeMaximized = 2;

// The source word (high word of wParam) of a kMsgCommand that a key of the accelerator table
// gave; a menu choice gives 0.
constexpr uint32_t kCommandFromAccelerator = 1;

// Key-state bits of the mouse messages' wParam.
constexpr uintptr_t kKeyLButton = 0x0001;
constexpr uintptr_t kKeyRButton = 0x0002;
constexpr uintptr_t kKeyShift = 0x0004;
constexpr uintptr_t kKeyControl = 0x0008;
constexpr uintptr_t kKeyMButton = 0x0010;
constexpr uintptr_t kKeyXButton1 = 0x0020;
constexpr uintptr_t kKeyXButton2 = 0x0040;

// Which edge or corner of the window a sizing drag moves (the edge of kMsgSizing's wParam).
constexpr uint32_t kEdgeLeft = 1;
constexpr uint32_t kEdgeRight = 2;
constexpr uint32_t kEdgeTop = 3;
constexpr uint32_t kEdgeTopLeft = 4;
constexpr uint32_t kEdgeTopRight = 5;
constexpr uint32_t kEdgeBottom = 6;
constexpr uint32_t kEdgeBottomLeft = 7;
constexpr uint32_t kEdgeBottomRight = 8;

// The timer of the one-second tick; the alarm's own timers (401, 402) are in
// timer/alarm_actions.h.
constexpr uint32_t kTickTimerId = 400;
constexpr uint32_t kTickPeriodMs = 1000;
// Control id of the drawing surface.
constexpr uint16_t kSurfaceId = 500;

constexpr uint32_t LowWord(uintptr_t v) {
  return static_cast<uint32_t>(v & 0xFFFF);
}
constexpr uint32_t HighWord(uintptr_t v) {
  return static_cast<uint32_t>((v >> 16) & 0xFFFF);
}
constexpr int16_t SignedLow(intptr_t v) {
  return static_cast<int16_t>(v & 0xFFFF);
}
constexpr int16_t SignedHigh(intptr_t v) {
  return static_cast<int16_t>((v >> 16) & 0xFFFF);
}
constexpr intptr_t MakeLParam(int32_t low, int32_t high) {
  return static_cast<intptr_t>((static_cast<uint32_t>(low) & 0xFFFF) |
                               ((static_cast<uint32_t>(high) & 0xFFFF) << 16));
}

}  // namespace vantrel
