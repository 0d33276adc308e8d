// The graph components against the real graphing program: ports by plot type, the older plot
// numbers, input checks, steps that redraw the graph, the wizard's answers, saved state, the
// absent program and the program's end with the component.
#include "graph_ctrl.h"

#include <signal.h>

#include <QImage>

#include "graph_fixture.h"
#include "graph_wizard.h"
#include "graphlink/plot_types.h"
#include "platform/stream.h"
#include "testsupport/exec_fakes.h"
#include "testsupport/window_services.h"

namespace {

using namespace graphlink;
using graphtest::GraphProgramTest;

using Container = ts::testing::RecordingContainer;

using Slot = ts::testing::DataSlot;

// What a container lends the wizard: the program's wizard windows.
void lend(ILWWizard* wizard, GraphWizardWindows windows) { ts::testing::lend_to_wizard(wizard, std::move(windows)); }

GraphWizardWindows graph_pages(std::function<bool(GraphWizardModel&)> pages) {
  GraphWizardWindows windows;
  windows.wizard = std::move(pages);
  return windows;
}

GraphWizardWindows statistics_page(std::function<bool(StatisticsGraphWizardPage&)> page) {
  GraphWizardWindows windows;
  windows.statistics_wizard = std::move(page);
  return windows;
}

class GraphComponent : public GraphProgramTest {
 protected:
  void SetUp() override {
    GraphProgramTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(factory.Init());
  }

  ts::ComPtr<ILWObjectExec> make(const CLSID& clsid, CLWVexoCtrl** ctrl) {
    ts::ComPtr<ILWObjectExec> exec;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ILWObjectExec::iid,
                               reinterpret_cast<void**>(&exec)),
              S_OK);
    *ctrl = dynamic_cast<CLWVexoCtrl*>(exec.Get());
    (*ctrl)->set_message_sink([this](const std::string& t) { messages.push_back(t); });
    ts::ComPtr<ILWExecSite> site;
    EXPECT_EQ(exec->QueryInterface(ILWExecSite::iid, reinterpret_cast<void**>(&site)), S_OK);
    site->SetExecContainer(&container);
    return exec;
  }

  // A real matrix from column-major values.
  ts::ComPtr<ILWDataType> matrix(int rows, int columns, std::vector<double> values) {
    CLWDataValue v;
    EXPECT_TRUE(factory.CreateRealMatrix(&v, rows, columns));
    double* p = v.Lock();
    for (size_t i = 0; i < values.size(); ++i) p[i] = values[i];
    v.Unlock();
    ts::ComPtr<ILWDataType> out;
    out.Attach(v.Detach());
    return out;
  }

  // Connects the first `count` inputs to queues.
  void connect(ILWObjectExec* exec, int count) {
    for (int i = 0; i < count; ++i) exec->SetInputQueue(i, &queues[static_cast<size_t>(i)]);
  }

  // Rows of the picture holding violet (the first line colour) pixels: their mean.
  static double violet_row(const std::string& path) {
    QImage image(QString::fromStdString(path));
    double sum = 0;
    int n = 0;
    for (int row = 0; row < image.height(); ++row)
      for (int column = 0; column < image.width(); ++column) {
        const QRgb p = image.pixel(column, row);
        if (qRed(p) > 90 && qGreen(p) < 90 && qBlue(p) > 150) {
          sum += row;
          ++n;
        }
      }
    return n > 0 ? sum / n : -1;
  }

  CLWDataFactory factory;
  Container container;
  std::array<Slot, 4> queues;
};

TEST_F(GraphComponent, PortsFollowThePlotType) {
  CLWVexoCtrl* two = nullptr;
  CLWVexoCtrl* three = nullptr;
  auto a = make(kLWVexo2DClass.clsid, &two);
  auto b = make(kLWVexo3DClass.clsid, &three);
  EXPECT_EQ(two->GetPlotType(), 2);
  EXPECT_EQ(two->input_count(), 2);
  EXPECT_EQ(two->output_count(), 0);
  EXPECT_EQ(three->GetPlotType(), 55);
  EXPECT_EQ(three->input_count(), 3);
  // Nothing starts for a new component.
  EXPECT_FALSE(GraphLink::instance().running());

  struct Case {
    int32_t written, type, ports;
  };
  // Older plot numbers become plot types and a new graph; other numbers only stay.
  for (const Case& c : {Case{10, 11, 3}, Case{46, 69, 3}, Case{21, 24, 2}, Case{31, 39, 2}, Case{35, 47, 3},
                        Case{50, 50, 2}}) {
    CLWVexoCtrl* ctrl = nullptr;
    auto exec = make(kLWVexo2DClass.clsid, &ctrl);
    ASSERT_EQ(ctrl->SetProperty("OldPlotType", std::to_string(c.written).c_str()), S_OK);
    EXPECT_EQ(ctrl->GetPlotType(), c.type) << c.written;
    EXPECT_EQ(ctrl->input_count(), c.ports) << c.written;
    EXPECT_EQ(ctrl->graph() != nullptr, c.written <= 46) << c.written;
  }
}

TEST_F(GraphComponent, PlaceholderShapesByType) {
  CLWVexoCtrl* ctrl = nullptr;
  auto exec = make(kLWVexo2DClass.clsid, &ctrl);
  ctrl->SetPlotType(11, 1, 3, 2);
  EXPECT_EQ(ctrl->input_count(), 3);
  EXPECT_EQ(ctrl->value(1).Rows(), 1);
  EXPECT_EQ(ctrl->value(1).Columns(), 3);
  EXPECT_EQ(ctrl->value(2).Columns(), 2);
  ctrl->SetPlotType(29, 1, 1, 4);
  EXPECT_EQ(ctrl->input_count(), 1);
  EXPECT_EQ(ctrl->value(0).Columns(), 4);
  ctrl->SetPlotType(3, 1, 1, 1);
  EXPECT_DOUBLE_EQ(ctrl->value(0).Lock()[0], 1.0);
  ctrl->value(0).Unlock();
  ctrl->SetPlotType(80, 1, 1, 1);
  EXPECT_EQ(ctrl->input_count(), 0);
}

TEST(GraphInputChecks, FirstFailedCheckNamesItsError) {
  struct Case {
    int32_t type;
    std::vector<InputShape> inputs;
    int32_t error;
  };
  const InputShape col5{true, 5, 1}, col4{true, 4, 1}, wide5{true, 5, 2}, none{};
  const Case cases[] = {
      {7, {wide5, col5}, 223},
      {7, {col5, col4}, 222},
      {2, {col5, {true, 5, 3}}, 0},
      {28, {col5, wide5, col5}, 224},
      {29, {{true, 3, 7}}, 0},
      {10, {col5, col5, wide5, col5}, 226},
      {10, {col5, col5, col5, col4}, 222},
      {11, {col5, col5, {true, 4, 2}}, 222},
      {2, {col5, none}, 208},
      {73, {col5, col5}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(check_inputs(c.type, c.inputs), c.error) << c.type;
}

TEST_F(GraphComponent, StepWithoutAGraphDoesNotContactTheProgram) {
  CLWVexoCtrl* ctrl = nullptr;
  auto exec = make(kLWVexo2DClass.clsid, &ctrl);
  connect(exec.Get(), 2);
  queues[0].held = matrix(3, 2, {1, 2, 3, 4, 5, 6});  // would fail the checks
  queues[1].held = matrix(3, 1, {1, 2, 3});
  ASSERT_EQ(exec->SetState(0), S_OK);
  ASSERT_EQ(exec->Step(7), S_OK);
  EXPECT_EQ(container.log, "complete:7;");
  EXPECT_EQ(ctrl->value(0).Columns(), 2);
  EXPECT_FALSE(GraphLink::instance().running());
}

TEST_F(GraphComponent, StepsRedrawTheGraphAndTheProgramEndsWithTheComponent) {
  CLWVexoCtrl* ctrl = nullptr;
  auto exec = make(kLWVexo2DClass.clsid, &ctrl);
  ctrl->SetPlotType(1, 1, 1, 0);
  ctrl->CreateGraph(1);
  ASSERT_NE(ctrl->graph(), nullptr);
  ASSERT_TRUE(ctrl->graph()->rendered()) << all_messages();
  // The placeholders drew an empty graph, about which the program warned.
  messages.clear();
  const std::string file = ctrl->graph()->graph_file();
  CLSID clsid{};
  char name[300] = {};
  uint32_t flags = 0;
  ASSERT_EQ(ctrl->GetBuddyInfo(&clsid, name, sizeof name, &flags), S_OK);
  EXPECT_EQ(std::string(name), file);
  EXPECT_EQ(flags, 1u);

  // A step with the line mostly high up, then one with it mostly low down: the picture follows.
  connect(exec.Get(), 2);
  ASSERT_EQ(exec->SetState(0), S_OK);
  queues[0].held = matrix(4, 1, {0, 1, 2, 3});
  queues[1].held = matrix(4, 1, {0, 8, 8, 10});
  ASSERT_EQ(exec->Step(1), S_OK);
  const double high = violet_row(file);
  queues[0].held = matrix(4, 1, {0, 1, 2, 3});
  queues[1].held = matrix(4, 1, {0, 2, 2, 10});
  ASSERT_EQ(exec->Step(2), S_OK);
  const double low = violet_row(file);
  EXPECT_EQ(container.log, "complete:1;complete:2;");
  EXPECT_TRUE(messages.empty()) << all_messages();
  ASSERT_GT(high, 0);
  EXPECT_LT(high + 60, low);

  // A step whose inputs do not fit stops with the error of its check.
  queues[0].held = matrix(2, 2, {0, 1, 2, 3});
  queues[1].held = matrix(2, 1, {1, 2});
  EXPECT_EQ(exec->Step(3), E_FAIL);
  EXPECT_EQ(container.log.substr(container.log.find("fatal:")),
            std::string("fatal:") + graph_error_text(223) + ";request:2;");

  const pid_t pid = GraphLink::instance().pid();
  ASSERT_TRUE(process_exists(pid));
  ctrl = nullptr;
  exec = nullptr;
  EXPECT_FALSE(process_exists(pid));
  EXPECT_FALSE(std::filesystem::exists(file));
}

class GraphComponentWithoutProgram : public GraphComponent {
 protected:
  GraphComponentWithoutProgram() { needs_program_ = false; }
};

TEST_F(GraphComponentWithoutProgram, TheWorksheetKeepsWorking) {
  ts::testing::ScopedEnv path("PATH", temp_ + "/nowhere");
  CLWVexoCtrl* ctrl = nullptr;
  auto exec = make(kLWVexo2DClass.clsid, &ctrl);
  ctrl->CreateGraph(0);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0],
            "Couldn't find gnuplot on the search path (PATH). Unable to find Vexo on your system.");
  EXPECT_EQ(messages[1],
            "The graph cannot be drawn: the graphing program gnuplot was not found on the search "
            "path (PATH).");
  CLSID clsid{};
  char name[300] = {};
  ASSERT_EQ(ctrl->GetBuddyInfo(&clsid, name, sizeof name, nullptr), S_OK);
  EXPECT_EQ(std::string(name), "");
  // The run disables the component, which then completes every step at once.
  messages.clear();
  connect(exec.Get(), 2);
  ASSERT_EQ(exec->SetState(0), S_OK);
  EXPECT_FALSE(ctrl->enabled());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], graph_refusal_text("no graphing program", "gnuplot"));
  ASSERT_EQ(exec->Step(4), S_OK);
  EXPECT_EQ(container.log, "complete:4;");
  EXPECT_EQ(ctrl->DoVerb(-4), E_FAIL);
  EXPECT_FALSE(GraphLink::instance().running());
}

TEST_F(GraphComponent, PlotTypeIsSavedAndTheLoadedGraphStartsEmpty) {
  CLWVexoCtrl* ctrl = nullptr;
  auto exec = make(kLWVexo2DClass.clsid, &ctrl);
  ctrl->SetPlotType(36, 1, 1, 1);
  ctrl->SetInputs(5);
  ts::ComPtr<IStream> s;
  ASSERT_EQ(ts::create_memory_stream(&s), S_OK);
  ASSERT_EQ(ctrl->Save(s.Get(), 1), S_OK);
  CLWVexoCtrl* other = nullptr;
  auto again = make(kLWVexo3DClass.clsid, &other);
  ts::ComPtr<IStream> back;
  ASSERT_EQ(ts::create_memory_stream(ts::stream_bytes(s.Get()), &back), S_OK);
  ASSERT_EQ(other->Load(back.Get()), S_OK);
  EXPECT_EQ(other->GetPlotType(), 36);
  EXPECT_EQ(other->GetInputs(), 5);
  EXPECT_EQ(other->input_count(), 1);
  ASSERT_NE(other->graph(), nullptr);
  EXPECT_FALSE(other->graph()->rendered());
}

TEST(GraphWizardModelTest, CountFieldsFollowTheChosenPlot) {
  GraphWizardModel m;
  m.select_category(0);
  EXPECT_EQ(m.entry_count(), 36);
  // The histogram is the last entry of the first category.
  m.select_entry(35);
  EXPECT_EQ(m.entry_name(35), "Histogram");
  EXPECT_TRUE(m.count(GraphWizardModel::A).shown);
  EXPECT_FALSE(m.count(GraphWizardModel::A).enabled);
  EXPECT_FALSE(m.count(GraphWizardModel::B).shown);
  EXPECT_FALSE(m.count(GraphWizardModel::C).shown);
  std::string error;
  ASSERT_TRUE(m.finish(error));
  EXPECT_EQ(m.plot_type(), 36);
  EXPECT_EQ(m.component_class(), kLWVexo2DClass.clsid);
  EXPECT_EQ(m.count_value(GraphWizardModel::B), 0);

  const int32_t sizes[kPlotCategories] = {36, 31, 1, 2, 2};
  for (int32_t c = 0; c < kPlotCategories; ++c) {
    m.select_category(c);
    EXPECT_EQ(m.entry_count(), sizes[c]) << c;
  }
  m.select_category(4);
  m.select_entry(1);
  ASSERT_TRUE(m.finish(error));
  EXPECT_EQ(m.plot_type(), 40);
  EXPECT_EQ(m.component_class(), kLWVexo3DClass.clsid);

  // Out of range or not a number: page 2 stays open.
  m.select_category(0);
  m.select_entry(11);
  EXPECT_TRUE(m.count(GraphWizardModel::B).enabled);
  EXPECT_EQ(m.count(GraphWizardModel::B).largest, 1000);
  for (const char* text : {"1001", "-1", "x", ""}) {
    m.set_count_text(GraphWizardModel::B, text);
    EXPECT_FALSE(m.finish(error)) << text;
    EXPECT_EQ(error, "Please enter an integer between 0 and 1000.");
  }
}

TEST_F(GraphComponent, WizardMakesTheComponentItChose) {
  ts::ComPtr<ILWWizard> wizard;
  ASSERT_EQ(CoCreateInstance(kLWVexoWizardClass.clsid, nullptr, CLSCTX_INPROC_SERVER, ILWWizard::iid,
                             reinterpret_cast<void**>(&wizard)),
            S_OK);
  CLSID chosen{};
  // Lent no windows, the wizard is cancelled.
  EXPECT_EQ(wizard->InvokeWizard(0, &chosen), S_FALSE);
  lend(wizard.Get(), graph_pages([](GraphWizardModel& m) {
         m.select_category(0);
         m.select_entry(11);  // grouped bars with error bars, plot type 11
         m.set_count_text(GraphWizardModel::B, "3");
         m.set_count_text(GraphWizardModel::C, "2");
         std::string error;
         return m.finish(error);
       }));
  ASSERT_EQ(wizard->InvokeWizard(0, &chosen), S_OK);
  EXPECT_EQ(chosen, kLWVexo2DClass.clsid);
  CLWVexoCtrl* ctrl = nullptr;
  auto exec = make(chosen, &ctrl);
  ts::ComPtr<ILWObject> object;
  ASSERT_EQ(exec->QueryInterface(ILWObject::iid, reinterpret_cast<void**>(&object)), S_OK);
  ASSERT_EQ(wizard->PreInitObject(object.Get()), S_OK);
  EXPECT_EQ(ctrl->GetPlotType(), 11);
  EXPECT_EQ(ctrl->input_count(), 3);
  EXPECT_EQ(ctrl->value(1).Columns(), 3);
  EXPECT_EQ(ctrl->value(2).Columns(), 2);
  ASSERT_NE(ctrl->graph(), nullptr);
  EXPECT_TRUE(ctrl->graph()->rendered()) << all_messages();
  EXPECT_EQ(wizard->PostInitObject(object.Get()), S_OK);

  // Cancelled: nothing is made.
  lend(wizard.Get(), graph_pages([](GraphWizardModel&) { return false; }));
  EXPECT_EQ(wizard->InvokeWizard(0, &chosen), S_FALSE);
}

TEST_F(GraphComponent, WithoutTheGraphingProgramTheWizardSetsUpTheStatisticsGraph) {
  ts::testing::ScopedEnv path("PATH", temp_ + "/nowhere");
  ts::ComPtr<ILWWizard> wizard;
  ASSERT_EQ(CoCreateInstance(kLWVexoWizardClass.clsid, nullptr, CLSCTX_INPROC_SERVER, ILWWizard::iid,
                             reinterpret_cast<void**>(&wizard)),
            S_OK);
  lend(wizard.Get(), statistics_page([](StatisticsGraphWizardPage& page) {
         EXPECT_EQ(page.axis, "Linear");
         EXPECT_EQ(page.plot, "Line with Scatter");
         EXPECT_EQ(page.inputs, 1);
         page.axis = "Log Y";
         page.plot = "Scatter";
         page.inputs = 3;
         page.conditioning = true;
         return true;
       }));
  CLSID chosen{};
  ASSERT_EQ(wizard->InvokeWizard(0, &chosen), S_OK);
  EXPECT_EQ(chosen, CLSID_QmintGraph);
  ts::ComPtr<ILWObject> object;
  ASSERT_EQ(CoCreateInstance(chosen, nullptr, CLSCTX_INPROC_SERVER, ILWObject::iid, reinterpret_cast<void**>(&object)),
            S_OK);
  ASSERT_EQ(wizard->PreInitObject(object.Get()), S_OK);
  ts::ComPtr<ILWProperties> props;
  ASSERT_EQ(object->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(&props)), S_OK);
  const auto read = [&](const char* name) {
    std::string v;
    EXPECT_EQ(props->GetProperty(name, &v), S_OK) << name;
    return v;
  };
  EXPECT_EQ(read("PlotKind"), "2");
  EXPECT_EQ(read("AxisType"), "Log Y");
  EXPECT_EQ(read("PlotType"), "Scatter");
  EXPECT_EQ(read("Inputs"), "3");
  EXPECT_EQ(read("CondVar2"), "1");
  EXPECT_EQ(read("CondVar0"), "0");
  EXPECT_EQ(wizard->PostInitObject(object.Get()), S_OK);

  // A count outside 1 to 4 counts as 1; cancelled, nothing is made.
  lend(wizard.Get(), statistics_page([](StatisticsGraphWizardPage& page) {
         page.inputs = 9;
         return true;
       }));
  ASSERT_EQ(wizard->InvokeWizard(0, &chosen), S_OK);
  lend(wizard.Get(), statistics_page([](StatisticsGraphWizardPage&) { return false; }));
  EXPECT_EQ(wizard->InvokeWizard(0, &chosen), S_FALSE);
  // The graph's pages alone do not show the statistics page.
  lend(wizard.Get(), graph_pages([](GraphWizardModel&) { return true; }));
  EXPECT_EQ(wizard->InvokeWizard(0, &chosen), S_FALSE);
  lend(wizard.Get(), statistics_page(nullptr));
  EXPECT_EQ(wizard->InvokeWizard(0, &chosen), S_FALSE);
}

}  // namespace
