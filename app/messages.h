// Message numbers of the window procedure and the values that travel with them.
#pragma once

#include <cstdint>

namespace vantrel {

constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_SIZE = 0x0005;
// The system ends the program (a shutdown signal, the end of the session), not the user: no
// box may wait for an answer, and the program ends without asking.
constexpr uint32_t WM_ENDSESSION = 0x0016;
constexpr uint32_t WM_CONTEXTMENU = 0x007B;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_INITDIALOG = 0x0110;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_SIZING = 0x0214;
constexpr uint32_t WM_DROPFILES = 0x0233;
// The first number that is the program's own.
constexpr uint32_t WM_APP = 0x8000;
// The user stopped the alarm from outside the window (the desktop notification's Stop action).
constexpr uint32_t WM_APP_STOPALARM = WM_APP + 1;

// Size types of WM_SIZE.
constexpr uintptr_t SIZE_RESTORED = 0;
constexpr uintptr_t SIZE_MINIMIZED = 1;
constexpr uintptr_t SIZE_MAXIMIZED = 2;

// The source word (high word of wParam) of a WM_COMMAND that a key of the accelerator table
// gave; a menu choice gives 0.
constexpr uint32_t kCommandFromAccelerator = 1;

// Key-state bits of the mouse messages' wParam.
constexpr uintptr_t MK_LBUTTON = 0x0001;
constexpr uintptr_t MK_RBUTTON = 0x0002;
constexpr uintptr_t MK_SHIFT = 0x0004;
constexpr uintptr_t MK_CONTROL = 0x0008;
constexpr uintptr_t MK_MBUTTON = 0x0010;
constexpr uintptr_t MK_XBUTTON1 = 0x0020;
constexpr uintptr_t MK_XBUTTON2 = 0x0040;

// The one window timer of the program.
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
