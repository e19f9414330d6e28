/*
 * Range arithmetic and bit tests, with no state kept. The two key functions undo each other for F1
 * to F24, digits, letters and space, so a range changed in one must change in the other.
 */
#include "platform/qt/qt_input_codes.h"

#include "platform/messages.h"

namespace vantrel {

uintptr_t KeyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  uintptr_t state = 0;
  // Independent tests, so what is held adds up: left with Shift gives kKeyLButton | kKeyShift.
  if (buttons & Qt::LeftButton) state |= kKeyLButton;
  if (buttons & Qt::RightButton) state |= kKeyRButton;
  if (buttons & Qt::MiddleButton) state |= kKeyMButton;
  if (buttons & Qt::BackButton) state |= kKeyXButton1;
  if (buttons & Qt::ForwardButton) state |= kKeyXButton2;
  if (modifiers & Qt::ShiftModifier) state |= kKeyShift;
  if (modifiers & Qt::ControlModifier) state |= kKeyControl;
  return state;
}

int QtKeyOf(uint16_t vk) {
  // Both numberings run without gaps here, so the offset carries over: 0x74 is 4 past 0x70, hence
  // Key_F5.
  if (vk >= 0x70 && vk <= 0x87) return Qt::Key_F1 + (vk - 0x70);
  if (vk >= 0x30 && vk <= 0x39) return Qt::Key_0 + (vk - 0x30);
  if (vk >= 0x41 && vk <= 0x5A) return Qt::Key_A + (vk - 0x41);
  if (vk == 0x20) return Qt::Key_Space;
  return 0;
}

uintptr_t VirtualKeyOf(int key) {
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 0x30 + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 0x41 + (key - Qt::Key_A);
  switch (key) {
    case Qt::Key_Backspace:
      return 0x08;
    case Qt::Key_Tab:
      return 0x09;
    // Both Enter keys share one code, which QtKeyOf does not turn back.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 0x0D;
    case Qt::Key_Shift:
      return 0x10;
    case Qt::Key_Control:
      return 0x11;
    case Qt::Key_Alt:
      return 0x12;
    case Qt::Key_Escape:
      return 0x1B;
    case Qt::Key_Space:
      return 0x20;
    case Qt::Key_Menu:
      return 0x5D;
    default:
      return 0;
  }
}

}  // namespace vantrel
