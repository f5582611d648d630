#include "values/text/static_text.h"

#include <cstdlib>
#include <new>

#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {

// Every static text of the value layer; a handful exist, so a fixed table does.
constexpr int kMaxStaticTexts = 32;
DynString* g_texts[kMaxStaticTexts];
int g_textCount = 0;

void ReleaseStaticTexts() {
  for (int i = g_textCount; i-- > 0;) StrRelease(*g_texts[i]);
}

}  // namespace

DynString& StaticText::Get() {
  if (text_) return *text_;
  if (g_textCount == kMaxStaticTexts) ValueFail(kErrorOutOfMemory);
  DynString* text = new (std::nothrow) DynString();
  if (!text) ValueFail(kErrorOutOfMemory);
  if (g_textCount == 0) std::atexit(ReleaseStaticTexts);
  g_texts[g_textCount++] = text;
  text_ = text;
  return *text;
}
