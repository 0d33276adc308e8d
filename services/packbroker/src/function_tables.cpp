// Reading a pack's theXfn / theNuXfn tables into the name maps.
#include "function_tables.h"

namespace packbroker {

PackTable read_pack_table(HMODULE module, const char* array_name, const char* count_name) {
  const auto* count = reinterpret_cast<const uint32_t*>(GetProcAddress(module, count_name));
  if (!count) return {};
  auto* records = reinterpret_cast<sXfnFuncInfo*>(GetProcAddress(module, array_name));
  if (!records) return {};  // a count without its array is no table
  return {records, *count};
}

void enter_records(FunctionMap& map, const PackTable& table, int rank) {
  for (uint32_t i = 0; i < table.count; ++i) {
    sXfnFuncInfo* record = &table.records[i];
    const sString* name = record->english_name;
    if (!name || !name->data.val) continue;
    const auto [at, added] = map.try_emplace(name->data.val, MapEntry{record, rank});
    if (!added && at->second.rank <= rank) at->second = {record, rank};
  }
}

}  // namespace packbroker
