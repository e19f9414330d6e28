// Drives each of the real dialogs from a timer inside its own loop: what it shows, what it
// returns, and that a 10 ms timer goes on firing while it is open.
#include "platform/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/qt_conversions.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

// Waits, from inside the box's loop, until a box is open and a 10 ms ticker has fired three
// times since; then hands the box to act. A box whose loop starves timers is closed after five
// seconds, and the tick count shows the fault.
class BoxDriver {
 public:
  // Must be built before the box is opened: the opening call blocks, and from then on only the
  // box's own event loop lets these timers fire. The five seconds also count from here, not from
  // the moment the box appears.
  explicit BoxDriver(std::function<void(QWidget*)> act) : act_(std::move(act)) {
    QObject::connect(&ticker_, &QTimer::timeout, [this] { ++ticks_; });
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    ticker_.start(10);
    poll_.start(5);
    clock_.start();
  }

  bool acted() const { return acted_; }
  int ticksWhileOpen() const { return ticksWhileOpen_; }

 private:
  void Poll() {
    QWidget* box = testing::OpenBox();
    if (box == nullptr) return;
    // The count is taken at the first poll that sees the box, so ticks from before it do not help:
    // seen at tick 4, the box is acted on once tick 7 has fired.
    if (ticksAtOpen_ < 0) ticksAtOpen_ = ticks_;
    if (ticks_ - ticksAtOpen_ < 3 && clock_.elapsed() < 5000) return;
    // Stopped before act runs, because act may handle events itself and another poll would then
    // act on the box a second time.
    poll_.stop();
    ticksWhileOpen_ = ticks_ - ticksAtOpen_;
    acted_ = true;
    act_(box);
    // The box's blocking call cannot return before this slot does, as its loop lies beneath it on
    // the stack. Left open, the box would keep that loop, and so the test, waiting for good.
    if (box->isVisible()) box->close();  // whatever act did, the box must not stay open
  }

  std::function<void(QWidget*)> act_;
  QTimer ticker_;
  QTimer poll_;
  QElapsedTimer clock_;
  int ticks_ = 0;
  // Below zero until a box has been seen; zero would not do, since the box may open before the
  // first tick.
  int ticksAtOpen_ = -1;
  int ticksWhileOpen_ = 0;
  bool acted_ = false;
};

// A box of the wrong type is recorded as a failure but does not stop the test, so callers check
// for null and return; the driver then closes the box and its loop ends.
template <typename T>
T* As(QWidget* box) {
  auto* typed = qobject_cast<T*>(box);
  EXPECT_NE(typed, nullptr);
  return typed;
}

// A failed ASSERT leaves only this function, not the test. The box is then still open and is
// closed by the driver.
void ClickButton(QWidget* box, QDialogButtonBox::StandardButton which) {
  auto* buttons = box->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  ASSERT_NE(buttons->button(which), nullptr);
  buttons->button(which)->click();
}

class QtDialogsTest : public ::testing::Test {
 protected:
  QtDialogsTest() { testing::TestApp(); }

  // Runs a box while driver acts on it, and checks the ticks went on meanwhile.
  template <typename Run>
  auto WithBox(std::function<void(QWidget*)> act, Run run) {
    // The driver lives for just this one box, and its timers stop when it goes out of scope. As
    // run blocks until the box is gone, act may write to the caller's locals by reference. The
    // result is kept in a variable, so run has to return something.
    BoxDriver driver(std::move(act));
    auto result = run();
    EXPECT_TRUE(driver.acted());
    EXPECT_GE(driver.ticksWhileOpen(), 3);
    return result;
  }

  QtDialogs dialogs_;
};

TEST_F(QtDialogsTest, MessageBoxShowsItsRequestAndReturnsTheButton) {
  struct Case {
    MessageBoxRequest request;
    QMessageBox::StandardButton press;  // NoButton: close the box instead
    MessageResult expected;
  };
  // Both line ends and title are worth watching here: the text carries a CR LF pair, and the
  // missing title has to be filled in with the program's name.
  const MessageBoxRequest error{"Untrapped Error #53 (File not found)\r\nhas occurred",
                                std::nullopt, MessageIcon::Exclamation, MessageButtons::OkCancel,
                                false};
  const MessageBoxRequest about{"Vantrel v1.0", "About", MessageIcon::Information,
                                MessageButtons::Ok, false};
  const MessageBoxRequest alarm{"Time is up!", std::nullopt, MessageIcon::None, MessageButtons::Ok,
                                true};
  // Closing a box without pressing a button counts as Cancel where there is such a button, and as
  // Ok where Ok is the only one.
  const std::vector<Case> cases = {
      {error, QMessageBox::Cancel, MessageResult::Cancel},
      {error, QMessageBox::Ok, MessageResult::Ok},
      {error, QMessageBox::NoButton, MessageResult::Cancel},
      {about, QMessageBox::Ok, MessageResult::Ok},
      {about, QMessageBox::NoButton, MessageResult::Ok},
      {alarm, QMessageBox::Ok, MessageResult::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.text + " / " + std::to_string(c.press));
    // What the box shows is copied out while it is open and compared after the call, when the box
    // itself may no longer exist.
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool hasCancel = false;
    bool modal = false;
    const MessageResult result = WithBox(
        [&](QWidget* box) {
          auto* message = As<QMessageBox>(box);
          if (message == nullptr) return;
          title = message->windowTitle();
          text = message->text();
          icon = message->icon();
          hasCancel = message->button(QMessageBox::Cancel) != nullptr;
          // The call waits for an answer in either case; this tells whether the box also locks the
          // program's other windows meanwhile.
          modal = QApplication::activeModalWidget() == message;
          if (c.press == QMessageBox::NoButton) {
            message->close();
          } else {
            message->button(c.press)->click();
          }
        },
        [&] { return dialogs_.ShowMessage(c.request); });
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(title.toStdString(), c.request.title.value_or("Vantrel"));
    // The text is shown with bare line feeds, so the expected text drops each carriage return that
    // stands before one.
    EXPECT_EQ(text, QString::fromStdString(c.request.text).replace("\r\n", "\n"));
    const QMessageBox::Icon expectedIcon =
        c.request.icon == MessageIcon::Exclamation   ? QMessageBox::Warning
        : c.request.icon == MessageIcon::Information ? QMessageBox::Information
                                                     : QMessageBox::NoIcon;
    EXPECT_EQ(icon, expectedIcon);
    EXPECT_EQ(hasCancel, c.request.buttons == MessageButtons::OkCancel);
    // Only a box for the whole program blocks the other windows.
    EXPECT_EQ(modal, c.request.programModal);
  }
}

TEST_F(QtDialogsTest, InputBoxOffersTheInitialTextSelectedAndReturnsWhatWasTyped) {
  QString title;
  QString selected;
  QPoint position;
  bool focused = false;
  const std::string typed = WithBox(
      [&](QWidget* box) {
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        title = box->windowTitle();
        selected = edit->selectedText();
        position = box->pos();
        // Asks for the focus inside the box, which does not depend on the window manager having
        // made the box active.
        focused = box->focusWidget() == edit;
        // Typing replaces the selected initial text.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
        // Sent straight to the field and handled before the call returns, so the Ok click that
        // follows already finds the new text. Had "2:00" not been selected, the 5 would have been
        // added to it.
        QApplication::sendEvent(edit, &key);
        ClickButton(box, QDialogButtonBox::Ok);
      },
      [&] {
        return dialogs_.InputBox("Enter minutes as 'mm:ss'", "Custom Time", "2:00", {100, 100});
      });
  EXPECT_EQ(typed, "5");
  EXPECT_EQ(title, "Custom Time");
  EXPECT_EQ(selected, "2:00");
  EXPECT_EQ(position, QPoint(100, 100));
  EXPECT_TRUE(focused);
}

TEST_F(QtDialogsTest, InputBoxCutsAt255AndCancelOrClosingGiveNothing) {
  const std::string longText = WithBox(
      [](QWidget* box) {
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // 300 characters go in and 255 must come out. Only the returned text is checked, so it
        // does not matter whether the field or the code after it does the cutting.
        edit->insert(QString(300, 'x'));
        ClickButton(box, QDialogButtonBox::Ok);
      },
      [&] {
        return dialogs_.InputBox("Enter alarm text:", "Alarm Text", "", {0, 0});
      });
  EXPECT_EQ(longText, std::string(255, 'x'));

  // The initial text is not empty here, so an empty answer proves that cancelling does not hand
  // the initial text back.
  const std::string cancelled =
      WithBox([](QWidget* box) { ClickButton(box, QDialogButtonBox::Cancel); },
              [&] {
                return dialogs_.InputBox("Enter alarm text:", "Alarm Text", "Time is up!", {0, 0});
              });
  EXPECT_EQ(cancelled, "");

  const std::string closed =
      WithBox([](QWidget* box) { box->close(); },
              [&] {
                return dialogs_.InputBox("Enter alarm text:", "Alarm Text", "Time is up!", {0, 0});
              });
  EXPECT_EQ(closed, "");
}

// Gives each test a folder with two plain files and one executable, and puts the current directory
// back afterwards, as it belongs to the whole process and would carry over into later tests.
class QtOpenFileTest : public QtDialogsTest {
 protected:
  QtOpenFileTest() {
    for (const char* name : {"alarm.wav", "notes.txt"})
      WriteFile(name, false);
    WriteFile("tool", true);
  }
  // The destructor's body runs before the members are destroyed, so the process has left the
  // temporary folder by the time that is deleted.
  ~QtOpenFileTest() override { QDir::setCurrent(savedDirectory_); }

  std::string PathOf(const char* name) const { return folder_.filePath(name).toStdString(); }

  // A void method rather than code in the constructor, because ASSERT returns from the function it
  // stands in and a constructor does not allow that.
  void WriteFile(const char* name, bool executable) {
    QFile file(folder_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    // The owner's execute bit is all that sets "tool" apart from the other files, and the program
    // filter test depends on it.
    if (executable) permissions |= QFile::ExeOwner;
    file.setPermissions(permissions);
  }

  QTemporaryDir folder_;
  // Read while the members are set up, so before any test body can change the directory.
  QString savedDirectory_ = QDir::currentPath();
};

TEST_F(QtOpenFileTest, StartsOnTheCurrentValueAndLeavesTheCurrentDirectory) {
  const QString before = QDir::currentPath();
  QString directory;
  QStringList filters;
  QStringList preselected;
  QPoint position;
  const OpenFileRequest request{{100, 100},          "Select Alarm Sound",
                                "Sound files",       "*.wav;*.mid;*.mp3;*.ogg",
                                PathOf("alarm.wav"), {{"WAV", "*.wav;*.mid;*.mp3"}}};
  const std::string chosen = WithBox(
      [&](QWidget* box) {
        auto* dialog = As<QFileDialog>(box);
        if (dialog == nullptr) return;
        directory = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        preselected = dialog->selectedFiles();
        position = dialog->pos();
        // Whatever the dialog does to the current directory is undone afterwards.
        QDir::setCurrent(QDir::rootPath());
        // As a user types the name into the focused name field and presses Open.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // The name matches none of the sound filters and must be accepted all the same: filters
        // limit what is listed, not what may be typed.
        name->setText("notes.txt");
        // QFileDialog declares accept protected while QDialog has it public. The call is virtual,
        // so going through the base still runs the file dialog's own checks.
        static_cast<QDialog*>(dialog)->accept();
      },
      [&] { return dialogs_.OpenFile(request); });
  EXPECT_EQ(chosen, PathOf("notes.txt"));
  EXPECT_EQ(QDir::currentPath(), before);
  EXPECT_EQ(directory, folder_.path());
  // The request's main filter comes first and the extra ones follow; semicolons between patterns
  // become the spaces Qt expects, so "*.wav;*.mid" turns into "*.wav *.mid".
  EXPECT_EQ(filters,
            (QStringList{"Sound files (*.wav *.mid *.mp3 *.ogg)", "WAV (*.wav *.mid *.mp3)"}));
  EXPECT_EQ(preselected, QStringList{folder_.filePath("alarm.wav")});
  EXPECT_EQ(position, QPoint(100, 100));  // no main window: from the screen's origin
}

TEST_F(QtOpenFileTest, ValueInOtherCaseStartsInTheFolderOnDisk) {
  // A value kept in lower case names a folder and a file spelt with capitals on disk.
  ASSERT_TRUE(QDir(folder_.path()).mkdir("Main_Images"));
  QFile picture(folder_.filePath("Main_Images/Night.bmp"));
  // Opening for writing is enough to create the file; it stays empty.
  ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
  picture.close();
  const struct {
    const char* value;
    QStringList preselected;
  } cases[] = {
      {"main_images/night.bmp", {folder_.filePath("Main_Images/Night.bmp")}},
      {"main_images/gone.bmp", {}},  // a file no longer there: at least its folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    QString directory;
    QStringList preselected;
    WithBox(
        [&](QWidget* box) {
          auto* dialog = As<QFileDialog>(box);
          if (dialog == nullptr) return;
          directory = dialog->directory().absolutePath();
          preselected = dialog->selectedFiles();
          dialog->reject();
        },
        [&] {
          return dialogs_.OpenFile(
              OpenFileRequest{{100, 100}, "Select/Add Image", "Images", "*.bmp", PathOf(c.value)});
        });
    EXPECT_EQ(directory.toStdString(), folder_.filePath("Main_Images").toStdString());
    // For the file that is gone only the starting folder is fixed; what the dialog then reports as
    // selected is left open.
    if (!c.preselected.isEmpty()) {
      EXPECT_EQ(preselected.join(";").toStdString(), c.preselected.join(";").toStdString());
    }
  }
}

TEST_F(QtOpenFileTest, EmptyValueStartsInTheCurrentDirectoryAndCancelGivesNothing) {
  // Has to come before the box opens, since with an empty value the current directory is the only
  // hint where to start. The fixture changes it back.
  QDir::setCurrent(folder_.path());
  QString directory;
  const std::string chosen = WithBox(
      [&](QWidget* box) {
        auto* dialog = As<QFileDialog>(box);
        if (dialog == nullptr) return;
        directory = dialog->directory().absolutePath();
        dialog->reject();
      },
      [&] {
        return dialogs_.OpenFile(OpenFileRequest{{100, 100}, "Select App", "EXE", "*.exe", ""});
      });
  EXPECT_EQ(chosen, "");
  EXPECT_EQ(directory, folder_.path());
  EXPECT_EQ(QDir::currentPath(), folder_.path());
}

TEST_F(QtOpenFileTest, ProgramFilterShowsExecutableFilesAndFolders) {
  ASSERT_TRUE(QDir(folder_.path()).mkdir("sub"));
  std::vector<std::pair<std::string, bool>> shown;
  WithBox(
      [&](QWidget* box) {
        auto* dialog = As<QFileDialog>(box);
        if (dialog == nullptr) return;
        // The filtering sits in a proxy model on top of the file system model, so the test has to
        // look at both: the source knows an entry by its path, the proxy decides whether it is
        // listed.
        auto* proxy = dialog->proxyModel();
        ASSERT_NE(proxy, nullptr);
        auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
        ASSERT_NE(files, nullptr);
        for (const char* name : {"tool", "notes.txt", "sub"}) {
          const QModelIndex index = files->index(folder_.filePath(name));
          // A source entry that the proxy filters out maps to an invalid index, which is how a
          // hidden file is recognised.
          shown.emplace_back(name, proxy->mapFromSource(index).isValid());
        }
        dialog->reject();
      },
      [&] {
        return dialogs_.OpenFile(
            OpenFileRequest{{0, 0}, "Select Alarm Applicaton", "EXE", "*.exe", PathOf("tool")});
      });
  // The "*.exe" pattern stands for programs, not for a suffix: "tool" has none and is listed for
  // its execute bit. Folders stay listed so that the user can still move around.
  const std::vector<std::pair<std::string, bool>> expected = {
      {"tool", true}, {"notes.txt", false}, {"sub", true}};
  EXPECT_EQ(shown, expected);
}

TEST_F(QtOpenFileTest, IsPlacedFromTheMainWindowsCorner) {
  // Without a frame the window's corner and that of its contents are the same point, so no title
  // bar height gets into the sum.
  QWidget mainWindow(nullptr, Qt::FramelessWindowHint);
  mainWindow.setGeometry(50, 60, 200, 100);
  mainWindow.show();
  QPoint position;
  WithBox(
      [&](QWidget* box) {
        position = box->pos();
        box->close();
      },
      [&] {
        return dialogs_.OpenFile(OpenFileRequest{{100, 100}, "Select", "WAV", "*.wav", ""});
      });
  // The request's offset is added to the window's corner: 50 + 100 across and 60 + 100 down.
  EXPECT_EQ(position, QPoint(150, 160));
}

TEST_F(QtDialogsTest, ColourDialogPreselectsAndHandsBackTheCustomColours) {
  CustomColorArray custom{};
  // Sixteen different colours, so that a swapped or shifted entry shows; entry 5 is red 5, green
  // 10, blue 15, or 0x0F0A05.
  for (int i = 0; i < 16; ++i)
    custom[i] = MakeColor(i, 2 * i, 3 * i);
  // Kept apart because the call writes the dialog's custom colours back into the array it is
  // given.
  const CustomColorArray passed = custom;
  QColor preselected;
  std::vector<Color> shownCustom;
  const std::optional<Color> chosen = WithBox(
      [&](QWidget* box) {
        auto* dialog = As<QColorDialog>(box);
        if (dialog == nullptr) return;
        preselected = dialog->currentColor();
        for (int i = 0; i < 16; ++i) {
          // Qt keeps the custom colours once for the whole program, not per dialog, hence the
          // static call.
          const QColor c = QColorDialog::customColor(i);
          shownCustom.push_back(MakeColor(c.red(), c.green(), c.blue()));
        }
        QColorDialog::setCustomColor(5, QColor(255, 0, 0));  // as "Add to Custom Colors" does
        dialog->setCurrentColor(QColor(0, 0, 255));
        dialog->accept();
      },
      [&] {
        return dialogs_.ChooseColor({200, 200}, 0x336699, custom);
      });
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, 0xFF0000);  // blue in 0x00BBGGRR
  // The lowest byte is red, so 0x336699 opens as red 0x99, green 0x66 and blue 0x33.
  EXPECT_EQ(preselected, QColor(0x99, 0x66, 0x33));
  EXPECT_EQ(shownCustom, std::vector<Color>(passed.begin(), passed.end()));
  // The entry changed in the dialog comes back as red in the low byte, and its neighbour comes
  // back as it went in.
  EXPECT_EQ(custom[5], 0x0000FF);
  EXPECT_EQ(custom[4], passed[4]);

  const std::optional<Color> cancelled =
      WithBox([](QWidget* box) { As<QColorDialog>(box)->reject(); },
              [&] {
                return dialogs_.ChooseColor({200, 200}, 0x336699, custom);
              });
  // Cancelling gives no colour at all, so the caller cannot mistake the preselected colour for a
  // choice.
  EXPECT_FALSE(cancelled.has_value());
}

TEST_F(QtDialogsTest, FontDialogStartsOnTheFontAndReturnsTheChoice) {
  QFont start;
  const FontChoice choice = WithBox(
      [&](QWidget* box) {
        auto* dialog = As<QFontDialog>(box);
        if (dialog == nullptr) return;
        start = dialog->currentFont();
        QFont next("Liberation Sans");
        next.setPointSize(15);  // Qt's dialog offers whole point sizes only
        next.setItalic(true);
        next.setUnderline(true);
        next.setStrikeOut(true);
        dialog->setCurrentFont(next);
        dialog->accept();
      },
      [&] {
        return dialogs_.ChooseFont({100, 100}, FontChoice{"Liberation Mono", 12, 1});
      });
  EXPECT_EQ(start.family(), "Liberation Mono");
  EXPECT_EQ(start.pointSize(), 12);
  EXPECT_TRUE(start.bold());
  EXPECT_FALSE(start.italic());
  EXPECT_EQ(choice.face, "Liberation Sans");
  EXPECT_DOUBLE_EQ(choice.points, 15.0);
  // Bold is 1 and italic 2, with 4 and 8 for underline and strikeout. The new font is not bold, so
  // the 1 it started with must be gone.
  EXPECT_EQ(choice.attr, 2 | 4 | 8);

  const FontChoice cancelled =
      WithBox([](QWidget* box) { As<QFontDialog>(box)->reject(); },
              [&] {
                return dialogs_.ChooseFont({100, 100}, FontChoice{"Liberation Mono", 12, 1});
              });
  // An empty face is the sign of a cancelled dialog, as the result always is a FontChoice.
  EXPECT_EQ(cancelled.face, "");
}

// Every box is the window manager's transient of the main window, so that it is stacked above
// it even while the main window is topmost, and opens active; the main window stays its own.
TEST_F(QtDialogsTest, EveryBoxOpensAboveTheMainWindowWithTheFocus) {
  QWidget mainWindow(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  mainWindow.setGeometry(50, 60, 200, 100);
  mainWindow.show();
  // The main window holds the focus first, so a box found active must have taken it over.
  mainWindow.activateWindow();
  const MessageBoxRequest message{"Text", "Title", MessageIcon::Information, MessageButtons::Ok,
                                  false};
  CustomColorArray custom{};
  // The five calls return different types; wrapped as functions without a result they can share
  // one loop.
  const std::vector<std::pair<const char*, std::function<void()>>> boxes = {
      {"message box", [&] { dialogs_.ShowMessage(message); }},
      {"input box",
       [&] {
         dialogs_.InputBox("Prompt", "Title", "", {10, 10});
       }},
      {"open-file dialog",
       [&] {
         dialogs_.OpenFile(OpenFileRequest{{100, 100}, "Select", "WAV", "*.wav", ""});
       }},
      {"colour dialog",
       [&] {
         dialogs_.ChooseColor({200, 200}, 0, custom);
       }},
      {"font dialog",
       [&] {
         dialogs_.ChooseFont({100, 100}, FontChoice{"Liberation Mono", 12, 1});
       }},
  };
  const auto expectAbove = [&](QWidget* box) {
    ASSERT_NE(box->windowHandle(), nullptr);
    // The tie to the main window is made between the native windows only. The box must have no
    // parent widget, as the last check here demands.
    EXPECT_EQ(box->windowHandle()->transientParent(), mainWindow.windowHandle());
    EXPECT_EQ(QApplication::activeWindow(), box);
    EXPECT_EQ(box->parentWidget(), nullptr);
  };
  for (const auto& entry : boxes) {
    SCOPED_TRACE(entry.first);
    WithBox([&](QWidget* box) { expectAbove(box); },
            [&] {
              entry.second();
              // A dummy value, because WithBox stores and returns what run gives and cannot do
              // that with void.
              return 0;
            });
  }
  // This call returns at once with the box still open, so there is no nested loop to drive it from
  // and the test works on the box directly.
  dialogs_.ShowMessageModeless(message);
  QWidget* modeless = testing::OpenBox();
  ASSERT_NE(modeless, nullptr);
  // Activation comes from the window system as an event, so events are handled for up to 20
  // rounds. If it never comes, the check below reports it.
  for (int i = 0; i < 20 && QApplication::activeWindow() != modeless; ++i)
    QCoreApplication::processEvents();
  SCOPED_TRACE("modeless box");
  expectAbove(modeless);
  // Nothing else closes this box, and a later test would find it as the open one.
  modeless->close();
}

// A stored face that is not installed is drawn in the face the font system puts in its place;
// the dialog opens on that one, and OK alone keeps what was stored, the missing face included.
// A change of one part keeps the others as stored.
TEST_F(QtDialogsTest, FontDialogOpensOnTheFaceInUseAndOkAloneKeepsTheStoredFont) {
  struct Case {
    FontChoice stored;
    double shownPoints;
  };
  const Case cases[] = {
      {{"Courier New", 68, 1}, 68},
      {{"Liberation Mono", 0, 2 | 4}, 8},  // size 0 means 8 points
      {{"Liberation Sans", 20, 1 | 8}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.face);
    QFont drawn(QString::fromStdString(c.stored.face));
    SetFontStyle(drawn, c.stored.attr);
    // Asks the font system which family it really uses, so the test holds whether or not "Courier
    // New" is installed.
    const QString inUse = QFontInfo(drawn).family();
    QFont start;
    const FontChoice choice = WithBox(
        [&](QWidget* box) {
          auto* dialog = As<QFontDialog>(box);
          if (dialog == nullptr) return;
          start = dialog->currentFont();
          // Accepted untouched: the size 0 shown as 8 must come back as 0, and a replaced face
          // under its stored name.
          dialog->accept();
        },
        [&] {
          return dialogs_.ChooseFont({100, 100}, c.stored);
        });
    EXPECT_EQ(start.family().toStdString(), inUse.toStdString());
    EXPECT_DOUBLE_EQ(start.pointSizeF(), c.shownPoints);
    EXPECT_EQ(start.bold(), (c.stored.attr & 1) != 0);
    EXPECT_EQ(start.italic(), (c.stored.attr & 2) != 0);
    EXPECT_EQ(choice.face, c.stored.face);
    EXPECT_DOUBLE_EQ(choice.points, c.stored.points);
    EXPECT_EQ(choice.attr, c.stored.attr);
  }

  const FontChoice italic = WithBox(
      [](QWidget* box) {
        auto* dialog = As<QFontDialog>(box);
        if (dialog == nullptr) return;
        // Built from the family the dialog shows, with the size and weight it shows as well, so
        // italic is the only difference from the opening font.
        QFont font(dialog->currentFont().family(), 8, QFont::Bold, true);
        dialog->setCurrentFont(font);
        dialog->accept();
      },
      [&] {
        return dialogs_.ChooseFont({100, 100}, FontChoice{"Courier New", 0, 1});
      });
  // Only the style moves, from 1 to 3. The face and the 0 stay as stored, although the dialog
  // worked with the face in use and 8 points.
  EXPECT_EQ(italic.face, "Courier New");
  EXPECT_DOUBLE_EQ(italic.points, 0);
  EXPECT_EQ(italic.attr, 1 | 2);
}

}  // namespace
}  // namespace vantrel
