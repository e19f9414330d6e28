#include "platform/qt/qt_menus.h"

#include <QMouseEvent>

#include "platform/messages.h"
#include "platform/window.h"

namespace vantrel {

namespace {

// Swallows the clicks of every button but the left one on a menu, which would choose the item
// under the pointer. Outside the menu they go on, so that any click there still closes it.
class LeftButtonOnly final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
      return false;
    }
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const auto* menu = static_cast<const QWidget*>(watched);
    return mouse->button() != Qt::LeftButton && menu->rect().contains(mouse->position().toPoint());
  }
};

}  // namespace

QtMenus::QtMenus(Window& window) : window_(window), leftButtonOnly_(new LeftButtonOnly) {}

QtMenus::~QtMenus() = default;

MenuId QtMenus::CreatePopup() {
  popups_.push_back(Popup{std::make_unique<QMenu>(), {}});
  popups_.back().menu->installEventFilter(leftButtonOnly_.get());
  return static_cast<MenuId>(popups_.size());
}

QtMenus::Popup* QtMenus::Find(MenuId menu) {
  if (menu < 1 || static_cast<size_t>(menu) > popups_.size()) return nullptr;
  return &popups_[static_cast<size_t>(menu) - 1];
}

const QtMenus::Popup* QtMenus::Find(MenuId menu) const {
  return const_cast<QtMenus*>(this)->Find(menu);
}

QMenu* QtMenus::menu(MenuId menu) const {
  const Popup* popup = Find(menu);
  return popup ? popup->menu.get() : nullptr;
}

QAction* QtMenus::FindItem(MenuId menu, uint16_t id) const {
  const Popup* popup = Find(menu);
  if (!popup) return nullptr;
  for (const Entry& entry : popup->entries) {
    if (entry.submenu != 0) {
      if (entry.submenu == menu) continue;  // a menu inside itself would never end
      if (QAction* found = FindItem(entry.submenu, id)) return found;
    } else if (entry.action && entry.id == id) {
      return entry.action;
    }
  }
  return nullptr;
}

void QtMenus::AppendItem(MenuId menu, const std::string& text, uint16_t id) {
  Popup* popup = Find(menu);
  if (!popup) return;
  QAction* action = popup->menu->addAction(QString::fromStdString(text));
  action->setData(static_cast<int>(id));
  popup->entries.push_back({id, action, 0});
}

void QtMenus::AppendSeparator(MenuId menu) {
  Popup* popup = Find(menu);
  if (!popup) return;
  popup->entries.push_back({0, popup->menu->addSeparator(), 0});
}

void QtMenus::AppendSubmenu(MenuId menu, const std::string& text, MenuId submenu) {
  Popup* popup = Find(menu);
  Popup* sub = Find(submenu);
  if (!popup || !sub || popup == sub) return;
  sub->menu->setTitle(QString::fromStdString(text));
  popup->entries.push_back({0, popup->menu->addMenu(sub->menu.get()), submenu});
}

void QtMenus::SetItemText(MenuId menu, uint16_t id, const std::string& text) {
  if (QAction* action = FindItem(menu, id)) action->setText(QString::fromStdString(text));
}

void QtMenus::SetItemChecked(MenuId menu, uint16_t id, bool checked) {
  QAction* action = FindItem(menu, id);
  if (!action) return;
  // Only a checked item is checkable: an unchecked one shows no empty box, as on the desktop.
  action->setCheckable(checked);
  action->setChecked(checked);
}

void QtMenus::Track(MenuId menu, int32_t x, int32_t y) {
  QMenu* qmenu = this->menu(menu);
  if (!qmenu) return;
  // Runs a nested loop: timers and posted messages keep being handled while the menu is up.
  QAction* chosen = qmenu->exec(QPoint(x, y));
  if (!chosen || !chosen->data().isValid()) return;
  // Qt flips a checkable item's mark when it is chosen; the mark follows the settings only.
  if (chosen->isCheckable()) chosen->setChecked(!chosen->isChecked());
  window_.Post(kMsgCommand, static_cast<uintptr_t>(chosen->data().toInt()), 0);
}

}  // namespace vantrel
