// The 3-D plot control as containers and scripts see it: made by its ProgID, its dispatch
// members and parts, its saved stream, its face drawn onto a canvas and turned by the mouse.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "compbase/data_value.h"
#include "lwfc/exec_interfaces.h"
#include "platform/bstr.h"
#include "platform/class_table.h"
#include "platform/safearray.h"
#include "platform/stream.h"
#include "plot3d/mesh_drawing.h"
#include "platform/guid.h"
#include "plot3d/plot_box.h"
#include "plot3d/model_persistence.h"
#include "plot3d/axis_persistence.h"
#include "plot3d/pages/axes_page.h"
#include "plot3d/pages/back_planes_page.h"
#include "plot3d/pages/general_page.h"
#include "plot3d/pages/quick_plot_page.h"
#include "plot3d/pages/title_page.h"
#include "plot3d/plot3d_control_ids.h"
#include "plot3d_control.h"
#include "plot_commands.h"
#include "plot_menu_driver.h"
#include "plot_settings.h"
#include "testsupport/scoped_home.h"
#include "testsupport/skip.h"

namespace plot3d {
namespace {

constexpr DISPID kTilt = 3, kTwist = 4, kRotation = 5, kRenderHiddenLine = 7, kTitlePosition = 13,
                 kLighting = 15, kFog = 16, kFogMode = 17, kFogDensity = 19, kFogStart = 20, kFogEnd = 21,
                 kAmbientLight = 22, kRadius = 23, kModelBox = 31, kGraphTitle = 44, kCreateLight = 64,
                 kLight = 75, kDestroyLight = 76, kModel = 77;

ts::Variant invoke(IDispatch* d, DISPID id, uint16_t flags, std::vector<ts::Variant> args, HRESULT* status = nullptr) {
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPID named = -3;  // DISPID_PROPERTYPUT
  DISPPARAMS params{reversed.data(), flags == DISPATCH_PROPERTYPUT ? &named : nullptr,
                    static_cast<uint32_t>(reversed.size()), flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
  ts::Variant result;
  EXCEPINFO excep{};
  uint32_t arg_err = 0;
  const HRESULT hr = d->Invoke(id, IID_NULL, 0, flags, &params, &result, &excep, &arg_err);
  if (status) *status = hr;
  else EXPECT_EQ(hr, S_OK) << "member " << id;
  return result;
}
ts::Variant get(IDispatch* d, DISPID id) { return invoke(d, id, DISPATCH_PROPERTYGET, {}); }
void put(IDispatch* d, DISPID id, ts::Variant v) { invoke(d, id, DISPATCH_PROPERTYPUT, {std::move(v)}); }
ts::ComPtr<IDispatch> child(IDispatch* d, DISPID id, uint16_t flags, std::vector<ts::Variant> args = {}) {
  ts::Variant v = invoke(d, id, flags, std::move(args));
  EXPECT_EQ(v.vt, VT_DISPATCH);
  ts::ComPtr<IDispatch> p(v.vt == VT_DISPATCH ? v.pdispVal : nullptr);
  return p;
}
ts::Variant short_arg(int16_t n) {
  ts::Variant v;
  v.vt = VT_I2;
  v.iVal = n;
  return v;
}
ts::Variant float_arg(float f) {
  ts::Variant v;
  v.vt = VT_R4;
  v.fltVal = f;
  return v;
}

// A rows x columns array (first dimension the rows) of `vt` elements made by `fill` in storage order.
template <class Fill>
ts::Variant array_of(VARTYPE vt, std::vector<uint32_t> extents, Fill fill) {
  std::vector<SAFEARRAYBOUND> bounds;
  for (uint32_t e : extents) bounds.push_back({e, 0});
  SAFEARRAY* a = SafeArrayCreate(vt, static_cast<uint32_t>(bounds.size()), bounds.data());
  void* data = nullptr;
  EXPECT_EQ(SafeArrayAccessData(a, &data), S_OK);
  uint32_t count = 1;
  for (uint32_t e : extents) count *= e;
  for (uint32_t k = 0; k < count; ++k) fill(data, k);
  SafeArrayUnaccessData(a);
  ts::Variant v;
  v.vt = static_cast<VARTYPE>(VT_ARRAY | vt);
  v.parray = a;
  return v;
}

ts::ComPtr<Plot3DControl> make_control() {
  ts::ComPtr<Plot3DControl> c(new Plot3DControl);
  return c;
}

// A canvas that keeps pixels: rectangles filled, frames and lines as one-pixel edges.
class RasterCanvas final : public ILWCanvas {
 public:
  RasterCanvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0xFF00FF) {}
  void FillRect(const LWRect& r, uint32_t colour) override {
    for (int y = std::max(0, r.top); y < std::min(height, r.bottom); ++y)
      for (int x = std::max(0, r.left); x < std::min(width, r.right); ++x) pixels[static_cast<size_t>(y * width + x)] = colour;
  }
  void FrameRect(const LWRect& r, uint32_t colour) override {
    FillRect({r.left, r.top, r.right, r.top + 1}, colour);
    FillRect({r.left, r.bottom - 1, r.right, r.bottom}, colour);
    FillRect({r.left, r.top, r.left + 1, r.bottom}, colour);
    FillRect({r.right - 1, r.top, r.right, r.bottom}, colour);
  }
  void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void Text(int32_t, int32_t, const char* text, uint32_t) override { texts.emplace_back(text); }
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  int width, height;
  std::vector<uint32_t> pixels;
  std::vector<std::string> texts;
};

void add_surface(Plot3DControl& c) {
  std::vector<double> z(20 * 20);
  for (int j = 0; j < 20; ++j)
    for (int i = 0; i < 20; ++i) z[static_cast<size_t>(i + j * 20)] = (i - 10) * (i - 10) + (j - 10) * (j - 10);
  int counter = 0;
  ASSERT_TRUE(c.plot().models.build_height_grid(Plane{z.data(), 0}, 20, 20, &counter));
}

TEST(Plot3DModule, MadeByItsProgIdWithTheDefaultView) {
  ts::ComPtr<IDispatch> d;
  ASSERT_EQ(ts::create_object(kPlot3DControlClass.prog_id, IID_IDispatch, reinterpret_cast<void**>(d.ReleaseAndGetAddressOf())), S_OK);
  ASSERT_TRUE(d);
  EXPECT_NEAR(get(d.Get(), kTilt).fltVal, 34.999996f, 1e-5);
  EXPECT_EQ(get(d.Get(), kRotation).fltVal, 0.0f);
  EXPECT_NEAR(get(d.Get(), kTwist).fltVal, 9.999999f, 1e-5);
  ts::ComPtr<IPersistStream> persist;
  ASSERT_EQ(d->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf())), S_OK);
  CLSID clsid{};
  ASSERT_EQ(persist->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, kPlot3DControlClass.clsid);
}

TEST(Plot3DModule, ConstantsAreReadOnlyAndTitlePositionReadsZero) {
  auto c = make_control();
  IDispatch* d = c.Get();
  EXPECT_EQ(get(d, kRenderHiddenLine).iVal, 128);
  HRESULT status = S_OK;
  invoke(d, kRenderHiddenLine, DISPATCH_PROPERTYPUT, {short_arg(5)}, &status);
  EXPECT_EQ(status, static_cast<HRESULT>(0x800A017Fu));
  EXPECT_EQ(get(d, kRenderHiddenLine).iVal, 128);
  put(d, kTitlePosition, short_arg(1));
  EXPECT_EQ(get(d, kTitlePosition).iVal, 0);
  invoke(d, 9999, DISPATCH_PROPERTYGET, {}, &status);
  EXPECT_EQ(status, DISP_E_MEMBERNOTFOUND);
}

// The scene's fog, lighting, ambient light and radius: refused values change nothing, values
// set again mark the plot modified only where a change was asked for.
TEST(Plot3DModule, SceneSettingsKeepTheirRangesAndMarkChangesOnly) {
  auto c = make_control();
  IDispatch* d = c.Get();
  EXPECT_EQ(get(d, kFogMode).iVal, 2049);
  EXPECT_FLOAT_EQ(get(d, kFogDensity).fltVal, 0.02f);
  EXPECT_FLOAT_EQ(get(d, kFogEnd).fltVal, 1.0f);
  struct Case {
    DISPID id;
    ts::Variant value;
    bool taken;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {kFogMode, short_arg(2050), false}, {kFogMode, short_arg(9729), true},
      {kFogDensity, float_arg(1.0001f), false}, {kFogDensity, float_arg(nan), false},
      {kFogDensity, float_arg(1.0f), true},   {kFogStart, float_arg(-0.5f), false},
      {kFogStart, float_arg(0.0f), true},     {kFogEnd, float_arg(-1.0f), false},
      {kFogEnd, float_arg(40.0f), true},
  };
  auto number = [](const ts::Variant& v) { return v.vt == VT_I2 ? double(v.iVal) : double(v.fltVal); };
  for (const Case& k : cases) {
    const double before = number(get(d, k.id));
    HRESULT status = S_OK;
    invoke(d, k.id, DISPATCH_PROPERTYPUT, {k.value}, &status);
    EXPECT_EQ(status, k.taken ? S_OK : DISP_E_EXCEPTION) << k.id;
    EXPECT_EQ(number(get(d, k.id)), k.taken ? number(k.value) : before) << k.id;
  }
  EXPECT_EQ(c->plot().fog_mode, 9729);
  EXPECT_FLOAT_EQ(c->plot().fog_end, 40.0f);

  c->SetModifiedFlag(false);
  put(d, kLighting, ts::Variant(false));  // as it is
  EXPECT_EQ(c->IsDirty(), S_FALSE);
  put(d, kFog, ts::Variant(false));  // always a change
  EXPECT_EQ(c->IsDirty(), S_OK);

  put(d, kAmbientLight, ts::Variant(int32_t{0x00102030}));
  EXPECT_EQ(static_cast<uint32_t>(get(d, kAmbientLight).lVal), 0xFF102030u);

  c->SetModifiedFlag(false);
  put(d, kRadius, ts::Variant(get(d, kRadius).dblVal));
  put(d, kRadius, ts::Variant(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(c->IsDirty(), S_FALSE);
  put(d, kRadius, ts::Variant(2.0));
  EXPECT_DOUBLE_EQ(c->plot().view.depth_scale, 0.5);
  EXPECT_EQ(c->IsDirty(), S_OK);
}

// Light slots 0..7: creating or destroying outside them changes nothing and answers true, as
// destroying an empty slot does; an empty slot hands out no light.
TEST(Plot3DModule, LightSlotsOutsideTheRangeOrEmptyGiveNoLight) {
  auto c = make_control();
  IDispatch* d = c.Get();
  EXPECT_TRUE(invoke(d, kCreateLight, DISPATCH_METHOD, {short_arg(9)}).boolVal);
  for (int16_t n : {-1, 5, 8}) {
    const ts::Variant none = invoke(d, kLight, DISPATCH_METHOD, {short_arg(n)});
    EXPECT_EQ(none.vt, VT_DISPATCH) << n;
    EXPECT_EQ(none.pdispVal, nullptr) << n;
  }
  EXPECT_FALSE(c->plot().lights[5]);
  c->SetModifiedFlag(false);
  EXPECT_TRUE(invoke(d, kDestroyLight, DISPATCH_METHOD, {short_arg(6)}).boolVal);
  EXPECT_EQ(c->IsDirty(), S_OK);
  EXPECT_TRUE(invoke(d, kCreateLight, DISPATCH_METHOD, {short_arg(5)}).boolVal);
  EXPECT_TRUE(child(d, kLight, DISPATCH_METHOD, {short_arg(5)}));
  EXPECT_TRUE(invoke(d, kDestroyLight, DISPATCH_METHOD, {short_arg(0)}).boolVal);
  EXPECT_FALSE(c->plot().lights[0]);
}

TEST(Plot3DModule, ModelMembersUseTheModelPropertyIds) {
  const std::pair<int, const char*> ids[] = {{0x3, "DrawLines"}, {0x9, "LineColor"}, {0x13, "ViewAs"},
                                             {0x28, "ColormapIndex"}, {0x2C, "PointSymbol"}, {0x45, "DrawContourLines"}};
  for (const auto& [id, name] : ids) EXPECT_STREQ(ModelProperties::info(id).name, name);
  auto c = make_control();
  ts::ComPtr<IDispatch> model = child(c.Get(), kModel, DISPATCH_METHOD, {short_arg(2)});
  ASSERT_TRUE(model);
  put(model.Get(), 0x13, short_arg(1));
  EXPECT_EQ(c->plot().model(2).view_as(), ViewAs::contour);
  EXPECT_EQ(get(model.Get(), 0x13).iVal, 1);
  EXPECT_EQ(c->plot().model_count, 3);
  EXPECT_EQ(c->IsDirty(), S_OK);
}

// A script takes a model's shared plot-type settings by name, edits them and applies them: the
// model changes through its setters; a second sink taken meanwhile is the same one.
TEST(Plot3DModule, ModelPropSinkAppliesThePlotTypeByName) {
  auto c = make_control();
  ts::ComPtr<IDispatch> model = child(c.Get(), kModel, DISPATCH_METHOD, {short_arg(1)});
  ASSERT_TRUE(model);
  const auto id_of = [](IDispatch* d, const char* name) {
    ts::Bstr text(name);
    OLECHAR* names[] = {text.get()};
    DISPID id = -1;
    EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << name;
    return id;
  };
  c->plot().model(1).set_flag(Flag::ScatterLines, false);
  c->plot().model(1).set_flag(Flag::DrawLines, false);
  ts::ComPtr<IDispatch> sink = child(model.Get(), id_of(model.Get(), "GetPropSink"), DISPATCH_METHOD | DISPATCH_PROPERTYGET);
  ASSERT_TRUE(sink);
  const struct {
    const char* name;
    DISPID id;
  } ids[] = {{"DrawZContours", 1}, {"FillZContours", 2}, {"DrawWireframe", 3}, {"FillSurface", 4},
             {"DrawZContours3D", 5}, {"FillZContours3D", 6}, {"ViewAs", 7}, {"FillContours", 8},
             {"DrawContours", 9}, {"DrawContours3D", 10}};
  for (const auto& i : ids) EXPECT_EQ(id_of(sink.Get(), i.name), i.id) << i.name;
  EXPECT_EQ(get(sink.Get(), 7).iVal, 0);
  put(sink.Get(), 7, short_arg(1));
  put(sink.Get(), 3, ts::Variant(true));
  put(sink.Get(), 9, ts::Variant(true));
  EXPECT_EQ(c->plot().model(1).view_as(), ViewAs::surface) << "nothing changes before the sink is applied";
  ts::ComPtr<IDispatch> again = child(model.Get(), id_of(model.Get(), "GetPropSink"), DISPATCH_METHOD | DISPATCH_PROPERTYGET);
  ASSERT_TRUE(again);
  EXPECT_EQ(get(again.Get(), 7).iVal, 1) << "one sink per model while held";
  invoke(sink.Get(), id_of(sink.Get(), "ApplyToModel"), DISPATCH_METHOD, {});
  const PlotModel& m = c->plot().model(1);
  EXPECT_EQ(m.view_as(), ViewAs::contour);
  EXPECT_TRUE(m.flag(Flag::ScatterLines)) << "DrawWireframe is the scatter lines";
  EXPECT_FALSE(m.flag(Flag::DrawLines));
  EXPECT_TRUE(m.flag(Flag::DrawContourLines));
  EXPECT_EQ(c->IsDirty(), S_OK);
  HRESULT status = S_OK;
  invoke(sink.Get(), 99, DISPATCH_PROPERTYGET, {}, &status);
  EXPECT_EQ(status, DISP_E_MEMBERNOTFOUND);
}

TEST(Plot3DModule, NamedPropertiesReachTheViewAndTheModels) {
  auto c = make_control();
  ILWProperties* props = c.Get();
  EXPECT_EQ(props->SetProperty("Tilt", "20"), S_OK);
  EXPECT_EQ(props->SetProperty("Model(0).ViewAs", "ViewAsContourPlot"), S_OK);
  EXPECT_EQ(props->SetProperty("Model(0).DrawZContours", "1"), S_OK);
  EXPECT_EQ(props->SetProperty("Model(2).FillZContours", "false"), S_OK);
  EXPECT_EQ(props->SetProperty("GraphTitle", "Flow"), S_OK);
  EXPECT_NEAR(get(c.Get(), kTilt).fltVal, 20.0f, 1e-4);
  EXPECT_EQ(c->plot().model(0).view_as(), ViewAs::contour);
  EXPECT_TRUE(c->plot().model(0).flag(Flag::DrawZContours));
  EXPECT_FALSE(c->plot().model(2).flag(Flag::FillZContours));
  EXPECT_EQ(c->plot().graph_title, "Flow");
  for (const char* name : {"NoSuchProperty", "Model(x).ViewAs", "Model(0).NoSuch", "Model(0"})
    EXPECT_TRUE(FAILED(props->SetProperty(name, "1"))) << name;
  EXPECT_TRUE(FAILED(props->SetProperty("Tilt", "steep")));
  EXPECT_NEAR(get(c.Get(), kTilt).fltVal, 20.0f, 1e-4);
}

TEST(Plot3DModule, HighQualityPrintingDefaultIsKeptForLaterPlots) {
  constexpr DISPID kHighQualityPrinting = 62, kSetDefaultHighQualityPrinting = 80;
  ts::testing::ScopedHome home;
  auto first = make_control();
  EXPECT_EQ(get(first.Get(), kHighQualityPrinting).boolVal, 0);
  EXPECT_EQ(invoke(first.Get(), kSetDefaultHighQualityPrinting, DISPATCH_METHOD, {ts::Variant(true)}).boolVal,
            VARIANT_TRUE);
  EXPECT_EQ(get(first.Get(), kHighQualityPrinting).boolVal, 0);  // this plot keeps its own
  auto later = make_control();
  EXPECT_NE(get(later.Get(), kHighQualityPrinting).boolVal, 0);
}

// An input queue holding one data object.
class OneValueQueue final : public ILWQueueInput {
 public:
  explicit OneValueQueue(ILWDataType* value) : value_(value) {}
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT IsReady() override { return value_ ? S_OK : S_FALSE; }
  HRESULT Get(ILWDataType** value) override {
    *value = value_.Detach();
    return S_OK;
  }

 private:
  ts::ComPtr<ILWDataType> value_;
};

TEST(Plot3DModule, DataFlowStepBuildsAHeightGridFromItsInput) {
  CLWDataFactory factory;
  ASSERT_TRUE(factory.Init()) << "the matrix classes are not registered";
  CLWDataValue in;
  ASSERT_TRUE(factory.CreateRealMatrix(&in, 5, 4));
  double* z = in.Lock();
  ASSERT_NE(z, nullptr);
  for (int k = 0; k < 20; ++k) z[k] = k * 0.5;
  in.Unlock();
  OneValueQueue queue(in.Get());
  auto c = make_control();
  c->plot().model(0).LineColor = 0xFF0000FFu;  // settings survive the new data
  ASSERT_EQ(c->SetInputQueue(0, &queue), S_OK);
  ASSERT_EQ(c->Step(1), S_OK);
  PlotModel& m = c->plot().model(0);
  ASSERT_TRUE(m.has_data());
  ASSERT_NE(m.as_height_grid(), nullptr);
  EXPECT_EQ(m.as_mesh()->rows(), 5);
  EXPECT_EQ(m.as_mesh()->columns(), 4);
  EXPECT_EQ(m.LineColor, 0xFF0000FFu);
  EXPECT_FLOAT_EQ(c->plot().models.scene_bounds().max.y, 9.5f);
}

// A real matrix of rows x columns whose element k is f(k).
template <class F>
void fill_matrix(CLWDataFactory& factory, CLWDataValue& v, int rows, int columns, F f) {
  ASSERT_TRUE(factory.CreateRealMatrix(&v, rows, columns));
  double* d = v.Lock();
  ASSERT_NE(d, nullptr);
  for (int k = 0; k < rows * columns; ++k) d[k] = f(k);
  v.Unlock();
}

// An output queue that keeps what it is given.
class KeepingQueue final : public ILWQueueOutput {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT IsReady() override { return S_OK; }
  HRESULT Put(ILWDataType* value) override {
    kept.emplace_back(value);
    return S_OK;
  }
  std::vector<ts::ComPtr<ILWDataType>> kept;
};

TEST(Plot3DModule, TwoAndThreeInputsMakeAVectorFieldAndAMeshAndPassTheirValuesOn) {
  CLWDataFactory factory;
  ASSERT_TRUE(factory.Init());
  CLWDataValue a, b, x, y, z;
  fill_matrix(factory, a, 3, 3, [](int k) { return k; });
  fill_matrix(factory, b, 3, 3, [](int k) { return -k; });
  fill_matrix(factory, x, 2, 3, [](int k) { return k % 2; });
  fill_matrix(factory, y, 2, 3, [](int k) { return k / 2; });
  fill_matrix(factory, z, 2, 3, [](int k) { return k * k; });
  {
    auto c = make_control();
    LWCommandInfo two;
    const auto& table = c->command_table();
    for (size_t k = 0; k < table.size(); ++k)
      if (table[k] == 32913) two.command = static_cast<uint32_t>(k);
    ASSERT_EQ(c->InvokeCommand(&two), S_OK);  // two inputs
    for (size_t k = 0; k < table.size(); ++k)
      if (table[k] == 32830) two.command = static_cast<uint32_t>(k);
    ASSERT_EQ(c->InvokeCommand(&two), S_OK);  // outputs on: two of them
    int32_t inputs = 0, outputs = 0;
    ASSERT_EQ(c->GetPortCounts(&inputs, &outputs), S_OK);
    ASSERT_EQ(inputs, 2);
    ASSERT_EQ(outputs, 2);
    OneValueQueue qa(a.Get()), qb(b.Get());
    KeepingQueue out0, out1;
    c->SetInputQueue(0, &qa);
    c->SetInputQueue(1, &qb);
    c->SetOutputQueue(0, &out0);
    c->SetOutputQueue(1, &out1);
    ASSERT_EQ(c->Step(1), S_OK);
    ASSERT_TRUE(c->plot().model(0).has_data());
    EXPECT_EQ(c->plot().model(0).as_height_grid(), nullptr);
    EXPECT_NEAR(c->plot().model(0).as_mesh()->maxVectorLength, std::sqrt(128.0), 1e-4);  // (8, -8)
    ASSERT_EQ(out0.kept.size(), 1u);
    ASSERT_EQ(out1.kept.size(), 1u);
    EXPECT_EQ(out0.kept[0].Get(), a.Get());
    EXPECT_EQ(out1.kept[0].Get(), b.Get());
  }
  {
    auto c = make_control();
    c->SetNumInputs(3);
    OneValueQueue qx(x.Get()), qy(y.Get()), qz(z.Get());
    c->SetInputQueue(0, &qx);
    c->SetInputQueue(1, &qy);
    c->SetInputQueue(2, &qz);
    ASSERT_EQ(c->Step(1), S_OK);
    PlotModel& m = c->plot().model(0);
    ASSERT_TRUE(m.has_data());
    EXPECT_EQ(m.as_height_grid(), nullptr);
    EXPECT_FLOAT_EQ(c->plot().models.scene_bounds().max.y, 25.0f);  // the z values
  }
}

// The context menu's option commands through the container's interface.
class PlotMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    control = make_control();
    ASSERT_EQ(control->QueryContextMenu(&menu, 0, 1000, 1100, 0), S_OK);
    ASSERT_FALSE(menu.empty());
  }
  // The merged item of a command, after the control updated it.
  const LWMenuItem* item(uint32_t command) { return plot_menu_item(*control, menu, command); }
  void run(uint32_t command) { run_plot_command(*control, command); }
  ts::ComPtr<Plot3DControl> control;
  LWMenu menu;
};

TEST_F(PlotMenu, OptionCommandsToggleAndShowTheirState) {
  ASSERT_NE(item(32823), nullptr);
  EXPECT_FALSE(item(32823)->checked);
  control->SetModifiedFlag(false);
  run(32823);  // lighting
  EXPECT_TRUE(control->plot().lighting);
  EXPECT_TRUE(item(32823)->checked);
  EXPECT_EQ(control->IsDirty(), S_OK);
  run(32832);  // perspective
  EXPECT_TRUE(control->plot().view.perspective);
  run(32834);  // border
  EXPECT_FALSE(control->plot().show_border);
  EXPECT_TRUE(item(32825)->checked);  // corner axes by default
  run(32827);
  EXPECT_TRUE(item(32827)->checked);
  EXPECT_FALSE(item(32825)->checked);
  control->SetModifiedFlag(false);
  run(32827);  // the style already set: nothing changes
  EXPECT_EQ(control->IsDirty(), S_FALSE);
}

TEST_F(PlotMenu, FlatPlotDisablesTheViewCommands) {
  const double z[4] = {1, 2, 3, 4};
  int counter = 0;
  ASSERT_TRUE(control->plot().models.build_height_grid(Plane{z, 0}, 2, 2, &counter));
  control->plot().model(0).view_kind = static_cast<int>(ViewAs::contour);
  control->plot().classify_view();
  ASSERT_TRUE(control->plot().view.flat);
  for (uint32_t id : {32823u, 32825u, 32826u, 32827u, 32831u, 32832u, 32833u, 32834u}) {
    ASSERT_NE(item(id), nullptr) << id;
    EXPECT_FALSE(item(id)->enabled) << id;
  }
  EXPECT_TRUE(item(32824)->enabled);  // fog
  EXPECT_TRUE(item(32825)->checked);
  EXPECT_TRUE(item(32826)->checked);  // both shown checked unless there are no axes
}

// The menu as the control keeps it, taken one level deep: one popup with the option commands
// in groups, the ports' submenu and, with the setting, Export ... last.
TEST(PlotMenuShape, OnePopupOfGroupedCommandsWithThePortsSubmenuAndExportLast) {
  auto shape = [](const LWMenuItem& popup) {
    std::string out;
    for (const LWMenuItem& i : popup.items)
      out += i.kind == LWMenuItem::separator ? "-" : i.kind == LWMenuItem::popup ? "[" + std::to_string(i.items.size()) + "]" : "c";
    return out;
  };
  for (bool with_export : {false, true}) {
    const LWMenu menu = plot_context_menu(with_export);
    ASSERT_EQ(menu.size(), 1u);
    ASSERT_EQ(menu[0].kind, LWMenuItem::popup);
    EXPECT_EQ(menu[0].text, "3-D Plot");
    EXPECT_EQ(shape(menu[0]), std::string("cc-ccc-cccc-[4]-ccc") + (with_export ? "-c" : "")) << with_export;
    EXPECT_EQ(menu[0].items.front().id, uint32_t{kCommandLighting});
    const LWMenuItem& ports = menu[0].items[12];
    EXPECT_EQ(ports.text, "&Inputs and Outputs");
    EXPECT_EQ(ports.items.front().id, uint32_t{kCommandOneInput});
    EXPECT_EQ(ports.items.back().id, uint32_t{kCommandOutputs});
    EXPECT_EQ(menu[0].items.back().id, uint32_t{with_export ? kCommandExport : kCommandProperties});
  }
}

// Everything set through automation comes back from the saved stream.
TEST(Plot3DModule, SavedStreamKeepsViewTitleLightsModelsAndBox) {
  auto c = make_control();
  IDispatch* d = c.Get();
  put(d, kTilt, float_arg(50));
  put(d, kGraphTitle, ts::Variant("Heights"));
  invoke(d, kCreateLight, DISPATCH_METHOD, {short_arg(4)});
  ts::ComPtr<IDispatch> light = child(d, kLight, DISPATCH_METHOD, {short_arg(4)});
  put(light.Get(), 2, ts::Variant(int32_t{0x00FF00}));
  ts::ComPtr<IDispatch> model = child(d, kModel, DISPATCH_METHOD, {short_arg(1)});
  put(model.Get(), 0x3, ts::Variant(false));
  ts::ComPtr<IDispatch> box = child(d, kModelBox, DISPATCH_PROPERTYGET);
  ts::ComPtr<IDispatch> x_axis = child(box.Get(), 1, DISPATCH_PROPERTYGET);
  put(x_axis.Get(), 0x3, ts::Variant(2.5));
  put(box.Get(), 0x9, ts::Variant(false));

  ts::ComPtr<IStream> stream;
  ASSERT_EQ(ts::create_memory_stream(stream.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(c->Save(stream.Get(), 1), S_OK);
  EXPECT_EQ(c->IsDirty(), S_FALSE);
  const std::vector<uint8_t> bytes = ts::stream_bytes(stream.Get());
  ULARGE_INTEGER size{};
  ASSERT_EQ(c->GetSizeMax(&size), S_OK);
  EXPECT_EQ(size.QuadPart, bytes.size());

  ts::ComPtr<IStream> in;
  ASSERT_EQ(ts::create_memory_stream(bytes, in.ReleaseAndGetAddressOf()), S_OK);
  auto back = make_control();
  ASSERT_EQ(back->Load(in.Get()), S_OK);
  IDispatch* b = back.Get();
  EXPECT_NEAR(get(b, kTilt).fltVal, 50.0f, 1e-4);
  EXPECT_EQ(get(b, kGraphTitle).to_utf8(), "Heights");
  EXPECT_EQ(get(child(b, kLight, DISPATCH_METHOD, {short_arg(4)}).Get(), 2).lVal, 0x00FF00);
  EXPECT_FALSE(back->plot().model(1).flag(Flag::DrawLines));
  EXPECT_TRUE(back->plot().model(0).flag(Flag::DrawLines));
  ts::ComPtr<IDispatch> box_back = child(b, kModelBox, DISPATCH_PROPERTYGET);
  EXPECT_DOUBLE_EQ(get(child(box_back.Get(), 1, DISPATCH_PROPERTYGET).Get(), 0x3).dblVal, 2.5);
  EXPECT_EQ(get(box_back.Get(), 0x9).boolVal, 0);
}

TEST(Plot3DModule, DamagedArchivePartLoadsWhatThePropertiesHold) {
  auto c = make_control();
  put(c.Get(), kTilt, float_arg(20));
  ts::ComPtr<IStream> stream;
  ASSERT_EQ(ts::create_memory_stream(stream.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(c->Save(stream.Get(), 1), S_OK);
  std::vector<uint8_t> bytes = ts::stream_bytes(stream.Get());
  bytes.resize(bytes.size() - 10);  // the archive part ends early
  for (std::vector<uint8_t> damaged : {bytes, std::vector<uint8_t>(bytes.begin(), bytes.end() - 40)}) {
    ts::ComPtr<IStream> in;
    ASSERT_EQ(ts::create_memory_stream(damaged, in.ReleaseAndGetAddressOf()), S_OK);
    auto back = make_control();
    EXPECT_EQ(back->Load(in.Get()), S_OK);
    EXPECT_NEAR(get(back.Get(), kTilt).fltVal, 20.0f, 1e-4);
  }
}

TEST(Plot3DModule, AddSurfaceBuildsTheNextModelFromANumberArray) {
  auto c = make_control();
  constexpr DISPID kAddSurface = 73, kNumberOfModels = 14;
  ts::Variant grid = array_of(VT_R8, {4, 3}, [](void* d, uint32_t k) { static_cast<double*>(d)[k] = k % 4 + k / 4; });
  EXPECT_EQ(invoke(c.Get(), kAddSurface, DISPATCH_METHOD, {grid}).boolVal, VARIANT_TRUE);
  ASSERT_TRUE(c->plot().model(0).has_data());
  ASSERT_NE(c->plot().model(0).as_height_grid(), nullptr);
  EXPECT_EQ(c->plot().model(0).as_mesh()->rows(), 4);
  EXPECT_EQ(c->plot().model(0).as_mesh()->columns(), 3);
  ts::Variant vars = array_of(VT_VARIANT, {2, 2}, [](void* d, uint32_t k) {
    VARIANT& v = static_cast<VARIANT*>(d)[k];
    v.vt = VT_I4;
    v.lVal = static_cast<int32_t>(k);
  });
  invoke(c.Get(), kAddSurface, DISPATCH_METHOD, {vars});
  EXPECT_EQ(get(c.Get(), kNumberOfModels).iVal, 2);

  struct Bad {
    const char* what;
    ts::Variant value;
  };
  const Bad bad[] = {
      {"three dimensions", array_of(VT_R8, {2, 2, 2}, [](void* d, uint32_t k) { static_cast<double*>(d)[k] = k; })},
      {"text that is no number", array_of(VT_VARIANT, {2, 2}, [](void* d, uint32_t k) {
         VARIANT& v = static_cast<VARIANT*>(d)[k];
         v.vt = VT_BSTR;
         v.bstrVal = ts::bstr_from_utf8(k == 3 ? "many" : "1");
       })},
      {"integer elements", array_of(VT_I4, {2, 2}, [](void* d, uint32_t k) { static_cast<int32_t*>(d)[k] = 1; })},
      {"a plain number", ts::Variant(2.0)},
  };
  for (const Bad& b : bad) {
    HRESULT status = S_OK;
    invoke(c.Get(), kAddSurface, DISPATCH_METHOD, {b.value}, &status);
    EXPECT_EQ(status, DISP_E_EXCEPTION) << b.what;
  }
  EXPECT_EQ(get(c.Get(), kNumberOfModels).iVal, 2);
}

TEST(Plot3DModule, AddingMethodsBuildMeshesScatterPlotsAndVectorFields) {
  auto c = make_control();
  constexpr DISPID kParametric = 74, kVectorField = 79, kScatter = 81, kNumberOfModels = 14;
  auto grid = [](double base) {
    return array_of(VT_R8, {2, 2}, [base](void* d, uint32_t k) { static_cast<double*>(d)[k] = base + k; });
  };
  EXPECT_EQ(invoke(c.Get(), kParametric, DISPATCH_METHOD, {grid(0), grid(10), grid(20)}).boolVal, VARIANT_TRUE);
  EXPECT_EQ(invoke(c.Get(), kScatter, DISPATCH_METHOD, {grid(0), grid(10), grid(20)}).boolVal, VARIANT_TRUE);
  EXPECT_EQ(invoke(c.Get(), kVectorField, DISPATCH_METHOD, {grid(1), grid(2)}).boolVal, VARIANT_TRUE);
  PlotState& plot = c->plot();
  const struct {
    int model;
    ViewAs view;
  } made[] = {{0, ViewAs::surface}, {1, ViewAs::data_points}, {2, ViewAs::vector_field}};
  for (const auto& m : made) {
    ASSERT_NE(plot.model(m.model).as_mesh(), nullptr) << m.model;
    EXPECT_EQ(plot.model(m.model).view_as(), m.view) << m.model;
    EXPECT_EQ(plot.model(m.model).as_mesh()->builtAsVectorField, m.view == ViewAs::vector_field) << m.model;
  }
  // The last element: x 3, y 13, z 23, kept as (y, z, x).
  EXPECT_EQ(plot.model(0).as_mesh()->vertex(1, 1), (Vec3{13, 23, 3}));
  EXPECT_EQ(get(c.Get(), kNumberOfModels).iVal, 3);

  ts::Variant nan = array_of(VT_R8, {2, 2}, [](void* d, uint32_t k) {
    static_cast<double*>(d)[k] = k == 2 ? std::nan("") : 1.0;
  });
  const struct {
    const char* what;
    DISPID id;
    std::vector<ts::Variant> args;
    HRESULT status;
  } refused[] = {
      {"two sizes", kParametric, {grid(0), array_of(VT_R8, {3, 2}, [](void*, uint32_t) {}), grid(0)}, DISP_E_EXCEPTION},
      {"no array", kScatter, {grid(0), ts::Variant(2.0), grid(0)}, DISP_E_EXCEPTION},
      {"a coordinate that is no number", kParametric, {grid(0), nan, grid(0)}, DISP_E_EXCEPTION},
      {"one part of a vector field", kVectorField, {grid(0)}, DISP_E_BADPARAMCOUNT},
  };
  for (const auto& r : refused) {
    HRESULT status = S_OK;
    invoke(c.Get(), r.id, DISPATCH_METHOD, r.args, &status);
    EXPECT_EQ(status, r.status) << r.what;
  }
  EXPECT_EQ(get(c.Get(), kNumberOfModels).iVal, 3);
}

TEST(Plot3DModule, OriginIsKeptAndPolygonOffsetTakesTwoNumbers) {
  auto c = make_control();
  constexpr DISPID kPolygonOffset = 72, kOrigin = 82;
  put(c.Get(), kOrigin, ts::Variant(int32_t{5}));
  EXPECT_EQ(get(c.Get(), kOrigin).lVal, 5);
  EXPECT_EQ(c->plot().models.origin, 5);
  invoke(c.Get(), kPolygonOffset, DISPATCH_METHOD, {ts::Variant(1.0), ts::Variant(2.0)});
  HRESULT status = S_OK;
  invoke(c.Get(), kPolygonOffset, DISPATCH_METHOD, {ts::Variant(1.0)}, &status);
  EXPECT_EQ(status, DISP_E_BADPARAMCOUNT);
}

// The plot's own rendering context is made by its first drawing: before it MakeCurrent and
// MakeNotCurrent answer false; then a script makes it current (twice as well as once) and
// releases it, and PolygonOffset sets the offset of the context made current.
TEST(Plot3DModule, ItsOwnContextIsMadeCurrentOnceItHasDrawn) {
  auto c = make_control();
  constexpr DISPID kMakeCurrent = 69, kMakeNotCurrent = 70, kPolygonOffset = 72;
  EXPECT_EQ(invoke(c.Get(), kMakeCurrent, DISPATCH_METHOD, {}).boolVal, 0);
  EXPECT_EQ(invoke(c.Get(), kMakeNotCurrent, DISPATCH_METHOD, {}).boolVal, 0);
  EXPECT_FALSE(c->plot().context.owned());
  add_surface(*c);
  RasterCanvas canvas(120, 100);
  const LWRect bounds{0, 0, 120, 100};
  ASSERT_EQ(c->Draw(&canvas, &bounds), S_OK);
  ASSERT_TRUE(c->plot().context.owned()) << "the drawing library made no context";
  void* made = c->plot().context.get();
  EXPECT_NE(invoke(c.Get(), kMakeCurrent, DISPATCH_METHOD, {}).boolVal, 0);
  EXPECT_NE(invoke(c.Get(), kMakeCurrent, DISPATCH_METHOD, {}).boolVal, 0);
  invoke(c.Get(), kPolygonOffset, DISPATCH_METHOD, {float_arg(2.5f), float_arg(3)});
  GLfloat factor = 0, units = 0;
  glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
  glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
  EXPECT_FLOAT_EQ(factor, 2.5f);
  EXPECT_FLOAT_EQ(units, 3);
  // The same context draws every time.
  ASSERT_EQ(c->Draw(&canvas, &bounds), S_OK);
  EXPECT_EQ(c->plot().context.get(), made);
  EXPECT_NE(invoke(c.Get(), kMakeNotCurrent, DISPATCH_METHOD, {}).boolVal, 0);
  EXPECT_NE(invoke(c.Get(), kMakeNotCurrent, DISPATCH_METHOD, {}).boolVal, 0);
}

TEST(Plot3DModule, FaceShowsTheSurfaceInsideItsBorder) {
  auto c = make_control();
  add_surface(*c);
  put(c.Get(), kGraphTitle, ts::Variant("Bowl"));
  put(c.Get(), 45, short_arg(0));
  RasterCanvas canvas(220, 180);
  const LWRect bounds{10, 10, 210, 170};
  ASSERT_EQ(c->Draw(&canvas, &bounds), S_OK);
  EXPECT_EQ(canvas.at(5, 5), 0xFF00FFu);        // outside: untouched
  EXPECT_EQ(canvas.at(10, 10), 0u);             // the black border
  EXPECT_EQ(canvas.at(12, 12), 0xFFFFFFu);      // background inside
  int surface = 0;
  for (int y = 40; y < 140; ++y)
    for (int x = 60; x < 160; ++x) surface += canvas.at(x, y) != 0xFFFFFFu;
  EXPECT_GT(surface, 1000);
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0], "Bowl");
}

// A print at four times the screen's resolution: a 150-per-inch picture scaled over the target.
TEST(Plot3DModule, PrintedFaceCoversTheTargetFromACappedPicture) {
  auto c = make_control();
  add_surface(*c);
  // Without the axes box, whose tick numbers keep their pixel size in print.
  c->plot().box[0][kBoxAxesStyle] = BoxValue{2, 2, {}};
  c->plot().box[0][kBoxShowBox] = BoxValue{11, 0, {}};
  RasterCanvas screen(240, 240), printer(960, 960);
  const LWRect small{0, 0, 240, 240}, large{0, 0, 960, 960};
  ASSERT_EQ(c->Draw(&screen, &small), S_OK);
  ASSERT_EQ(c->Draw(&printer, &large), S_OK);
  // The drawn part's bounding box, inside the border.
  auto drawn_box = [](const RasterCanvas& c) {
    LWRect box{c.width, c.height, -1, -1};
    for (int y = 4; y < c.height - 4; ++y)
      for (int x = 4; x < c.width - 4; ++x)
        if (c.at(x, y) != 0xFFFFFFu) {
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          box.right = std::max(box.right, x);
          box.bottom = std::max(box.bottom, y);
        }
    return box;
  };
  const LWRect a = drawn_box(screen), b = drawn_box(printer);
  ASSERT_GT(a.width(), 100);
  EXPECT_NEAR(b.left, 4 * a.left, 12);
  EXPECT_NEAR(b.right, 4 * a.right, 12);
  EXPECT_NEAR(b.top, 4 * a.top, 12);
  EXPECT_NEAR(b.bottom, 4 * a.bottom, 12);
  for (uint32_t p : printer.pixels) ASSERT_NE(p, 0xFF00FFu);  // every target pixel painted
}

// The level numbers of a flat contour plot keep their size on paper: a print at four times the
// screen's resolution shows them about sixteen times as large in area.
TEST(Plot3DModule, PrintedContourNumbersKeepTheirSizeOnPaper) {
  auto c = make_control();
  add_surface(*c);
  PlotModel* m = c->plot().models.find(0);
  m->view_kind = static_cast<int>(ViewAs::contour);
  m->set_flag(Flag::DrawFilledContours, false);
  m->set_flag(Flag::DrawZContours, true);
  m->set_flag(Flag::NumberedContoursZ, true);
  m->LineColor = 0xFF0000FFu;  // red lines, black numbers
  c->plot().model_count = 1;
  c->plot().classify_view();
  c->plot().box[0][kBoxAxesStyle] = BoxValue{2, 2, {}};
  c->plot().box[0][kBoxShowBox] = BoxValue{11, 0, {}};
  RasterCanvas screen(240, 240), printer(960, 960);
  const LWRect small{0, 0, 240, 240}, large{0, 0, 960, 960};
  ASSERT_EQ(c->Draw(&screen, &small), S_OK);
  ASSERT_EQ(c->Draw(&printer, &large), S_OK);
  auto digits = [](const RasterCanvas& canvas) {
    int n = 0;
    for (int y = 4; y < canvas.height - 4; ++y)
      for (int x = 4; x < canvas.width - 4; ++x) {
        const uint32_t p = canvas.at(x, y);
        n += (p & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && ((p >> 16) & 0xFF) < 80;
      }
    return n;
  };
  const int on_screen = digits(screen), printed = digits(printer);
  ASSERT_GT(on_screen, 20);
  EXPECT_GT(printed, 11 * on_screen) << "screen " << on_screen << ", printed " << printed;
  EXPECT_LT(printed, 24 * on_screen) << "screen " << on_screen << ", printed " << printed;
}

// The face shows the axes box its stored properties describe: an axis coloured red by its
// property is drawn in red; without axes and box no red is drawn.
TEST(Plot3DModule, FaceDrawsTheStoredAxesBox) {
  auto count_red = [](Plot3DControl& c) {
    RasterCanvas canvas(240, 240);
    const LWRect bounds{0, 0, 240, 240};
    EXPECT_EQ(c.Draw(&canvas, &bounds), S_OK);
    int red = 0;
    for (uint32_t p : canvas.pixels) red += p == 0x0000FFu;
    return red;
  };
  auto c = make_control();
  add_surface(*c);
  c->plot().lighting = false;
  for (int axis = 1; axis <= 3; ++axis) c->plot().box[axis][10] = BoxValue{3, 0x0000FF, {}};  // AxisColor
  EXPECT_GT(count_red(*c), 20);
  c->plot().box[0][kBoxAxesStyle] = BoxValue{2, 2, {}};
  c->plot().box[0][kBoxShowBox] = BoxValue{11, 0, {}};
  EXPECT_EQ(count_red(*c), 0);
}

// A canvas that shows pictures, on a screen zoomed by `zoom`: the picture it was given and how
// many rectangles were filled besides the background and border.
class PictureCanvas final : public ILWCanvas {
 public:
  explicit PictureCanvas(double z) : zoom(z) {}
  void FillRect(const LWRect& r, uint32_t) override { fills += r.height() < 4; }
  void FrameRect(const LWRect&, uint32_t) override {}
  void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void Text(int32_t, int32_t, const char*, uint32_t) override {}
  bool Picture(const LWRect& r, const uint8_t* rgbx, int32_t w, int32_t h) override {
    target = r;
    width = w;
    height = h;
    pixels.assign(rgbx, rgbx + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    return true;
  }
  double Zoom() const override { return zoom; }
  // The picture's pixels of dark axis lines and numbers, as 0x00BBGGRR.
  int dark_pixels() const {
    int n = 0;
    for (size_t k = 0; k + 3 < pixels.size(); k += 4) n += pixels[k] < 60 && pixels[k + 1] < 60 && pixels[k + 2] < 60;
    return n;
  }
  double zoom;
  LWRect target;
  int width = 0, height = 0, fills = 0;
  std::vector<uint8_t> pixels;
};

// A zoomed screen gets the face as one picture of its device pixels over the face's rectangle,
// not as rows of rectangles: the axes and tick numbers keep one-pixel strokes, so their dark
// pixels grow with the zoom's area and not faster.
TEST(Plot3DModule, AZoomedScreenGetsThePictureAtItsDevicePixels) {
  auto c = make_control();
  add_surface(*c);
  const LWRect bounds{10, 20, 250, 260};
  const struct {
    double zoom;
    int side;
  } cases[] = {{0.5, 120}, {1.0, 240}, {2.0, 480}, {8.0, 960}};
  std::map<double, int> dark;
  for (const auto& z : cases) {
    SCOPED_TRACE(z.zoom);
    PictureCanvas canvas(z.zoom);
    ASSERT_EQ(c->Draw(&canvas, &bounds), S_OK);
    EXPECT_EQ(canvas.width, z.side);
    EXPECT_EQ(canvas.height, z.side);
    EXPECT_EQ(canvas.target.left, bounds.left);
    EXPECT_EQ(canvas.target.bottom, bounds.bottom);
    EXPECT_EQ(canvas.fills, 0) << "rows drawn as rectangles";
    dark[z.zoom] = canvas.dark_pixels();
  }
  ASSERT_GT(dark[1.0], 100);
  EXPECT_LT(dark[2.0], 4 * dark[1.0]);
  EXPECT_GT(dark[2.0], dark[1.0]);
}

TEST(Plot3DModule, DragWithTheMouseTurnsThePlotWhenActive) {
  auto c = make_control();
  add_surface(*c);
  RasterCanvas canvas(200, 200);
  const LWRect bounds{0, 0, 200, 200};
  ASSERT_EQ(c->Draw(&canvas, &bounds), S_OK);
  const float twist = get(c.Get(), kTwist).fltVal;
  EXPECT_EQ(c->OnWindowMessage(LWM_LBUTTONDOWN, 0, 100, 100), S_FALSE);  // inactive
  ASSERT_EQ(c->DoVerb(LWVERB_INPLACEACTIVATE), S_OK);
  c->SetModifiedFlag(false);
  EXPECT_EQ(c->OnWindowMessage(LWM_LBUTTONDOWN, 1, 100, 100), S_OK);
  EXPECT_EQ(c->OnWindowMessage(LWM_MOUSEMOVE, 1, 150, 100), S_OK);
  EXPECT_EQ(c->OnWindowMessage(LWM_MOUSEMOVE, 1, 200, 100), S_OK);
  EXPECT_EQ(c->OnWindowMessage(LWM_LBUTTONUP, 0, 200, 100), S_OK);
  // Before any fold the turn about the vertical screen axis is one about the model's up axis.
  EXPECT_NEAR(get(c.Get(), kTwist).fltVal - twist, std::atan(0.5) * 180 / M_PI, 1e-3);
  EXPECT_EQ(c->IsDirty(), S_OK);
  // The wheel zooms: one notch away grows the depth scale by a tenth of 200 pixels' 20.
  const double depth = c->plot().view.depth_scale;
  EXPECT_EQ(c->OnWindowMessage(0x20A, uintptr_t{120} << 16, 100, 100), S_OK);
  EXPECT_NEAR(c->plot().view.depth_scale, depth * 1.1, 1e-6);
}

}  // namespace
}  // namespace plot3d

namespace plot3d {
namespace {

// A folder of this test process for exported files, removed at the end.
class ExportFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("plot3d_module_exports_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(write_plot_setting("ShowExportMenu", 1));
    control = make_control();
    add_surface(*control);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Runs the context menu's Export command; false when the menu lacks it.
  bool run_export() {
    LWMenu menu;
    control->QueryContextMenu(&menu, 0, 1000, 1100, 0);
    const auto& table = control->command_table();
    for (size_t k = 0; k < table.size(); ++k)
      if (table[k] == 32828) {
        LWCommandInfo info;
        info.command = static_cast<uint32_t>(k);
        return control->InvokeCommand(&info) == S_OK;
      }
    return false;
  }
  static std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string run_program(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    status = pclose(pipe);
    return out;
  }

  ts::testing::ScopedHome home;
  std::filesystem::path folder;
  ts::ComPtr<Plot3DControl> control;
};

// The control's scene written by its Export command in each of the four filter entries, the
// entry's extension appended to a name without one.
TEST_F(ExportFiles, ExportCommandWritesEachFormatWithItsExtension) {
  struct Case {
    const char* format;
    const char* extension;
    const char* starts;
  };
  const Case cases[] = {{"1", ".wrl", "#VRML V1.0 ascii"}, {"2", ".eps", "%!PS-Adobe"}, {"3", ".pov", ""},
                        {"4", ".bmp", "BM"}};
  ILWProperties* props = control.Get();
  ASSERT_EQ(props->SetProperty("ExportResolution", "96"), S_OK);
  for (const Case& c : cases) {
    ASSERT_EQ(props->SetProperty("ExportPath", (folder / "scene").string().c_str()), S_OK);
    ASSERT_EQ(props->SetProperty("ExportFormat", c.format), S_OK);
    ASSERT_TRUE(run_export()) << c.format;
    const auto written = folder / (std::string("scene") + c.extension);
    ASSERT_TRUE(std::filesystem::exists(written)) << written;
    const std::string text = slurp(written);
    EXPECT_GT(text.size(), 200u) << written;
    EXPECT_EQ(text.rfind(c.starts, 0), 0u) << written;
  }
  const std::string pov = slurp(folder / "scene.pov");
  EXPECT_NE(pov.find("triangle {"), std::string::npos);  // coloured by height: one object a triangle
  EXPECT_NE(pov.find("light_source"), std::string::npos);
  // A bitmap of the control's 240 x 240 pixels at 96 per inch.
  const std::string bmp = slurp(folder / "scene.bmp");
  ASSERT_GE(bmp.size(), 26u);
  EXPECT_EQ(static_cast<uint8_t>(bmp[18]) | static_cast<uint8_t>(bmp[19]) << 8, 240);
  EXPECT_EQ(static_cast<uint8_t>(bmp[22]) | static_cast<uint8_t>(bmp[23]) << 8, 240);
}

// Exports one after another between drawings of the face, as a user exports a plot twice in a
// session: every file is written and the face draws the same plot after them.
TEST_F(ExportFiles, ExportsInTurnBetweenDrawingsLeaveTheControlWhole) {
  ILWProperties* props = control.Get();
  auto face = [&] {
    RasterCanvas canvas(240, 240);
    const LWRect bounds{0, 0, 240, 240};
    EXPECT_EQ(control->Draw(&canvas, &bounds), S_OK);
    return canvas.pixels;
  };
  const auto before = face();
  int n = 0;
  for (const char* format : {"1", "2", "3", "3", "4", "2", "1"}) {
    const auto path = folder / ("turn" + std::to_string(n++));
    ASSERT_EQ(props->SetProperty("ExportPath", path.string().c_str()), S_OK);
    ASSERT_EQ(props->SetProperty("ExportFormat", format), S_OK);
    ASSERT_TRUE(run_export()) << format;
    EXPECT_EQ(face(), before) << "after export " << n << " in format " << format;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 7);
}

TEST_F(ExportFiles, GhostscriptRendersTheExportedScene) {
  if (!std::filesystem::exists("/usr/bin/gs")) TS_SKIP_WITHOUT("Ghostscript");
  ILWProperties* props = control.Get();
  const auto eps = folder / "bowl.eps";
  ASSERT_EQ(props->SetProperty("ExportPath", eps.string().c_str()), S_OK);
  ASSERT_EQ(props->SetProperty("ExportFormat", "2"), S_OK);
  ASSERT_TRUE(run_export());
  int status = -1;
  const std::string bbox =
      run_program("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=bbox '" + eps.string() + "'", status);
  ASSERT_EQ(status, 0) << bbox;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(bbox, m, std::regex(R"(%%BoundingBox: (-?\d+) (-?\d+) (-?\d+) (-?\d+))"))) << bbox;
  // The bowl is drawn inside the control's 240 x 240 frame, and covers a good part of it.
  const int x0 = std::stoi(m[1]), y0 = std::stoi(m[2]), x1 = std::stoi(m[3]), y1 = std::stoi(m[4]);
  EXPECT_GE(x0, 0);
  EXPECT_GE(y0, 0);
  EXPECT_LE(x1, 241);
  EXPECT_LE(y1, 241);
  EXPECT_GT(x1 - x0, 60) << bbox;
  EXPECT_GT(y1 - y0, 40) << bbox;
}

TEST_F(ExportFiles, ExportNeedsTheSettingAPathAndValidChoices) {
  ILWProperties* props = control.Get();
  EXPECT_TRUE(run_export());  // no path chosen: nothing written
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  for (auto [name, value] : {std::pair{"ExportFormat", "5"}, {"ExportFormat", "vrml"}, {"ExportDepth", "4"},
                             {"ExportResolution", "0"}})
    EXPECT_TRUE(FAILED(props->SetProperty(name, value))) << name << " " << value;
  ASSERT_TRUE(write_plot_setting("ShowExportMenu", 0));
  control = make_control();
  EXPECT_FALSE(run_export());  // the menu has no Export command
}

}  // namespace
}  // namespace plot3d

namespace plot3d {
namespace {

// The property pages edit the control's own plot: an apply changes and redraws it.
TEST(Plot3DPages, AppliedPagesChangeTheControl) {
  ts::testing::ScopedHome home;
  auto c = make_control();
  add_surface(*c);
  c->SetModifiedFlag(false);
  auto sheet = c->property_pages();
  ASSERT_EQ(sheet->pages().size(), 9u);
  EXPECT_NEAR(sheet->settings().tilt, 35.0, 1e-4);  // the view in degrees

  auto* general = sheet->page_as<pages::GeneralPage>(pages::PageIndex::general);
  auto* title = sheet->page_as<pages::TitlePage>(pages::PageIndex::title);
  auto* advanced = sheet->page_as<pages::AdvancedPage>(pages::PageIndex::advanced);
  ASSERT_TRUE(general && title && advanced);
  general->activate();
  EXPECT_FLOAT_EQ(general->tilt, 35.0f);
  general->tilt = 60;
  general->rotation = 45;
  general->showBorder = false;
  general->command();
  title->activate();
  title->title = "Bowl";
  title->position = 1;
  title->command();
  advanced->activate();
  advanced->perspective = !c->plot().view.perspective;
  advanced->command();

  const bool perspective_before = c->plot().view.perspective;
  std::string message;
  ASSERT_TRUE(c->apply_pages(*sheet, &message)) << message;
  EXPECT_NEAR(c->plot().view.tilt * 57.29577951308232, 60.0, 1e-4);
  EXPECT_NEAR(c->plot().view.rotation * 57.29577951308232, 45.0, 1e-4);
  EXPECT_FALSE(c->plot().show_border);
  EXPECT_EQ(c->plot().graph_title, "Bowl");
  EXPECT_EQ(c->plot().title_position, 1);
  EXPECT_NE(c->plot().view.perspective, perspective_before);
  EXPECT_EQ(c->IsDirty(), S_OK);
  // Lights the pages did not touch are kept.
  ASSERT_TRUE(c->plot().lights[1]);
  EXPECT_EQ(c->plot().lights[1]->diffuse, (std::array<float, 4>{0, 1, 0, 1}));
  EXPECT_FALSE(c->plot().lights[3]);
}

TEST(Plot3DPages, RefusedPageLeavesThePlotAndUntouchedPagesChangeNothing) {
  ts::testing::ScopedHome home;
  auto c = make_control();
  add_surface(*c);
  c->SetModifiedFlag(false);
  {
    auto sheet = c->property_pages();
    std::string message;
    ASSERT_TRUE(c->apply_pages(*sheet, &message));  // nothing edited
    EXPECT_EQ(c->IsDirty(), S_FALSE);
  }
  auto sheet = c->property_pages();
  auto* advanced = sheet->page_as<pages::AdvancedPage>(pages::PageIndex::advanced);
  advanced->activate();
  advanced->viewingDistance = 500;  // beyond 1..99
  advanced->command();
  std::string message;
  EXPECT_FALSE(c->apply_pages(*sheet, &message));
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(c->plot().view.viewing_distance, 18);
  EXPECT_EQ(c->IsDirty(), S_FALSE);
}

// Settings read from a plot and stored back leave it as it was; colours travel as RGB.
TEST(Plot3DPages, SettingsRoundTripThroughThePlot) {
  ts::testing::ScopedHome home;
  PlotState plot;
  plot.border_colour = 0x0000FF;
  plot.ambient = {0.2f, 0.4f, 0.6f, 1.0f};
  plot.view.depth_scale = 2;
  plot.box[0][kBoxAxesStyle] = BoxValue{2, 0, {}};
  const pages::PlotViewSettings s = plot_view_settings(plot);
  EXPECT_EQ(s.borderColor & 0xFFFFFFu, 0x0000FFu);
  EXPECT_EQ(s.ambientLight, 0x99 << 16 | 0x66 << 8 | 0x33u);
  EXPECT_DOUBLE_EQ(s.radius, 0.5);
  EXPECT_EQ(s.axesStyle, 0);
  PlotState back;
  store_plot_view_settings(back, s);
  EXPECT_EQ(back.border_colour, plot.border_colour);
  EXPECT_DOUBLE_EQ(back.view.depth_scale, 2);
  EXPECT_EQ(plot_axes_style(back), 0);
  EXPECT_NEAR(back.ambient[1], 0.4f, 1e-3);
  EXPECT_EQ(back.view.tilt, plot.view.tilt);
}

}  // namespace
}  // namespace plot3d

namespace plot3d {
namespace {

// A container that offers the window's services: it answers the property sheet by running
// `sheet` on the control's pages and the export's file by `file`, and keeps the changes told.
// It also offers the interrupt prompt: Escape reads as pressed on query `escape_on` (counted
// from 1; 0 never) and the question is answered by `stop`; a region takes the messages.
class ServicesSite final : public ILWContainer,
                           public ILWItemContainer,
                           public IPlot3DWindowServices,
                           public IPlot3DInterruptPrompt,
                           public IPlot3DRegionMessage {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    *object = nullptr;
    if (riid == IUnknown::iid || riid == ILWContainer::iid) *object = static_cast<ILWContainer*>(this);
    else if (riid == ILWItemContainer::iid) *object = static_cast<ILWItemContainer*>(this);
    else if (riid == IPlot3DWindowServices::iid && offers_services) *object = static_cast<IPlot3DWindowServices*>(this);
    else if (riid == IPlot3DInterruptPrompt::iid && offers_services) *object = static_cast<IPlot3DInterruptPrompt*>(this);
    else if (riid == IPlot3DRegionMessage::iid && offers_services) *object = static_cast<IPlot3DRegionMessage*>(this);
    else return E_NOINTERFACE;
    return S_OK;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT GetApp(ILWApp**) override { return E_NOTIMPL; }
  HRESULT GetVersion(int32_t* v) override { return *v = 100, S_OK; }
  HRESULT GetClassID(CLSID*) override { return E_NOTIMPL; }
  HRESULT GetItemInfo(IUnknown*, LWItemInfo*) override { return E_NOTIMPL; }
  HRESULT NotifyChanged(IUnknown*, uint32_t change) override {
    changes |= change;
    return S_OK;
  }
  HRESULT ShowPropertySheet(IUnknown* control) override {
    ++sheets;
    ts::ComPtr<IPlot3DPropertyPages> pages;
    if (FAILED(control->QueryInterface(IPlot3DPropertyPages::iid, reinterpret_cast<void**>(pages.ReleaseAndGetAddressOf()))))
      return E_NOINTERFACE;
    std::vector<pages::PlotPage*> list;
    int32_t first = -1;
    EXPECT_EQ(pages->OpenPlotPages(&list, &first), S_OK);
    const bool applied = sheet && sheet(*pages, list, first);
    pages->ClosePlotPages();
    return applied ? S_OK : S_FALSE;
  }
  HRESULT ChooseExportFile(ExportFileChoice* choice) override {
    if (!file) return S_FALSE;
    *choice = *file;
    return S_OK;
  }

  HRESULT ShowAboutBox() override {
    ++abouts;
    return S_OK;
  }

  HRESULT EscapePressed() override { return ++queries == escape_on ? S_OK : S_FALSE; }
  HRESULT AskInterrupt(IUnknown*) override {
    ++prompts;
    if (while_asked) while_asked();
    return stop ? S_OK : S_FALSE;
  }
  HRESULT ShowRegionMessage(const char* text) override {
    messages.emplace_back(text);
    return S_OK;
  }

  bool offers_services = true;
  int escape_on = 0, queries = 0, prompts = 0;
  bool stop = false;
  std::function<void()> while_asked;
  std::vector<std::string> messages;
  uint32_t changes = 0;
  int sheets = 0, abouts = 0;
  std::function<bool(IPlot3DPropertyPages&, std::vector<pages::PlotPage*>&, int32_t)> sheet;
  std::optional<ExportFileChoice> file;
};

class PlotWindowServices : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("plot3d_window_services_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(write_plot_setting("ShowExportMenu", 1));
    control = make_control();
    add_surface(*control);
    ASSERT_EQ(control->SetContainerSite(&site), S_OK);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  bool run(uint32_t command) {
    LWMenu menu;
    control->QueryContextMenu(&menu, 0, 1000, 1100, 0);
    const auto& table = control->command_table();
    for (size_t k = 0; k < table.size(); ++k)
      if (table[k] == command) {
        LWCommandInfo info;
        info.command = static_cast<uint32_t>(k);
        return control->InvokeCommand(&info) == S_OK;
      }
    return false;
  }

  // The build's registrations (the matrix classes of data-flow values) in a home of its own.
  ts::testing::ScopedHome home{TS_BUILD_HOME};
  std::filesystem::path folder;
  ServicesSite site;
  ts::ComPtr<Plot3DControl> control;
};

TEST_F(PlotWindowServices, FormatCommandOpensTheSheetOnTheRememberedPage) {
  int32_t opened_on = -1;
  site.sheet = [&](IPlot3DPropertyPages& pages, std::vector<pages::PlotPage*>& list, int32_t first) {
    opened_on = first;
    EXPECT_EQ(list.size(), 9u);
    auto* title = dynamic_cast<pages::TitlePage*>(list.at(4));
    if (title == nullptr) return false;
    title->activate();  // remembered as the page to open on
    title->title = "Bowl";
    title->command();
    EXPECT_TRUE(title->apply());
    std::string message;
    return pages.ApplyPlotPages(&message) == S_OK;
  };
  ASSERT_TRUE(run(kCommandProperties));
  EXPECT_EQ(site.sheets, 1);
  EXPECT_EQ(opened_on, 0);
  EXPECT_EQ(control->plot().graph_title, "Bowl");
  EXPECT_EQ(control->IsDirty(), S_OK);
  EXPECT_EQ(site.changes & LWCHANGE_RECALCULATE, 0u) << "the plot kinds stayed";
  ASSERT_TRUE(run(kCommandProperties));
  EXPECT_EQ(opened_on, 4);
}

// The axes and back-planes pages edit the plot's axes box: what they change is stored as the
// box's properties, saved with the plot and shown again by the pages of the reopened plot.
TEST_F(PlotWindowServices, AxesAndBackPlanesPagesAreSavedWithThePlot) {
  site.sheet = [&](IPlot3DPropertyPages& pages, std::vector<pages::PlotPage*>& list, int32_t) {
    auto* axes = dynamic_cast<pages::AxesPage*>(list.at(1));
    auto* planes = dynamic_cast<pages::BackPlanesPage*>(list.at(5));
    if (axes == nullptr || planes == nullptr) return false;
    axes->activate();
    EXPECT_TRUE(axes->select_tab(2));  // Z
    axes->shown.ShowLabel = true;
    axes->shown.Label = "Height";
    axes->shown.AxisColor = 0x0000FF;
    axes->command();
    planes->activate();
    planes->shown.Fill = true;
    planes->shown.FillColor = 0x00FF00;
    planes->command();
    EXPECT_TRUE(axes->apply());
    EXPECT_TRUE(planes->apply());
    std::string message;
    return pages.ApplyPlotPages(&message) == S_OK;
  };
  ASSERT_TRUE(run(kCommandProperties));
  ASSERT_TRUE(control->plot().box.count(3));
  EXPECT_EQ(control->plot().box.at(3).size(), 3u) << "only the changed properties are stored";

  auto reopened = make_control();
  const std::vector<uint8_t> saved = save_plot_archive(control->plot(), 0x90001);
  ASSERT_TRUE(load_plot_archive(reopened->plot(), saved.data(), saved.size()));
  std::vector<pages::PlotPage*> list;
  ASSERT_EQ(reopened->OpenPlotPages(&list, nullptr), S_OK);
  auto* axes = dynamic_cast<pages::AxesPage*>(list.at(1));
  auto* planes = dynamic_cast<pages::BackPlanesPage*>(list.at(5));
  ASSERT_TRUE(axes && planes);
  axes->activate();
  ASSERT_TRUE(axes->select_tab(2));
  EXPECT_TRUE(axes->shown.ShowLabel);
  EXPECT_EQ(axes->shown.Label, "Height");
  EXPECT_EQ(axes->shown.AxisColor & 0xFFFFFFu, 0x0000FFu);
  axes->select_tab(0);
  EXPECT_FALSE(axes->shown.ShowLabel);
  planes->activate();
  EXPECT_EQ(planes->shown_tab(), 0);  // XY
  EXPECT_TRUE(planes->shown.Fill);
  EXPECT_EQ(planes->shown.FillColor & 0xFFFFFFu, 0x00FF00u);
  reopened->ClosePlotPages();
}

TEST_F(PlotWindowServices, ChangedPlotKindAsksForTheRegionToBeCalculated) {
  site.sheet = [&](IPlot3DPropertyPages& pages, std::vector<pages::PlotPage*>& list, int32_t) {
    auto* general = dynamic_cast<pages::GeneralPage*>(list.at(0));
    if (general == nullptr) return false;
    general->activate();
    general->displayAs = 1;  // contour plot
    general->command();
    EXPECT_TRUE(general->apply());
    std::string message;
    return pages.ApplyPlotPages(&message) == S_OK;
  };
  ASSERT_TRUE(run(kCommandProperties));
  EXPECT_EQ(control->plot().model(0).view_as(), ViewAs::contour);
  EXPECT_NE(site.changes & LWCHANGE_RECALCULATE, 0u);
}

TEST_F(PlotWindowServices, PagesApplyOnlyWhileOpen) {
  std::string message;
  EXPECT_EQ(control->ApplyPlotPages(&message), E_UNEXPECTED);
  std::vector<pages::PlotPage*> list;
  ASSERT_EQ(control->OpenPlotPages(&list, nullptr), S_OK);
  EXPECT_EQ(control->ApplyPlotPages(&message), S_OK);
  control->ClosePlotPages();
  EXPECT_EQ(control->ApplyPlotPages(&message), E_UNEXPECTED);
  EXPECT_EQ(control->OpenPlotPages(nullptr, nullptr), E_POINTER);
}

// The export's file comes from the window when it offers it: the chosen kind's extension is
// appended to a path without a dot; a cancelled dialog or an unknown kind writes nothing.
TEST_F(PlotWindowServices, ExportWritesTheFileTheWindowChose) {
  site.file = ExportFileChoice{(folder / "scene").string(), 1, 600, 24};
  ASSERT_TRUE(run(kCommandExport));
  EXPECT_TRUE(std::filesystem::exists(folder / "scene.wrl"));

  site.file = ExportFileChoice{(folder / "bad").string(), 7, 600, 24};
  ASSERT_TRUE(run(kCommandExport));
  site.file.reset();
  ASSERT_TRUE(run(kCommandExport));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 1);
}

// A script finds AboutBox by name and calls it: the window shows the plot's About box; it is a
// method, not a property to set, and without a window nothing is shown.
TEST_F(PlotWindowServices, AboutBoxIsShownByTheWindow) {
  IDispatch* d = static_cast<IDispatch*>(control.Get());
  ts::Bstr name("aboutbox");
  OLECHAR* names[] = {name.get()};
  DISPID id = 0;
  ASSERT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, -552);
  HRESULT status = E_FAIL;
  invoke(d, id, DISPATCH_METHOD, {}, &status);
  EXPECT_EQ(status, S_OK);
  EXPECT_EQ(site.abouts, 1);
  invoke(d, id, DISPATCH_PROPERTYPUT, {short_arg(1)}, &status);
  EXPECT_EQ(status, DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(site.abouts, 1);
  site.offers_services = false;
  ASSERT_EQ(control->SetContainerSite(&site), S_OK);
  invoke(d, id, DISPATCH_METHOD, {}, &status);
  EXPECT_EQ(status, S_OK);
  EXPECT_EQ(site.abouts, 1);
}

TEST_F(PlotWindowServices, WithoutServicesTheContainersPathIsUsed) {
  site.offers_services = false;
  ASSERT_EQ(control->SetContainerSite(&site), S_OK);
  ASSERT_TRUE(run(kCommandProperties));  // nothing to show it: nothing happens
  EXPECT_EQ(site.sheets, 0);
  ts::ComPtr<ILWProperties> props;
  ASSERT_EQ(control->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(props.ReleaseAndGetAddressOf())), S_OK);
  ASSERT_EQ(props->SetProperty("ExportPath", (folder / "scene").string().c_str()), S_OK);
  ASSERT_EQ(props->SetProperty("ExportFormat", "3"), S_OK);
  ASSERT_TRUE(run(kCommandExport));
  EXPECT_TRUE(std::filesystem::exists(folder / "scene.pov"));
}

}  // namespace
}  // namespace plot3d

namespace plot3d {
namespace {

// A step arriving while the property pages are open leaves the models the pages edit, and the
// region is calculated again when the pages close.
TEST_F(PlotWindowServices, StepWhilePagesAreOpenWaitsForTheirClosing) {
  CLWDataFactory factory;
  ASSERT_TRUE(factory.Init()) << "the matrix classes are not registered";
  CLWDataValue in;
  ASSERT_TRUE(factory.CreateRealMatrix(&in, 3, 3));
  double* z = in.Lock();
  ASSERT_NE(z, nullptr);
  for (int k = 0; k < 9; ++k) z[k] = k;
  in.Unlock();
  OneValueQueue queue(in.Get());
  ASSERT_EQ(control->SetInputQueue(0, &queue), S_OK);

  const PlotModel* before = &control->plot().model(0);
  std::vector<pages::PlotPage*> list;
  ASSERT_EQ(control->OpenPlotPages(&list, nullptr), S_OK);
  site.changes = 0;
  ASSERT_EQ(control->Step(1), S_OK);
  EXPECT_EQ(&control->plot().model(0), before) << "the pages' models stay";
  EXPECT_EQ(control->plot().model(0).as_mesh()->rows(), 20);
  EXPECT_EQ(site.changes & LWCHANGE_RECALCULATE, 0u);
  control->ClosePlotPages();
  EXPECT_NE(site.changes & LWCHANGE_RECALCULATE, 0u);
  control.Reset();  // before the queue it holds
}

// Escape during a drawing: the window's question comes once; OK abandons the drawing and puts
// the message on the plot's region, Cancel lets the drawing finish as if nothing was pressed.
struct InterruptCase {
  const char* what;
  int escape_on;
  bool stop;
  int prompts;
  bool complete;
};

class PlotInterrupt : public PlotWindowServices, public ::testing::WithParamInterface<InterruptCase> {
 protected:
  // The plot's picture (what differs from the background) on a 200 x 160 face.
  std::vector<uint32_t> face() {
    RasterCanvas canvas(200, 160);
    const LWRect bounds{0, 0, 200, 160};
    EXPECT_EQ(control->Draw(&canvas, &bounds), S_OK);
    return canvas.pixels;
  }
  static int painted(const std::vector<uint32_t>& pixels) {
    int n = 0;
    for (uint32_t p : pixels) n += p != 0xFFFFFFu;
    return n;
  }
};

// Points on one line cannot be gridded: the region is told once, not at every frame, and
// again after the models are built anew.
TEST_F(PlotInterrupt, UngriddablePointsTellTheRegionOnce) {
  constexpr DISPID kParametric = 74;
  auto line = [] {
    return array_of(VT_R8, {3, 1}, [](void* d, uint32_t k) { static_cast<double*>(d)[k] = k; });
  };
  ASSERT_EQ(invoke(control.Get(), kParametric, DISPATCH_METHOD, {line(), line(), line()}).boolVal, VARIANT_TRUE);
  control->plot().model(1).set_flag(Flag::DrawFilledPolygons, true);
  face();
  face();
  EXPECT_EQ(site.messages, std::vector<std::string>{kInterpolationFailed});
}

TEST_P(PlotInterrupt, EscapeAsksOnceAndTheAnswerStopsOrContinues) {
  const InterruptCase c = GetParam();
  site.offers_services = false;
  const std::vector<uint32_t> whole = face();
  site.offers_services = true;
  site.escape_on = c.escape_on;
  site.stop = c.stop;
  const std::vector<uint32_t> drawn = face();
  EXPECT_EQ(site.prompts, c.prompts);
  if (c.complete) {
    EXPECT_GT(site.queries, 10) << "asked after every strip";
    EXPECT_EQ(drawn, whole);
    EXPECT_TRUE(site.messages.empty());
  } else {
    EXPECT_LT(painted(drawn), painted(whole) - 500) << "the surface was abandoned";
    EXPECT_EQ(site.queries, c.escape_on) << "not asked again once stopped";
    EXPECT_EQ(site.messages, std::vector<std::string>{kPlot3DRenderingInterrupted});
    // The next drawing starts afresh.
    site.escape_on = 0;
    EXPECT_EQ(face(), whole);
    EXPECT_EQ(site.prompts, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, PlotInterrupt,
                         ::testing::Values(InterruptCase{"no Escape", 0, true, 0, true},
                                           InterruptCase{"Escape, Cancel", 3, false, 1, true},
                                           InterruptCase{"Escape, OK", 3, true, 1, false}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
                           return name;
                         });

// A paint that arrives while the question is up draws the background and the border only.
TEST_F(PlotInterrupt, PaintDuringThePromptDrawsOnlyBackgroundAndBorder) {
  site.escape_on = 1;
  std::vector<uint32_t> during;
  site.while_asked = [&] { during = face(); };
  face();
  ASSERT_EQ(site.prompts, 1);
  ASSERT_EQ(during.size(), 200u * 160u);
  EXPECT_EQ(during[0], 0u) << "the border";
  EXPECT_EQ(painted(during), 2 * 200 + 2 * 158) << "nothing but the border";
}

// Stopping the build of a step's models leaves no plot and no complaint about the input.
// Three inputs make an x-y-z mesh, which asks after every column too.
TEST_F(PlotInterrupt, ThreeInputStepStoppedWhileBuildingMakesNoMesh) {
  CLWDataFactory factory;
  ASSERT_TRUE(factory.Init()) << "the matrix classes are not registered";
  CLWDataValue x, y, z;
  fill_matrix(factory, x, 6, 6, [](int k) { return k % 6; });
  fill_matrix(factory, y, 6, 6, [](int k) { return k / 6; });
  fill_matrix(factory, z, 6, 6, [](int k) { return k; });
  control->SetNumInputs(3);
  OneValueQueue qx(x.Get()), qy(y.Get()), qz(z.Get());
  control->SetInputQueue(0, &qx);
  control->SetInputQueue(1, &qy);
  control->SetInputQueue(2, &qz);
  site.escape_on = 2;
  site.stop = true;
  ASSERT_EQ(control->Step(1), S_OK);
  EXPECT_EQ(site.prompts, 1);
  EXPECT_FALSE(control->plot().model(0).has_data());
  EXPECT_EQ(site.messages, std::vector<std::string>{kPlot3DRenderingInterrupted});
  control.Reset();  // before the queues it holds
}

TEST_F(PlotInterrupt, StepStoppedWhileBuildingLeavesOnlyTheRegionMessage) {
  CLWDataFactory factory;
  ASSERT_TRUE(factory.Init()) << "the matrix classes are not registered";
  CLWDataValue in;
  ASSERT_TRUE(factory.CreateRealMatrix(&in, 6, 6));
  double* z = in.Lock();
  ASSERT_NE(z, nullptr);
  for (int k = 0; k < 36; ++k) z[k] = k;
  in.Unlock();
  OneValueQueue queue(in.Get());
  ASSERT_EQ(control->SetInputQueue(0, &queue), S_OK);
  std::vector<std::string> reported;
  control->set_message_sink([&](const std::string& text) { reported.push_back(text); });
  site.escape_on = 2;
  site.stop = true;
  ASSERT_EQ(control->Step(1), S_OK);
  EXPECT_EQ(site.prompts, 1);
  EXPECT_FALSE(control->plot().model(0).has_data());
  EXPECT_EQ(site.messages, std::vector<std::string>{kPlot3DRenderingInterrupted});
  EXPECT_TRUE(reported.empty()) << reported.front();
  control.Reset();  // before the queue it holds
}

// Property sets saved before 7.12: their own names, radians up to 7.3, degrees after.
struct OldSet {
  uint32_t version;
  std::vector<std::pair<const char*, const char*>> stored;
  double tilt, rotation, twist;
};

class OldPropertySets : public ::testing::TestWithParam<OldSet> {};

TEST_P(OldPropertySets, ReadTheViewInTheirOwnForm) {
  const OldSet& c = GetParam();
  CPropExchange saved(false, c.version);
  for (auto [name, value] : c.stored) {
    std::string text = value;
    saved.PX_String(name, text);
  }
  CPropExchange loading(true);
  ASSERT_TRUE(CPropExchange::Load(saved.Save(), loading));
  auto control = make_control();
  control->DoPropExchange(loading);
  const PlotView& v = control->plot().view;
  EXPECT_NEAR(v.tilt, c.tilt, 1e-12);
  EXPECT_NEAR(v.rotation, c.rotation, 1e-12);
  EXPECT_NEAR(v.twist, c.twist, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, OldPropertySets,
    ::testing::Values(OldSet{0x60000, {{"Tilt", "1"}}, 35 * 0.017453291479645996, 10 * 0.017453291479645996, 0},
                      OldSet{0x70000, {{"Tilt", "0.5"}, {"Rotation", "0.25"}, {"Twist", "0.75"}}, 0.5, 0.25, 0.5},
                      OldSet{0x70003, {{"Tilt", "0.5"}, {"Rotation", "0.25"}, {"Twist", "0.75"}}, 0.5, 0.25, 0.75},
                      OldSet{0x70004, {{"Tilt", "90"}, {"Rotation", "45"}, {"Twist", "30"}}, M_PI / 2, M_PI / 4,
                             M_PI / 6}));

TEST(OldPropertySet, SevenSixReadsItsSwitchesAndLeavesTheOthersOff) {
  CPropExchange saved(false, 0x7000B);
  for (auto [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"ShoeBackplanes", "1"}, {"ShowBorder", "0"}, {"Title", "Old plot"}, {"TitlePosition", "1"},
           {"Constrained View", "1"}, {"ZPosition", "7"}, {"DepthScale", "2"}}) {
    std::string text = value;
    saved.PX_String(name, text);
  }
  CPropExchange loading(true);
  ASSERT_TRUE(CPropExchange::Load(saved.Save(), loading));
  auto control = make_control();
  control->plot().lighting = true;
  control->DoPropExchange(loading);
  PlotState& p = control->plot();
  EXPECT_TRUE(p.show_backplanes);
  EXPECT_FALSE(p.show_border);
  EXPECT_EQ(p.graph_title, "Old plot");
  EXPECT_EQ(p.title_position, 1);
  EXPECT_TRUE(p.view.constrained);
  EXPECT_FALSE(p.lighting) << "not stored: off";
  EXPECT_EQ(p.fog_colour, (std::array<float, 4>{1, 1, 1, 1}));
  EXPECT_DOUBLE_EQ(p.view.z_position, 7);
  EXPECT_DOUBLE_EQ(p.view.depth_scale, 2);
}

// 7.5 to 7.11 kept each model as "glModel0" ... (the model class's id, then its settings) and,
// from 7.8, the axes box as the blob "ModelBox"; a model of another class is left out.
TEST(OldPropertySet, SevenElevenBringsItsModelsAndItsBox) {
  PlotModel contour;
  contour.view_kind = static_cast<int16_t>(ViewAs::contour);
  contour.LineColor = 0xFF0000FFu;
  const std::vector<uint8_t> settings = save_model(contour);
  auto stream_form = [&](const CLSID& clsid) {
    const auto id = ts::guid_to_bytes(clsid);
    std::string text(id.begin(), id.end());
    text.append(settings.begin(), settings.end());
    return text;
  };
  AxesBox box;
  box.axes_style = kNoAxes;
  box.show_box = true;
  ArchiveWriter w;
  save_axes_box(w, box, true);
  std::string stored_box(w.bytes().begin(), w.bytes().end());
  std::string model0 = stream_form(ts::make_guid("4A81A57E-8DE0-11D1-9B87-0000C008720B"));
  std::string model1 = stream_form(ts::make_guid("21787A23-8C49-11D1-9B80-0000C008720B"));  // a light's class
  std::string count = "3";
  CPropExchange saved(false, 0x7000B);
  saved.PX_String("NumModels", count);
  saved.PX_String("glModel0", model0);
  saved.PX_String("glModel1", model1);
  saved.PX_String("ModelBox", stored_box);
  CPropExchange loading(true);
  ASSERT_TRUE(CPropExchange::Load(saved.Save(), loading));
  auto control = make_control();
  control->DoPropExchange(loading);
  PlotState& p = control->plot();
  ASSERT_NE(p.models.find(0), nullptr);
  EXPECT_EQ(p.models.find(0)->view_as(), ViewAs::contour);
  EXPECT_EQ(p.models.find(0)->LineColor, 0xFF0000FFu);
  EXPECT_EQ(p.models.find(0)->inUse, 1);
  EXPECT_EQ(p.models.find(1), nullptr) << "another class makes no model";
  EXPECT_EQ(p.model_count, 1);
  EXPECT_EQ(p.box[0][kBoxAxesStyle].number, kNoAxes);
  AxesBox shown;
  fill_axes_box(shown, p.box);
  EXPECT_EQ(shown.axes_style, kNoAxes);
  EXPECT_TRUE(shown.show_box);
  // Below 7.5 the models are not looked for.
  CPropExchange older(false, 0x70004);
  older.PX_String("NumModels", count);
  older.PX_String("glModel0", model0);
  CPropExchange reading(true);
  ASSERT_TRUE(CPropExchange::Load(older.Save(), reading));
  auto plain = make_control();
  plain->DoPropExchange(reading);
  EXPECT_EQ(plain->plot().model(0).view_as(), ViewAs::surface);
}

// Names handed to GetIDsOfNames are plain texts (a caller's array), not counted strings.
TEST(Plot3DModule, NamesAreLookedUpAsPlainTexts) {
  auto c = make_control();
  OLECHAR tilt[] = u"Tilt";
  OLECHAR origin[] = u"Origin";
  OLECHAR* names[] = {tilt};
  DISPID id = 0;
  EXPECT_EQ(c->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, kTilt);
  names[0] = origin;
  EXPECT_EQ(c->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 82);
  OLECHAR unknown[] = u"Originally";
  names[0] = unknown;
  EXPECT_EQ(c->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
  // So are the names of a model and of its property sink.
  ts::ComPtr<IDispatch> model = child(c.Get(), kModel, DISPATCH_METHOD, {short_arg(0)});
  ASSERT_TRUE(model);
  OLECHAR view_as[] = u"ViewAs";
  names[0] = view_as;
  EXPECT_EQ(model->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, *ModelProperties::id_of("ViewAs"));
  OLECHAR get_sink[] = u"GetPropSink";
  names[0] = get_sink;
  ASSERT_EQ(model->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  ts::ComPtr<IDispatch> sink = child(model.Get(), id, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
  ASSERT_TRUE(sink);
  OLECHAR fill[] = u"FillZContours";
  names[0] = fill;
  EXPECT_EQ(sink->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 2);
}

}  // namespace
}  // namespace plot3d

namespace plot3d {
namespace {

TEST_F(PlotWindowServices, ChangedQuickPlotSamplingAsksForTheRegionToBeCalculated) {
  control->plot().model(0).IsQuickplot = 1;
  control->plot().model(0).quickPlot = std::make_unique<QuickPlotData>();
  site.sheet = [&](IPlot3DPropertyPages& pages, std::vector<pages::PlotPage*>& list, int32_t) {
    auto* quick = dynamic_cast<pages::QuickPlotPage*>(list.at(8));
    if (quick == nullptr) return false;
    quick->activate();
    quick->uTo = "2";
    quick->command();
    EXPECT_TRUE(quick->apply());
    std::string message;
    return pages.ApplyPlotPages(&message) == S_OK;
  };
  ASSERT_TRUE(run(kCommandProperties));
  EXPECT_EQ(control->plot().model(0).quickPlot->U1, 2);
  EXPECT_NE(site.changes & LWCHANGE_RECALCULATE, 0u);
}

}  // namespace
}  // namespace plot3d
