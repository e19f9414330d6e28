// The window procedure of the layer's own window classes, whose windows each belong to one
// object.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

namespace vantrel::win32 {

// The object comes as CreateWindowExW's creation parameter and is fixed to the window at
// WM_NCCREATE, the first message that carries that parameter (a framed top-level window may get
// WM_GETMINMAXINFO before it, which the default procedure answers), so that the messages sent
// while the window is made reach it too; it learns its window then, before CreateWindowExW
// returns. Every message goes to Owner's Handle; one whose window has let go of its object (its
// user data is 0) goes to the default procedure. Does not register classes, make windows or let
// go of the object: the owner clears the user data when it goes first.
template <typename Owner, HWND Owner::*Window, LRESULT (Owner::*Handle)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK OwnedWindowProcedure(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCCREATE) {
    auto* made =
        static_cast<Owner*>(reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made));
    if (made) made->*Window = hwnd;
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!owner) return DefWindowProcW(hwnd, msg, wparam, lparam);
  return (owner->*Handle)(msg, wparam, lparam);
}

}  // namespace vantrel::win32
