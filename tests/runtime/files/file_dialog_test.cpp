// The file dialog command on a scripted dialog: the filter handed over, the
// name given back, the folder put back, and the screen the project wants.
#include "runtime/files/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dialogs/dialogs_fake.h"
#include "platform/files/files.h"
#include "runtime/engine_state.h"
#include "runtime/log_file.h"
#include "tests/runtime/recording_services.h"
#include "tests/runtime/temp_files.h"

namespace {

// Each test starts from the scripted dialog, the recording services and an empty log, with no
// renderer, input or sound device and windowed mode, so LogLines() holds only the calls a test
// provokes.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DialogFakeInstall(&dialog);
    RegisterRecordingServices();
    LogDeleteFile();
    EngineState& e = Engine();
    e.renderer = nullptr;
    e.input = nullptr;
    e.soundDevice = nullptr;
    e.fullScreen = 0;
    // The current folder is saved so TearDown can put it back whatever a test leaves behind.
    folder = PlatCurrentFolderGet();
  }
  void TearDown() override {
    // The folder is restored and the device pointers are cleared so the next test never sees this
    // test's static objects.
    PlatCurrentFolderSet(folder.c_str());
    EngineState& e = Engine();
    e.renderer = nullptr;
    e.input = nullptr;
    e.soundDevice = nullptr;
    e.fullScreen = 0;
    DialogFakeRemove();
  }

  DialogFake dialog;
  std::string folder;
};

TEST_F(FileDialogTest, TheFilterIsHandedOverInPartsAndTheNameComesBackWithSlashes) {
  dialog.chosen = "C:\\data\\a.png";
  // Each '|' splits the filter into the parts the dialog receives, and the backslashes of the
  // chosen name come back as forward slashes.
  EXPECT_STREQ(FileDialog(1, DynString("Pictures|*.png;*.bmp|All files|*.*")).c_str(), "C:/data/a.png");
  EXPECT_TRUE(dialog.open);
  EXPECT_EQ(dialog.filterParts, (std::vector<std::string>{"Pictures", "*.png;*.bmp", "All files", "*.*"}));
  EXPECT_EQ(dialog.folder, folder) << "the dialog starts in the current folder";
  // The dialog is given 1024 bytes of room for the name.
  EXPECT_EQ(dialog.size, 1024u);
  dialog.chosen = "/home/user/save.dat";
  // A first argument of 0 leaves dialog.open false, while 1 set it above.
  EXPECT_STREQ(FileDialog(0, DynString("Saves|*.dat")).c_str(), "/home/user/save.dat");
  EXPECT_FALSE(dialog.open);
}

TEST_F(FileDialogTest, NoChoiceIsNoFile) {
  const struct {
    bool chooses;
    std::string chosen;
  } kCases[] = {{false, "/x/a.png"}, {true, ""}, {true, std::string(1024, 'n')}};
  for (const auto& c : kCases) {
    dialog.chooses = c.chooses;
    dialog.chosen = c.chosen;
    EXPECT_STREQ(FileDialog(1, DynString("All|*.*")).c_str(), "NO_FILE") << c.chooses << " " << c.chosen.size();
    EXPECT_STREQ(FileDialog(0, DynString("All|*.*")).c_str(), "NO_FILE");
  }
}

TEST_F(FileDialogTest, TheFolderComesBackAfterTheUserBrowsedElsewhere) {
  dialog.browseTo = TempDir();
  dialog.chooses = false;
  // The dialog moves the current folder while it is open, and even a cancelled dialog with an
  // empty filter must restore it.
  FileDialog(1, DynString(""));
  EXPECT_EQ(PlatCurrentFolderGet(), folder);
}

TEST_F(FileDialogTest, ALongFilterIsCutToItsRoom) {
  std::string filter = "Many|";
  for (int i = 0; i < 400; ++i) filter += "*.x" + std::to_string(i) + ";";
  dialog.chosen = "/a";
  EXPECT_STREQ(FileDialog(1, DynString(filter.c_str())).c_str(), "/a");
  ASSERT_EQ(dialog.filterParts.size(), 2u);
  // The filter is cut to 1022 bytes, so the part after the 5 bytes of "Many|" keeps 1022 - 5 =
  // 1017.
  EXPECT_EQ(dialog.filterParts[1].size(), 1022u - 5u);
}

TEST_F(FileDialogTest, AWindowedProjectGetsItsWindowBack) {
  // Only the address of the static char is used, so the engine sees a renderer while the recording
  // services log its calls.
  static char renderer;
  Engine().renderer = reinterpret_cast<OpenGLSorvanti*>(&renderer);
  dialog.chooses = false;
  FileDialog(1, DynString("All|*.*"));
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"+renderer.leaveFullScreen", "+renderer.applyWindowMode"}));
}

void WhileOpen() { Record("dialog open"); }

TEST_F(FileDialogTest, AFullScreenProjectIsFullScreenAgainAfterFiveFrames) {
  static char renderer, input, sound;
  EngineState& e = Engine();
  e.renderer = reinterpret_cast<OpenGLSorvanti*>(&renderer);
  e.input = reinterpret_cast<InputDevices*>(&input);
  e.soundDevice = reinterpret_cast<SoundDevice*>(&sound);
  e.fullScreen = 1;
  e.windowWidth = 800;
  e.windowHeight = 480;
  e.mainWindow = 0;
  dialog.whileOpen = WhileOpen;
  dialog.chosen = "/a.png";
  // WhileOpen logs while the dialog is open, so the expected order shows full screen left before
  // the dialog, and screen mode, input and sound restored after it at the 800x480 set above.
  EXPECT_STREQ(FileDialog(1, DynString("All|*.*")).c_str(), "/a.png");
  const std::vector<std::string> lines = LogLines();
  const std::vector<std::string> first(lines.begin(), lines.begin() + 7);
  EXPECT_EQ(first, (std::vector<std::string>{"+renderer.leaveFullScreen", "+dialog open",
                                             "+renderer.setScreenMode 800x480 full 1", "+input.pointerReapply",
                                             "+input.setWindow 1", "+sound.setCooperative window 1",
                                             "+input.mouseSnapshot"}));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "+renderer.showScreen hook 0") +
                std::count(lines.begin(), lines.end(), "+renderer.showScreen hook 1"),
            5)
      << "five frames are shown before the command returns";
  EXPECT_EQ(e.mainWindow, 0x5150u) << "the main window is the renderer's";
}

}  // namespace
