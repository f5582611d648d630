/*
 * Reads the current data list from the engine state: each read takes the item at position and
 * moves position on by one, turning a number or text item into the kind asked for.
 */
#include "runtime/data/data_lists.h"

#include "runtime/engine_end.h"
#include "runtime/engine_state.h"
#include "runtime/errors.h"
#include "values/error_codes.h"
#include "values/text/number_text.h"

namespace {

// The next item, or null after "out of data" was reported.
const DataItem* NextItem() {
  DataBlock* block = Engine().dataBlock;
  // No list or a list read to its end reports out of data and ends the engine; the null result
  // tells the caller to store nothing.
  if (!block || block->position >= block->count) {
    ErrorReport(kErrorOutOfData);
    EngineEnd();
    return nullptr;
  }
  return &block->items[block->position++];
}

}  // namespace

void DataSetBlock(DataBlock* block) {
  Engine().dataBlock = block;
  // Position back to 0, so setting the same list again reads it from the start.
  if (block) block->position = 0;
}

void DataReadInt(int32_t* value) {
  const DataItem* item = NextItem();
  if (!item) return;
  *value = item->text ? StrToInt(item->text) : NumberToInt32(item->number);
}

void DataReadNum(double* value) {
  const DataItem* item = NextItem();
  if (!item) return;
  *value = item->text ? StrToNumber(item->text) : item->number;
}

void DataReadStr(DynString& value) {
  const DataItem* item = NextItem();
  if (!item) return;
  if (item->text) {
    StrAssignCStr(value, item->text);
  } else {
    // A number item read as text goes through StrFromNumber.
    value = StrFromNumber(item->number);
  }
}
