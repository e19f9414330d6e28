// The Windows layer's own message numbers on the main window and on the surface's, in one place
// so that no two parts of the layer pick the same one. They lie in the WM_APP range, which
// neither the system nor the core's message numbers (which travel in the window's own queue) use
// on these windows.
#pragma once

#include "platform/win32/windows_api.h"

namespace vantrel::win32 {

// Carries the next entry of the window's queue of posted core messages.
constexpr UINT kMsgPosted = WM_APP + 0x10;
// What happened at the notification-area icon: a click on it or on its balloon, the balloon's
// time running out.
constexpr UINT kMsgNotifyIcon = WM_APP + 0x11;
// Sent to the surface's window: invert the dotted outline of the Rect that lparam points to on
// its pixels (inverting it again erases it); the surface's next redraw removes every outline.
constexpr UINT kMsgInvertFocus = WM_APP + 0x12;

}  // namespace vantrel::win32
