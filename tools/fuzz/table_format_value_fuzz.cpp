// The data-flow tables' stream read as a value: never crashes, never allocates without bound,
// and what it accepts holds at most the limit of elements, as a number, a string or a matrix.
// The collector is created through its ProgID (TESSARY_HOME).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "clipboard/table_data_values.h"
#include "fuzz_collector.h"
#include "values/records.h"
#include "values/views.h"

namespace {

constexpr int64_t kTableFuzzLimit = 600;

void check_table_value(const Anyval* value) {
  if (value == nullptr) fuzz::fail("an accepted stream gave no value");
  if (value->type == Num || value->type == Str) return;
  if (value->type != Mat) fuzz::fail("an accepted stream gave a value of kind", std::to_string(value->type));
  const auto* m = reinterpret_cast<const aMatrix*>(value);
  const int64_t n = int64_t{m->rows()} * m->cols();
  if (n < 2 || n > kTableFuzzLimit) fuzz::fail("accepted element count", std::to_string(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  Anyval* value = nullptr;
  if (read_table_component_value(bytes, fuzz::collector(), kTableFuzzLimit, &value) == TableDataRead::value)
    check_table_value(value);
  else if (value != nullptr)
    fuzz::fail("a refused stream handed out a value");
  return 0;
}
