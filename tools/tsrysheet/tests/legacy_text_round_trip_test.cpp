// Every equation of the example scripts, saved in the legacy text body and read back into a
// new worksheet, is the same tree, or the picture of one the text body cannot hold; text and
// plots come back as themselves, not as pictures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "docfile/region_generations.h"
#include "legacytext/legacy_text_body.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "script.h"
#include "sheet_fixture.h"
#include "graphs/d2_graph_format.h"
#include "graphs/plot_nodes.h"
#include "sheetcore/region.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"
#include "tsrysheet/script_sheet.h"
#include "tsrysheet/sheet_lines.h"
#include "tsrysheet/typed_script.h"

namespace tsrysheet::testing {
namespace {

// The tree printed without its answer displays (the body holds no answers: the worksheet
// calculates them again).
std::string without_answers(const tree* t) {
  tree* copy = copytree(t);
  if (copy == nullptr) return "-";
  copy->parent = nullptr;
  copy->visit([](tree* n) {
    if (n->kind() == nk::OVALUE && n->left != nullptr) {
      selltree(n->left);
      n->left = nullptr;
    }
    return false;
  });
  std::string out = print_tree(copy);
  selltree(copy);
  return out;
}

class LegacyTextRoundTrip : public SheetTest {
 protected:
  // The kind and, for equations, the printed tree of every region in document order.
  static std::vector<std::string> regions_of(docDocument& d) {
    std::vector<std::string> out;
    for (docRegion* r = d.first_region(); r != nullptr; r = docDocument::next_region(r)) {
      eqRegion* eq = r->castToEq();
      out.push_back(std::string(r->getType()) + (eq != nullptr ? " " + without_answers(eq->expression()) : ""));
    }
    return out;
  }
  // Saves the document's body and reads it into a new document (which becomes `doc`).
  void save_and_read_back(LegacySaveResult* saved = nullptr) {
    RecordFilePtr f = begun_memory_record_file();
    const LegacySaveResult result = save_legacy_body(*doc, f.get());
    if (saved != nullptr) *saved = result;
    ASSERT_EQ(result.code, 0);
    f->close();
    f->position = 0;
    f->status = 0;
    doc = std::make_unique<docDocument>(true, &framework);
    const LegacyReadResult r = read_legacy_body(*doc, f.get());
    EXPECT_EQ(r.code, 0) << r.stopped_at;
  }
};

TEST_F(LegacyTextRoundTrip, EveryEquationOfTheExampleScripts) {
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TS_EXAMPLES_DIR)) {
    const std::string ext = entry.path().extension().string();
    // A typed example with an include has its worksheet's regions elsewhere.
    if ((ext != ".req" && ext != ".tsk") || includes_a_worksheet(entry.path().string())) continue;
    ++scripts;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string text = read_file(entry.path());
    doc = std::make_unique<docDocument>(true, &framework);
    try {
      if (ext == ".tsk") build_typed_sheet(*doc, read_typed_script(text));
      else build_sheet(*doc, tsrycalc::read_script(doc->allocator(), text));
    } catch (const SheetError&) {
      // Directives without a worksheet form end the building; what was built is compared.
    }
    // What the text generation cannot hold (symbolic keyword lists) comes back as a picture.
    std::vector<std::string> expected = regions_of(*doc);
    ASSERT_FALSE(expected.empty());
    size_t i = 0;
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r), ++i)
      if (!region_fits_generation(*r, 30402)) expected[i] = "BMP";
    save_and_read_back();
    EXPECT_EQ(regions_of(*doc), expected);
  }
  EXPECT_GE(scripts, 14);
}

// Every request form, saved in the text generation and opened again, answers as it did: strings,
// logic, error traps, programs and symbolic keyword lists too, none saved as a picture.
TEST_F(LegacyTextRoundTrip, EveryRequestFormAnswersAlike) {
  const std::string script = read_file(std::string(TS_TEST_DATA_DIR) + "/text_generation_forms.req");
  doc = std::make_unique<docDocument>(true, &framework);
  build_sheet(*doc, tsrycalc::read_script(doc->allocator(), script));
  doc->Recalculate();
  std::set<int> none;
  const Lines before = lines_by_region(*doc, none);
  ASSERT_TRUE(none.empty());
  ASSERT_GT(before.size(), 35u);

  LegacySaveResult saved;
  save_and_read_back(&saved);
  doc->Recalculate();
  std::set<int> pictures;
  const Lines after = lines_by_region(*doc, pictures);
  EXPECT_TRUE(pictures.empty());
  EXPECT_TRUE(saved.pictured.empty());
  for (const auto& [k, line] : before) {
    auto found = after.find(k);
    ASSERT_NE(found, after.end()) << "region " << k << " printed nothing; before: " << line;
    EXPECT_EQ(found->second, line) << "region " << k;
  }
}

// An older text worksheet: equations, a text region between them and a plot. Saved in its own
// generation and read back, every region is what it was: no equation or plot becomes a picture.
TEST_F(LegacyTextRoundTrip, EquationsTextAndPlotsStayThemselves) {
  doc = std::make_unique<docDocument>(true, &framework);
  build_typed_sheet(*doc, read_typed_script("f(x):x^2\nf(3)=\nf(x)+x\n"));
  // The last equation becomes the plot of f(x) over x, with a format of its own.
  eqRegion* graph = nullptr;
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->castToEq() != nullptr) graph = r->castToEq();
  ASSERT_NE(graph, nullptr);
  tree* sum = graph->expression();
  tree* plot = buynode(nw::PLOT);
  tree* y = sum->left;
  tree* x = sum->right;
  sum->left = sum->right = nullptr;
  plot->hangLeft(x);
  plot->hangRight(y);
  graph->set_expression(plot);
  auto* format = new d2_graph_format();
  format->set_title("");
  set_plot_node_format(plot, format);
  auto* text = RegionObj<TextRegion>::create();
  const shpBox box(16, 400, 256, 416, 16, 412);
  text->Init(doc->page_model(), doc->guiservice(), &doc->text_state(), &box);
  text->insert_text("The square of a number");
  doc->insert_region(text, 0, false, false);
  const std::vector<std::string> before = regions_of(*doc);
  ASSERT_EQ(before.size(), 4u);
  save_and_read_back();
  const std::vector<std::string> after = regions_of(*doc);
  EXPECT_EQ(after, before);
  int plots = 0;
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq(); eq != nullptr && eq->expression()->kind() == nk::PLOT) {
      ++plots;
      EXPECT_NE(plot_node_format(eq->expression()), nullptr);
    }
  EXPECT_EQ(plots, 1);
}

// A plot typed as a user types it, calculated (its limits chosen by the graph) and given a format
// of its own: saved in the text generation and opened again, it plots the same expressions over
// the same limits with the same axes, traces and title.
TEST_F(LegacyTextRoundTrip, PlotKeepsItsTracesLimitsAndFormat) {
  doc = std::make_unique<docDocument>(true, &framework);
  build_typed_sheet(*doc, read_typed_script("f(x):x^2\nf(x)+1@x\n"));
  doc->Recalculate();
  eqRegion* graph = doc->first_region() != nullptr ? docDocument::next_region(doc->first_region())->castToEq() : nullptr;
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(graph->expression()->kind(), nk::PLOT);
  d2_graph_format* format = plot_node_format(graph->expression());
  ASSERT_NE(format, nullptr);
  format->set_title("Squares");
  format->y_axis.grid_lines = 1;
  format->x_axis.numbered = 0;
  format->get_trace(0).line_style = LINE_DASH;
  format->get_trace(0).symbol = SYMBOL_BOX;
  format->get_trace(0).colour = 3;
  const axisFormat x_before = format->x_axis;
  const axisFormat y_before = format->y_axis;
  const std::string tree_before = without_answers(graph->expression());

  save_and_read_back();
  doc->Recalculate();
  graph = doc->first_region() != nullptr ? docDocument::next_region(doc->first_region())->castToEq() : nullptr;
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(graph->expression()->kind(), nk::PLOT);
  EXPECT_EQ(without_answers(graph->expression()), tree_before);
  const d2_graph_format* after = plot_node_format(graph->expression());
  ASSERT_NE(after, nullptr);
  EXPECT_STREQ(after->title, "Squares");
  EXPECT_TRUE(after->x_axis == x_before);
  EXPECT_TRUE(after->y_axis == y_before);
  ASSERT_NE(after->trace_table().count(0), 0u);
  const trace2D& trace = after->trace_table().at(0);
  EXPECT_EQ(trace.line_style, LINE_DASH);
  EXPECT_EQ(trace.symbol, SYMBOL_BOX);
  EXPECT_EQ(trace.colour, 3);
}

// A control hosted in an equation has no text form: the equation is saved as its picture (or,
// where no picture can be drawn, named as not saved), never as an equation that would not
// read back.
TEST_F(LegacyTextRoundTrip, EquationHostingAControlIsNotWrittenAsAnEquation) {
  doc = std::make_unique<docDocument>(true, &framework);
  build_typed_sheet(*doc, read_typed_script("a:1\nb:2\n"));
  eqRegion* hosting = doc->first_region()->castToEq();
  ASSERT_NE(hosting, nullptr);
  hosting->set_expression(buynode(nw::GUI));
  RecordFilePtr f = begun_memory_record_file();
  const LegacySaveResult r = save_legacy_body(*doc, f.get());
  f->close();
  const std::string body(reinterpret_cast<const char*>(f->block), f->length);
  EXPECT_EQ(body.find("{60}"), std::string::npos);
  EXPECT_NE(body.find("{0:b}NAME:2"), std::string::npos) << body;
  if (r.code != 0) {
    ASSERT_EQ(r.unwritten.size(), 1u);
    EXPECT_EQ(r.unwritten[0].rfind("EQN", 0), 0u) << r.unwritten[0];
  }
}

// What the text cannot hold as itself (a string with a line end, a name longer than a brace
// text holds) is saved as a picture and named, never written into a text that reads back as
// something else; the rest of the worksheet stays text.
TEST_F(LegacyTextRoundTrip, WhatTheTextCannotHoldIsANamedPicture) {
  doc = std::make_unique<docDocument>(true, &framework);
  build_sheet(*doc, tsrycalc::read_script(doc->allocator(),
                                          "(-DEFINE s \"x\")\n(-DEFINE t 1)\n(-DEFINE u 2)\n(-EVAL (-plus t u))\n"));
  doc->Recalculate();
  std::vector<eqRegion*> eqs;
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r)) eqs.push_back(r->castToEq());
  ASSERT_EQ(eqs.size(), 4u);
  set_node_text(eqs[0]->expression()->right, "\"a\nb\"");
  set_node_text(eqs[1]->expression()->left, std::string(300, 't').c_str());
  const std::string first = region_description(*eqs[0]);
  const std::string second = region_description(*eqs[1]);
  LegacySaveResult saved;
  save_and_read_back(&saved);
  EXPECT_EQ(saved.pictured, (std::vector<std::string>{first, second}));
  EXPECT_NE(sink.last_text().find(first), std::string::npos) << sink.last_text();
  std::vector<std::string> kinds;
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r)) kinds.push_back(r->getType());
  EXPECT_EQ(kinds, (std::vector<std::string>{"BMP", "BMP", "EQN", "EQN"}));
}

// Through the programs: a worksheet saved by tsrycalc, saved again by tsrysheet in the text
// generation and opened from that file prints the calculator's lines.
TEST_F(LegacyTextRoundTrip, ExampleWorksheetsSavedInTheTextGenerationCalculateAlike) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("legacy_text_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TS_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".req") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const std::string binary = (dir / "binary.tsd").string();
    const std::string text = (dir / "text.tsd").string();
    if (run_program(TSRYCALC_PROGRAM, {"--save", binary, entry.path().string()}).status != 0) continue;
    const ProgramRun saved = run_program(TSRYSHEET_PROGRAM, {binary, "--save", text, "--generation", "30402"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const ProgramRun opened = run_program(TSRYSHEET_PROGRAM, {text, "--print", "--error-keys"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.err, "");
    EXPECT_EQ(saved.err.find("saved as pictures"), std::string::npos) << saved.err;
    // Scripts with reduce_units, which generation 30402 cannot hold: their answers differ by it.
    if (name == "worksheet.req" || name == "units.req") continue;
    ++compared;
    expect_same_lines(parse_lines(opened.out), calculator_lines(read_file(entry.path())), name);
  }
  std::filesystem::remove_all(dir);
  EXPECT_GE(compared, 4);
}

}  // namespace
}  // namespace tsrysheet::testing
