// The bytes of a saved body, read by an independent reader written from the format's
// notation (tests/data/read_worksheet.py): each generation's fields in the order and presence
// its schema gives.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "docfile_fixture.h"
#include "testsupport/skip.h"

namespace {

constexpr const char* PYTHON = "/usr/bin/python3";

std::map<std::string, std::string> read_with_python(const std::vector<uint8_t>& bytes) {
  char path[] = "/tmp/docfile_layoutXXXXXX";
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  if (fd < 0) return {};
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
  const std::string command =
      std::string(PYTHON) + " " + TS_TEST_DATA_DIR + "/read_worksheet.py " + path + " 2>&1";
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
  EXPECT_EQ(f["text_state"], "('TestTextState', 'Heading')");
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

}  // namespace
