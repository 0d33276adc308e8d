// Each family answers 11 when the engine asks to stop, at the poll its routine makes.
#include <functional>

#include "numlib/compare.h"
#include "numlib/matrix_io.h"
#include "numlib/sort.h"
#include "numlib/sums.h"
#include "numlib/tiling.h"
#include "numlib_fixture.h"

namespace {

TEST(Interruption, EveryFamilyStops) {
  StopContext stop;
  XfnCallContext* ctx = &stop.ctx;
  Matrix d(2, 2, MUTIL_DOUBLE, std::vector<double>{0.25, 0.25, 0.25, 0.25});
  Matrix u8(2, 2, MUTIL_UINT8, std::vector<uint8_t>{1, 2, 3, 1}), u8o(2, 2, MUTIL_UINT8);
  Matrix s32(2, 2, MUTIL_SINT32), ix(2, 2, MUTIL_SINT32), dout(2, 2, MUTIL_DOUBLE);
  Matrix p(1, 1, MUTIL_DOUBLE, std::vector<double>{0.5}), q(1, 1, MUTIL_DOUBLE);
  Matrix lookup(1, 1, MUTIL_UINT8), row(1, 2, MUTIL_UINT8), col4(4, 1, MUTIL_UINT8);
  Matrix drow(1, 2, MUTIL_DOUBLE);
  _univ_scalar zero{};
  zero.type = MUTIL_UINT8;
  _univ_scalar lo{}, hi{};
  int32_t count = 0;
  double v = 0;
  _univ_mat unique_out{};
  const std::vector<std::pair<const char*, std::function<_mutil_errcode()>>> calls = {
      {"range_robust", [&] { return matuniv_range_robust(&d.m, 0, 1, ctx, &lo, &hi); }},
      {"sum_cols", [&] { return matuniv_sum_cols(&d.m, ctx, &drow.m); }},
      {"sort_index", [&] { return matuniv_sort_index_partial(&d.m, nullptr, ctx, &ix.m); }},
      {"permute", [&] { return matuniv_permute(&u8.m, &s32.m, ctx, &u8o.m); }},
      {"lookup", [&] { return matuniv_table_lookup(&u8.m, &lookup.m, ctx, &u8o.m); }},
      {"quantiles", [&] { return matuniv_quantiles(&d.m, &p.m, ctx, &q.m); }},
      {"min", [&] { return matuniv_min(&u8.m, &u8.m, ctx, &u8o.m); }},
      {"equal", [&] { return matuniv_number_equal(&u8.m, &u8.m, ctx, &count); }},
      {"equal_scalar", [&] { return matuniv_number_equal_scalar(&u8.m, zero, ctx, &count); }},
      {"bit_and", [&] { return matuniv_bit_and(&u8.m, &u8.m, ctx, &u8o.m); }},
      {"shift", [&] { return matuniv_bit_shift_left(&u8.m, 1, ctx, &u8o.m); }},
      {"threshold", [&] { return matuniv_threshold(&u8.m, 0, 1, zero, zero, ctx, &u8o.m); }},
      {"unique", [&] { return matuniv_unique(&u8.m, 1, ctx, &unique_out); }},
      {"tile", [&] { return matuniv_tile(&u8.m, 1, 1, ctx, &col4.m); }},
      {"untile", [&] { return matuniv_untile(&col4.m, 1, 1, ctx, &u8o.m); }},
      {"compact", [&] { return matuniv_bit_compact_fixed_length_code(&u8.m, 2, 8, 1, ctx, &row.m); }},
      {"entropy", [&] { return matuniv_entropy(&d.m, ctx, &v); }},
      {"mse", [&] { return matuniv_mean_squared_error(&d.m, &d.m, ctx, &v); }},
      {"write_raw", [&] {
         MemFile f;
         return matuniv_write_raw(f.get(), &d.m, 1, ctx);
       }},
      {"read_ascii", [&] {
         MemFile f("1 2 3 4");
         return matuniv_read_ascii(f.get(), 0, 0, ctx, &dout.m);
       }},
  };
  for (const auto& [name, call] : calls) {
    EXPECT_EQ(call(), MUTIL_ERR_INTERRUPT) << name;
  }
  EXPECT_EQ(unique_out.data, nullptr);  // released when interrupted
}

}  // namespace
