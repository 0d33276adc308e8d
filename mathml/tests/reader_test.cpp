#include "mathml/mathml_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "testsupport/collector_test.h"
#include "testsupport/skip.h"
#include "valuehelpers/value_kinds.h"

namespace mathml {
namespace {

// Identifiers bare, strings and attribute values in double quotes, exact numbers by their
// text, errors as <error: message>.
std::string tree_text(const sAnyval* v) {
  if (v == nullptr) return "null";
  switch (v->type) {
    case Id: return as<aIdentifier>(v)->name();
    case Str: return "\"" + std::string(as<sString>(v)->data.val) + "\"";
    case BigComplex: {
      const auto* texts = as<sPair>(as<sPair>(v)->_first);
      return "#" + std::string(as<sString>(texts->_first)->data.val);
    }
    case Err: return "<error: " + std::string(as<sError>(v)->description->data.val) + ">";
    case List: {
      std::string out = "(";
      for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl)
        out += (c == as<sList>(v)->_list ? "" : " ") + tree_text(c->_hd);
      return out + ")";
    }
    default: return "?";
  }
}

class ReaderTest : public ts::testing::CollectorTest {
 protected:
  std::string read(std::string_view text) { return tree_text(read_mathml(gc_, text)); }
  bool fails(std::string_view text) { return is_kind(read_mathml(gc_, text), Err); }
};

TEST_F(ReaderTest, ElementsBecomeLists) {
  struct Case {
    const char* text;
    const char* tree;
  };
  const Case cases[] = {
      {"<mi>x</mi>", "(mi x)"},
      {"<mn>2.5</mn>", "(mn #2.5)"},
      {"<mtext>a b</mtext>", "(mtext a b)"},
      {"<mtext>\"a b\" 'c'</mtext>", "(mtext \"a b\" \"c\")"},
      {"<mi>x+y</mi>", "(mi x+y)"},
      {"<mi>2x</mi>", "(mi #2 x)"},
      {"<mi>-x -2 .5 1e-5 1.E+3 - .</mi>", "(mi -x #-2 #.5 #1e-5 #1.E+3 - .)"},
      {"<mi>&alpha;b</mi>", "(mi \\ab)"},
      {"<mi>&plus;</mi>", "(mi plus)"},
      {"<mi>&#65;&#066;</mi>", "(mi AB)"},
      {"<mi b=\"1\" a='2'>x</mi>", "((mi b \"1\" a \"2\") x)"},
      {"<mi a=\"1\" a=\"2\"/>", "((mi a \"2\"))"},
      {"<mi a=\"x&lt;y\"/>", "((mi a \"x<y\"))"},
      {"<none/>", "(none)"},
      {"<none></none>", "(none)"},
      {"<m:mi>x</m:mi>", "(m:mi x)"},
      {"<math><apply><plus/><ci>x</ci><cn>1</cn></apply></math>",
       "(math (apply (plus) (ci x) (cn #1)))"},
      {"  \n<a>x</a> trailing <junk", "(a x)"},
      {"<mi>\xE9t\xE9</mi>", "(mi \xE9t\xE9)"},
      {"<mi>a & b <x> c;</mi>", "(mi a  b <x> c)"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.text), c.tree) << c.text;
}

TEST_F(ReaderTest, FailuresBecomeErrorValues) {
  EXPECT_EQ(read("<a>x</b>"), "<error: mismatched tags>");
  EXPECT_EQ(read("<a>x</A>"), "<error: mismatched tags>");
  const char* const bad[] = {
      "<mi>2ex</mi>",       "<mi>&#6;</mi>",       "<mi>&#1234;</mi>", "<mi a=b/>",
      "x<mi/>",             "<?xml version=\"1.0\"?><mi/>", "<!-- c --><mi/>",
      "<!DOCTYPE math><math/>", "<mi>a\x01</mi>",   "<mi>a & b</mi>",  "<mi>a &# b;</mi>",
      "<mi>x",              "",                     "<mi></mi",         "<1a/>",
  };
  for (const char* text : bad) EXPECT_TRUE(fails(text)) << text << " -> " << read(text);
  // The runtime's message names the character and the line.
  const std::string message = read("<mi>\n\n2ex</mi>");
  EXPECT_NE(message.find("3:"), std::string::npos) << message;
  EXPECT_TRUE(fails(std::string_view("<mi>a\0</mi>", 11)));
}

TEST_F(ReaderTest, DeepNestingEndsInAnErrorValue) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "<a>";
  EXPECT_EQ(read(text), "<error: MathML nested too deeply>");
  std::string ok;
  for (int i = 0; i < 400; ++i) ok += "<a>";
  ok += "x";
  for (int i = 0; i < 400; ++i) ok += "</a>";
  EXPECT_FALSE(fails(ok));
}

// Random MathML of tags, attributes and words, also read by Python's xml.etree.
class RandomMathML {
 public:
  explicit RandomMathML(unsigned seed) : rng_(seed) {}
  std::string element(int depth) {
    const std::string tag = (pick(5) == 0 ? "m:" : "") + word("mnoprstxyz", "");
    std::string text = "<" + tag;
    std::vector<std::string> names;
    for (int i = pick(3); i > 0; --i) {
      const std::string name = word("abcdef", "");
      if (std::find(names.begin(), names.end(), name) != names.end()) continue;
      names.push_back(name);
      text += " " + name + "=\"" + word("abc 123", "") + "\"";
    }
    if (pick(4) == 0) return text + "/>";
    text += ">";
    for (int i = pick(4); i > 0; --i) {
      text += pick(3) == 0 ? "  " : " ";
      if (depth < 4 && pick(2) == 0) text += element(depth + 1);
      else if (pick(2) == 0) text += std::to_string(pick(1000));
      else text += word("abcxyz", "&lt;&gt;&amp;");
    }
    return text + "</" + tag + ">";
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  std::string word(const std::string& letters, const std::string& extra) {
    std::string w(1, letters[pick(static_cast<int>(letters.size()))]);
    if (w == " " || (w[0] >= '0' && w[0] <= '9')) w = "q";
    for (int i = pick(5); i > 0; --i) {
      if (!extra.empty() && pick(6) == 0) {
        w += extra.substr(static_cast<size_t>(pick(static_cast<int>(extra.size()) / 4)) * 4, 4);
        if (w.back() != ';') w += ";";
      } else {
        w += letters[pick(static_cast<int>(letters.size()))];
      }
    }
    return w;
  }
  std::mt19937 rng_;
};

std::string run_python(const std::vector<std::string>& documents) {
  const std::string input = "/tmp/mathml_etree_in.txt";
  std::ofstream(input) << [&] {
    std::string all;
    for (const auto& d : documents) all += d + "\n";
    return all;
  }();
  const std::string command =
      "/usr/bin/python3 " TS_TEST_DATA_DIR "/etree_canonical.py < " + input + " 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  std::remove(input.c_str());
  return output;
}

TEST_F(ReaderTest, AgreesWithPythonXmlEtree) {
  if (system("/usr/bin/python3 -c 'import xml.etree.ElementTree' 2>/dev/null") != 0)
    TS_SKIP_WITHOUT("python3 with xml.etree");
  RandomMathML generator(20261214);
  std::vector<std::string> documents;
  for (int i = 0; i < 300; ++i) documents.push_back(generator.element(0));
  const std::string expected = run_python(documents);
  std::string actual;
  for (const auto& d : documents) {
    std::string tree = read(d);
    // Numbers print by their text, as Python sees them.
    for (size_t at = tree.find('#'); at != std::string::npos; at = tree.find('#', at))
      tree.erase(at, 1);
    actual += tree + "\n";
  }
  EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace mathml
