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

// A record inside a pack's array and the pack's place in the loading order.
struct MapEntry {
  sXfnFuncInfo* record = nullptr;
  int rank = 0;
};

// Name (the record's english_name text, in place) -> the record.
using FunctionMap = std::map<const char*, MapEntry, NameLess>;

// One exported table: the array and its count.
struct PackTable {
  sXfnFuncInfo* records = nullptr;
  uint32_t count = 0;
};

// The table a module exports under the two names; empty when either export is missing.
PackTable read_pack_table(HMODULE module, const char* array_name, const char* count_name);

// Enters every record under its name with the pack's rank; a name met again is replaced by a
// record of the same or a later rank, so packs loaded out of order keep the order's winner.
// Records without a name text are passed over.
void enter_records(FunctionMap& map, const PackTable& table, int rank);

}  // namespace packbroker
