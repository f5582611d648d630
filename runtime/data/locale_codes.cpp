/*
 * Gives the two-letter code of a language identifier from a fixed table, in lower case, with two
 * codes replaced after lowering.
 */
#include "runtime/data/locale_codes.h"

#include "values/text/text_edit.h"

namespace {

// One table row: a 16-bit language identifier and its upper-case code.
struct LocaleCodeRow {
  uint16_t language;
  const char* code;
};

// The codes as the table keeps them, in upper case; "EL" and "EN" are
// answered as "gr" and "us". US English (0x0409) is "UK", which programs
// written for the runtime rely on; every other English is "EN".
constexpr LocaleCodeRow kLocaleCodeTable[] = {
    {0x0401, "AR"}, {0x0801, "AR"}, {0x0C01, "AR"}, {0x1001, "AR"}, {0x1401, "AR"}, {0x1801, "AR"}, {0x1C01, "AR"},
    {0x2001, "AR"}, {0x2401, "AR"}, {0x2801, "AR"}, {0x2C01, "AR"}, {0x3001, "AR"}, {0x3401, "AR"}, {0x3801, "AR"},
    {0x3C01, "AR"}, {0x4001, "AR"}, {0x0402, "BG"}, {0x0403, "CA"}, {0x0404, "CH"}, {0x0804, "CH"}, {0x0C04, "ZH"},
    {0x1004, "ZH"}, {0x1404, "ZH"}, {0x0405, "CS"}, {0x0406, "DA"}, {0x0407, "DE"}, {0x0807, "DE"}, {0x0C07, "DE"},
    {0x1007, "DE"}, {0x1407, "DE"}, {0x0408, "EL"}, {0x0409, "UK"}, {0x0422, "UK"}, {0x0809, "EN"}, {0x0C09, "EN"},
    {0x1009, "EN"}, {0x1409, "EN"}, {0x1809, "EN"}, {0x1C09, "EN"}, {0x2009, "EN"}, {0x2409, "EN"}, {0x2809, "EN"},
    {0x2C09, "EN"}, {0x3009, "EN"}, {0x3409, "EN"}, {0x040A, "ES"}, {0x080A, "ES"}, {0x0C0A, "ES"}, {0x100A, "ES"},
    {0x140A, "ES"}, {0x180A, "ES"}, {0x1C0A, "ES"}, {0x200A, "ES"}, {0x240A, "ES"}, {0x280A, "ES"}, {0x2C0A, "ES"},
    {0x300A, "ES"}, {0x340A, "ES"}, {0x380A, "ES"}, {0x3C0A, "ES"}, {0x400A, "ES"}, {0x440A, "ES"}, {0x480A, "ES"},
    {0x4C0A, "ES"}, {0x500A, "ES"}, {0x040B, "FI"}, {0x040C, "FR"}, {0x080C, "FR"}, {0x0C0C, "FR"}, {0x100C, "FR"},
    {0x140C, "FR"}, {0x180C, "FR"}, {0x040D, "HE"}, {0x040E, "HU"}, {0x040F, "IS"}, {0x0410, "IT"}, {0x0810, "IT"},
    {0x0411, "JP"}, {0x0412, "KO"}, {0x0413, "NL"}, {0x0813, "NL"}, {0x0414, "NO"}, {0x0814, "NO"}, {0x0415, "PL"},
    {0x0416, "PT"}, {0x0816, "PT"}, {0x0418, "RO"}, {0x0419, "RU"}, {0x041A, "HR"}, {0x081A, "SR"}, {0x0C1A, "SR"},
    {0x041B, "SK"}, {0x041C, "SQ"}, {0x041D, "SV"}, {0x081D, "SV"}, {0x041E, "TH"}, {0x041F, "TR"}, {0x0420, "UR"},
    {0x0820, "UR"}, {0x0421, "IN"}, {0x0423, "BE"}, {0x0445, "BE"}, {0x0424, "SL"}, {0x0425, "ET"}, {0x0426, "LV"},
    {0x0427, "LT"}, {0x0827, "LT"}, {0x0429, "FA"}, {0x042A, "VI"}, {0x042B, "HY"}, {0x042C, "AZ"}, {0x082C, "AZ"},
    {0x042D, "EU"}, {0x042F, "MK"}, {0x0436, "AF"}, {0x0437, "KA"}, {0x044B, "KA"}, {0x0438, "FO"}, {0x0439, "HI"},
    {0x043E, "MS"}, {0x083E, "MS"}, {0x043F, "KK"}, {0x0440, "KY"}, {0x0441, "SW"}, {0x0443, "UZ"}, {0x0843, "UZ"},
    {0x0444, "TT"}, {0x0446, "PA"}, {0x0447, "GU"}, {0x0448, "OR"}, {0x0449, "TA"}, {0x044A, "TE"}, {0x044C, "MA"},
    {0x044E, "MA"}, {0x044D, "AS"}, {0x044F, "SA"}, {0x0450, "MO"}, {0x0456, "GL"}, {0x0457, "KN"}, {0x045A, "SY"},
    {0x0465, "DI"},
};

}  // namespace

// A linear scan takes the first row with the identifier, and several identifiers share one code.
// 0x0409 finds "UK" and answers "uk"; 0x0408 finds "EL" and answers "gr"; an identifier with no
// row keeps "EN" and answers "us".
DynString LocaleCode(uint16_t language) {
  const char* code = "EN";
  for (const LocaleCodeRow& row : kLocaleCodeTable) {
    if (row.language == language) {
      code = row.code;
      break;
    }
  }
  // Lowered before the comparisons below, so they test the lower-case forms.
  DynString answer = StrLower(DynString(code));
  if (StrEquals(answer, "el")) return DynString("gr");
  if (StrEquals(answer, "en")) return DynString("us");
  return answer;
}
