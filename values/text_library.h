// The text library in one include: substrings, trimming and case; searching and
// replacing; splitting; URL and UTF-8 coding; hexadecimal texts.
#pragma once
#include "values/text_edit.h"
#include "values/text_hex.h"
#include "values/text_search.h"
#include "values/text_split.h"
#include "values/text_url.h"
