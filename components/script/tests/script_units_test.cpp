// Worksheet values with units as the script sees them: the value in the engine's base units and
// the dimension tests answered by the engine's units class, for units of each kind.
#include <string>

#include "values/core_units_interface.h"
#include "script_fixture.h"
#include "testsupport/value_makers.h"
#include "testsupport/value_text.h"
#include "values/embedded.h"

namespace {

constexpr int32_t kMksSystem = 1;

class MksEngine final : public ts::testing::FakeEngine {
 public:
  HRESULT GetUnitSystem(int32_t* system) override {
    *system = kMksSystem;
    return S_OK;
  }
};

// The script answers the value and the list of dimension tests that hold.
const char* const kDimensionScript =
    "var tests = ['IsDimensionless', 'IsAccelerarion', 'IsArea', 'IsCapacitance', 'IsCharge', 'IsCurrent',\n"
    "  'IsEnergy', 'IsForce', 'IsFrequency', 'IsInductance', 'IsLuminosity', 'IsLength', 'IsIlluminosity',\n"
    "  'IsMagneticFieldStrength', 'IsMagneticFlux', 'IsMagneticFluxDensity', 'IsMass', 'IsPower',\n"
    "  'IsPotential', 'IsPressure', 'IsResistance', 'IsSubstance', 'IsTemperature', 'IsTime', 'IsVelocity',\n"
    "  'IsDynamicViscosity', 'IsKinematicViscosity', 'IsVolume', 'IsActivity', 'IsAnguler', 'IsConductance',\n"
    "  'IsDose'];\n"
    "function ObjEvent_Exec(i, o) {\n"
    "  var v = i.Item(0), held = [];\n"
    "  tests.forEach(function (t) { if (v[t]()) held.push(t); });\n"
    "  o.Item(0).Value = held.join(' ');\n"
    "  o.Item(1).Value = v.Value;\n"
    "  o.Item(2).Value = v.Length;\n"
    "}\n";

class ScriptUnits : public ScriptFixture {
 protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    ctx = {gc, &mks};
    void* object = nullptr;
    ASSERT_EQ(ts::create_object(PROGID_CoreUnits9_Independent, ICoreUnits::iid, &object), S_OK);
    units.Attach(static_cast<ICoreUnits*>(object));
  }
  // The tests that hold and the value, for `number` `unit_name` as the engine holds it.
  __attribute__((no_sanitize("vptr"))) std::pair<std::string, double> run(double number, const char* unit_name) {
    auto c = make(kDimensionScript, 1, 3);
    sUnit unit{};
    double magnitude = 1;
    Anyval* u = nullptr;
    if (unit_name != nullptr) {
      EXPECT_EQ(units->getsunit(kMksSystem, unit_name, &unit, &magnitude), S_OK) << unit_name;
      u = reinterpret_cast<Anyval*>(aUnit::mk(gc, unit._powers));
    }
    sAnyval* pair[1] = {reinterpret_cast<sAnyval*>(aPair::mk(gc, ts::testing::num(gc, number * magnitude), u))};
    sAnyval* out = nullptr;
    EXPECT_EQ(c->EvalUnwrapped(&ctx, 1, pair, &out), S_OK);
    if (out == nullptr || out->type != Mat) return {ts::testing::show(out), 0};
    const auto* m = reinterpret_cast<const sMatrix*>(out);
    const sAnyval* held = embedded_value(m->data.rvp[0]);
    const sAnyval* length = embedded_value(m->data.rvp[2]);
    EXPECT_EQ(ts::testing::show(length), "[2 x 1]");
    return {held != nullptr && held->type == Str ? reinterpret_cast<const sString*>(held)->data.val : "",
            m->data.rvp[1]};
  }

  MksEngine mks;
  ts::ComPtr<ICoreUnits> units;
};

TEST_F(ScriptUnits, DimensionTestsAndValuesFollowTheEnginesUnits) {
  struct Case {
    double number;
    const char* unit;
    const char* held;
    double value;
  };
  const Case cases[] = {
      {3, "m", "IsLength", 3},
      {3, "km", "IsLength", 3000},
      {2, "ft", "IsLength", 0.6096},
      {5, "kg", "IsMass", 5},
      {2, "lb", "IsMass", 0.90718474},
      {2, "hr", "IsTime", 7200},
      {4, "newton", "IsForce", 4},
      {1, "joule", "IsEnergy", 1},
      {1, "watt", "IsPower", 1},
      {7, "Pa", "IsPressure", 7},
      {50, "Hz", "IsFrequency", 50},
      {3, "volt", "IsPotential", 3},
      {1, "liter", "IsVolume", 0.001},
      {36, "kph", "IsVelocity", 10},
      {1, "ohm", "IsResistance", 1},
      {2, "mole", "IsSubstance", 2},
      {6, nullptr, "IsDimensionless", 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.unit != nullptr ? k.unit : "no unit");
    const auto [held, value] = run(k.number, k.unit);
    EXPECT_EQ(held, k.held);
    EXPECT_NEAR(value, k.value, 1e-12 * std::abs(k.value));
  }
}

TEST_F(ScriptUnits, OutputsKeepADimensionlessUnitAndMassIsAlwaysZero) {
  auto c = make(
      "function ObjEvent_Exec(i, o) {\n"
      "  o.Item(0).Value = i.Item(0).Mass + 1;\n"
      "  o.Item(1).Value = o.Item(1).IsDimensionless() ? 2 : 0;\n"
      "}\n",
      1, 2);
  sAnyval* pair[1] = {reinterpret_cast<sAnyval*>(aPair::mk(gc, ts::testing::num(gc, 1), nullptr))};
  sAnyval* out = nullptr;
  ASSERT_EQ(c->EvalUnwrapped(&ctx, 1, pair, &out), S_OK);
  ASSERT_EQ(ts::testing::show(out), "[2 x 1]");
  EXPECT_EQ(ts::testing::rows_of(reinterpret_cast<const sMatrix*>(out)), (std::vector<double>{1, 2}));
}

}  // namespace
