// The program's data lists: constant values written in the program text in
// order, read one after another as integers, numbers or texts.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// A number item has a null text; a text item's number is not used.
struct DataItem {
  double number;
  const char* text;
};

struct DataBlock {
  const DataItem* items;
  int32_t count;
  int32_t position;  // the next item to read, 0 to count
};

// Makes the list current and reads it again from its first item.
void DataSetBlock(DataBlock* block);
// Reading with no current list or past its end: error 20 and the end of the
// program; nothing is stored.
void DataReadInt(int32_t* value);
void DataReadNum(double* value);
void DataReadStr(DynString& value);
