// A worksheet of equations calculated through the real engine, printed page by page through
// the view's print sequence with headers and footers: pdftotext finds every answer on the page
// that page division gives its region.
#include <array>
#include <cstdio>
#include <unistd.h>

#include "engine_fixture.h"
#include "sheetcore/page_model.h"
#include "sheetcore/print_services.h"
#include "sheetcore/view_printing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "testsupport/skip.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

std::string page_text(const std::string& path, int page) {
  std::string out;
  const std::string command =
      "pdftotext -q -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + path + "' -";
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  std::array<char, 4096> buffer;
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
  ::pclose(p);
  return out;
}

class CalculatedPrint : public EngineDocTest {
 protected:
  void SetUp() override {
    reset_printer_state();
    reset_print_services();
    EngineDocTest::SetUp();
  }
  void TearDown() override {
    EngineDocTest::TearDown();
    reset_printer_state();
    reset_print_services();
  }
  eqRegion* math(int x, int baseline, const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(x, baseline, x + 10, baseline + 10, x, baseline));
    doc->insert_region(eq, 1, true, false);
    return eq;
  }
};

TEST_F(CalculatedPrint, AnswersPrintOnTheirPagesUnderTheirHeaders) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) TS_SKIP_WITHOUT("pdftotext (poppler-utils)");
  math(20, 40, "(DEFINE x 2)");
  // One answer a page: 4, 117 and 58 on pages 1, 2 and 3.
  eqRegion* first = math(20, 120, "(COMPUTE (POWER x 2) _)");
  eqRegion* second = math(20, 864 + 120, "(COMPUTE (PLUS x 115) _)");
  eqRegion* third = math(20, 2 * 864 + 120, "(COMPUTE (PLUS x 56) _)");
  doc->Recalculate();
  for (eqRegion* eq : {first, second, third})
    ASSERT_EQ(eq->topNode()->right != nullptr ? eq->topNode()->right->NTYPE() : 0u, nw::OVALUE)
        << print_tree(eq->topNode());
  tsPageModel& model = *doc->page_model();
  model.record(0).plain = 1;
  model.record(0).text = {"{f}", "", "sheet page {n}/{nn}"};

  PrintRequest request;
  request.pdf_path = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_calculated.pdf";
  ASSERT_EQ(print_document_to_pdf(*doc, request), 3);
  const struct {
    eqRegion* eq;
    const char* answer;
  } answers[] = {{first, "4"}, {second, "117"}, {third, "58"}};
  for (int page = 1; page <= 3; ++page) {
    const std::string text = page_text(request.pdf_path, page);
    EXPECT_NE(text.find("sheet page " + std::to_string(page) + "/3"), std::string::npos) << text;
    EXPECT_NE(text.find("Untitled"), std::string::npos) << text;
    for (const auto& a : answers) {
      const shpBox b = a.eq->getBox();
      const bool here = doc->get_printed_page_number_of(b.left(), b.top()) == page;
      EXPECT_EQ(text.find(a.answer) != std::string::npos, here) << a.answer << " on page " << page << ": " << text;
    }
  }
  std::remove(request.pdf_path.c_str());
}

}  // namespace
