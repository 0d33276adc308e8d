// The name maps of the function manager and the reading of a pack's exported tables.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>

#include "platform/module.h"
#include "values/records.h"

namespace packbroker {

// Byte-wise order of NUL-terminated names (the order of strcmp); case-sensitive.
struct NameLess {
  bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// Name (the record's english_name text, in place) -> the record inside the pack's array.
using FunctionMap = std::map<const char*, sXfnFuncInfo*, NameLess>;

// One exported table: the array and its count.
struct PackTable {
  sXfnFuncInfo* records = nullptr;
  uint32_t count = 0;
};

// The table a module exports under the two names; empty when either export is missing.
PackTable read_pack_table(HMODULE module, const char* array_name, const char* count_name);

// Enters every record under its name; for a name met again, the later record replaces the
// earlier one. Records without a name text are passed over.
void enter_records(FunctionMap& map, const PackTable& table);

}  // namespace packbroker
