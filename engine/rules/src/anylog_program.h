// What a rule engine holds: its allocator, its tables and its code.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "gcext/gc_containers.h"
#include "log_cell.h"
#include "platform/unknown.h"
#include "rules/anylog.h"
#include "values/allocator.h"

struct AnyLogProgram {
  ts::ComPtr<ItsAllocator> allocator;
  // Predicate key to built-in predicate (static objects, not owned).
  std::map<std::string, builtin_predicate*> builtins;
  // Predicate key to the address of the predicate's first instruction.
  std::map<std::string, int32_t> predicates;
  // The compiled rules, then the code of the current query. Scanned by the collector, so
  // the values that cells refer to stay alive.
  ts::gc_vector<LogCell> code;
  // Cells that belong to the compiled rules.
  int32_t program_size = 0;
  AnyLogLimits limits;
};

namespace anylog {

// The key of a predicate: its name, "-%-" and its arity.
std::string predicate_key(const char* name, int64_t arity);

}  // namespace anylog
