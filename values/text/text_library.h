// The text library in one include: substrings, trimming and case; searching and
// replacing; splitting; URL and UTF-8 coding; hexadecimal texts.
#pragma once
#include "values/text/text_edit.h"
#include "values/text/text_hex.h"
#include "values/text/text_search.h"
#include "values/text/text_split.h"
#include "values/text/text_url.h"
