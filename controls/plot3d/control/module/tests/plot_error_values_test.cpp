// The error values of a worksheet plot whose inputs made no plot: where each failure is located
// (the input in a list, the function inside it that failed), the text of each kind of failure,
// and the errors chained behind the first.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine_input.h"
#include "gcext/gc_containers.h"
#include "graphics/graphics.h"
#include "platform/message_texts.h"
#include "plot_error_values.h"
#include "testsupport/test_collector.h"
#include "valuehelpers/structured_exceptions.h"
#include "values/embedded.h"
#include "values/records.h"
#include "values/views.h"

namespace plot3d {
namespace {

TEST(PlotErrorLocation, InputsOfAListAndElementsInsideThem) {
  const struct {
    int list, argument, rows, element, location;
  } cases[] = {
      {0, 1, 0, 0, 10},              // one input: levels 2, 2
      {1, 1, 0, 0, 10},              // a list of one
      {3, 3, 0, 0, 42},              // the last of three: 2, 2, 2
      {3, 1, 0, 0, 346},             // the first of three: 2, 2, 1, 1, 1
      {2, 1, 0, 0, 90},              // the first of two: 2, 2, 1, 1
      {3, 2, 0, 0, 154},             // the middle of three: 2, 2, 1, 2
      {3, 0, 0, 0, 0},               // no input
      {3, 3, 3, 1, 42 | 2 << 6 | 1 << 8 | 1 << 10 | 1 << 12},  // then 2, 1, 1, 1: row 1 of 3
      {3, 3, 3, 3, 42 | 2 << 6 | 2 << 8},                      // then 2, 2: row 3 of 3
      {3, 3, 4, 2, 42 | 2 << 6 | 1 << 8 | 1 << 10 | 2 << 12},  // then 2, 1, 1, 2: row 2 of 4
      {3, 1, 4, 0, 346},             // a matrix input without an element named: the input's place
      {1, 1, 3, 2, 10 | 2 << 4 | 1 << 6 | 2 << 8},             // after a list of one: from bit 4
      {0, 1, 3, 2, 10},              // an input that is no list is not looked into
      {3, 2, 0, 2, 2 | 2 << 2 | 1 << 4 | 2 << 6},              // no matrix: the input's place
  };
  for (const auto& c : cases) {
    const int got = c.rows == 0 && c.element == 0 ? input_error_location(c.list, c.argument)
                                                  : element_error_location(c.list, c.argument, c.rows, c.element);
    EXPECT_EQ(got, c.location) << c.list << " " << c.argument << " " << c.rows << " " << c.element;
  }
}

// A one-column matrix of values (functions) as the worksheet hands it over.
struct Column {
  explicit Column(ts::gc_vector<const sAnyval*> items) {
    for (const sAnyval* v : items) elements.push_back(make_embedded(v));
    record.type = Mat;
    record._anr = static_cast<int>(items.size());
    record.data.rvp = elements.data();
    record.data.dims[0] = static_cast<int>(items.size());
    record.data.dims[1] = 1;
  }
  const sAnyval* value() const { return reinterpret_cast<const sAnyval*>(&record); }
  std::vector<double> elements;
  sMatrix record{};
};

struct Function {
  Function() {
    record.type = Lam;
    record._arity = 2;
  }
  const sAnyval* value() const { return reinterpret_cast<const sAnyval*>(&record); }
  sLambda record{};
};

// A sampler whose every sampling throws what `fail` throws.
class ThrowingSampler final : public FunctionSampler {
 public:
  explicit ThrowingSampler(std::function<void()> fail) : fail_(std::move(fail)) {}
  const sAnyval* sample(const sAnyval* const*, int, int, const QuickPlotData&, std::string&) override {
    fail_();
    return nullptr;
  }

 private:
  std::function<void()> fail_;
};

// A list of the given values.
struct ValueList {
  explicit ValueList(ts::gc_vector<const sAnyval*> items) : cells(items.size()) {
    for (size_t k = 0; k < items.size(); ++k)
      cells[k] = {const_cast<sAnyval*>(items[k]), k + 1 < items.size() ? &cells[k + 1] : nullptr};
    record = {List, 0, cells.data()};
  }
  const sAnyval* value() const { return reinterpret_cast<const sAnyval*>(&record); }
  std::vector<sCons> cells;
  sList record{};
};

TEST(PlotErrors, EveryKindOfFailureIsKeptAtItsInputAndTheNextInputIsBuilt) {
  Function f;
  std::vector<double> heights{1, 2, 3, 4};
  sMatrix grid{};
  grid.type = Mat;
  grid._anr = 2;
  grid.data.rvp = heights.data();
  grid.data.dims[0] = 2;
  grid.data.dims[1] = 2;
  using Kind = EngineInputError::Kind;
  const struct {
    const char* what;
    std::function<void()> fail;
    Kind kind;
    std::string text;
  } cases[] = {
      {"an access violation", [] { throw SE_Access_Exception(0xC0000005, nullptr); }, Kind::processor,
       "EXCEPTION_ACCESS_VIOLATION"},
      {"a division by zero", [] { throw SE_FPEDivByZero_Exception(0xC000008E, nullptr); }, Kind::processor,
       "singularity"},
      {"a status", [] { throw std::system_error(std::error_code(0x57, std::generic_category())); }, Kind::status,
       "status 0x00000057"},
      {"a library exception", [] { throw std::out_of_range("index"); }, Kind::exception, "status 0x8000FFFF"},
      {"anything else", [] { throw 7; }, Kind::unknown, "Unknown error"},
  };
  for (const auto& c : cases) {
    ThrowingSampler sampler(c.fail);
    ValueList list({reinterpret_cast<const sAnyval*>(&grid), f.value(), reinterpret_cast<const sAnyval*>(&grid)});
    ModelSet models;
    const EngineBuild b = build_models_from_engine_value(models, list.value(), {}, &sampler);
    ASSERT_EQ(b.errors.size(), 1u) << c.what;
    const EngineInputError& e = b.errors.front();
    EXPECT_EQ(e.kind, c.kind) << c.what;
    EXPECT_EQ(e.argument, 2) << c.what;
    EXPECT_EQ(e.location, input_error_location(3, 2)) << c.what;
    EXPECT_NE(plot_error_text(e).find(c.text), std::string::npos) << c.what << ": " << plot_error_text(e);
    EXPECT_EQ(b.models, 3) << c.what << ": the failed input keeps its number";
    EXPECT_TRUE(models.model(2).has_data()) << c.what;
  }
}

TEST(PlotErrors, ASamplingFailureIsLocatedAtTheFunctionThatFailed) {
  ItsAllocator* gc = ts::testing::test_collector();
  ASSERT_NE(gc, nullptr);
  Function x, y, z;
  Column xyz({x.value(), y.value(), z.value()});
  // The pack's error names the second function of the column.
  aError* carried = aError::mk(gc, "must be real", 0, 2, nullptr, nullptr);
  ThrowingSampler sampler([&] { throw CreateMeshException(2, 0, reinterpret_cast<Anyval*>(carried)); });
  ValueList list({xyz.value(), xyz.value()});
  ModelSet models;
  const EngineBuild b = build_models_from_engine_value(models, list.value(), {}, &sampler);
  ASSERT_EQ(b.errors.size(), 2u);
  EXPECT_EQ(b.errors[0].kind, EngineInputError::Kind::sampling);
  EXPECT_EQ(b.errors[0].message, "must be real");
  EXPECT_EQ(b.errors[0].location, element_error_location(2, 1, 3, 2));
  EXPECT_EQ(b.errors[1].location, element_error_location(2, 2, 3, 2));
  EXPECT_EQ(b.models, 2);
  // The user's stop ends the build.
  ThrowingSampler stopped([&] {
    throw CreateMeshException(0, 0, reinterpret_cast<Anyval*>(aError::mk(gc, "interrupted", 0, 0, nullptr, nullptr)));
  });
  EXPECT_THROW(build_models_from_engine_value(models, list.value(), {}, &stopped), PlotInterrupted);
}

std::vector<std::pair<std::string, int>> chain_of(const sAnyval* v) {
  std::vector<std::pair<std::string, int>> out;
  for (; v != nullptr && v->type == Err; v = reinterpret_cast<const sError*>(v)->_next_error) {
    const auto* e = reinterpret_cast<const sError*>(v);
    EXPECT_EQ(e->_error, 0) << "the error code";
    out.emplace_back(e->description != nullptr ? e->description->data.val : "", e->param_no);
  }
  return out;
}

TEST(PlotErrors, TheFirstFailureLeadsAndEveryLaterOneFollows) {
  XfnCallContext ctx{ts::testing::test_collector(), nullptr};
  ASSERT_NE(ctx.gc, nullptr);
  std::vector<EngineInputError> failures(3);
  failures[0].message = "array size mismatch";
  failures[0].location = 346;
  failures[1].kind = EngineInputError::Kind::processor;
  failures[1].code = static_cast<int32_t>(0xC0000005u);
  failures[1].location = 90;
  failures[2].kind = EngineInputError::Kind::unknown;
  failures[2].location = 42;
  GraphicsPackEntries no_pack;
  EXPECT_EQ(chain_of(plot_error_chain(&ctx, failures, no_pack)),
            (std::vector<std::pair<std::string, int>>{
                {"array size mismatch", 346}, {"EXCEPTION_ACCESS_VIOLATION", 90}, {"Unknown error", 42}}));
  // A sampling failure known only by the pack's message number needs the pack's text.
  std::vector<EngineInputError> sampled(1);
  sampled[0].kind = EngineInputError::Kind::sampling;
  sampled[0].code = 3;
  sampled[0].location = 10;
  EXPECT_EQ(plot_error_chain(&ctx, sampled, no_pack), nullptr);
  GraphicsPackEntries pack;
  pack.error = &GetGraphicsLibError;
  const auto made = chain_of(plot_error_chain(&ctx, sampled, pack));
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].first, graphics_message(3));
  EXPECT_EQ(made[0].second, 10);
  // Without an allocator nothing is made.
  XfnCallContext none{nullptr, nullptr};
  EXPECT_EQ(plot_error_chain(&none, failures, no_pack), nullptr);
}

}  // namespace
}  // namespace plot3d
