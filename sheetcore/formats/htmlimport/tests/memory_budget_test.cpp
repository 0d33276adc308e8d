// The parser's memory: a budget checked against an estimate before parsing and enforced while
// parsing, and memory running out under an address-space limit reported, never a crash.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <new>

#include "import_fixture.h"
#include "testsupport/skip.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TS_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TS_TEST_ADDRESS_SANITIZER 1
#endif

namespace htmlimport_test {
namespace {

std::string repeated(const std::string& unit, size_t count) {
  std::string out;
  out.reserve(unit.size() * count + 32);
  out += "<html><body>";
  for (size_t i = 0; i < count; ++i) out += unit;
  return out;
}

// Pages of one construct repeated: the estimate is never below what the parse takes, and a
// page of plain text is not estimated as if it were made of elements.
TEST(ParseBudget, TheEstimateCoversWhatTheParseTakes) {
  const char* const units[] = {"<b></b>", "<p>x", "<div>", "<a href=x>y</a>", "<p a=1 b=2 c=3 d=4>",
                               "<x y z w v u t s r q p o n m l>", "<!---->", "<table><tr><td>1",
                               "text text text ", "&amp;&lt;"};
  for (const char* unit : units) {
    SCOPED_TRACE(unit);
    const std::string page = repeated(unit, 20000);
    const size_t cost = HTMLDocument::estimated_parse_cost(page);
    EXPECT_NO_THROW(HTMLDocument(page, "budget.htm", cost));
  }
  const std::string text(1 << 20, 'x');
  EXPECT_LT(HTMLDocument::estimated_parse_cost(text), text.size() * 8);
}

// Over the budget the parse is abandoned with what it allocated freed; the same page parses
// under a budget that fits, so the document is whole or not made at all.
TEST(ParseBudget, APageOverTheBudgetIsRefusedWhileParsing) {
  const std::string page = repeated("<p a=1 b=2>x</p>", 20000);
  EXPECT_THROW(HTMLDocument(page, "big.htm", size_t{256} << 10), std::bad_alloc);
  EXPECT_THROW(HTMLDocument(page, "big.htm", 0), std::bad_alloc);
  HTMLDocument whole(page, "big.htm", size_t{256} << 20);
  EXPECT_EQ(whole.all().size(), 20003u);
}

TEST_F(ImportTest, APageEstimatedOverTheBudgetIsRefusedBeforeParsing) {
  html_load_limits().parse_budget = size_t{4} << 20;
  EXPECT_EQ(import_page(repeated("<p a=1 b=2>x</p>", 20000)), E_OUTOFMEMORY);
  EXPECT_TRUE(reported("out of memory: the page would need about"));
  EXPECT_TRUE(regions().empty());
  // A page of text of the same size fits.
  EXPECT_EQ(import_page(page(std::string(320000, 'x'))), S_OK);
}

long long address_space_in_use() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmSize:", 0) == 0) return std::stoll(line.substr(7)) * 1024;
  return 0;
}

// Memory running out inside the parser (a page of many small elements under an address-space
// limit) ends the import with "out of memory"; the process lives on.
class ImportUnderLimit : public ImportTest {
 protected:
  // In the child: 96 MiB more address space than in use, then the import. 0 when it failed
  // with "out of memory", 1 when it did something else, 3 when the limit cannot be set.
  int import_with_little_memory(const std::string& path) {
    const long long in_use = address_space_in_use();
    const auto bytes = static_cast<rlim_t>(in_use + (96 << 20));
    const rlimit limit{bytes, bytes};
    if (in_use == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) return 3;
    const HRESULT hr = import_from(path.c_str(), path.c_str());
    return hr == E_OUTOFMEMORY && reported("out of memory") ? 0 : 1;
  }
};

TEST_F(ImportUnderLimit, MemoryRunningOutWhileParsingIsReported) {
#ifdef TS_TEST_ADDRESS_SANITIZER
  // The sanitizer reserves more address space than any limit leaves.
  TS_SKIP_WITHOUT("a build without the address sanitizer");
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  write("many.htm", repeated("<p a=1 b=2 c=3 d=4>", 300000));
  const std::string path = (folder / "many.htm").string();
  html_load_limits().parse_budget = SIZE_MAX;
  EXPECT_EXIT(::_exit(import_with_little_memory(path)), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace htmlimport_test
