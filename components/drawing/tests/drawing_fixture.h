// A drawing program for the tests: variables and dimensions by name with their kinds and values,
// drawing objects with extents, a window that records the zoom, and calls that can be made to
// fail. Besides, the component made with it and a container's queues.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "drawing/drawing_automation.h"
#include "drawing/drawing_ctrl.h"
#include "host_fixture.h"
#include "testsupport/exec_fakes.h"

namespace drawing_test {

struct FakeTarget {
  bool dimension = false;
  int32_t kind = 1;  // a variable's UnitsType, a dimension's DimensionType
  double value = 0;
  bool refuses = false;
};

struct FakeDrawing {
  std::vector<std::string> variable_order;
  std::vector<std::string> dimension_order;
  std::map<std::string, FakeTarget> targets;
  std::vector<drawing::DrawingRange> objects;
  bool has_window = true;
  bool fail_update = false;      // the program fails Update
  bool fail_variables = false;   // Variables cannot be read (generic failure)
  std::string log;               // Update, Fit, ZoomArea, SaveAs

  void variable(const std::string& name, int32_t units_type, double value = 0) {
    variable_order.push_back(name);
    targets[name] = {false, units_type, value, false};
  }
  void dimension(const std::string& name, int32_t dimension_type, double value = 0) {
    dimension_order.push_back(name);
    targets[name] = {true, dimension_type, value, false};
  }
};

class FakeTargetDriver final : public drawing::DrawingTarget {
 public:
  FakeTargetDriver(FakeDrawing& d, std::string name) : d_(d), name_(std::move(name)) {}
  int32_t Type() override { return t().dimension ? drawing::TYPE_DIMENSION : drawing::TYPE_VARIABLE; }
  int32_t UnitsType() override { return t().kind; }
  int32_t DimensionType() override { return t().kind; }
  double Value() override { return t().value; }
  void SetValue(double v) override {
    if (t().refuses) throw drawing::DrawingCallError();
    t().value = v;
  }
  const std::string& name() const { return name_; }

 private:
  FakeTarget& t() { return d_.targets.at(name_); }
  FakeDrawing& d_;
  std::string name_;
};

class FakeVariables final : public drawing::DrawingVariables {
 public:
  explicit FakeVariables(FakeDrawing& d) : d_(d) {}
  int32_t Count() override { return static_cast<int32_t>(d_.variable_order.size()); }
  std::string Name(int32_t k) override { return d_.variable_order.at(static_cast<size_t>(k - 1)); }
  std::unique_ptr<drawing::DrawingTarget> Translate(const std::string& name) override {
    if (!d_.targets.count(name)) throw drawing::DrawingProgramError(drawing::TEXT_UNKNOWN_VARIABLE + name);
    return std::make_unique<FakeTargetDriver>(d_, name);
  }
  std::string GetName(drawing::DrawingTarget& dimension) override {
    return static_cast<FakeTargetDriver&>(dimension).name();
  }

 private:
  FakeDrawing& d_;
};

class FakeSheet final : public drawing::DrawingSheet {
 public:
  explicit FakeSheet(FakeDrawing& d) : d_(d) {}
  int32_t DimensionCount() override { return static_cast<int32_t>(d_.dimension_order.size()); }
  std::unique_ptr<drawing::DrawingTarget> Dimension(int32_t k) override {
    return std::make_unique<FakeTargetDriver>(d_, d_.dimension_order.at(static_cast<size_t>(k - 1)));
  }
  int32_t DrawingObjectCount() override { return static_cast<int32_t>(d_.objects.size()); }
  drawing::DrawingRange ObjectRange(int32_t k) override { return d_.objects.at(static_cast<size_t>(k - 1)); }

 private:
  FakeDrawing& d_;
};

// Window coordinates are model coordinates times 10.
class FakeWindow final : public drawing::DrawingWindow {
 public:
  explicit FakeWindow(FakeDrawing& d) : d_(d) {}
  void Activate() override {}
  void Fit() override { d_.log += "Fit;"; }
  void ModelToWindow(double x, double y, int32_t& wx, int32_t& wy) override {
    wx = static_cast<int32_t>(x * 10);
    wy = static_cast<int32_t>(y * 10);
  }
  void ZoomArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    d_.log += "Zoom(" + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
              std::to_string(y2) + ");";
  }

 private:
  FakeDrawing& d_;
};

class FakeApplication final : public drawing::DrawingApplication {
 public:
  explicit FakeApplication(FakeDrawing& d) : d_(d) {}
  void Activate() override {}
  std::unique_ptr<drawing::DrawingWindow> ActiveWindow() override {
    return d_.has_window ? std::make_unique<FakeWindow>(d_) : nullptr;
  }

 private:
  FakeDrawing& d_;
};

class FakeDocument final : public drawing::DrawingDocument {
 public:
  explicit FakeDocument(FakeDrawing& d) : d_(d) {}
  std::unique_ptr<drawing::DrawingVariables> Variables() override {
    if (d_.fail_variables) throw drawing::DrawingCallError();
    return std::make_unique<FakeVariables>(d_);
  }
  std::unique_ptr<drawing::DrawingSheet> ActiveSheet() override { return std::make_unique<FakeSheet>(d_); }
  std::unique_ptr<drawing::DrawingApplication> Application() override {
    return std::make_unique<FakeApplication>(d_);
  }
  void Update() override {
    if (d_.fail_update) throw drawing::DrawingProgramError(drawing::TEXT_NO_CONNECTION);
    d_.log += "Update;";
  }
  void Activate() override {}
  void SaveAs(const std::string& path) override { d_.log += "SaveAs(" + path + ");"; }

 private:
  FakeDrawing& d_;
};

class FakeConnector final : public drawing::DrawingConnector {
 public:
  explicit FakeConnector(FakeDrawing& d) : d_(d) {}
  std::unique_ptr<drawing::DrawingDocument> ConnectDrawing(IUnknown*, const drawing::MessageBoxFn&) override {
    ++connections;
    return std::make_unique<FakeDocument>(d_);
  }
  int connections = 0;

 private:
  FakeDrawing& d_;
};

// A buddy object as a host would hand one over.
class AnyBuddyForSave final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    *out = riid == IUnknown::iid ? this : nullptr;
    return *out != nullptr ? S_OK : E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
};

using Slot = ts::testing::DataSlot;

// The component, sited in a container that records fatal errors and step ends; its message
// boxes go to `messages`.
class DrawingComponent : public ::testing::Test {
 public:
  void SetUp() override {
    void* made = nullptr;
    ASSERT_EQ(drawing::create_drawing_ctrl(nullptr, ILWObject::iid, &made), S_OK);
    object.Attach(static_cast<ILWObject*>(made));
    ctrl = static_cast<drawing::CLWImagCtrl*>(static_cast<drawing::ILWImag*>(query<drawing::ILWImag>()));
    site.host_class = CLSID_TsryContainer;
    ASSERT_EQ(object->SetContainerSite(&site), S_OK);
    ctrl->set_message_sink([this](const std::string& text) { messages += text + ";"; });
    ASSERT_TRUE(factory.Init());
  }
  template <class I>
  I* query() {
    void* out = nullptr;
    EXPECT_EQ(object->QueryInterface(I::iid, &out), S_OK);
    static_cast<I*>(out)->Release();
    return static_cast<I*>(out);
  }

  void use_fake_drawing() {
    connector = std::make_shared<FakeConnector>(drawing);
    ctrl->set_connector(connector);
  }

  // Ports with queues; inputs hold numbers of the unit system and exponents given.
  void ports(int32_t inputs, int32_t outputs) {
    ctrl->SetPortCounts(inputs, outputs);
    in_slots.resize(static_cast<size_t>(inputs));
    out_slots.resize(static_cast<size_t>(outputs));
    for (int32_t n = 0; n < inputs; ++n) ctrl->inputs().Attach(n, &in_slots[static_cast<size_t>(n)]);
    for (int32_t n = 0; n < outputs; ++n) {
      out_slots[static_cast<size_t>(n)].output = true;
      ctrl->outputs().Attach(n, &out_slots[static_cast<size_t>(n)]);
    }
  }
  void give(int32_t n, double number, int32_t system = 4, std::array<double, 9> exponents = {}) {
    CLWDataValue v;
    ASSERT_TRUE(factory.CreateScalar(&v, number));
    for (int32_t i = 0; i < 9; ++i) v.SetUnit(i, exponents[static_cast<size_t>(i)]);
    v.SetUnitSystem(system);
    in_slots[static_cast<size_t>(n)].held.Attach(v.Detach());
  }
  void give_value(int32_t n, CLWDataValue& v) { in_slots[static_cast<size_t>(n)].held.Attach(v.Detach()); }
  bool step() {
    ILWObjectExec* exec = query<ILWObjectExec>();
    return exec->Step(7) == S_OK;
  }

  // What the control refers to is declared first, so that it goes after the control.
  FakeSite site;
  AnyBuddyForSave buddy_object;
  FakeDrawing drawing;
  CLWDataFactory factory;
  std::vector<Slot> in_slots;
  std::vector<Slot> out_slots;
  std::string messages;
  std::shared_ptr<FakeConnector> connector;
  ts::ComPtr<ILWObject> object;
  drawing::CLWImagCtrl* ctrl = nullptr;
};

}  // namespace drawing_test
