// Qt's input values in the numbers the window procedure's messages carry: the key-state bits of
// the mouse and wheel messages and the virtual-key codes of the keys. The one place where the
// window and the surface translate them, so that both report a held button alike. Pure value
// work; it neither sends messages nor decides which keys are accelerators.
#pragma once

#include <Qt>
#include <cstdint>

namespace vantrel {

// The MK_* bits of the buttons and modifiers held (Alt and Meta have no bit).
uintptr_t KeyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// The Qt key of a virtual-key code: function keys, digits and letters; 0 for the rest.
int QtKeyOf(uint16_t virtualKey);

// The virtual-key code of a Qt key: the keys above and a few common others; 0 for the rest.
uintptr_t VirtualKeyOf(int key);

}  // namespace vantrel
