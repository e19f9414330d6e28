#include "platform/qt/qt_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "platform/common/border_geometry.h"
#include "platform/messages.h"
#include "platform/qt/qt_input_codes.h"
#include "platform/qt/qt_surface.h"

namespace vantrel {

namespace {

Qt::CursorShape CursorFor(BorderEdge edge) {
  switch (edge) {
    case BorderEdge::Left:
    case BorderEdge::Right:
      return Qt::SizeHorCursor;
    case BorderEdge::Top:
    case BorderEdge::Bottom:
      return Qt::SizeVerCursor;
    case BorderEdge::TopLeft:
    case BorderEdge::BottomRight:
      return Qt::SizeFDiagCursor;
    case BorderEdge::TopRight:
    case BorderEdge::BottomLeft:
      return Qt::SizeBDiagCursor;
    case BorderEdge::None:
      break;
  }
  return Qt::ArrowCursor;
}

Rect ToRect(const QRect& r) {
  return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

Point ToPoint(QPoint p) {
  return {p.x(), p.y()};
}

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  return paths;
}

}  // namespace

// --- MainWidget ---

MainWidget::MainWidget(QtWindow& owner)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      owner_(owner),
      client_(new QWidget(this)) {
  setAttribute(Qt::WA_QuitOnClose, false);
  // Every right button event comes here, none becomes a toolkit context-menu event: the
  // context-menu message follows the release, as on the desktop the program was made for.
  setContextMenuPolicy(Qt::PreventContextMenu);
  setMouseTracking(true);
  client_->setMouseTracking(true);
  client_->setGeometry(QtWindow::kBorder, QtWindow::kBorder, 0, 0);
  client_->installEventFilter(this);
}

bool MainWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && owner_.OnKey(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MainWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MainWidget::LayoutClient() {
  client_->setGeometry(QtWindow::kBorder, QtWindow::kBorder,
                       std::max(0, width() - 2 * QtWindow::kBorder),
                       std::max(0, height() - 2 * QtWindow::kBorder));
}

void MainWidget::resizeEvent(QResizeEvent*) {
  LayoutClient();
  owner_.OnGeometry();
}

void MainWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) owner_.OnStateChange();
}

void MainWidget::closeEvent(QCloseEvent* event) {
  // The window is not closed by the toolkit: it is destroyed as the program's Exit does.
  event->ignore();
  owner_.OnClose();
}

void MainWidget::mousePressEvent(QMouseEvent* event) {
  owner_.OnPress(*event, false);
}
void MainWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  owner_.OnPress(*event, true);
}
void MainWidget::mouseMoveEvent(QMouseEvent* event) {
  owner_.OnMove(*event);
}
void MainWidget::mouseReleaseEvent(QMouseEvent* event) {
  owner_.OnRelease(*event);
}

void MainWidget::keyPressEvent(QKeyEvent* event) {
  if (!owner_.OnKey(*event)) QWidget::keyPressEvent(event);
}

void MainWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (owner_.OnDragEnter(*event)) event->acceptProposedAction();
}

void MainWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (owner_.OnDragEnter(*event)) event->acceptProposedAction();
}

void MainWidget::dropEvent(QDropEvent* event) {
  if (!owner_.OnDragEnter(*event)) return;
  event->acceptProposedAction();
  owner_.OnDrop(*event);
}

// --- QtWindow ---

QtWindow::QtWindow(MonotonicClock clock)
    : widget_(std::make_unique<MainWidget>(*this)),
      timers_(std::move(clock), [this](uint32_t id) { Send(kMsgTimer, id, 0); }) {}

QtWindow::~QtWindow() {
  timers_.DisarmAll();
  // The widget may still send events while it goes; none of them reach the procedure.
  exists_ = false;
  proc_ = nullptr;
}

QWidget* QtWindow::clientArea() const {
  return widget_->clientArea();
}

void QtWindow::AttachSurface(QtSurface& surface) {
  surface_ = &surface;
  // A widget without tracking swallows the hover moves instead of passing them on.
  if (QWidget* w = surface.widget()) {
    w->setMouseTracking(true);
    w->installEventFilter(widget_.get());
  }
}

void QtWindow::Create(const WindowRequest& request) {
  widget_->setWindowTitle(QString::fromStdString(request.caption));
  if (!request.icon.empty()) {
    QIcon icon;
    const QString name = QString::fromStdString(request.icon);
    for (const int px : {48, 32, 24, 16}) {
      const QString path = QStringLiteral(":/%1/%1-%2.png").arg(name).arg(px);
      if (QFile::exists(path)) icon.addFile(path, QSize(px, px));
    }
    if (!icon.isNull()) widget_->setWindowIcon(icon);
  }
  widget_->setGeometry(request.position.x, request.position.y,
                       request.clientSize.width + 2 * kBorder,
                       request.clientSize.height + 2 * kBorder);
  // A hidden widget gets its resize event only when shown; the surface is fitted before that.
  widget_->LayoutClient();
  exists_ = true;
}

void QtWindow::AcceptFiles(bool accept) {
  widget_->setAcceptDrops(accept);
}

Rect QtWindow::OuterRect() const {
  return ToRect(widget_->frameGeometry());
}

Rect QtWindow::RestoredRect() const {
  if (!(widget_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    return OuterRect();
  }
  // Qt keeps the normal geometry without the window manager's frame; the window has none.
  return ToRect(widget_->normalGeometry());
}

bool QtWindow::PositionKnown() const {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

Rect QtWindow::ScreenRect() const {
  const QScreen* screen = widget_->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return ToRect(screen->availableGeometry());
}

std::vector<Rect> QtWindow::ScreenRects() const {
  std::vector<Rect> rects;
  for (const QScreen* screen : QGuiApplication::screens())
    rects.push_back(ToRect(screen->availableGeometry()));
  return rects;
}

Size QtWindow::ClientSize() const {
  if (widget_->isMinimized()) return {0, 0};
  return {std::max(0, widget_->width() - 2 * kBorder),
          std::max(0, widget_->height() - 2 * kBorder)};
}

void QtWindow::Move(int32_t left, int32_t top) {
  widget_->move(left, top);
}

void QtWindow::Resize(int32_t width, int32_t height) {
  widget_->resize(std::max(width, 0), std::max(height, 0));
  widget_->LayoutClient();
  SendSizeIfChanged();
}

ShowState QtWindow::State() const {
  const Qt::WindowStates s = widget_->windowState();
  if (s & Qt::WindowMinimized) return ShowState::Minimized;
  if (s & Qt::WindowMaximized) return ShowState::Maximized;
  return ShowState::Normal;
}

void QtWindow::Show(ShowCommand command) {
  if (!sizeMessages_) {
    // From the first showing on, size changes reach the procedure; the one before it was sent
    // by the start-up itself.
    sizeMessages_ = true;
    lastSize_ = ClientSize();
    lastMinimized_ = widget_->isMinimized();
  }
  switch (command) {
    case ShowCommand::Minimize:
      widget_->showMinimized();
      break;
    case ShowCommand::Normal:
    case ShowCommand::Restore:
      widget_->showNormal();
      BringToForeground();
      break;
  }
}

void QtWindow::SetTopmost(bool topmost) {
  const bool now = widget_->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (now != topmost) {
    // Changing the flags recreates the native window hidden and may lose its place.
    const bool visible = widget_->isVisible();
    const QRect geometry = widget_->geometry();
    const bool minimized = widget_->isMinimized();
    widget_->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    widget_->setGeometry(geometry);
    widget_->LayoutClient();
    if (visible) {
      if (minimized) {
        widget_->showMinimized();
        return;
      }
      widget_->show();
    }
  }
  if (widget_->isVisible() && !widget_->isMinimized()) BringToForeground();
}

void QtWindow::BringToForeground() {
  widget_->raise();
  widget_->activateWindow();
}

void QtWindow::BeginMoveDrag() {
  if (drag_ != Drag::None) return;
  if (!(buttons_ & Qt::LeftButton)) return;
  // The move starts only once the pointer goes somewhere: a click that stays put remains a
  // click for the toolkit, so that the second one of a double-click is seen as such.
  drag_ = Drag::PendingMove;
  dragPress_ = lastPress_;
  dragStart_ = widget_->geometry();
}

void QtWindow::StartMove(QPoint global) {
  // The window manager moves from where the pointer is now; the few pixels of the threshold
  // are not made up (asking for them first would race with its own idea of our position).
  if (QWindow* handle = widget_->windowHandle(); handle && handle->startSystemMove()) {
    drag_ = Drag::None;
    return;
  }
  // No window manager to move us: follow the pointer until the left button goes up.
  drag_ = Drag::Move;
  widget_->grabMouse();
  widget_->move(dragStart_.topLeft() + (global - dragPress_));
}

void QtWindow::Post(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  QMetaObject::invokeMethod(
      widget_.get(),
      [this, msg, wparam, lparam] {
        if (exists_) Send(msg, wparam, lparam);
      },
      Qt::QueuedConnection);
}

std::vector<std::string> QtWindow::DroppedFiles(uintptr_t drop) {
  const auto it = drops_.find(drop);
  return it == drops_.end() ? std::vector<std::string>{} : it->second;
}

void QtWindow::FinishDrop(uintptr_t drop) {
  drops_.erase(drop);
}

void QtWindow::InvertFocusRect(const Rect& rect) {
  if (surface_) surface_->InvertFocusRect(rect);
}

void QtWindow::Destroy() {
  if (!exists_ || destroying_) return;
  destroying_ = true;
  Send(kMsgDestroy, 0, 0);
  exists_ = false;
  timers_.DisarmAll();
  EndDrag();
  widget_->hide();
  // Ends every running loop, nested modal ones included, like the end of the window does.
  // Outside the loop there is nothing to end (and a pending quit would stop the next one).
  if (looping_) QCoreApplication::exit(0);
}

void QtWindow::EndSession() {
  Send(kMsgEndSession, 0, 0);
}

void QtWindow::RunLoop() {
  if (!exists_ || looping_) return;
  looping_ = true;
  QCoreApplication::exec();
  looping_ = false;
}

void QtWindow::ExitProcess(int code) {
  std::_Exit(code);
}

int32_t QtWindow::Send(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (!proc_ || (!exists_ && msg != kMsgDestroy)) return 0;
  return proc_(msg, wparam, lparam);
}

bool QtWindow::InClient(QPoint p) const {
  return InClientArea(ToPoint(p), {widget_->width(), widget_->height()});
}

BorderEdge QtWindow::EdgeAt(QPoint p) const {
  return vantrel::EdgeAt(ToPoint(p), {widget_->width(), widget_->height()});
}

void QtWindow::SendSizeIfChanged() {
  if (!sizeMessages_ || !exists_) return;
  const bool minimized = widget_->isMinimized();
  const Size size = ClientSize();
  if (size == lastSize_ && minimized == lastMinimized_) return;
  lastSize_ = size;
  lastMinimized_ = minimized;
  const uintptr_t type = minimized                ? kSizeMinimized
                         : widget_->isMaximized() ? kSizeMaximized
                                                  : kSizeRestored;
  Send(kMsgSize, type, MakeLParam(size.width, size.height));
}

void QtWindow::OnGeometry() {
  SendSizeIfChanged();
}

void QtWindow::OnStateChange() {
  SendSizeIfChanged();
}

void QtWindow::OnClose() {
  Destroy();
}

void QtWindow::OnPress(const QMouseEvent& event, bool doubleClick) {
  if (drag_ == Drag::PendingMove) drag_ = Drag::None;  // its release never came
  if (drag_ != Drag::None) return;
  buttons_ = event.buttons();
  lastPress_ = event.globalPosition().toPoint();
  const QPoint p = event.position().toPoint();
  if (!InClient(p)) {
    const BorderEdge edge = EdgeAt(p);
    if (edge != BorderEdge::None && event.button() == Qt::LeftButton) {
      drag_ = Drag::Resize;
      dragEdge_ = edge;
      dragPress_ = event.globalPosition().toPoint();
      dragStart_ = widget_->geometry();
      widget_->grabMouse(CursorFor(edge));
    }
    return;
  }
  const uintptr_t keys = KeyStateOf(event.buttons(), event.modifiers());
  const intptr_t at = MakeLParam(p.x() - kBorder, p.y() - kBorder);
  if (event.button() == Qt::LeftButton) {
    Send(doubleClick ? kMsgLButtonDblClk : kMsgLButtonDown, keys, at);
  } else if (event.button() == Qt::RightButton) {
    // A quick second right click is one more press: nothing handles a right double-click.
    Send(kMsgRButtonDown, keys, at);
  }
}

void QtWindow::OnMove(const QMouseEvent& event) {
  const QPoint global = event.globalPosition().toPoint();
  if (drag_ == Drag::PendingMove) {
    if (!(event.buttons() & Qt::LeftButton)) {
      drag_ = Drag::None;
    } else if ((global - dragPress_).manhattanLength() >=
               QGuiApplication::styleHints()->mouseDoubleClickDistance()) {
      StartMove(global);
    }
    return;
  }
  if (drag_ == Drag::Move) {
    widget_->move(dragStart_.topLeft() + (global - dragPress_));
    return;
  }
  if (drag_ == Drag::Resize) {
    ResizeStep(global);
    return;
  }
  const QPoint p = event.position().toPoint();
  if (InClient(p)) {
    widget_->unsetCursor();
    Send(kMsgMouseMove, KeyStateOf(event.buttons(), event.modifiers()),
         MakeLParam(p.x() - kBorder, p.y() - kBorder));
  } else if (event.buttons() == Qt::NoButton) {
    const BorderEdge edge = EdgeAt(p);
    if (edge != BorderEdge::None) widget_->setCursor(CursorFor(edge));
  }
}

void QtWindow::OnRelease(const QMouseEvent& event) {
  buttons_ = event.buttons();
  if (drag_ != Drag::None) {
    if (event.button() == Qt::LeftButton) EndDrag();
    return;
  }
  if (event.button() != Qt::RightButton) return;
  const QPoint p = event.position().toPoint();
  // Released outside the window, the button goes to whatever lies there.
  if (!widget_->rect().contains(p)) return;
  if (InClient(p)) {
    Send(kMsgRButtonUp, KeyStateOf(event.buttons(), event.modifiers()),
         MakeLParam(p.x() - kBorder, p.y() - kBorder));
  }
  const QPoint global = event.globalPosition().toPoint();
  Send(kMsgContextMenu, 0, MakeLParam(global.x(), global.y()));
}

bool QtWindow::OnKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                          Qt::AltModifier | Qt::MetaModifier);
  if (mods == Qt::NoModifier) {
    for (const KeyCommand& accelerator : accelerators_) {
      if (QtKeyOf(accelerator.key) != event.key()) continue;
      // As with an accelerator table, the key becomes the command and nothing else.
      Send(kMsgCommand, (uintptr_t{1} << 16) | accelerator.command, 0);
      return true;
    }
  }
  // Every other key is a key press of the window; taken here, so that it does not come again
  // from a parent widget.
  Send(kMsgKeyDown, VirtualKeyOf(event.key()), 0);
  if (event.key() == Qt::Key_Menu || (event.key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
    Send(kMsgContextMenu, 0, MakeLParam(-1, -1));
  }
  return true;
}

bool QtWindow::OnDragEnter(const QDropEvent& event) const {
  return widget_->acceptDrops() && !LocalFiles(event.mimeData()).empty();
}

void QtWindow::OnDrop(const QDropEvent& event) {
  const uintptr_t drop = ++lastDrop_;
  drops_[drop] = LocalFiles(event.mimeData());
  // Posted, as the desktop does, so that the drop has ended before a message box can open.
  Post(kMsgDropFiles, drop, 0);
}

void QtWindow::ResizeStep(QPoint global) {
  Rect r = vantrel::ResizeStep(ToRect(dragStart_), dragEdge_, ToPoint(global - dragPress_));
  Send(kMsgSizing, static_cast<uintptr_t>(dragEdge_), reinterpret_cast<intptr_t>(&r));
  const int width = std::max(r.Width(), 2 * kBorder);
  const int height = std::max(r.Height(), 2 * kBorder);
  const QRect wanted(r.left, r.top, width, height);
  if (wanted != widget_->geometry()) widget_->setGeometry(wanted);
  widget_->LayoutClient();
  SendSizeIfChanged();
}

void QtWindow::EndDrag() {
  const Drag was = drag_;
  drag_ = Drag::None;
  if (was == Drag::Move || was == Drag::Resize) widget_->releaseMouse();
}

}  // namespace vantrel
