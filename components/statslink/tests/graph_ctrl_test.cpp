// The graph component: the call arguments of the one-plot kind through creation, plain steps
// and an added input, with the input shape read back; the pictures R draws for each kind;
// plot texts that do not parse; the absent program; saved settings.
#include "graph_ctrl.h"
#include "graph_pages.h"

#include <gtest/gtest.h>

#include <QImage>

#include "stats_fixture.h"
#include "testsupport/scoped_env.h"

namespace {

using namespace statslink;
using namespace statslink::testing;

// Pixels of one colour in a part of the picture (fractions of its width and height).
int count_colour(const QImage& image, QRgb colour, double x0, double y0, double x1, double y1) {
  int n = 0;
  for (int y = static_cast<int>(y0 * image.height()); y < static_cast<int>(y1 * image.height()); ++y)
    for (int x = static_cast<int>(x0 * image.width()); x < static_cast<int>(x1 * image.width()); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
  return n;
}

QImage picture_of(const CQmintGraph& g) {
  QImage image;
  image.loadFromData(g.picture().data(), static_cast<int>(g.picture().size()), "PNG");
  return image;
}

// What the control's face drew: the picture it showed, or the texts of a box without one.
struct FaceCanvas final : ILWCanvas {
  void FillRect(const LWRect&, uint32_t) override {}
  void FrameRect(const LWRect&, uint32_t) override {}
  void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void Text(int32_t, int32_t, const char* text, uint32_t) override { texts += text; }
  bool Picture(const LWRect& r, const uint8_t* rgbx, int32_t width, int32_t height) override {
    shown = QImage(rgbx, width, height, width * 4, QImage::Format_RGBX8888).copy();
    over = r;
    return true;
  }
  std::string texts;
  QImage shown;
  LWRect over;
};

QImage face_of(CQmintGraph& g, const LWRect& bounds, std::string* texts = nullptr) {
  FaceCanvas canvas;
  EXPECT_EQ(g.Draw(&canvas, &bounds), S_OK);
  if (texts != nullptr) *texts = canvas.texts;
  if (!canvas.shown.isNull()) {
    EXPECT_EQ(canvas.over.left, bounds.left);
    EXPECT_EQ(canvas.over.bottom, bounds.bottom);
  }
  return canvas.shown;
}

class GraphComponent : public StatsTest {
 protected:
  struct Running {
    LogContainer container;
    std::vector<Slot> in;
    ts::ComPtr<CQmintGraph> ctrl;
  };
  void start(Running& r, int inputs) {
    r.ctrl = ts::ComPtr<CQmintGraph>(new CQmintGraph);
    r.ctrl->set_message_sink([this](const std::string& t) { messages.push_back(t); });
    r.ctrl->SetGraphInputs(inputs);
    r.in = std::vector<Slot>(8);
    for (int i = 0; i < inputs; ++i) r.ctrl->SetInputQueue(i, &r.in[static_cast<size_t>(i)]);
    r.ctrl->SetExecContainer(&r.container);
  }
  static void finish(Running& r) { r.ctrl->SetExecContainer(nullptr); }
  void feed(Running& r, int inputs) {
    for (int i = 0; i < inputs; ++i) {
      std::vector<double> v;
      for (int k = 1; k <= 5; ++k) v.push_back(i == 0 ? k : k * k * (i + 1));
      r.in[static_cast<size_t>(i)].held = matrix(5, 1, v);
    }
  }
  std::string last_message() const { return messages.empty() ? "" : messages.back(); }
};

TEST_F(GraphComponent, OnePlotArgumentsShapeAndPicture) {
  if (!have_r()) TS_SKIP_WITHOUT("Rscript");
  Running r;
  start(r, 2);
  // Before the first step the face is a box with the component's label.
  std::string texts;
  EXPECT_TRUE(face_of(*r.ctrl, {0, 0, 96, 64}, &texts).isNull());
  EXPECT_EQ(texts, r.ctrl->label());
  ASSERT_EQ(r.ctrl->SetState(0), S_OK);
  feed(r, 2);
  ASSERT_EQ(r.ctrl->Step(1), S_OK) << last_message();
  EXPECT_EQ(r.ctrl->last_arguments(),
            ",tsx.create.plots=T,tsx.input.shape=,tsx.data.index=1,tsx.remove.contents=T");
  EXPECT_EQ(r.ctrl->shape(), "c(1,1)");
  QImage image = picture_of(*r.ctrl);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), 640);
  // The face shows that picture over the control's rectangle.
  const QImage face = face_of(*r.ctrl, {10, 20, 330, 260});
  ASSERT_EQ(face.size(), image.size()) << "the face does not show the graph";
  EXPECT_EQ(face.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
  // The first input is x, the second a rising trace in the first colour: from the lower left
  // to the upper right, nothing of it in the upper left.
  const QRgb red = qRgb(255, 0, 0);
  EXPECT_GT(count_colour(image, red, 0.1, 0.55, 0.5, 0.9), 50);
  EXPECT_GT(count_colour(image, red, 0.5, 0.1, 0.95, 0.45), 50);
  EXPECT_EQ(count_colour(image, red, 0.0, 0.0, 0.35, 0.35), 0);

  // A plain step: the stored shape and the first data index.
  feed(r, 2);
  ASSERT_EQ(r.ctrl->Step(2), S_OK) << last_message();
  EXPECT_EQ(r.ctrl->last_arguments(), ",tsx.input.shape=c(1,1),tsx.data.index=1");

  // An added input: an update step, the shape read again, then the next data index.
  r.ctrl->OnCommand(kStatisticsPorts.add_input);
  r.ctrl->SetInputQueue(2, &r.in[2]);
  feed(r, 3);
  ASSERT_EQ(r.ctrl->Step(3), S_OK) << last_message();
  EXPECT_EQ(r.ctrl->last_arguments(), ",tsx.input.shape=NULL,tsx.update.plots=T");
  EXPECT_EQ(r.ctrl->update_count(), 1);
  EXPECT_EQ(r.ctrl->shape(), "c(1,1,1)");
  EXPECT_GT(count_colour(picture_of(*r.ctrl), qRgb(0, 0, 255), 0, 0, 1, 1), 50);
  feed(r, 3);
  ASSERT_EQ(r.ctrl->Step(4), S_OK) << last_message();
  EXPECT_EQ(r.ctrl->last_arguments(), ",tsx.input.shape=c(1,1,1),tsx.data.index=2");
  // A changed setting rebuilds.
  r.ctrl->SetGraphType("Linear", "Scatter");
  feed(r, 3);
  ASSERT_EQ(r.ctrl->Step(5), S_OK) << last_message();
  EXPECT_EQ(r.ctrl->last_arguments(), ",tsx.create.plots=T,tsx.input.shape=NULL,tsx.remove.contents=T");
  finish(r);
}

TEST_F(GraphComponent, AConditioningInputColoursItsGroups) {
  if (!have_r()) TS_SKIP_WITHOUT("Rscript");
  Running r;
  start(r, 2);
  r.ctrl->SetConditioningVar(0, 1);  // the first input groups the second
  ASSERT_EQ(r.ctrl->SetState(0), S_OK);
  r.in[0].held = matrix(6, 1, {1, 1, 1, 2, 2, 2});
  r.in[1].held = matrix(6, 1, {1, 2, 3, 4, 5, 6});
  ASSERT_EQ(r.ctrl->Step(1), S_OK) << last_message();
  const QImage image = picture_of(*r.ctrl);
  // The first group in the first colour at the lower left, the second in the next at the
  // upper right.
  EXPECT_GT(count_colour(image, qRgb(255, 0, 0), 0.1, 0.5, 0.5, 0.9), 30);
  EXPECT_EQ(count_colour(image, qRgb(255, 0, 0), 0.55, 0.0, 1.0, 0.5), 0);
  EXPECT_GT(count_colour(image, qRgb(0, 0, 255), 0.5, 0.1, 0.95, 0.5), 30);
  EXPECT_EQ(count_colour(image, qRgb(0, 0, 255), 0.0, 0.5, 0.45, 1.0), 0);
  finish(r);
}

TEST_F(GraphComponent, LinePlotsAndPlotTextDraw) {
  if (!have_r()) TS_SKIP_WITHOUT("Rscript");
  struct Case {
    int kind;
    const char* plot_text;
    QRgb colour;
    const char* arguments;
  };
  const Case cases[] = {
      {PlotKindLinePlots, "", qRgb(255, 0, 0), ",tsx.create.plots=T,tsx.remove.contents=T"},
      {PlotKindDevice, "plot(1:10, col=\"#0000FF\", pch=19, cex=3)", qRgb(0, 0, 255),
       ",tsx.create.plots=T,tsx.remove.contents=T,tsx.create.device=T"},
  };
  for (const Case& c : cases) {
    Running r;
    start(r, 1);
    r.ctrl->SetPlotKind(c.kind);
    r.ctrl->SetPlotText(c.plot_text);
    ASSERT_EQ(r.ctrl->SetState(0), S_OK);
    feed(r, 1);
    ASSERT_EQ(r.ctrl->Step(1), S_OK) << last_message();
    EXPECT_EQ(r.ctrl->last_arguments(), c.arguments) << c.kind;
    EXPECT_GT(count_colour(picture_of(*r.ctrl), c.colour, 0, 0, 1, 1), 50) << c.kind;
    finish(r);
  }
  // A plot text that does not parse stops without drawing.
  Running r;
  start(r, 1);
  r.ctrl->SetPlotKind(PlotKindDevice);
  r.ctrl->SetPlotText("plot(1:3");
  ASSERT_EQ(r.ctrl->SetState(0), S_OK);
  feed(r, 1);
  EXPECT_EQ(r.ctrl->Step(1), E_FAIL);
  EXPECT_NE(last_message().find(TEXT_PLOT_INCOMPLETE), std::string::npos) << last_message();
  EXPECT_EQ(r.container.log, "request:2;");
  EXPECT_TRUE(r.ctrl->picture().empty());
  finish(r);
}

TEST_F(GraphComponent, WithoutTheProgramStepsCompleteEmpty) {
  const ts::testing::ScopedEnv no_path("PATH", "/nonexistent-folder");
  reset_product_detection();
  Running r;
  start(r, 1);
  ASSERT_EQ(r.ctrl->SetState(0), S_OK);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], FormatText(TEXT_GRAPH_MISMATCH, {"Unknown", "PNG picture"}));
  feed(r, 1);
  EXPECT_EQ(r.ctrl->Step(1), S_OK);
  EXPECT_EQ(r.container.log, "complete:1;");
  EXPECT_TRUE(r.ctrl->picture().empty());
  EXPECT_FALSE(app().session.running());
  finish(r);
}

TEST_F(GraphComponent, SettingsAreSavedAndANegativeKindLoadsAsOnePlot) {
  ts::ComPtr<CQmintGraph> g(new CQmintGraph);
  g->SetGraphInputs(3);
  g->SetPlotKind(PlotKindDevice);
  g->SetPlotText("plot(in0)");
  g->SetGraphType("Log Y", "Line");
  g->SetConditioningVar(2, 1);
  g->SetRemovePlotBeforeCall(0);
  EXPECT_EQ(g->GetConditioningVar(8), 0);
  CPropExchange save(false);
  g->DoPropExchange(save);
  // The saved settings with the line of `key` replaced by `line`.
  auto reload = [](const CPropExchange& from, const std::string& key, const std::string& line) {
    CPropExchange edited(false);
    for (auto [name, value] : from.properties()) {
      if (name == "QmintGraphProperties" && !key.empty()) {
        const size_t at = value.find("\n" + key + ": ") + 1;
        value.replace(at, value.find('\n', at) - at, line);
      }
      edited.PX_String(name.c_str(), value);
    }
    CPropExchange load(true);
    EXPECT_TRUE(CPropExchange::Load(edited.Save(), load));
    ts::ComPtr<CQmintGraph> back(new CQmintGraph);
    back->DoPropExchange(load);
    return back;
  };
  auto back = reload(save, "", "");
  EXPECT_EQ(back->plot_kind(), PlotKindDevice);
  EXPECT_EQ(back->plot_text(), "plot(in0)");
  EXPECT_EQ(back->GetInputCount(), 3);
  EXPECT_EQ(back->GetConditioningVar(2), 1);
  std::string axis, plot;
  back->GetGraphType(axis, plot);
  EXPECT_EQ(axis, "Log Y");
  EXPECT_EQ(plot, "Line");
  EXPECT_EQ(reload(save, "m_iPlotType", "m_iPlotType: -3")->plot_kind(), PlotKindGuiPlot);
  // A graph type without a bar reads as the default.
  reload(save, "m_szGuiGraphType", "m_szGuiGraphType: Linear")->GetGraphType(axis, plot);
  EXPECT_EQ(axis, "Linear");
  EXPECT_EQ(plot, "Line with Scatter");
}

}  // namespace

namespace {

using namespace statslink;

TEST(GraphPages, TypeNamesAndWizardPages) {
  ts::testing::ScopedHome home{TS_BUILD_HOME};
  ts::ComPtr<CQmintGraph> g(new CQmintGraph);
  g->SetGraphInputs(2);
  // Settled: no rebuild pending until a page changes something.
  GraphTypePageModel type;
  type.Init(*g);
  EXPECT_EQ(type.kind, PlotKindGuiPlot);
  EXPECT_EQ(type.axis, "Linear");
  EXPECT_EQ(type.plot, "Line with Scatter");
  type.kind = PlotKindDevice;
  type.Ok(*g);
  EXPECT_EQ(g->plot_kind(), PlotKindDevice);
  EXPECT_TRUE(g->create_pending());
  GraphNamesPageModel inputs(false), outputs(true);
  inputs.Init(*g);
  EXPECT_EQ(inputs.enabled, (std::array<bool, 4>{true, true, false, false}));
  inputs.names[1] = "y";
  inputs.conditioning[1] = true;
  inputs.Ok(*g);
  EXPECT_EQ(g->function().GetInputName(1), "y");
  EXPECT_EQ(g->GetConditioningVar(1), 1);
  inputs.Reset(*g);
  EXPECT_EQ(g->function().GetInputName(1), "in1");
  EXPECT_EQ(g->GetConditioningVar(1), 0);
  outputs.Init(*g);
  EXPECT_EQ(outputs.enabled, (std::array<bool, 4>{false, false, false, false}));
  // The wizard page: the one-plot kind with its settings; only the last input conditions.
  GraphWizardPageModel wizard;
  wizard.inputs = 3;
  wizard.conditioning = true;
  wizard.axis = "Log Y";
  wizard.ApplyTo(*g);
  EXPECT_EQ(g->plot_kind(), PlotKindGuiPlot);
  EXPECT_EQ(g->GetInputCount(), 3);
  EXPECT_EQ(g->GetLastConditioning(), 1);
  EXPECT_EQ(g->GetConditioningVar(0) + g->GetConditioningVar(1), 0);
  // The same settings through the host's sheet.
  std::string v;
  ASSERT_EQ(g->GetProperty("PlotKind", &v), S_OK);
  EXPECT_EQ(v, "2");
  EXPECT_EQ(g->SetProperty("PlotKind", "0"), S_OK);
  EXPECT_EQ(g->plot_kind(), PlotKindLinePlots);
  EXPECT_NE(g->SetProperty("PlotKind", "5"), S_OK);
  ASSERT_EQ(g->GetProperty("AxisType", &v), S_OK);
  EXPECT_EQ(v, "Log Y");
}

}  // namespace
