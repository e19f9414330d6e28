// Qt's buttons and modifiers as the key-state bits that the mouse and wheel messages carry.
#include "platform/qt/qt_input_codes.h"

#include <gtest/gtest.h>

#include "platform/messages.h"

namespace vantrel {
namespace {

TEST(QtInputCodes, ButtonsAndModifiersBecomeTheKeyStateBits) {
  const struct {
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    uintptr_t state;
  } cases[] = {
      {Qt::NoButton, Qt::NoModifier, 0},
      {Qt::LeftButton, Qt::NoModifier, kKeyLButton},
      {Qt::RightButton | Qt::MiddleButton, Qt::ShiftModifier,
       kKeyRButton | kKeyMButton | kKeyShift},
      {Qt::BackButton | Qt::ForwardButton, Qt::ControlModifier,
       kKeyXButton1 | kKeyXButton2 | kKeyControl},
      // Alt, Meta and the keypad have no bit of their own.
      {Qt::LeftButton, Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier, kKeyLButton},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyStateOf(c.buttons, c.modifiers), c.state)
        << "buttons " << c.buttons.toInt() << " modifiers " << c.modifiers.toInt();
  }
}

}  // namespace
}  // namespace vantrel
