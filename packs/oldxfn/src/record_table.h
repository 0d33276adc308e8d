// The pack table of the loader: batches of function descriptors become records of theXfn,
// each with its own prepared entry routine.
#pragma once

#include <cstdint>

#include "xfnabi/tessary_xfn.h"

namespace oldxfn {

inline constexpr int32_t kMaxRecords = 1000;

// What a call needs of one registered function.
struct FunctionSite {
  const HostFunctionDescriptor* descriptor;
  TsExecuteXfnFn execute;  // null when the module has none
  int32_t total;           // arguments the engine passes, hidden ones included
  bool takes_file;
  bool takes_tol;
};

// The argument total of a descriptor (explicit and hidden arguments).
int32_t argument_total(const HostFunctionDescriptor& d, bool* takes_file, bool* takes_tol);

// Registers a batch under a module (records from numFuncs on). A function whose total is
// outside 1..10, an excluded name, and functions past the table's room are skipped. Answers
// the number of records filled.
int32_t register_batch(void* module, const HostFunctionDescriptor* descriptors, int32_t count,
                       const char* const* errors, int32_t error_count);

// Converts short records to the full form; the array belongs to the pack. Null on failure.
const HostFunctionDescriptor* convert_short_records(const InitDllFunctionRecord* records,
                                                    int32_t count);

// The function registered under (module, index), or null.
const FunctionSite* find_site(void* module, int32_t index);

// True for the names never registered from old-style libraries.
bool is_excluded_name(const char* name);

// Empties the table and everything registered (tests, unloading).
void reset_records();

}  // namespace oldxfn
