// Texts held by the value layer for the whole process (formatting results, the
// one-character text, the split scratch texts). Each is built empty on first use
// and its buffer is released by an exit handler; the text object itself stays
// valid afterwards, so a late user (another exit handler) finds an empty text.
// Not re-entrant: callers hand out copies, never the text itself.
#pragma once
#include "values/text/dyn_string.h"

class StaticText {
 public:
  DynString& Get();

 private:
  DynString* text_ = nullptr;
};
