// The machine on Linux: the language from the locale variables, the user's
// folders from the XDG variables and the user-folders file, random bytes.
#include "platform/machine/machine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "tests/support/display_required.h"
#include "tests/support/scoped_variables.h"
#include "tests/support/test_files.h"

namespace {

// The language part and the region part both choose the number: de_DE and de_CH differ, a bare de
// matches de_DE, en_IN gets the en_US number, and @latin changes sr_RS. C, POSIX, C.UTF-8, an
// empty string and an unknown locale all give 0.
TEST(PlatformMachine, LanguageOfLocale) {
  const struct {
    const char* locale;
    uint16_t id;
  } kCases[] = {
      {"de_DE.UTF-8", 0x0407}, {"de_CH.UTF-8", 0x0807}, {"de", 0x0407},          {"en_US.UTF-8", 0x0409},
      {"en_GB", 0x0809},       {"en_IN", 0x0409},       {"el_GR.UTF-8", 0x0408}, {"ja_JP.eucJP", 0x0411},
      {"zh_TW.UTF-8", 0x0404}, {"zh_CN", 0x0804},       {"zh_HK.UTF-8", 0x0C04}, {"sr_RS@latin", 0x081A},
      {"sr_RS", 0x0C1A},       {"hr_HR", 0x041A},       {"pt_BR", 0x0416},       {"pt_PT", 0x0816},
      {"nb_NO.UTF-8", 0x0414}, {"rm_CH", 0x0417},       {"kok_IN", 0x0457},      {"C", 0},
      {"POSIX", 0},            {"", 0},                 {"C.UTF-8", 0},          {"xx_YY", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(PlatLanguageOfLocale(c.locale), c.id) << c.locale;
  // A null locale gives 0 as well.
  EXPECT_EQ(PlatLanguageOfLocale(nullptr), 0);
}

// Each variable set here outranks the ones set before it. LANG alone gives its language,
// LC_MESSAGES overrides LANG, and LC_ALL overrides both; with none set the language is 0.
TEST(PlatformMachine, LanguageComesFromTheMessagesLocale) {
  Variables v;
  v.Set("LC_ALL", nullptr);
  v.Set("LC_MESSAGES", nullptr);
  v.Set("LANG", "fr_FR.UTF-8");
  EXPECT_EQ(PlatMachineLinux().uiLanguage(), 0x040C);
  v.Set("LC_MESSAGES", "it_IT.UTF-8");
  EXPECT_EQ(PlatMachineLinux().uiLanguage(), 0x0410);
  v.Set("LC_ALL", "ru_RU.UTF-8");
  EXPECT_EQ(PlatMachineLinux().uiLanguage(), 0x0419);
  v.Set("LC_ALL", nullptr);
  v.Set("LC_MESSAGES", nullptr);
  v.Set("LANG", nullptr);
  EXPECT_EQ(PlatMachineLinux().uiLanguage(), 0);
}

// With HOME set and both XDG variables unset, the documents folder is HOME/Documents and the data
// folder is HOME/.local/share.
TEST(PlatformMachine, FoldersFollowTheXdgVariables) {
  Variables v;
  const std::string home = TestTempDir() + "/home";
  v.Set("HOME", home.c_str());
  v.Set("XDG_CONFIG_HOME", nullptr);
  v.Set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(PlatMachineLinux().documentsFolder(), home + "/Documents");
  EXPECT_EQ(PlatMachineLinux().dataFolder(), home + "/.local/share");
  EXPECT_TRUE(PlatPathQuery((home + "/.local/share").c_str()).isFolder) << "the data folder is made with its parents";

  const std::string config = TestTempDir() + "/config";
  std::filesystem::create_directories(config);
  // The user-folders file is read from XDG_CONFIG_HOME. Its comment line and desktop entry are
  // passed over, and $HOME in the documents entry becomes the HOME value; an absolute path is
  // taken as written.
  WriteFileBytes(config + "/user-dirs.dirs",
                 "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n");
  v.Set("XDG_CONFIG_HOME", config.c_str());
  EXPECT_EQ(PlatMachineLinux().documentsFolder(), home + "/Papiere");
  WriteFileBytes(config + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
  EXPECT_EQ(PlatMachineLinux().documentsFolder(), "/srv/docs");

  const std::string data = TestTempDir() + "/data";
  v.Set("XDG_DATA_HOME", data.c_str());
  // An absolute XDG_DATA_HOME is used as the data folder itself.
  EXPECT_EQ(PlatMachineLinux().dataFolder(), data);
  v.Set("XDG_DATA_HOME", "relative/ignored");
  EXPECT_EQ(PlatMachineLinux().dataFolder(), home + "/.local/share") << "a relative XDG folder is ignored";
}

TEST(PlatformMachine, RandomBytesDiffer) {
  uint8_t a[16] = {}, b[16] = {};
  ASSERT_TRUE(PlatMachineLinux().randomBytes(a, sizeof a));
  ASSERT_TRUE(PlatMachineLinux().randomBytes(b, sizeof b));
  // By chance, two independent 16-byte draws come out equal once in 2 to the 128th power.
  EXPECT_NE(std::string(a, a + 16), std::string(b, b + 16));
}

TEST(PlatformMachine, BatteryAndScreenAnswerInRange) {
  const int32_t battery = PlatMachineLinux().batteryPercent();
  // The battery is read before the display requirement, so it is still checked where that
  // requirement ends the test.
  EXPECT_TRUE((battery >= 0 && battery <= 100) || battery == kBatteryUnknown) << battery;
  REQUIRE_DISPLAY();  // the screen is asked of a display
  EXPECT_EQ(PlatMachineLinux().screenDpi(), 96) << "a display whose desktop sets no scaling";
}

}  // namespace
