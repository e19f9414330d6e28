// Qt's buttons and modifiers as the key-state bits that the mouse and wheel messages carry.
#include "platform/qt/qt_input_codes.h"

#include <gtest/gtest.h>

#include "app/messages.h"

namespace vantrel {
namespace {

TEST(QtInputCodes, ButtonsAndModifiersBecomeTheKeyStateBits) {
  const struct {
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    uintptr_t state;
  } cases[] = {
      {Qt::NoButton, Qt::NoModifier, 0},
      {Qt::LeftButton, Qt::NoModifier, MK_LBUTTON},
      {Qt::RightButton | Qt::MiddleButton, Qt::ShiftModifier, MK_RBUTTON | MK_MBUTTON | MK_SHIFT},
      {Qt::BackButton | Qt::ForwardButton, Qt::ControlModifier,
       MK_XBUTTON1 | MK_XBUTTON2 | MK_CONTROL},
      // Alt, Meta and the keypad have no bit of their own.
      {Qt::LeftButton, Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier, MK_LBUTTON},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyStateOf(c.buttons, c.modifiers), c.state)
        << "buttons " << c.buttons.toInt() << " modifiers " << c.modifiers.toInt();
  }
}

}  // namespace
}  // namespace vantrel
