// What both statistics components share, for each kind: class, label, context menu and the
// commands offered; a run without consent; a script error that asks whether to stop.
#include <gtest/gtest.h>

#include <functional>

#include "graph_ctrl.h"
#include "stats_fixture.h"

namespace {

using namespace statslink;
using namespace statslink::testing;

struct ControlKind {
  const char* name;
  std::function<CStatisticsControl*()> make;
  CLSID clsid;
  const char* label;
  std::vector<std::string> menu;
  // The commands offered while running, as made (the graph has no output port).
  std::vector<uint32_t> offered;
};

const std::vector<ControlKind>& control_kinds() {
  static const std::vector<ControlKind> kinds = {
      {"script", [] { return new CQmintScript; }, kQmintScriptClass.clsid, TEXT_SCRIPT_TYPE,
       {"Add Input", "Add Output", "Remove Input", "Remove Output", "Edit Script...", "Show Result"},
       {kStatisticsPorts.add_input, kStatisticsPorts.add_output, kStatisticsPorts.remove_input,
        kStatisticsPorts.remove_output, kEditScript, kShowResult}},
      {"graph", [] { return new CQmintGraph; }, kQmintGraphClass.clsid, TEXT_GRAPH_TYPE,
       {"Add Input", "Add Output", "Remove Input", "Remove Output", "Edit Plot Text..."},
       {kStatisticsPorts.add_input, kStatisticsPorts.add_output, kStatisticsPorts.remove_input, kEditScript}},
  };
  return kinds;
}

class StatisticsControls : public StatsTest {
 protected:
  ts::ComPtr<CStatisticsControl> make(const ControlKind& kind) {
    ts::ComPtr<CStatisticsControl> c(kind.make());
    c->set_message_sink([this](const std::string& t) { messages.push_back(t); });
    return c;
  }
};

std::vector<uint32_t> offered_commands(CStatisticsControl& c) {
  std::vector<uint32_t> out;
  for (uint32_t id = kStatisticsPorts.add_input; id <= kShowResult; ++id) {
    LWMenuItem item;
    item.id = id;
    item.enabled = false;
    c.OnUpdateCommand(item);
    if (item.enabled) out.push_back(id);
  }
  return out;
}

TEST_F(StatisticsControls, EachKindKeepsItsClassLabelMenuAndOffers) {
  for (const ControlKind& kind : control_kinds()) {
    SCOPED_TRACE(kind.name);
    auto c = make(kind);
    CLSID clsid{};
    ASSERT_EQ(c->GetClassID(&clsid), S_OK);
    EXPECT_TRUE(clsid == kind.clsid);
    EXPECT_EQ(c->GetClassID(nullptr), E_POINTER);
    EXPECT_EQ(c->label(), kind.label);
    LWMenu host;
    ASSERT_EQ(c->QueryContextMenu(&host, 0, 100, 120, 0), S_OK);
    std::vector<std::string> texts;
    for (const LWMenuItem& item : host) texts.push_back(item.text);
    EXPECT_EQ(texts, kind.menu);
    EXPECT_EQ(c->command_table().size(), kind.menu.size());
    LogContainer container;  // running
    c->SetExecContainer(&container);
    EXPECT_EQ(offered_commands(*c), kind.offered);
    c->SetExecContainer(nullptr);  // paused: only the result switch stays
    const std::vector<uint32_t> paused =
        kind.menu.size() > 5 ? std::vector<uint32_t>{kShowResult} : std::vector<uint32_t>{};
    EXPECT_EQ(offered_commands(*c), paused);
  }
}

// The calculation is told why (the setting and its key), so that the component shows it instead
// of a missing answer; the steps then complete without the program.
TEST_F(StatisticsControls, WithoutConsentTheCalculationIsToldWhyAndStepsCompleteWithoutTheProgram) {
  if (!have_r()) TS_SKIP_WITHOUT("Rscript");
  allow_statistics_scripts(false);
  for (const ControlKind& kind : control_kinds()) {
    SCOPED_TRACE(kind.name);
    messages.clear();
    auto c = make(kind);
    LogContainer container;
    Slot in;
    c->SetInputQueue(0, &in);
    c->SetExecContainer(&container);
    ASSERT_EQ(c->SetState(0), S_OK);
    EXPECT_EQ(container.log, "fatal:" + no_consent_text() + ";request:2;");
    EXPECT_NE(no_consent_text().find("\"AllowScripts\" under HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvantis\\Linkweaver\\StatisticsComponent"),
              std::string::npos);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(c->enabled());
    container.log.clear();
    in.held = matrix(1, 1, {1});
    EXPECT_EQ(c->Step(1), S_OK);
    EXPECT_EQ(container.log, "complete:1;");
    EXPECT_FALSE(app().session.running());
    if (auto* graph = dynamic_cast<CQmintGraph*>(c.Get())) {
      EXPECT_EQ(graph->graph_sheet(), "nographsheet");  // no folder made either
      EXPECT_TRUE(graph->picture().empty());
    }
    c->SetExecContainer(nullptr);
  }
}

TEST_F(StatisticsControls, AGraphScriptErrorAsksInTheGraphsWords) {
  if (!have_r()) TS_SKIP_WITHOUT("Rscript");
  ts::ComPtr<CQmintGraph> g(new CQmintGraph);
  g->set_message_sink([this](const std::string& t) { messages.push_back(t); });
  LogContainer container;
  Slot in;
  g->SetInputQueue(0, &in);
  g->SetPlotKind(PlotKindDevice);
  g->SetPlotText("stop('custom failure')");
  g->SetExecContainer(&container);
  ASSERT_EQ(g->SetState(0), S_OK);
  std::vector<std::string> asked;
  bool answer_yes = false;
  g->set_question([&](const std::string& text) {
    asked.push_back(text);
    return answer_yes;
  });
  // No: the step fails, nothing is stopped.
  in.held = matrix(1, 1, {1});
  EXPECT_EQ(g->Step(1), E_FAIL);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("Error in Q-MINT graph component " + std::string(TEXT_GRAPH_TYPE) + " (" +
                               g->function().name() + ".run)\n  Q-MINT Graph Script Error",
                           0),
            0u)
      << asked[0];
  EXPECT_NE(asked[0].find("custom failure"), std::string::npos) << asked[0];
  EXPECT_NE(asked[0].find(TEXT_ASK_STOP), std::string::npos);
  EXPECT_EQ(container.log, "");
  // Yes: execution stops and the step completes.
  answer_yes = true;
  in.held = matrix(1, 1, {1});
  EXPECT_EQ(g->Step(2), S_OK);
  EXPECT_EQ(container.log, "request:2;complete:2;");
  EXPECT_TRUE(messages.empty()) << messages.front();
  g->SetExecContainer(nullptr);
}

}  // namespace
