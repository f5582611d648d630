// Environment variables and the two process-wide texts: the command line the
// process was started with and the application name. Each text is built on
// first use and released at process exit.
#pragma once

#include "values/text/dyn_string.h"

// The variable's value (empty when not set); for the empty name every entry of
// the environment, each followed by "\n".
DynString EnvGet(const DynString& name);
// Sets name=value; an empty value removes the variable. A refused entry changes nothing.
void EnvSet(const DynString& name, const DynString& value);

// Replaces the held command line by a copy of text.
void CommandLineSet(const char* text);
// A copy of the held command line.
DynString CommandLineGet();

// The process-wide texts themselves.
DynString& CommandLineText();
DynString& AppNameText();
