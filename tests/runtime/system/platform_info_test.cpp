// Platform information: each key's answer in its form, the language table,
// the folders, and the device identifier's file.
#include "runtime/system/platform_info.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/machine/machine_fake.h"
#include "platform/system/system.h"
#include "runtime/log_file.h"
#include "runtime/data/locale_codes.h"
#include "tests/runtime/recording_services.h"
#include "tests/runtime/temp_files.h"

namespace {

// Copies the answer into a std::string so tests compare plain text.
std::string Ask(const char* key) { return PlatformInfo(DynString(key)).c_str(); }

class PlatformInfoTest : public ::testing::Test {
 protected:
  // Each test gets an empty data folder, a documents path in the temporary area, and the fake
  // machine. It also gets recording services, whose script knows one GL extension, and an empty
  // log.
  void SetUp() override {
    machine.dataFolder = TempPath("data");
    machine.documentsFolder = TempPath("docs");
    std::filesystem::remove_all(machine.dataFolder);
    std::filesystem::create_directories(machine.dataFolder);
    MachineFakeInstall(&machine);
    RegisterRecordingServices();
    Script().glExtensions = {"GL_ARB_multitexture"};
    LogDeleteFile();
  }
  void TearDown() override { MachineFakeRemove(); }

  // The identifier's file sits in a subfolder of the data folder.
  std::string IdFile() const { return machine.dataFolder + "/Vantrel/vantrel.deviceid"; }

  MachineFake machine;
};

TEST_F(PlatformInfoTest, FixedAnswersAndUnknownKeys) {
  const struct {
    const char* key;
    const char* answer;
  } kCases[] = {
      {"", "LINUX"},     {"DEVICE", "DESKTOP"}, {"device", "DESKTOP"}, {"Device", "DESKTOP"}, {"VERSION", "000.001"},
      {"GLEXT", "NO_DATA"}, {"WIN32", "NO_DATA"}, {"DESKTOP", "NO_DATA"}, {"TIMES", "NO_DATA"}, {" ID", "NO_DATA"},
  };
  // Known keys match in any case. The empty key names the platform, while near misses such as "
  // ID" with a space or a bare "GLEXT" answer NO_DATA.
  for (const auto& c : kCases) EXPECT_EQ(Ask(c.key), c.answer) << "key \"" << c.key << "\"";
}

TEST_F(PlatformInfoTest, BuildAnswers) {
  // A month abbreviation, a space-padded day and a four-digit year, then a dash and the time as
  // hours, minutes and seconds.
  EXPECT_THAT(Ask("COMPILED"), testing::MatchesRegex("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123][0-9] "
                                                     "[0-9]{4}-[0-2][0-9]:[0-5][0-9]:[0-6][0-9]"));
  // hostid answers eight lowercase hex digits.
  EXPECT_THAT(Ask("hostid"), testing::MatchesRegex("[0-9a-f]{8}"));
}

TEST_F(PlatformInfoTest, GlExtensionsAreLookedUpAsWritten) {
  // A found extension answers "1" and logs nothing.
  EXPECT_EQ(Ask("GLEXT:GL_ARB_multitexture"), "1");
  EXPECT_EQ(Ask("glext:GL_ARB_multitexture"), "1") << "the key's case does not matter";
  EXPECT_EQ(LogText(), "");
  EXPECT_EQ(Ask("GLEXT:gl_arb_multitexture"), "0") << "the name's case does";
  EXPECT_EQ(Ask("GLEXT:GL_ARB"), "0") << "a part of a name is not a name";
  EXPECT_EQ(Ask("GLEXT:"), "0");
  // The name filled to 35 characters; the failures run together.
  auto failed = [](const std::string& name) {
    // Each failure logs "ext: ", the name padded with spaces to 35 characters, then "   [FAILED]"
    // with no line end; e.g. "GL_ARB" takes 29 spaces.
    return "ext: " + name + std::string(35 - name.size(), ' ') + "   [FAILED]";
  };
  EXPECT_EQ(LogText(), failed("gl_arb_multitexture") + failed("GL_ARB") + failed(""));
}

TEST_F(PlatformInfoTest, TimesAnswerAsCalendarTexts) {
  const char* form = "[0-9]{4,}-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9]";
  // Local and UTC times share one form, with a year of at least four digits.
  EXPECT_THAT(Ask("TIME"), testing::MatchesRegex(form));
  EXPECT_THAT(Ask("utctime"), testing::MatchesRegex(form));
}

TEST_F(PlatformInfoTest, BatteryAndDpiAreBounded) {
  const struct {
    int32_t battery;
    const char* answer;
  } kBatteries[] = {{57, "57"}, {0, "0"}, {100, "100"}, {kBatteryUnknown, "100"}};
  for (const auto& c : kBatteries) {
    machine.batteryPercent = c.battery;
    // Values from 0 to 100 pass through, and kBatteryUnknown answers 100.
    EXPECT_EQ(Ask("BATTERY"), c.answer) << c.battery;
  }
  const struct {
    int32_t dpi;
    const char* answer;
  } kScreens[] = {{72, "96"}, {95, "96"}, {96, "96"}, {120, "120"}, {0, "96"}};
  for (const auto& c : kScreens) {
    machine.screenDpi = c.dpi;
    // Values below 96, 0 included, answer 96; 96 and above pass through as given.
    EXPECT_EQ(Ask("DPI"), c.answer) << c.dpi;
  }
}

TEST_F(PlatformInfoTest, LocaleCodes) {
  const struct {
    uint16_t language;
    const char* code;
  } kCases[] = {
      {0x0409, "uk"}, {0x0809, "us"}, {0x0417, "us"}, {0x0000, "us"}, {0x0408, "gr"}, {0x0411, "jp"},
      {0x0C04, "zh"}, {0x0404, "ch"}, {0x0804, "ch"}, {0x0422, "uk"}, {0x041A, "hr"}, {0x081A, "sr"},
      {0x0407, "de"}, {0x500A, "es"}, {0x0465, "di"}, {0x0445, "be"},
  };
  for (const auto& c : kCases) {
    // The language is set on the fake machine before each question, so every case runs in this one
    // test.
    machine.uiLanguage = c.language;
    EXPECT_EQ(Ask("LOCALE"), c.code) << std::hex << c.language;
  }
}

TEST_F(PlatformInfoTest, Folders) {
  EXPECT_EQ(Ask("DOCUMENTS"), machine.documentsFolder);
  // APPDATA adds the subfolder to the data folder and creates it when missing.
  EXPECT_EQ(Ask("APPDATA"), machine.dataFolder + "/Vantrel");
  EXPECT_TRUE(std::filesystem::is_directory(machine.dataFolder + "/Vantrel")) << "made when missing";
  const std::string temp = Ask("TEMP");
  // TEMP ends with exactly one slash after the platform's temporary folder.
  EXPECT_EQ(temp, PlatTempFolder() + (PlatTempFolder().back() == '/' ? "" : "/"));
  machine.documentsFolder.clear();
  machine.dataFolder.clear();
  // An empty folder from the machine answers NO_DATA.
  EXPECT_EQ(Ask("DOCUMENTS"), "NO_DATA");
  EXPECT_EQ(Ask("APPDATA"), "NO_DATA");
  EXPECT_EQ(Ask("ID"), "FA17ED") << "an identifier with nowhere to be kept";
}

TEST_F(PlatformInfoTest, TheIdentifierIsMadeOnceAndKept) {
  const std::string first = Ask("ID");
  // A new identifier is 32 uppercase hex digits, that is 16 random bytes, and it is written to the
  // file.
  EXPECT_THAT(first, testing::MatchesRegex("[0-9A-F]{32}"));
  EXPECT_EQ(ReadFileBytes(IdFile()), first) << "stored without a line end";
  EXPECT_EQ(Ask("id"), first) << "a later call reads it back";
  machine.nextRandom = 0;
  std::filesystem::remove(IdFile());
  // Removing the file makes the next question build a new identifier.
  EXPECT_EQ(Ask("ID"), "000102030405060708090A0B0C0D0E0F") << "from the system's random bytes, in order";
}

TEST_F(PlatformInfoTest, TheStoredIdentifierIsReadTrimmedAndReplacedWhenBlank) {
  std::filesystem::create_directories(machine.dataFolder + "/Vantrel");
  WriteFileBytes(IdFile(), std::string(" 1234abcd\r\n\0rest", 17));
  // Reading stops at the zero byte and surrounding whitespace is trimmed, so " 1234abcd\r\n\0rest"
  // gives "1234abcd".
  EXPECT_EQ(Ask("ID"), "1234abcd");
  WriteFileBytes(IdFile(), " \t\r\n");
  const std::string fresh = Ask("ID");
  EXPECT_EQ(fresh.size(), 32u) << "a blank file gets a new identifier";
  EXPECT_EQ(ReadFileBytes(IdFile()), fresh);
  WriteFileBytes(IdFile(), std::string(10000, 'A'));
  // A longer file is cut to its first 4096 bytes.
  EXPECT_EQ(Ask("ID"), std::string(4096, 'A')) << "no more than a short text is read";
}

TEST_F(PlatformInfoTest, AFolderInTheIdentifiersPlace) {
  std::filesystem::create_directories(IdFile());
  // An empty folder at the file's path is replaced by the file.
  EXPECT_EQ(Ask("ID").size(), 32u) << "an empty folder gives way to the file";
  EXPECT_TRUE(std::filesystem::is_regular_file(IdFile()));
  std::filesystem::remove(IdFile());
  std::filesystem::create_directories(IdFile() + "/inside");
  // A folder with content is kept, and the answer falls back to the fixed text.
  EXPECT_EQ(Ask("ID"), "FA17ED") << "a folder that holds something stays";
  machine.randomWorks = false;
  std::filesystem::remove_all(IdFile());
  EXPECT_EQ(Ask("ID"), "FA17ED") << "no random source, no identifier";
}

}  // namespace
