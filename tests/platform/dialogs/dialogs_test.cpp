// GTK's file dialogs on the test's display, driven as a user drives them:
// xdotool finds the dialog, types a name and presses Return or Escape. Every
// drive runs inside a time-out, and a dialog that is still open afterwards is
// cancelled, so a failure never leaves the test waiting.
#include "platform/dialogs/dialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/display_required.h"
#include "tests/support/scoped_variables.h"
#include "tests/support/test_files.h"

namespace {

constexpr char kFilter[] = "Pictures\0*.png;*.BMP\0All files\0*.*\0";

class GtkDialogsDriven : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();  // the dialogs are driven on a display
    variables.Set("CI", nullptr);  // this test is the user the dialog waits for
    variables.Set("GSETTINGS_BACKEND", "memory");
    variables.Set("NO_AT_BRIDGE", "1");
    // GTK remembers chosen files in the user's data folder: the test's own.
    variables.Set("XDG_DATA_HOME", (TestTempDir() + "/data").c_str());
    folder = TestTempDir() + "/pick";
    std::filesystem::create_directories(folder);
    WriteFileBytes(folder + "/a.png", "png");
    WriteFileBytes(folder + "/b.txt", "txt");
  }

  // Runs the dialog while a second thread drives it with the xdotool steps
  // (a shell fragment; $wid is the dialog's window).
  bool Run(bool open, const std::string& steps, std::string* chosen) {
    const char* title = open ? "Open" : "Save As";
    std::atomic<bool> done{false};
    std::thread driver([&] {
      const std::string find = std::string("for i in $(seq 100); do wid=$(xdotool search --onlyvisible --name '^") +
                               title + "$' | head -1); [ -n \"$wid\" ] && break; sleep 0.1; done; " +
                               "[ -n \"$wid\" ] || exit 1; xdotool windowfocus --sync $wid; sleep 0.5; ";
      std::system(("timeout 20 sh -c '" + Quoted(find + steps) + "'").c_str());
      // Whatever happened, the dialog does not stay open.
      for (int i = 0; i < 100 && !done; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (i % 10 == 9)
          std::system((std::string("xdotool search --onlyvisible --name '^") + title +
                       "$' key --window %@ Escape >/dev/null 2>&1").c_str());
      }
    });
    char file[1024];
    const bool result = PlatDialogsGtk().fileDialog(open, kFilter, folder.c_str(), file, sizeof file);
    done = true;
    driver.join();
    *chosen = result ? file : "";
    return result;
  }

  // The fragment inside single quotes of sh -c.
  static std::string Quoted(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out;
  }

  Variables variables;
  std::string folder;
};

TEST_F(GtkDialogsDriven, OpenGivesTheChosenFile) {
  std::string chosen;
  EXPECT_TRUE(Run(true, "xdotool type --delay 30 \"" + folder + "/a.png\"; sleep 0.5; xdotool key Return", &chosen));
  EXPECT_EQ(chosen, folder + "/a.png");
}

TEST_F(GtkDialogsDriven, SaveGivesTheTypedName) {
  std::string chosen;
  EXPECT_TRUE(Run(false,
                  "xdotool key ctrl+a; xdotool type --delay 30 \"" + folder +
                      "/new.png\"; sleep 0.5; xdotool key Return",
                  &chosen));
  EXPECT_EQ(chosen, folder + "/new.png");
  EXPECT_FALSE(PathExists(folder + "/new.png")) << "the dialog only names the file";
}

TEST_F(GtkDialogsDriven, CancelGivesNothing) {
  std::string chosen;
  EXPECT_FALSE(Run(true, "xdotool key Escape", &chosen));
  EXPECT_FALSE(Run(false, "xdotool key Escape", &chosen));
}

TEST_F(GtkDialogsDriven, NoDialogWithoutAUserToAnswerIt) {
  char file[64] = "left over";
  variables.Set("CI", "true");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(PlatDialogsGtk().fileDialog(true, kFilter, folder.c_str(), file, sizeof file));
  variables.Set("CI", nullptr);
  variables.Set("DISPLAY", nullptr);
  EXPECT_FALSE(PlatDialogsGtk().fileDialog(false, kFilter, folder.c_str(), file, sizeof file));
  EXPECT_STREQ(file, "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "nothing waited";
}

}  // namespace
