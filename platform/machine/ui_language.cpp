// POSIX locale names to the 16-bit language identifiers the runtime's
// language table is keyed by: the language, then where it matters the
// territory or the script, picks the identifier.
#include <cstring>
#include <string>

#include "platform/machine/machine.h"

namespace {

// A row matches when its language equals the locale's language and its territory is empty or
// equals the locale's territory. The first matching row in table order wins.
struct LanguageRow {
  const char* language;
  const char* territory;  // "" = any
  uint16_t id;
};

// Rows with a territory come before the language's general row.
constexpr LanguageRow kLanguages[] = {
    {"af", "", 0x0436},   {"ar", "", 0x0401},   {"as", "", 0x044D},   {"az", "", 0x042C},   {"be", "", 0x0423},
    {"bg", "", 0x0402},   {"bn", "", 0x0445},   {"ca", "", 0x0403},   {"cs", "", 0x0405},   {"da", "", 0x0406},
    {"de", "CH", 0x0807}, {"de", "AT", 0x0C07}, {"de", "LU", 0x1007}, {"de", "LI", 0x1407}, {"de", "", 0x0407},
    {"dv", "", 0x0465},   {"el", "", 0x0408},   {"en", "GB", 0x0809}, {"en", "AU", 0x0C09}, {"en", "CA", 0x1009},
    {"en", "NZ", 0x1409}, {"en", "IE", 0x1809}, {"en", "ZA", 0x1C09}, {"en", "JM", 0x2009}, {"en", "BZ", 0x2809},
    {"en", "TT", 0x2C09}, {"en", "ZW", 0x3009}, {"en", "PH", 0x3409}, {"en", "", 0x0409},   {"es", "", 0x040A},
    {"et", "", 0x0425},   {"eu", "", 0x042D},   {"fa", "", 0x0429},   {"fi", "", 0x040B},   {"fo", "", 0x0438},
    {"fr", "BE", 0x080C}, {"fr", "CA", 0x0C0C}, {"fr", "CH", 0x100C}, {"fr", "LU", 0x140C}, {"fr", "MC", 0x180C},
    {"fr", "", 0x040C},   {"gl", "", 0x0456},   {"gu", "", 0x0447},   {"he", "", 0x040D},   {"hi", "", 0x0439},
    {"hr", "", 0x041A},   {"hu", "", 0x040E},   {"hy", "", 0x042B},   {"id", "", 0x0421},   {"is", "", 0x040F},
    {"it", "CH", 0x0810}, {"it", "", 0x0410},   {"iw", "", 0x040D},   {"ja", "", 0x0411},   {"ka", "", 0x0437},
    {"kk", "", 0x043F},   {"kn", "", 0x044B},   {"ko", "", 0x0412},   {"kok", "", 0x0457},  {"ky", "", 0x0440},
    {"lt", "", 0x0427},   {"lv", "", 0x0426},   {"mk", "", 0x042F},   {"ml", "", 0x044C},   {"mn", "", 0x0450},
    {"mr", "", 0x044E},   {"ms", "BN", 0x083E}, {"ms", "", 0x043E},   {"nb", "", 0x0414},   {"nl", "BE", 0x0813},
    {"nl", "", 0x0413},   {"nn", "", 0x0814},   {"no", "", 0x0414},   {"or", "", 0x0448},   {"pa", "", 0x0446},
    {"pl", "", 0x0415},   {"pt", "PT", 0x0816}, {"pt", "", 0x0416},   {"rm", "", 0x0417},   {"ro", "", 0x0418},
    {"ru", "", 0x0419},   {"sa", "", 0x044F},   {"sk", "", 0x041B},   {"sl", "", 0x0424},   {"sq", "", 0x041C},
    {"sr", "", 0x0C1A},   {"sv", "FI", 0x081D}, {"sv", "", 0x041D},   {"sw", "", 0x0441},   {"syr", "", 0x045A},
    {"ta", "", 0x0449},   {"te", "", 0x044A},   {"th", "", 0x041E},   {"tr", "", 0x041F},   {"tt", "", 0x0444},
    {"uk", "", 0x0422},   {"ur", "", 0x0420},   {"uz", "", 0x0443},   {"vi", "", 0x042A},   {"zh", "TW", 0x0404},
    {"zh", "HK", 0x0C04}, {"zh", "SG", 0x1004}, {"zh", "MO", 0x1404}, {"zh", "", 0x0804},
};

// Serbian in Latin letters, and Uzbek in Cyrillic ones, have identifiers of their own.
constexpr uint16_t kSerbianLatin = 0x081A;
constexpr uint16_t kUzbekCyrillic = 0x0843;

}  // namespace

// Splits a name of the form language[_territory][.codeset][@modifier]. For example, "de_AT.UTF-8"
// gives language "de" and territory "AT", which matches the row 0x0C07. "de_BE" has no row of its
// own and falls to the general "de" row, 0x0407. All comparisons are case-sensitive.
uint16_t PlatLanguageOfLocale(const char* locale) {
  if (!locale) return 0;
  const std::string name(locale);
  // The language ends at the first '_', '.' or '@'. With none of them, substr up to npos takes the
  // whole name.
  const size_t languageEnd = name.find_first_of("_.@");
  const std::string language = name.substr(0, languageEnd);
  std::string territory, modifier;
  // A territory exists only when the first separator is '_'. For "en.UTF-8" or "sr@latin" it stays
  // empty, so only rows with an empty territory can match.
  if (languageEnd != std::string::npos && name[languageEnd] == '_') {
    const size_t end = name.find_first_of(".@", languageEnd + 1);
    // The territory runs to the next '.' or '@', or to the end. For "pt_PT@euro", languageEnd is 2
    // and end is 5, giving length 5-2-1=2, "PT".
    territory = name.substr(languageEnd + 1, end == std::string::npos ? std::string::npos : end - languageEnd - 1);
  }
  // The modifier is everything after the first '@'. So "sr_RS@latin" gives "latin".
  const size_t at = name.find('@');
  if (at != std::string::npos) modifier = name.substr(at + 1);

  // These checks come before the table, which holds only one general row each for "sr" and "uz".
  // The modifier must equal "latin" or "cyrillic" exactly.
  if (language == "sr" && modifier == "latin") return kSerbianLatin;
  if (language == "uz" && modifier == "cyrillic") return kUzbekCyrillic;
  // Territory rows sit before their language's general row, so a specific match is found first. An
  // unlisted territory such as "en_US" reaches the general "en" row, 0x0409.
  for (const LanguageRow& row : kLanguages) {
    if (language != row.language) continue;
    if (*row.territory == 0 || territory == row.territory) return row.id;
  }
  // An unknown language gives 0. This includes "C", "POSIX", an empty name, or a name in upper
  // case such as "EN_GB".
  return 0;
}
