// A text region's RTF back into a text region, and through independent readers and writers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "clipboard/paste_primitives.h"
#include "records/record_file.h"
#include "rtf/character_stream.h"
#include "rtf/document_rtf.h"
#include "rtf/text_region_rtf.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region_attribute.h"
#include "locators/locator.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "testsupport/skip.h"
#include "textdata/text_style.h"

namespace {

struct ChrRun {
  int32_t length;
  std::vector<int> values;
  bool operator==(const ChrRun&) const = default;
};
void PrintTo(const ChrRun& r, std::ostream* os) {
  *os << r.length << ":";
  for (int v : r.values) *os << " " << v;
}

std::vector<ChrRun> chr_runs(TextRegion& r) {
  std::vector<ChrRun> runs;
  for (RangeElem* e = r.chrprops().head(); e != nullptr; e = e->next) {
    std::vector<int> v(9);
    static_cast<ChrPropData*>(e->data)->get_data(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
    if (!runs.empty() && runs.back().values == v)
      runs.back().length += e->length;
    else
      runs.push_back({e->length, v});
  }
  return runs;
}

struct ParRun {
  int32_t length;
  int left, right, spec, specBy, just;
  std::vector<int> tabs;
  TextStyle* style;
  bool operator==(const ParRun&) const = default;
};
void PrintTo(const ParRun& r, std::ostream* os) {
  *os << r.length << ": " << r.left << " " << r.right << " " << r.spec << " " << r.specBy << " " << r.just << " tabs "
      << r.tabs.size() << " style " << (r.style ? r.style->get_name() : "none");
}

std::vector<ParRun> par_runs(TextRegion& r) {
  std::vector<ParRun> runs;
  for (RangeElem* e = r.parprops().head(); e != nullptr; e = e->next) {
    const auto* d = static_cast<const ParPropData*>(e->data);
    std::vector<int> tabs;
    for (int32_t k = 0; k < d->get_tabs().count(); ++k) tabs.push_back(d->get_tabs().at(k));
    runs.push_back({e->length, d->get_left(), d->get_right(), d->get_spec(), d->get_specBy(), d->get_just(), tabs,
                    d->get_style()});
  }
  return runs;
}

std::vector<int32_t> links(TextRegion& r) {
  std::vector<int32_t> v;
  for (RangeElem* e = r.links().head(); e != nullptr; e = e->next)
    v.insert(v.end(), static_cast<size_t>(e->length), static_cast<LinkData*>(e->data)->number);
  return v;
}

// Runs a command and gives its standard output; false when it could not run.
bool run_command(const std::string& command, std::string& output) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  output.clear();
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  return pclose(pipe) == 0;
}

bool have(const char* tool) { return std::filesystem::exists(std::string("/usr/bin/") + tool); }

class RtfExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<docDocument>(false);
    TextState& state = doc->text_state();
    normal = state.GetNormalStyle();
    heading = new TextStyle(doc.get(), "Heading", normal, nullptr, 14, 0, 1, -1, -1, -1, -1, 0, 0, 0, -1, -1, -1,
                            nullptr, -1);
    state.AddStyle(heading);
    dir = std::filesystem::temp_directory_path() / ("rtf_exchange_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::unique_ptr<TextRegion> region(const std::string& text) {
    auto r = std::make_unique<TextRegion>();
    r->Attach(doc.get());
    r->insert_text(text);
    return r;
  }

  // Three paragraphs: a heading, a body with every character property, indents and tab
  // stops, a link, and a line with characters of Windows-1252.
  std::unique_ptr<TextRegion> sample() {
    auto r = region("Title\rBody with bold, slanted and lined words; a link.\rCaf\xe9 \x93quoted\x94 end");
    GUIService* gui = doc->guiservice();
    const int red = gui->get_colrid(GUIService::Rgb{200, 10, 20});
    const int font = gui->get_fmlyid("Test Serif", 1, 0);
    const int italic[9] = {0, 0, 0, -1, 1, -1, -1, -1, 0};
    const int bold[9] = {0, 0, 0, 1, -1, -1, -1, -1, 0};
    const int slanted[9] = {font, 18, red, -1, 1, -1, 1, 2, 0};
    const int lined[9] = {0, 0, 0, -1, -1, 1, -1, 1, 0};
    const int bold_off[9] = {0, 0, 0, 0, -1, -1, -1, -1, 0};  // in a bold style
    r->set_chrprop(0, 2, italic);
    r->set_chrprop(2, 5, bold_off);
    r->set_chrprop(16, 20, bold);
    r->set_chrprop(22, 29, slanted);
    r->set_chrprop(34, 39, lined);
    ParPropData first;
    first.set_style(heading);
    first.set_just(2);
    r->set_parprop(0, 1, first);
    ParPropData body;
    body.set_left(100);
    body.set_spec(2);
    body.set_specBy(20);
    body.set_right(30);
    body.set_just(3);
    tArray<int> tabs;
    tabs.insert_sorted(50);
    tabs.insert_sorted(150);
    body.set_tabs(&tabs);
    body.set_style(normal);
    r->set_parprop(7, 8, body);
    ParPropData last;
    last.set_left(40);
    last.set_spec(1);
    last.set_specBy(10);
    last.set_style(normal);
    r->set_parprop(60, 61, last);
    r->set_link(49, 53, 1);
    return r;
  }

  std::string rtf_of(TextRegion& r) {
    MemoryStream out;
    EXPECT_EQ(extract_rtf(r, 0, r.get_size(), out), 1);
    return out.written();
  }
  std::unique_ptr<TextRegion> imported(const std::string& rtf) {
    auto r = region("");
    MemoryStream in(rtf.data(), static_cast<long>(rtf.size()));
    insert_rtf(*r, 0, in);
    return r;
  }
  std::filesystem::path file_of(const std::string& name, const std::string& text) {
    const auto path = dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::unique_ptr<docDocument> doc;
  TextStyle* normal = nullptr;
  TextStyle* heading = nullptr;
  std::filesystem::path dir;
};

TEST_F(RtfExchange, ExportThenImportKeepsRunsStylesParagraphsAndLinks) {
  auto r = sample();
  const std::string rtf = rtf_of(*r);
  EXPECT_NE(rtf.find("Caf\\'e9 \\'93quoted\\'94"), std::string::npos) << rtf;
  auto back = imported(rtf);
  EXPECT_EQ(back->text(), r->text()) << rtf;
  EXPECT_EQ(chr_runs(*back), chr_runs(*r)) << rtf;
  EXPECT_EQ(par_runs(*back), par_runs(*r)) << rtf;
  EXPECT_EQ(links(*back), links(*r)) << rtf;
  EXPECT_EQ(doc->text_state().StyleCount(), 2);  // styles found by name, none made
}

TEST_F(RtfExchange, ImportIntoTheMiddleOfAText) {
  auto r = region("[]");
  MemoryStream in("{\\rtf1 one {\\b two}}", -1);
  EXPECT_EQ(insert_rtf(*r, 1, in), 7);
  EXPECT_EQ(r->text(), "[one two]");
  const std::vector<ChrRun> runs = chr_runs(*r);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].length, 3);
  EXPECT_EQ(runs[1].values[3], 1);
}

// Paragraphs that each name their own properties: equal neighbours share one run of each map
// (the maps grow with the changes of values, not with the paragraphs, so that import takes time
// in proportion to its input), different ones keep theirs, and the text before the insertion
// point keeps its runs.
TEST_F(RtfExchange, ImportedRunsOfEqualValuesAreJoined) {
  struct Case {
    const char* name;
    std::string piece;  // repeated 500 times
    size_t chr, par;
  };
  const Case cases[] = {
      {"equal", "\\pard\\b a\\par \\pard\\b a\\par ", 1, 1},
      {"alternating bold", "\\pard\\b a\\par \\pard\\b0 b\\par ", 2 * 500, 1},
      {"alternating indent", "\\pard\\li200 a\\par \\pard b\\par ", 1, 2 * 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string rtf = "{\\rtf1\\ansi ";
    for (int k = 0; k < 500; ++k) rtf += c.piece;
    rtf += "}";
    auto r = imported(rtf);
    EXPECT_EQ(r->chrprops().run_count(), static_cast<int32_t>(c.chr));
    EXPECT_EQ(r->parprops().run_count(), static_cast<int32_t>(c.par));
    EXPECT_EQ(r->links().run_count(), 1);
    EXPECT_EQ(r->get_size(), 2000);
    EXPECT_TRUE(r->chrprops().invariants_hold());
    EXPECT_TRUE(r->parprops().invariants_hold());
    EXPECT_TRUE(r->links().invariants_hold());
  }
  // Inserted after text of the same values, the import starts runs of its own.
  auto r = region("ab");
  const int bold[9] = {0, 0, 0, 1, -1, -1, -1, -1, 0};
  r->set_chrprop(0, 2, bold);
  const int32_t before = r->chrprops().run_count();
  MemoryStream in("{\\rtf1 {\\b c}{\\b d}}", -1);
  ASSERT_EQ(insert_rtf(*r, 2, in), 2);
  EXPECT_EQ(r->chrprops().run_count(), before + 1);
}

TEST_F(RtfExchange, UnknownStylesAreAddedToTheDocument) {
  auto r = imported("{\\rtf1{\\stylesheet{Normal;}{\\s5\\i\\fs30 Quote;}}\\pard\\s5 said\\par}");
  EXPECT_EQ(r->text(), "said\r");
  int index = -1;
  TextStyle* quote = doc->text_state().GetStyle("Quote", &index);
  ASSERT_NE(quote, nullptr);
  EXPECT_EQ(quote->get_size(), 15);
  EXPECT_EQ(par_runs(*r).front().style, quote);
}

TEST_F(RtfExchange, IndependentReadersFindTheSameTextAndRuns) {
  if (!have("unrtf")) TS_SKIP_WITHOUT("unrtf");
  if (!have("pandoc")) TS_SKIP_WITHOUT("pandoc");
  auto r = sample();
  const auto path = file_of("sample.rtf", rtf_of(*r));
  std::string text;
  ASSERT_TRUE(run_command("unrtf --text " + path.string() + " 2>/dev/null", text));
  for (const char* line : {"Title", "Body with bold, slanted and lined words; a link.", " end"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  std::string markdown;
  ASSERT_TRUE(run_command("pandoc -f rtf -t markdown --wrap=none " + path.string(), markdown));
  for (const char* part : {"***Ti***tle", "**bold**", "*~~^slanted^~~*", "[lined]{.underline}", "Café", "quoted", " end"})
    EXPECT_NE(markdown.find(part), std::string::npos) << part << "\n" << markdown;
  std::string plain;
  ASSERT_TRUE(run_command("pandoc -f rtf -t plain --wrap=none " + path.string(), plain));
  // Three paragraphs, blank-line separated.
  EXPECT_NE(plain.find("Title\n\nBody with"), std::string::npos) << plain;
  EXPECT_NE(plain.find("link.\n\nCafé"), std::string::npos) << plain;
}

// A hyperlink in text reaches other programs as a HYPERLINK field (pandoc makes it a link with
// its target), and the text read back keeps it: the linked words and their link.
TEST_F(RtfExchange, HyperlinksReachOtherProgramsAndComeBack) {
  if (!have("pandoc")) TS_SKIP_WITHOUT("pandoc");
  auto r = region("See the manual or \"a\\b\" here.");
  auto* manual = new docRegionAttribute(RC_LINK, nullptr);
  manual->set_locator(Locator("https://example.org/manual.htm"));
  ASSERT_EQ(r->add_link(8, 14, manual), 1);
  auto* odd = new docRegionAttribute(RC_LINK, nullptr);
  odd->set_locator(Locator("https://example.org/q\"uote"));
  ASSERT_EQ(r->add_link(18, 24, odd), 1);
  const std::string rtf = rtf_of(*r);
  EXPECT_NE(rtf.find("{HYPERLINK \"https://example.org/manual.htm\"}"), std::string::npos) << rtf;

  std::string html;
  ASSERT_TRUE(run_command("pandoc -f rtf -t html --wrap=none " + file_of("links.rtf", rtf).string(), html));
  EXPECT_NE(html.find("<a href=\"https://example.org/manual.htm\">manual</a>"), std::string::npos) << html;
  EXPECT_NE(html.find("https://example.org/q%22uote"), std::string::npos) << html;

  auto back = imported(rtf);
  EXPECT_EQ(back->text(), r->text()) << rtf;
  EXPECT_EQ(links(*back), links(*r)) << rtf;
}

TEST_F(RtfExchange, RtfOfAnIndependentWriterImportsWithItsRuns) {
  if (!have("pandoc")) TS_SKIP_WITHOUT("pandoc");
  struct Case {
    const char* markdown;
    std::string text;
    std::vector<std::pair<std::string, std::vector<int>>> runs;  // text of a run, bold/italic/underline
  };
  const Case cases[] = {
      {"plain **bold** tail", "plain bold tail\r", {{"bold", {1, -1, -1}}, {"plain ", {-1, -1, -1}}}},
      {"*slanted* and [under]{.underline}", "slanted and under\r", {{"slanted", {-1, 1, -1}}, {"under", {-1, -1, 1}}}},
      {"one\n\ntwo ***both***", "one\rtwo both\r", {{"both", {1, 1, -1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markdown);
    const auto path = file_of("in.md", c.markdown);
    std::string rtf;
    ASSERT_TRUE(run_command("pandoc -f markdown -t rtf -s " + path.string(), rtf));
    auto r = imported(rtf);
    EXPECT_EQ(r->text(), c.text) << rtf;
    const std::string text = r->text();
    for (const auto& [part, want] : c.runs) {
      const size_t at = text.find(part);
      ASSERT_NE(at, std::string::npos) << part;
      int values[9];
      r->chrprops().range_chrprops(static_cast<int32_t>(part.size()), values, static_cast<int32_t>(at), 1);
      EXPECT_EQ((std::vector<int>{values[3], values[4], values[5]}), want) << part << "\n" << rtf;
    }
  }
}

}  // namespace

namespace {

TEST_F(RtfExchange, MarkedRegionsAcrossAPageBreak) {
  auto first = region("first");
  first->setBox(shpBox(96, 48, 192, 96, 96, 48));
  PageBreak page_break;
  page_break.setBox(shpBox(0, 500, 800, 508, 0, 500));
  auto second = region("second");
  second->setBox(shpBox(96, 600, 192, 648, 96, 600));
  MemoryStream out;
  ASSERT_EQ(export_rtf(*doc, out, {first.get(), &page_break, second.get()}, 0, 0, true), 1);
  const std::string& rtf = out.written();
  // Frames relative to the column; the second region positioned from the break's top.
  const size_t a = rtf.find("\\phcol\\pvpara\\posx1540\\posy734\\absw");
  const size_t page = rtf.find("\\pard\\page\\par ");
  const size_t b = rtf.find("\\phcol\\pvpara\\posx1540\\posy1530\\absw");
  ASSERT_NE(a, std::string::npos) << rtf;
  ASSERT_NE(page, std::string::npos) << rtf;
  ASSERT_NE(b, std::string::npos) << rtf;
  EXPECT_LT(a, page);
  EXPECT_LT(page, b);
  EXPECT_NE(rtf.find("first"), std::string::npos);
  EXPECT_EQ(rtf.back(), '}');
  // Each region ends its paragraph, the page break region too, after the break's own.
  auto back = imported(rtf);
  EXPECT_EQ(back->text(), "first\r\r\rsecond\r");
}

TEST_F(RtfExchange, RecordFileLinesBreakAtControlWords) {
  RecordFilePtr file = begun_memory_record_file();
  ASSERT_NE(file, nullptr);
  {
    TsryFileStream out(file.get());
    EXPECT_EQ(out.record_file(), file.get());
    auto r = sample();
    ASSERT_EQ(extract_rtf(*r, 0, r->get_size(), out), 1);
  }
  file->seek(0, SEEK_SET);
  std::string all;
  for (int c = file->getc(); c != EOF && c != 0; c = file->getc()) all.push_back(static_cast<char>(c));
  ASSERT_FALSE(all.empty());
  std::istringstream lines(all);
  std::string line, joined;
  int count = 0;
  while (std::getline(lines, line)) {
    // A break comes only before a control word that would pass the 70th column.
    if (count++ > 0) {
      EXPECT_EQ(line.front(), '\\') << line;
    }
    joined += line;
  }
  EXPECT_GT(count, 5);
  MemoryStream memory;
  extract_rtf(*sample(), 0, sample()->get_size(), memory);
  EXPECT_EQ(joined, memory.written());  // the same RTF, broken into lines
}

}  // namespace

namespace {

TEST_F(RtfExchange, PasteIntoTextKeepsTheParagraphValuesOfTheRegion) {
  auto r = region("one\rtwo");
  ParPropData indented;
  indented.set_left(40);
  r->set_parprop(0, r->get_size(), indented);
  MemoryStream in("{\\rtf1{\\stylesheet{Normal;}{\\s5\\i Quote;}}\\pard\\s5\\li720\\qc new\\par\\pard\\ri300 more}", -1);
  ASSERT_GT(insert_rtf(*r, 4, in), 0);
  EXPECT_EQ(r->text(), "one\rnew\rmoretwo");
  for (const ParRun& p : par_runs(*r)) {
    EXPECT_EQ(p.left, 40);
    EXPECT_NE(p.just, 2);
    EXPECT_NE(p.right, 20);
  }
  EXPECT_NE(r->region_style() != nullptr ? r->region_style()->get_name() : "", "Quote");
}

TEST_F(RtfExchange, PasteIntoAnEmptyRegionTakesParagraphsAndTheLastStyle) {
  auto r = imported(
      "{\\rtf1{\\stylesheet{Normal;}{\\s5\\i Quote;}}\\pard\\li720\\fi-360\\qc first\\par\\pard\\s5 said\\par}");
  EXPECT_EQ(r->text(), "first\rsaid\r");
  const std::vector<ParRun> runs = par_runs(*r);
  ASSERT_EQ(runs.size(), 2u);
  // A hanging indent: the left indent less the hang, then the hang.
  EXPECT_EQ(runs[0].left, 24);
  EXPECT_EQ(runs[0].spec, 2);
  EXPECT_EQ(runs[0].specBy, 24);
  EXPECT_EQ(runs[0].just, 2);
  ASSERT_NE(runs[1].style, nullptr);
  EXPECT_EQ(runs[1].style->get_name(), "Quote");
  ASSERT_NE(r->region_style(), nullptr);
  EXPECT_EQ(r->region_style()->get_name(), "Quote");
}

TEST_F(RtfExchange, NewStyleOfAFamilyOutsideTheTableIsArial) {
  imported("{\\rtf1{\\stylesheet{Normal;}{\\s5\\i\\fs30 Quote;}}\\pard\\s5 said\\par}");
  int index = -1;
  TextStyle* quote = doc->text_state().GetStyle("Quote", &index);
  ASSERT_NE(quote, nullptr);
  int v[9] = {};
  quote->get_chrprops(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
  EXPECT_EQ(v[0], doc->guiservice()->get_fmlyid("Arial", 0, 0));
  EXPECT_EQ(v[4], 1);
}

TEST_F(RtfExchange, PastingOverTheWholeTextCountsAsAnEmptyRegion) {
  auto r = region("old\rtext");
  ASSERT_TRUE(insert_rich_text(*r, "{\\rtf1\\pard\\qc centred\\par\\pard\\li720 next}", 0, r->get_size()));
  EXPECT_EQ(r->text(), "centred\rnext");
  const std::vector<ParRun> runs = par_runs(*r);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].just, 2);
  EXPECT_EQ(runs[1].left, 48);
  // Part of the text: the paragraph values of the region stay.
  auto partly = region("old\rtext");
  ASSERT_TRUE(insert_rich_text(*partly, "{\\rtf1\\pard\\qc centred}", 0, 3));
  EXPECT_EQ(partly->text(), "centred\rtext");
  for (const ParRun& p : par_runs(*partly)) EXPECT_NE(p.just, 2);
}

TEST_F(RtfExchange, FormattingSurvivesCopyAndPasteIntoAnotherRegion) {
  // Copy the body paragraph of the sample (bold, slanted, coloured, lined words, a link) and
  // paste it into the middle of another text.
  auto from = sample();
  MemoryStream out;
  ASSERT_EQ(extract_rtf(*from, 6, 54, out), 1);
  auto to = region("<>");
  MemoryStream in(out.written().data(), static_cast<long>(out.written().size()));
  ASSERT_EQ(insert_rtf(*to, 1, in), 48);
  EXPECT_EQ(to->text(), "<" + from->text().substr(6, 48) + ">");
  for (int32_t k = 0; k < 48; ++k) {
    int a[9] = {}, b[9] = {};
    static_cast<ChrPropData*>(from->chrprops().data_at(6 + k, 1))->get_data(&a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8]);
    static_cast<ChrPropData*>(to->chrprops().data_at(1 + k, 1))->get_data(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7], &b[8]);
    EXPECT_EQ(std::vector<int>(a, a + 8), std::vector<int>(b, b + 8)) << "character " << k;
  }
  EXPECT_EQ(links(*to)[1 + 43], 1);
}

}  // namespace
