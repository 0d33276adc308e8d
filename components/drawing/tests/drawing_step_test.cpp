// A step of the drawing component: without a drawing program (this system's case) every path
// fails with its message and the worksheet goes on; with a drawing behind the connector, inputs
// reach it in SI units, outputs come back with their dimensions, and each refusal has its text.
#include <gtest/gtest.h>

#include "drawing/drawing_texts.h"
#include "drawing_fixture.h"

namespace drawing_test {
namespace {

using namespace drawing;

constexpr std::array<double, 9> kLength{0, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<double, 9> kTemperature{0, 0, 0, 0, 1, 0, 0, 0, 0};

using WithoutDrawingProgram = DrawingComponent;

TEST_F(WithoutDrawingProgram, StepsFailWithTheirMessagesAndTheComponentStaysUsable) {
  ports(1, 1);
  ctrl->SetRelationships({"width"}, {"area"});
  ILWObjectExec* exec = query<ILWObjectExec>();
  ASSERT_EQ(exec->SetState(0), S_OK);  // start: no drawing document
  EXPECT_EQ(messages, std::string(TEXT_NO_DRAWING_DOCUMENT) + ";");
  give(0, 2.0);
  EXPECT_FALSE(step());
  EXPECT_NE(site.log.find(std::string("fatal:") + TEXT_STEP_NO_CONNECTION), std::string::npos) << site.log;
  EXPECT_NE(site.log.find("request:2"), std::string::npos);  // the container is asked to stop
  EXPECT_FALSE(ctrl->ReadDrawingNames());
  // A second step fails the same way: nothing was left half done.
  site.log.clear();
  EXPECT_FALSE(step());
  EXPECT_NE(site.log.find(TEXT_STEP_NO_CONNECTION), std::string::npos);
}

TEST_F(WithoutDrawingProgram, ABuddyObjectCannotBeRunAndSaysSo) {
  ASSERT_EQ(query<ILWBuddyObject>()->SetBuddyObject(&buddy_object), S_OK);
  EXPECT_FALSE(step());
  EXPECT_EQ(messages, std::string(TEXT_CANNOT_LAUNCH) + ";");
  EXPECT_NE(site.log.find(TEXT_STEP_NO_CONNECTION), std::string::npos);
}

TEST_F(WithoutDrawingProgram, SaveDrawingAsReportsTheMissingDrawing) {
  ctrl->RunCommand(CMD_SAVE_DRAWING_AS);
  EXPECT_EQ(messages, std::string(TEXT_NO_DRAWING) + ";" + TEXT_SAVE_NO_CONNECTION + ";");
  EXPECT_EQ(site.log.find("fatal:"), std::string::npos);
}

TEST_F(DrawingComponent, StepsWhenEveryPortIsConnectedAndReady) {
  ILWObjectExec* exec = query<ILWObjectExec>();
  EXPECT_EQ(exec->IsStepEnabled(), S_OK);  // no ports at all
  ports(2, 1);
  give(0, 1);
  EXPECT_EQ(exec->IsStepEnabled(), S_FALSE);  // input 1 has nothing waiting
  give(1, 2);
  EXPECT_EQ(exec->IsStepEnabled(), S_OK);
  out_slots[0].held.Attach(in_slots[0].held.Detach());  // the output is still full
  give(0, 1);
  EXPECT_EQ(exec->IsStepEnabled(), S_FALSE);
  out_slots[0].held.Reset();
  ctrl->inputs().Attach(0, nullptr);  // not connected
  EXPECT_EQ(exec->IsStepEnabled(), S_FALSE);
}

TEST_F(DrawingComponent, NoPortsStillUpdatesAndCompletes) {
  use_fake_drawing();
  EXPECT_TRUE(step());
  EXPECT_EQ(drawing.log, "Update;");
  EXPECT_NE(site.log.find("complete:7"), std::string::npos);
}

TEST_F(DrawingComponent, InputsReachTheDrawingInSIUnits) {
  use_fake_drawing();
  drawing.dimension("width", 1);
  drawing.dimension("height", 1);
  drawing.variable("temperature", 5);
  ports(3, 0);
  ctrl->SetRelationships({"width", "height", "temperature"}, {});
  give(0, 100, 2, kLength);  // 100 cm
  give(1, 2, 3, kLength);    // 2 ft
  give(2, 300, 3, kTemperature);
  ASSERT_TRUE(step()) << site.log;
  EXPECT_NEAR(drawing.targets["width"].value, 1.0, 1e-12);
  EXPECT_NEAR(drawing.targets["height"].value, 0.6096, 1e-12);
  EXPECT_EQ(drawing.targets["temperature"].value, 300);  // unconverted
}

TEST_F(DrawingComponent, VectorsGiveTheirFirstElementAndPlainNumbersFitAnyTarget) {
  use_fake_drawing();
  drawing.dimension("angle", 3);
  ports(1, 0);
  ctrl->SetRelationships({"angle"}, {});
  CLWDataValue v;
  ASSERT_TRUE(factory.CreateRealMatrix(&v, 3, 1));
  double* cells = v.Lock();
  cells[0] = 0.5, cells[1] = 7, cells[2] = 9;
  v.Unlock();
  give_value(0, v);
  ASSERT_TRUE(step()) << site.log;
  EXPECT_EQ(drawing.targets["angle"].value, 0.5);
}

TEST_F(DrawingComponent, RefusedInputsNameTheirFault) {
  struct Case {
    const char* what;
    std::function<void(DrawingComponent&)> arrange;
    std::string text;
  };
  const Case cases[] = {
      {"matrix",
       [](DrawingComponent& t) {
         CLWDataValue v;
         ASSERT_TRUE(t.factory.CreateRealMatrix(&v, 2, 2));
         t.give_value(0, v);
       },
       TEXT_MATRIX_INPUT},
      {"complex",
       [](DrawingComponent& t) {
         CLWDataValue v;
         ASSERT_TRUE(t.factory.CreateComplexMatrix(&v, 1, 1));
         t.give_value(0, v);
       },
       TEXT_COMPLEX_INPUT},
      {"string",
       [](DrawingComponent& t) {
         CLWDataValue v;
         ASSERT_TRUE(t.factory.CreateRealMatrix(&v, 1, 1));
         ASSERT_TRUE(v.SetString(0, 0, "ten"));
         t.give_value(0, v);
       },
       TEXT_STRING_INPUT},
      {"length to an angle", [](DrawingComponent& t) { t.give(0, 1, 4, kLength); }, "Dimensions do not match, input 0."},
      {"unknown name",
       [](DrawingComponent& t) {
         t.ctrl->SetRelationships({"nothing"}, {});
         t.give(0, 1);
       },
       std::string(TEXT_UNKNOWN_VARIABLE) + "nothing"},
      {"dimension refuses",
       [](DrawingComponent& t) {
         t.drawing.targets["angle"].refuses = true;
         t.give(0, 1);
       },
       TEXT_DIMENSION_REFUSED},
      {"no table",
       [](DrawingComponent& t) {
         t.drawing.fail_variables = true;
         t.give(0, 1);
       },
       TEXT_NO_TABLE},
      {"empty relationship",
       [](DrawingComponent& t) {
         t.ctrl->SetRelationships({"angle", ""}, {});
         t.give(0, 1);
       },
       TEXT_RELATIONSHIP_MISSING},
      {"nothing waiting", [](DrawingComponent&) {}, TEXT_NO_DATA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    object.Reset();
    site.log.clear();
    messages.clear();
    in_slots.clear();
    out_slots.clear();
    drawing = FakeDrawing{};
    SetUp();
    use_fake_drawing();
    drawing.dimension("angle", 7, 42);
    ports(1, 0);
    ctrl->SetRelationships({"angle"}, {});
    c.arrange(*this);
    EXPECT_FALSE(step());
    EXPECT_NE(site.log.find("fatal:" + c.text + ";request:2;"), std::string::npos) << site.log;
    EXPECT_EQ(site.log.find("fatal:"), site.log.rfind("fatal:")) << "reported once: " << site.log;
    if (std::string(c.what) != "dimension refuses") EXPECT_EQ(drawing.targets["angle"].value, 42);
  }
}

TEST_F(DrawingComponent, OutputsCarryTheDrawingsValuesWithTheirDimensionsInSI) {
  use_fake_drawing();
  drawing.variable("area", 13, 6.5);
  drawing.dimension("turn", 7, 1.25);
  ports(0, 2);
  ctrl->SetRelationships({}, {"area", "turn"});
  ASSERT_TRUE(step()) << site.log;
  struct Expect {
    double value;
    std::array<double, 9> exponents;
  };
  const Expect expect[] = {{6.5, {0, 2, 0, 0, 0, 0, 0, 0, 0}}, {1.25, {}}};
  for (size_t n = 0; n < 2; ++n) {
    CLWDataValue sent;
    ASSERT_TRUE(sent.Attach(out_slots[n].held.Get()));
    const double* cells = sent.Lock();
    EXPECT_EQ(cells[0], expect[n].value);
    sent.Unlock();
    int32_t system = 0;
    ASSERT_TRUE(sent.GetUnitSystem(system));
    EXPECT_EQ(system, 4);
    for (int32_t i = 0; i < 9; ++i) {
      double e = -1;
      ASSERT_TRUE(sent.GetUnit(i, e));
      EXPECT_EQ(e, expect[n].exponents[static_cast<size_t>(i)]) << n << " " << i;
    }
  }
}

TEST_F(DrawingComponent, OutputFaults) {
  use_fake_drawing();
  drawing.variable("area", 13, 6.5);
  ports(0, 1);
  ctrl->outputs().Attach(0, nullptr);
  ctrl->SetRelationships({}, {"area"});
  EXPECT_FALSE(step());
  EXPECT_NE(site.log.find(std::string("fatal:") + TEXT_OUTPUT_NOT_CONNECTED + ";request:2;"), std::string::npos);
  site.log.clear();
  ctrl->outputs().Attach(0, &out_slots[0]);
  ctrl->SetRelationships({}, {});
  EXPECT_FALSE(step());
  EXPECT_NE(site.log.find(std::string("fatal:") + TEXT_OUTPUT_NOT_SET + ";request:2;"), std::string::npos) << site.log;
}

TEST_F(DrawingComponent, ZoomFramesTheDrawingObjects) {
  use_fake_drawing();
  ctrl->set_zoom_to_fit(true);
  drawing.objects = {{-1, 0, 2, 3}, {0.5, -2, 1, 4}};
  ASSERT_TRUE(step());
  EXPECT_EQ(drawing.log, "Update;Zoom(-10,-20,20,40);Update;Update;");
  drawing.log.clear();
  drawing.fail_update = true;
  EXPECT_FALSE(step());
  EXPECT_NE(site.log.find(std::string("fatal:") + TEXT_CALCULATE_FAILED), std::string::npos);
}

}  // namespace
}  // namespace drawing_test
