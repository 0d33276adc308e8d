#include "valuehelpers/entry_args.h"

#include <gtest/gtest.h>

namespace {

sMatrix matrix(int32_t rows, int32_t cols) {
  sMatrix m{};
  m.type = Mat;
  m.data.dims[0] = rows;
  m.data.dims[1] = cols;
  return m;
}

// The class of each kind of argument; a function-like value is the one that a wrong-class
// error names "illegal context".
TEST(EntryArgs, ArgumentClasses) {
  sAnyval number{Num}, lambda{Lam}, function{Fun}, range{Rng}, string{Str};
  const sMatrix column = matrix(3, 1), row = matrix(1, 3), square = matrix(2, 2);
  const struct {
    const sAnyval* value;
    ArgKind kind;
  } cases[] = {
      {&number, ArgKind::Number},
      {reinterpret_cast<const sAnyval*>(&column), ArgKind::Vector},
      {reinterpret_cast<const sAnyval*>(&row), ArgKind::Matrix},
      {reinterpret_cast<const sAnyval*>(&square), ArgKind::Matrix},
      {&lambda, ArgKind::Callable},
      {&function, ArgKind::Callable},
      {&range, ArgKind::Callable},
      {&string, ArgKind::Other},
      {nullptr, ArgKind::Other},
      {reinterpret_cast<const sAnyval*>(uintptr_t{8}), ArgKind::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(arg_kind(c.value), c.kind) << &c - cases;
}

}  // namespace
