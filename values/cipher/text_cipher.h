// The text cipher: a text encrypts under a key text to lower-case hexadecimal
// (16 characters per 8-byte block, the last block completed with 0 bytes), and
// such hexadecimal decrypts back to the text, cut at its first 0 byte. Each
// call keys a cipher of its own; no cipher state outlives a call. An empty key
// gives the empty text.
#pragma once
#include "values/text/dyn_string.h"

DynString StrEncrypt(const DynString& key, const DynString& text);
// Lower-cases the hexadecimal argument in place; a last odd character is ignored.
DynString StrDecrypt(const DynString& key, DynString& hex);
