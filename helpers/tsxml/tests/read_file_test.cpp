#include <string>
#include <thread>
#include <vector>

#include "platform/module.h"
#include "xml_file_fixture.h"

namespace {

struct Case {
  const char* what;
  std::string file;
  std::string tree;  // dump of the result, "null" when readFile fails
};

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"text element", "<a>x</a>", "a\"x\""},
      {"empty element", "<a></a>", "a"},
      {"white space inside text", "<a>  x\n y  </a>", "a\"x  y\""},
      {"escape letters", "<a>a\\nb\\tc\\bd</a>", "a\"a\\nb\tc d\""},
      {"zero escape ends the text", "<a>ab\\0cd</a>", "a\"ab\""},
      {"escapes stop at another letter", "<a>a\\qb\\nc</a>", "a\"a\\qb\\nc\""},
      {"children in order", "<r><b>1</b><c>2</c><d></d></r>", "r(b\"1\" c\"2\" d)"},
      {"nested children", "<r>\n  <s>\n    <t>x</t>\n  </s>\n</r>\n", "r(s(t\"x\"))"},
      {"end tag not compared", "<a>t</b>", "a\"t\""},
      {"angle brackets inside text", "<a>x<y>z</a>", "a\"x<y>z\""},
      {"slash run ending in a space", "<a>a</b c</a>", "a\"a</b c\""},
      {"declaration and comment skipped", "<?xml version=\"1.0\"?>\n<!-- c -->\n<a>x</a>\n",
       "a\"x\""},
      {"start tag over two lines", "<a\nb>x</a>", "a b\"x\""},
      {"carriage return kept", "<a>x\r</a>", "a\"x\r\""},
      {"attribute is no tag", "<a x=\"1\">t</a>", "null"},
      {"empty-element tag is no tag: its name is text", "<r><a/></r>", "r\"a/\""},
      {"empty-element tag as the root", "<a/>", "null"},
      {"text before a child", "<a>t<b>u</b></a>", "null"},
      {"two roots", "<a>x</a><b>y</b>", "null"},
      {"missing end tag", "<a><b>x</b>", "null"},
      {"comment over two lines", "<!-- a\nb -->\n<a>x</a>", "null"},
      {"empty file", "", "null"},
      {"text only", "hello", "null"},
  };
  return table;
}

using ReadFileTest = XmlFileTest;

TEST_F(ReadFileTest, CasesAsTable) {
  for (const Case& c : cases()) {
    testing::internal::CaptureStdout();
    Tree tree = read(c.file);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;
    EXPECT_EQ(dump(tree.get()), c.tree) << c.what;
  }
}

// Names come as Windows paths: separators and all.
TEST_F(ReadFileTest, WindowsPathsName) {
  write("<a>x</a>", "w.xml");
  std::string windows = dir_ + "/w.xml";
  for (char& c : windows)
    if (c == '/') c = '\\';
  Tree tree(readFile(windows.c_str()));
  EXPECT_EQ(dump(tree.get()), "a\"x\"");
}

TEST_F(ReadFileTest, MissingFileIsNull) {
  EXPECT_EQ(readFile((dir_ + "/none.xml").c_str()), nullptr);
  EXPECT_EQ(readFile(nullptr), nullptr);
}

TEST_F(ReadFileTest, ParseErrorGoesToStandardErrorOnly) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Tree tree = read("<a>t<b>u</b></a>");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(tree, nullptr);
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("  ERROR: parse error\n"), std::string::npos) << err;
}

// Nesting is bounded by the parser stack: a deep file fails cleanly, a moderate one reads.
TEST_F(ReadFileTest, NestingDepth) {
  auto nested = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<e>";
    s += "x";
    for (int i = 0; i < depth; ++i) s += "</e>";
    return s;
  };
  Tree ok = read(nested(4000));
  ASSERT_NE(ok, nullptr);
  int depth = 1;
  for (const xmlElement* e = ok.get(); e->children; e = e->children->element) ++depth;
  EXPECT_EQ(depth, 4000);
  testing::internal::CaptureStderr();
  Tree deep = read(nested(20000));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(deep, nullptr);
  EXPECT_NE(err.find("parser stack overflow"), std::string::npos) << err;
}

// Siblings do not grow the parser stack.
TEST_F(ReadFileTest, ManySiblings) {
  std::string s = "<r>";
  for (int i = 0; i < 30000; ++i) s += "<c>" + std::to_string(i) + "</c>\n";
  s += "</r>";
  Tree tree = read(s);
  ASSERT_NE(tree, nullptr);
  int n = 0;
  for (const list_node* c = tree->children; c; c = c->next, ++n)
    ASSERT_EQ(std::string(c->element->text), std::to_string(n));
  EXPECT_EQ(n, 30000);
}

// A token longer than the scanner's first buffer grows it.
TEST_F(ReadFileTest, LongText) {
  const std::string text(100000, 'q');
  Tree tree = read("<a>" + text + "</a>");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(std::string(tree->text), text);
}

TEST_F(ReadFileTest, SizesCountTextsWithTheirZeros) {
  Tree tree = read("<ab><c>xyz</c><d></d></ab>");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(size(static_cast<const char*>(nullptr)), 0u);
  EXPECT_EQ(size(static_cast<const xmlElement*>(nullptr)), 0u);
  EXPECT_EQ(size(static_cast<const list_node*>(nullptr)), 0u);
  EXPECT_EQ(size(tree->children), 2u + 4u + 2u);  // "c", "xyz", "d"
  EXPECT_EQ(size(tree.get()), 3u + 8u);
}

// The library is loaded by name and its functions found under their C++ names.
TEST(TsxmlModule, ExportsFoundByName) {
  HMODULE module = LoadLibraryA("tsxml.dll");
  ASSERT_NE(module, nullptr) << ts::module_last_error();
  for (const char* name : {"_Z8readFilePKc", "_Z4sizePKc", "_Z4sizePK10xmlElement",
                           "_Z4sizePK9list_node", "_ZN10xmlElementD1Ev", "_ZN9list_nodeD1Ev",
                           "gTotal"})
    EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
  EXPECT_EQ(GetProcAddress(module, "_ZN5tsxml14clean_xml_textEPKcm"), nullptr);
  FreeLibrary(module);
}

}  // namespace

namespace {

// Each call has its own scanner and parser state: calls on several threads at once read
// their own files.
TEST_F(ReadFileTest, CallsOnSeveralThreadsAtOnce) {
  std::vector<std::string> paths;
  for (int t = 0; t < 4; ++t) {
    std::string s = "<r" + std::to_string(t) + ">";
    for (int i = 0; i < 2000; ++i) s += "<c>" + std::to_string(t * 10000 + i) + "</c>";
    paths.push_back(write(s + "</r>", "t" + std::to_string(t) + ".xml"));
  }
  std::vector<int> good(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round) {
        Tree tree(readFile(paths[t].c_str()));
        if (!tree || tree->name != "r" + std::to_string(t)) return;
        int i = 0;
        for (const list_node* c = tree->children; c; c = c->next, ++i)
          if (std::string(c->element->text) != std::to_string(t * 10000 + i)) return;
        if (i != 2000) return;
      }
      good[t] = 1;
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(good, std::vector<int>(4, 1));
}

}  // namespace
