// The bytes of a saved body, read by an independent reader written from the format's
// notation (tests/data/read_worksheet.py): each generation's fields in the order and presence
// its schema gives.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "docfile/marked_regions.h"
#include "docfile_fixture.h"
#include "sheetcore/encrypting_file.h"
#include "sheetcore/picture_serial.h"
#include "testsupport/skip.h"
#include "treeserial/tree_serial.h"

namespace {

constexpr const char* PYTHON = "/usr/bin/python3";

std::map<std::string, std::string> read_with_python(const std::vector<uint8_t>& bytes,
                                                    const char* option = "") {
  char path[] = "/tmp/docfile_layoutXXXXXX";
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  if (fd < 0) return {};
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
  const std::string command =
      std::string(PYTHON) + " " + TS_TEST_DATA_DIR + "/read_worksheet.py " + option + " " + path + " 2>&1";
  std::map<std::string, std::string> fields;
  std::string all;
  if (FILE* p = popen(command.c_str(), "r")) {
    char line[4096];
    while (fgets(line, sizeof line, p) != nullptr) {
      std::string text(line);
      all += text;
      if (!text.empty() && text.back() == '\n') text.pop_back();
      const size_t eq = text.find('=');
      if (eq != std::string::npos) fields[text.substr(0, eq)] = text.substr(eq + 1);
    }
    pclose(p);
  }
  unlink(path);
  if (fields.count("end") == 0) ADD_FAILURE() << "the reader failed:\n" << all;
  return fields;
}

struct Layout {
  uint16_t generation;
  int numfmt_size;
  const char* permissions;
  bool tail;         // multiplication style to small literal subscripts (schema 6 to 11)
  bool engine;       // engine generation and strict singularity (schema 12, 13)
  bool protection;   // schema 15
  bool option3;      // schema 16
};

const Layout kLayouts[] = {
    {30600, 24, "[0, 1, 0]", false, false, false, false},
    {30800, 28, "[0, 1, 0]", false, false, false, false},
    {30900, 30, "[0, 1, 0]", true, false, false, false},
    {30905, 34, "[0, 1, 0]", true, false, false, false},
    {31000, 38, "[0, 1, 0, 1]", true, true, false, false},
    {31005, 38, "[0, 1, 0, 1]", true, true, true, false},
    {31100, 38, "[0, 1, 0, 1]", true, true, true, true},
};

class LayoutTest : public BodyTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(LayoutTest, IndependentReaderFindsTheSchemasFields) {
  if (access(PYTHON, X_OK) != 0) TS_SKIP_WITHOUT("python3");
  const Layout l = GetParam();
  auto doc = new_document();
  fill(*doc);
  auto f = read_with_python(save(*doc, l.generation));
  EXPECT_EQ(f["end"], "0") << "every byte belongs to a field";
  EXPECT_EQ(f["version"], std::to_string(l.generation));
  EXPECT_EQ(f["layout"], l.generation == 30600 ? "70" : "80");
  EXPECT_EQ(f["word"], "305419896");
  EXPECT_EQ(f["grid"], "8,8");
  EXPECT_EQ(f["last_tag"], "40");
  EXPECT_EQ(f["permissions"], l.permissions);
  EXPECT_EQ(f["dims.count"], "8");
  EXPECT_EQ(f["equation_colour"], "10,20,30");
  EXPECT_EQ(f["numfmt.size"], std::to_string(l.numfmt_size));
  EXPECT_EQ(f["numfmt.radix"], "h");
  EXPECT_EQ(f["object_state"], "[300, 200, 10, 20]") << "extent, then origin";
  EXPECT_EQ(f["focus"], "[1, 2, 3, 4]");
  EXPECT_EQ(f["text_state"], "('TextState', ['Heading'])");
  EXPECT_EQ(f["highlight"], "7,8,9");
  EXPECT_EQ(f["font_styles"], "17");
  EXPECT_EQ(f["font_style0"], "Courier:14");
  EXPECT_EQ(f["regions"], "2") << "the count equals the references that follow";
  EXPECT_EQ(f["region0"], "TestRegion:one");
  EXPECT_EQ(f["region1"], "TestRegion:two");
  if (l.generation == 30600) {
    EXPECT_EQ(f["engine.tol"], "0.001") << "no engine: the record's defaults";
    EXPECT_EQ(f["engine.option1"], "1");
  } else {
    EXPECT_EQ(f["builtins"], "[0, 0, 0, 0, 0, 0, 0]") << "no engine: no values";
  }
  EXPECT_EQ(f.count("mult_style"), l.tail ? 1u : 0u);
  if (l.tail) {
    EXPECT_EQ(f["mult_style"], "2");
    EXPECT_EQ(f["equals"], "[1, 1, 0, 0, 1]");
    EXPECT_EQ(f["tabs"], "[(96, 1), (200, 0)]");
    EXPECT_EQ(f["ruler_units"], "2");
    EXPECT_EQ(f["derive"], "[1, 0, 1, 0]");
    EXPECT_EQ(f["small_literal"], "1");
  }
  EXPECT_EQ(f.count("ce_version"), l.engine ? 1u : 0u);
  EXPECT_EQ(f.count("strict"), l.engine ? 1u : 0u);
  if (l.engine) {
    EXPECT_EQ(f["ce_version"], "11");
    EXPECT_EQ(f["strict"], "0");
  }
  EXPECT_EQ(f.count("protection"), l.protection ? 1u : 0u);
  if (l.protection) {
    EXPECT_EQ(f["protection"], "2");
    EXPECT_EQ(f["password"], "73650063726574") << "whole, the zero byte included";
  }
  EXPECT_EQ(f.count("option3"), l.option3 ? 1u : 0u);
  if (l.option3) {
    EXPECT_EQ(f["option3"], "1");
  }
}

INSTANTIATE_TEST_SUITE_P(Generations, LayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::to_string(info.param.generation); });

// The small records stored in place one after another, in a generation's file form.
std::vector<uint8_t> records_file(uint16_t generation, const std::vector<const tsObject*>& records) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  ItsArchiveFile* sink = wrap_encrypting_writer(f.get(), generation);
  {
    tsArchive ar(sink);
    ar.Write_Header(generation);
    for (const tsObject* r : records) ar << *r;
  }
  if (sink != f.get()) {
    static_cast<tsEncryptingFile*>(sink)->Finish();
    delete sink;
  }
  return bytes_of(*f);
}

class RecordLayoutTest : public LayoutTest {};

TEST_P(RecordLayoutTest, IndependentReaderFindsEachSmallRecordsFields) {
  if (access(PYTHON, X_OK) != 0) TS_SKIP_WITHOUT("python3");
  const uint16_t g = GetParam().generation;
  SerialNumericalFormat fractions, mixed_notation;
  fractions.format.SetNotation(7);
  fractions.format.SetUseMixedNumbers(1);
  fractions.format.SetFractionPrecision(9);
  fractions.format.SetExpandNested(1);
  mixed_notation.format.SetNotation(6);
  SerialDimFormat dims;
  dims.dims.set_dimension_name(0, "heft");
  dims.dims.set_display_dim(1);
  SerialFontStyleList styles;
  tsDocumentObjectState state;
  state.origin = {10, 20};
  state.extent = {300, 200};
  SerialLocator place(Locator(std::string("data\\in.csv")), 1);
  breakpointState mark;
  mark.state = 3;
  auto source = new_document();
  docRegion* a = test_region(32, 32, 96, 64, "a");
  docRegion* b = test_region(32, 96, 96, 128, "b");
  source->insert_region(a, 0, false, false);
  source->insert_region(b, 0, false, false);
  a->setSelectState(2);
  b->setSelectState(2);
  source->set_marked_run(a, b);
  Serial_MarkedRegions set(source.get(), {0, 0}, Serial_MarkedRegions::marked_only);

  auto f = read_with_python(
      records_file(g, {&fractions, &mixed_notation, &dims, &styles, &state, &place, &mark, &set}), "--records");
  EXPECT_EQ(f["end"], "0");
  const bool v80 = g >= 30800, notation = g >= 30900, mixed = g >= 30905, fraction = g >= 31000;
  EXPECT_EQ(f["0.class"], "NumericalFormat");
  EXPECT_EQ(f["0.size"], std::to_string(GetParam().numfmt_size));
  EXPECT_EQ(f.count("0.expand"), v80 ? 1u : 0u);
  EXPECT_EQ(f.count("0.notation"), notation ? 1u : 0u);
  EXPECT_EQ(f.count("1.notation"), notation ? 1u : 0u);
  if (notation) {
    EXPECT_EQ(f["0.notation"], fraction ? "7" : "0") << "notation 7 needs schema 5";
    EXPECT_EQ(f["1.notation"], g == 30900 ? "0" : "6") << "notation 6 is 0 in 30900 only";
  }
  EXPECT_EQ(f.count("0.mixed"), mixed ? 1u : 0u);
  EXPECT_EQ(f.count("0.fraction"), fraction ? 1u : 0u);
  if (fraction) {
    EXPECT_EQ(f["0.fraction"], "9");
  }
  EXPECT_NE(f["2.names"].find("'heft'"), std::string::npos) << f["2.names"];
  EXPECT_EQ(f["2.display"], "1");
  EXPECT_EQ(f["3.count"], "17");
  EXPECT_EQ(f["4.value"], "[300, 200, 10, 20]");
  EXPECT_EQ(f["5.keep"], "1");
  EXPECT_EQ(f["5.relative"], "None") << "no file of its own: no relative form";
  EXPECT_EQ(f["5.text"], place.place);
  EXPECT_EQ(f["6.state"], "3");
  EXPECT_EQ(f["7.class"], "MarkedRegions");
  EXPECT_EQ(f["7.count"], "2");
  EXPECT_EQ(f["7.labels"], "['a', 'b']");
}

INSTANTIATE_TEST_SUITE_P(Generations, RecordLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::to_string(info.param.generation); });

}  // namespace
