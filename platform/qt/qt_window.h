// The main window on Qt Widgets: a frameless top-level widget with a sizing border drawn by
// the program itself, whose events become the message numbers of the window procedure.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/border_geometry.h"
#include "platform/common/tick_schedule.h"
#include "platform/qt/qt_timers.h"
#include "platform/window.h"

namespace vantrel {

class QtSurface;
class QtWindow;

// The top-level widget. It only paints the border and hands its events to the QtWindow.
class MainWidget final : public QWidget {
  Q_OBJECT

 public:
  explicit MainWidget(QtWindow& owner);
  QWidget* clientArea() const { return client_; }
  // Fits the client area inside the border (also while hidden, when no resize event comes).
  void LayoutClient();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Offers the keys of the client area's widgets to the accelerators first.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtWindow& owner_;
  QWidget* client_;  // child of this widget: the client area inside the border
};

// Implements Window on Qt. Does not interpret messages: it turns mouse, keyboard, drop, size
// and close events and the timers into messages for the procedure, and carries out the
// geometry requests. The border resize and, without a window manager, the move drag are done
// here with the pointer grabbed, because a frameless window has no frame to drag.
class QtWindow final : public Window {
 public:
  static constexpr int32_t kBorder = kBorderWidth;

  // The clock drives the timers' schedule; tests inject one that they move themselves.
  explicit QtWindow(MonotonicClock clock = BootTimeNs);
  ~QtWindow() override;
  QtWindow(const QtWindow&) = delete;
  QtWindow& operator=(const QtWindow&) = delete;

  // The parent for the surface's widget: it covers the client area.
  QWidget* clientArea() const;
  MainWidget* widget() const { return widget_.get(); }
  // Lets the surface's widget pass hover moves on and draws the focus outlines through it.
  void AttachSurface(QtSurface& surface);

  void Create(const WindowRequest& request) override;
  void SetProcedure(WindowProc proc) override { proc_ = std::move(proc); }
  void AcceptFiles(bool accept) override;
  void SetAccelerators(const std::vector<KeyCommand>& table) override { accelerators_ = table; }
  Rect OuterRect() const override;
  Rect RestoredRect() const override;
  // Not on Wayland, where the compositor places windows and tells them nothing of it.
  bool PositionKnown() const override;
  Rect ScreenRect() const override;
  std::vector<Rect> ScreenRects() const override;
  Size ClientSize() const override;
  void Move(int32_t left, int32_t top) override;
  void Resize(int32_t width, int32_t height) override;
  ShowState State() const override;
  void Show(ShowCommand command) override;
  void SetTopmost(bool topmost) override;
  void BringToForeground() override;
  void BeginMoveDrag() override;
  void SetTimer(uint32_t id, uint32_t periodMs) override { timers_.Arm(id, periodMs); }
  void KillTimer(uint32_t id) override { timers_.Disarm(id); }
  int32_t PendingTicks(uint32_t id) const override { return timers_.Pending(id); }
  void Post(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
  std::vector<std::string> DroppedFiles(uintptr_t drop) override;
  void FinishDrop(uintptr_t drop) override;
  void InvertFocusRect(const Rect& rect) override;
  void Destroy() override;
  // The system ends the program: hands kMsgEndSession to the procedure, which decides when and
  // how. Unlike Destroy, this may come while a box is open and even before the window is shown.
  void EndSession();
  bool Exists() const override { return exists_; }
  // Hands a message to the procedure now, for the senders outside the window (a second start).
  int32_t Deliver(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
    return Send(msg, wparam, lparam);
  }
  void RunLoop() override;
  [[noreturn]] void ExitProcess(int code) override;

  // For tests: the timer pump, to let it see a moved clock.
  QtTimers& timers() { return timers_; }

 private:
  friend class MainWidget;
  enum class Drag { None, PendingMove, Move, Resize };

  int32_t Send(uint32_t msg, uintptr_t wparam, intptr_t lparam);
  // The edge of a point of the widget on the border (None inside the client area).
  BorderEdge EdgeAt(QPoint local) const;
  bool InClient(QPoint local) const;
  void SendSizeIfChanged();

  // Event handlers of MainWidget.
  void OnGeometry();
  void OnStateChange();
  void OnClose();
  void OnPress(const QMouseEvent& event, bool doubleClick);
  void OnMove(const QMouseEvent& event);
  void OnRelease(const QMouseEvent& event);
  bool OnKey(const QKeyEvent& event);
  bool OnDragEnter(const QDropEvent& event) const;
  void OnDrop(const QDropEvent& event);
  void StartMove(QPoint global);
  void ResizeStep(QPoint global);
  void EndDrag();

  std::unique_ptr<MainWidget> widget_;
  QtSurface* surface_ = nullptr;
  WindowProc proc_;
  QtTimers timers_;
  std::vector<KeyCommand> accelerators_;
  bool exists_ = false;
  bool destroying_ = false;
  bool looping_ = false;  // RunLoop's loop is running
  // Size messages wait until the window was first shown: the start-up sends its own.
  bool sizeMessages_ = false;
  Size lastSize_{-1, -1};
  bool lastMinimized_ = false;

  Qt::MouseButtons buttons_;  // held at the last press or release that reached us
  QPoint lastPress_;          // global pointer position of the last press
  Drag drag_ = Drag::None;
  BorderEdge dragEdge_ = BorderEdge::None;
  QPoint dragPress_;  // global pointer position where the drag began
  QRect dragStart_;   // outer geometry where the drag began

  uintptr_t lastDrop_ = 0;
  std::map<uintptr_t, std::vector<std::string>> drops_;
};

}  // namespace vantrel
