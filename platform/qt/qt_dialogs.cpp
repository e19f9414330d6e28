#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "platform/posix/posix_files.h"
#include "platform/qt/box_stacking.h"
#include "platform/qt/qt_conversions.h"
#include "platform/qt/qt_font_choice.h"

namespace vantrel {
namespace {

constexpr int kInputMaxLength = 255;

// The main window's outer top-left corner: the active top-level window, else the first visible
// plain top-level window, else the screen origin.
QPoint OwnerOrigin() {
  if (QWidget* active = QApplication::activeWindow()) return active->frameGeometry().topLeft();
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->windowType() == Qt::Window && !qobject_cast<QDialog*>(top)) {
      return top->frameGeometry().topLeft();
    }
  }
  return QPoint(0, 0);
}

QPoint Offset(Point offset) {
  return QPoint(offset.x, offset.y);
}

// Linux has no ".exe" suffix to filter on: a filter for "*.exe" shows folders and the files that
// carry an execute permission instead, which is what picking a program to start means here.
class ExecutableFilter final : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (files == nullptr) return true;
    const QModelIndex index = files->index(row, 0, parent);
    if (files->isDir(index)) return true;
    return files->fileInfo(index).isExecutable();
  }
};

// Stored paths (the image list's above all) are kept in lower case: the folder, and the file
// when it exists, as they are spelt on disk, so that the dialog opens where the value points.
std::string CaseBlindPath(const std::string& path) {
  const PosixFiles files;
  const std::string resolved = files.Resolve(path);
  if (files.FileExists(resolved, true) || files.FolderExists(resolved)) return resolved;
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return path;
  return files.Resolve(path.substr(0, slash)) + path.substr(slash);
}

bool IsExecutablePattern(const std::string& pattern) {
  return QString::fromStdString(pattern).trimmed().compare("*.exe", Qt::CaseInsensitive) == 0;
}

// Fills a message box from request: caption, plain text with CR LF as line breaks, icon, buttons.
void SetUpMessageBox(QMessageBox& box, const MessageBoxRequest& request) {
  box.setWindowTitle(request.title ? FromBytes(*request.title) : QString(kDefaultCaption));
  box.setTextFormat(Qt::PlainText);
  box.setText(FromBytes(request.text).replace("\r\n", "\n"));
  switch (request.icon) {
    case MessageIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
  }
  const bool withCancel = request.buttons == MessageButtons::OkCancel;
  box.setStandardButtons(withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::Ok);
}

// What a box says when nobody is left to read it: one entry on standard error, for the log of
// whoever ended the program. It counts as answered with OK, so the routine that asked goes on.
MessageResult ReportUnanswered(const MessageBoxRequest& request) {
  std::string text = request.title.value_or(kDefaultCaption) + ": " + request.text;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.replace(at, 2, "\n");
  std::fprintf(stderr, "%s\n", text.c_str());
  return MessageResult::Ok;
}

}  // namespace

MessageResult QtDialogs::ShowMessage(const MessageBoxRequest& request) {
  if (endedAsking_) return ReportUnanswered(request);
  QMessageBox box;
  SetUpMessageBox(box, request);
  const bool withCancel = request.buttons == MessageButtons::OkCancel;

  // A box without programModal blocks no other window: the main window can still be dragged and
  // open its menu meanwhile. Either way the box runs its own loop, so timers keep firing.
  box.setWindowModality(request.programModal ? Qt::ApplicationModal : Qt::NonModal);
  QEventLoop loop;
  QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
  ShowAboveMainWindow(box);
  loop.exec(QEventLoop::DialogExec);
  box.hide();
  if (endedAsking_) return ReportUnanswered(request);

  QAbstractButton* clicked = box.clickedButton();
  if (clicked == nullptr) return withCancel ? MessageResult::Cancel : MessageResult::Ok;
  return box.standardButton(clicked) == QMessageBox::Cancel ? MessageResult::Cancel
                                                            : MessageResult::Ok;
}

void QtDialogs::ShowMessageModeless(const MessageBoxRequest& request) {
  if (endedAsking_) {
    ReportUnanswered(request);
    return;
  }
  auto* box = new QMessageBox;  // owned by itself: deleted when closed
  box->setAttribute(Qt::WA_DeleteOnClose);
  SetUpMessageBox(*box, request);
  box->setWindowModality(Qt::NonModal);
  ShowAboveMainWindow(*box);
}

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                const std::string& initial, Point position) {
  if (endedAsking_) return std::string();
  QDialog dialog;
  dialog.setWindowTitle(FromBytes(title));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(FromBytes(prompt), &dialog);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* edit = new QLineEdit(&dialog);
  edit->setObjectName("input");
  edit->setMaxLength(kInputMaxLength);
  edit->setText(FromBytes(initial));
  edit->selectAll();
  layout->addWidget(edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.setMinimumWidth(360);
  dialog.move(position.x, position.y);
  edit->setFocus(Qt::OtherFocusReason);

  ShowAboveMainWindow(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::string();
  return ToBytes(edit->text().left(kInputMaxLength));
}

std::string QtDialogs::OpenFile(const OpenFileRequest& request) {
  if (endedAsking_) return std::string();
  // Some file dialogs move the process's current directory; the callers rely on it staying put.
  const QString savedDirectory = QDir::currentPath();

  QFileDialog dialog(nullptr, FromBytes(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  const QString filterName = FromBytes(request.filterName);
  if (IsExecutablePattern(request.filterPattern)) {
    dialog.setNameFilter(filterName + " (*)");
    dialog.setProxyModel(new ExecutableFilter(&dialog));
  } else {
    QStringList filters;
    const auto add = [&filters](const std::string& name, const std::string& pattern) {
      filters << FromBytes(name) + " (" + FromBytes(pattern).replace(';', ' ') + ")";
    };
    add(request.filterName, request.filterPattern);
    for (const FileFilter& more : request.moreFilters)
      add(more.name, more.pattern);
    dialog.setNameFilters(filters);
  }
  if (request.initialPath.empty()) {
    dialog.setDirectory(savedDirectory);
  } else {
    const QFileInfo initial(PathFromBytes(CaseBlindPath(request.initialPath)));
    if (initial.isDir()) {
      dialog.setDirectory(initial.absoluteFilePath());
    } else {
      dialog.setDirectory(initial.absolutePath());
      dialog.selectFile(initial.fileName());
    }
  }
  dialog.move(OwnerOrigin() + Offset(request.offset));

  QString chosen;
  ShowAboveMainWindow(dialog);
  if (dialog.exec() == QDialog::Accepted) chosen = dialog.selectedFiles().value(0);
  QDir::setCurrent(savedDirectory);
  return PathToBytes(chosen);
}

std::optional<Color> QtDialogs::ChooseColor(Point offset, Color initial, CustomColorArray& custom) {
  if (endedAsking_) return std::nullopt;
  // Qt keeps the custom colours application-wide; they are loaded from and handed back to the
  // caller's array around every dialog, so the caller's copy stays the one that counts.
  const int count = std::min(QColorDialog::customCount(), static_cast<int>(custom.size()));
  for (int i = 0; i < count; ++i)
    QColorDialog::setCustomColor(i, ToQColor(custom[i]));

  QColorDialog dialog;
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  dialog.setCurrentColor(ToQColor(initial));
  dialog.move(OwnerOrigin() + Offset(offset));
  ShowAboveMainWindow(dialog);
  const bool accepted = dialog.exec() == QDialog::Accepted;

  // Custom colours added in the dialog count even after Cancel, as they do in the desktop's.
  for (int i = 0; i < count; ++i)
    custom[i] = FromQColor(QColorDialog::customColor(i));
  if (!accepted) return std::nullopt;
  return FromQColor(dialog.selectedColor());
}

FontChoice QtDialogs::ChooseFont(Point offset, const FontChoice& initial) {
  if (endedAsking_) return FontChoice{};
  const QFont start = DialogStartFont(initial);

  QFontDialog dialog;
  dialog.setOption(QFontDialog::DontUseNativeDialog, true);
  dialog.setOption(QFontDialog::ScalableFonts, true);
  dialog.setCurrentFont(start);
  dialog.move(OwnerOrigin() + Offset(offset));
  ShowAboveMainWindow(dialog);
  if (dialog.exec() != QDialog::Accepted) return FontChoice{};
  return AcceptedChoice(initial, start, dialog.selectedFont());
}

void QtDialogs::EndAsking() {
  endedAsking_ = true;
  // Every box is a top-level dialog of its own. Closing one answers it as its close button
  // would, which ends its nested loop; a modeless one deletes itself.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && qobject_cast<QDialog*>(top) != nullptr) top->close();
  }
}

}  // namespace vantrel
