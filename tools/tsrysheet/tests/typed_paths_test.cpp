// Typed scripts take one path: the requests tsrycalc reads from `tsrysheet --requests` are the
// very requests the worksheet's editor makes when the lines are typed key by key, and tsrycalc
// and the typed worksheet (`tsrysheet --from-script`) answer alike, for every example (with the
// answers of its wire form) and for a table of lines that the value text form misread or the
// editor once typed wrongly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <algorithm>
#include <string>

#include "script.h"
#include "sheet_fixture.h"
#include "testsupport/core_text.h"
#include "tsrysheet/script_sheet.h"
#include "tsrysheet/typed_script.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/equality.h"

namespace tsrysheet::testing {
namespace {

namespace fs = std::filesystem;

class TypedPaths : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    dir = fs::path(::testing::TempDir()) / ("typed_paths_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    SheetTest::TearDown();
  }

  fs::path script(const std::string& text) {
    const fs::path tsk = dir / ("row" + std::to_string(++made) + ".tsk");
    std::ofstream(tsk) << text;
    return tsk;
  }

  // Each step's request typed here into a new worksheet against the request tsrycalc reads from
  // what tsrysheet prints for the file.
  void expect_same_requests(const fs::path& tsk) {
    doc = std::make_unique<docDocument>(true, &framework);
    const std::string text = read_file(tsk.string());
    const std::vector<TypedStep> steps = read_typed_script(text);
    const TypedRequests typed = typed_requests(*doc, steps);
    const ProgramRun printed = run_program(TSRYSHEET_PROGRAM, {tsk.string(), "--from-script", "--typed", "--requests"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    const tsrycalc::Script read = tsrycalc::read_script(doc->allocator(), printed.out, tsrycalc::ValueForm::exact);
    ASSERT_EQ(read.size(), typed.size()) << printed.out;
    for (size_t k = 0; k < typed.size(); ++k) {
      SCOPED_TRACE("line " + std::to_string(typed[k].step->line) + ": " + typed[k].step->text);
      EXPECT_EQ(read[k].line, static_cast<int>(k) + 1);
      if (typed[k].value == nullptr || read[k].value == nullptr) {
        EXPECT_EQ(typed[k].value, read[k].value);
        continue;
      }
      EXPECT_TRUE(DeepEquals(typed[k].value, read[k].value))
          << "typed " << ts::testing::core_text(typed[k].value) << "\nread  " << ts::testing::core_text(read[k].value);
    }
  }

  // Error lines without the empty placeholder tsrycalc names, which the worksheet shows at the
  // region instead.
  static Lines keys_only(Lines lines) {
    for (auto& [k, text] : lines)
      if (text.rfind("error: ", 0) == 0) text = text.substr(0, text.find(": the empty placeholder"));
    return lines;
  }

  // tsrycalc and the typed worksheet print the expected answers (errors by their keys).
  void expect_answers(const fs::path& tsk, const Lines& expected) {
    const ProgramRun calculated = run_program(TSRYCALC_PROGRAM, {tsk.string(), "--error-keys"});
    EXPECT_EQ(calculated.status, 0) << calculated.err;
    EXPECT_EQ(keys_only(parse_lines(calculated.out)), expected) << "tsrycalc\n" << calculated.err;
    const ProgramRun sheet = run_program(TSRYSHEET_PROGRAM, {tsk.string(), "--from-script", "--error-keys"});
    EXPECT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_EQ(keys_only(parse_lines(sheet.out)), expected) << "tsrysheet\n" << sheet.err;
  }

  fs::path dir;
  int made = 0;
};

TEST_F(TypedPaths, EveryExample) {
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(TS_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".tsk" || includes_a_worksheet(entry.path().string())) continue;
    ++examples;
    SCOPED_TRACE(entry.path().filename().string());
    expect_same_requests(entry.path());
    const ProgramRun wire = run_program(TSRYCALC_PROGRAM, {fs::path(entry.path()).replace_extension(".req").string()});
    ASSERT_EQ(wire.status, 0) << wire.err;
    expect_answers(entry.path(), parse_lines(wire.out));
  }
  EXPECT_GE(examples, 8);
}

struct TrickyRow {
  const char* what;
  const char* script;
  Lines answers;
};

TEST_F(TypedPaths, TrickyLines) {
  const TrickyRow rows[] = {
      {"a number times a name that begins with E", "E:200\n2*E=\n", {{2, "400"}}},
      {"names that begin with E and I after a number", "E:2\nI:3\n48*E*I=\n", {{3, "288"}}},
      {"a name that begins with i: a unit's name defined anew", "in:2\n3*in=\n", {{2, "6"}}},
      {"infinity typed as its character", "x:\xe2\x88\x9e\nx=\n", {{2, "1e+307"}}},
      {"a Greek letter typed as its character", "\xce\xb1:2\n3*\xce\xb1=\n", {{2, "6"}}},
      {"pi by its command", "x:{Pi}\nx=\n", {{2, "3.141592653589793"}}},
      {"the prime notation of a differential equation",
       "Given\n{Equal}y'(t){Tab}-y(t)\n{Equal}y(0){Tab}1\ny:Odesolve(t,2)\ny(1)=\n", {{5, "0.36787977441249836"}}},
      {"Right after a denominator at the top", "6/3{Right}*2=\n", {{1, "4"}}},
      {"Right after a denominator inside an argument list", "max(7/2{Right},1)=\n", {{1, "3.5"}}},
      {"a constraint whose left side is a fraction over a parenthesis",
       "F:2\nx:1\nc:3\nGiven\n{Equal}F/(x^2{Right}){Tab}c\ny:Find(x)\ny=\n", {{7, "0.8164965569029888"}}},
      {"a for loop's variable reached by Shift+Tab", "x:{For}{Backtab}i{Tab}1;3{Tab}i\nx=\n", {{2, "3"}}},
      {"a sum over a range in a for loop",
       "s(n):t{{0{Space}{AddLine}{For}{Backtab}k{Tab}1;n{Tab}t{{t+k{Space}{Space}{Space}{AddLine}t\ns(4)=\n",
       {{2, "10"}}},
      {"an undefined function's name without the engine's marks", "f(n):d{Greek}(n)\nf(2)=\n",
       {{1, "error: too few arguments"}, {2, "error: undefined variable: f"}}},
      {"an evaluation left empty", "x:1+\n", {{1, "error: missing operand"}}},
      {"a string with a semicolon and a blank", "s:\"a;b c\ns=\n", {{2, "\"a;b c\""}}},
      {"a value in the unit of @unit", "1*ft+30*cm=\n@unit cm\n", {{1, "60.48 cm"}}},
      // One form of a typed unit in both programs: a negative power and a power below a
      // quotient take no parentheses, a product below a quotient does.
      {"units typed with a negative power and a power in a quotient",
       "kN:1000*N\np:3*kN/m^2\np={Tab}kN*m^-2\np={Tab}N/mm^2\np={Tab}kN/(m*m)\n",
       {{3, "3 kN*m^-2"}, {4, "0.003 N/mm^2"}, {5, "3 kN/(m*m)"}}},
      {"@set of a built-in variable", "@set ORIGIN 1\nv:{Matrix 2 1}5{Tab}7\nv[1=\n", {{2, "5"}}},
      {"a complex number's magnitude", "z:3+4i\n|z=\n", {{2, "5"}}},
      {"@update retypes a line", "a:2\nE:3\na*E=\n@update 1 a:5\n", {{3, "15"}}},
      {"a range sum whose body is a sum holding a fraction", "{Sum}2+1/k{Tab}k{Tab}1{Tab}10=\n",
       {{1, "22.928968253968257"}}},
      {"a range product whose body is a sum", "{Product}1+1/k{Tab}k{Tab}1{Tab}4=\n", {{1, "5"}}},
      // The equal sign after a name defined above evaluates it, even when its definition is in
      // error; only a name defined nowhere above becomes a definition.
      {"an evaluation of a name whose definition is in error", "z:r{If}q\nz=\nv:1/0\nv=\n",
       {{1, "error: illegal context"}, {2, "error: undefined variable: z"}, {3, "error: singularity"},
        {4, "error: undefined variable: v"}}},
      {"the determinant of a matrix with units", "Km:{Matrix 2 2}4{Tab}1{Tab}1{Tab}3{Right}*N/m\n|Km=\n",
       {{2, "11 kg^2*s^-4"}}},
      {"a while loop whose break sits inside an assignment's value",
       "x:i{{0{Space}{AddLine}{While}1{Tab}i{{i+1{Space}{AddLine}{Break}{If}i>4\nx=\n", {{2, "6"}}},
  };
  for (const TrickyRow& row : rows) {
    SCOPED_TRACE(row.what);
    const fs::path tsk = script(row.script);
    expect_same_requests(tsk);
    expect_answers(tsk, row.answers);
  }
}

// A call of a file writer typed as a definition, WRITEWAV(file, rate, bits) := M, is the call
// with M as its last argument: both programs write the file, which the next line reads back.
TEST_F(TypedPaths, AWriterTypedAsADefinitionWritesItsFile) {
  const std::string wave = (dir / "typed.wav").string();
  const fs::path tsk = script("M:{Matrix 2 1}1{Tab}2\nWRITEWAV(\"" + wave + "{Right},8000,16):M\nGETWAVINFO(\"" + wave +
                              "{Right})=\n");
  expect_same_requests(tsk);
  expect_answers(tsk, {{3, "(-mkMatrix 4 1 1 8000 16 16000)"}});
}

// A typed program that never ends (a while loop whose test stays true) stops at the time the
// user set, in the typing of its lines too (the equal sign asks the engine about the name): both
// programs end with the message and the time limit's status, and print nothing.
TEST_F(TypedPaths, AProgramThatNeverEndsStopsAtTheTimeout) {
  const fs::path tsk = script("x:i{{0{Space}{AddLine}{While}1{Tab}i{{i+1\nx=\n");
  const std::string stopped = "stopped: the --timeout of 1 s ran out";
  const ProgramRun requests =
      run_program(TSRYSHEET_PROGRAM, {tsk.string(), "--from-script", "--typed", "--requests", "--timeout", "1"});
  EXPECT_EQ(requests.status, 4);
  EXPECT_EQ(requests.err, tsk.string() + ": " + stopped + "; no request printed\n");
  EXPECT_EQ(requests.out, "");
  const ProgramRun sheet = run_program(TSRYSHEET_PROGRAM, {tsk.string(), "--from-script", "--timeout", "1"});
  EXPECT_EQ(sheet.status, 4);
  EXPECT_EQ(sheet.err, tsk.string() + ": " + stopped + "; nothing written\n");
  const ProgramRun calculated = run_program(TSRYCALC_PROGRAM, {tsk.string(), "--timeout", "1"});
  EXPECT_EQ(calculated.status, 4);
  EXPECT_NE(calculated.err.find(stopped), std::string::npos) << calculated.err;
  EXPECT_EQ(calculated.out, "");
}

// The names of a request's identifiers, without the engine's own words (which begin with '-').
void user_names(const sAnyval* v, std::string& out, int depth = 0) {
  if (v == nullptr || is_pseudo_pointer(v) || depth > 200) return;
  if (v->type == Id) {
    const char* name = identifier_name(v);
    if (name != nullptr && name[0] != '-') out += name;
    return;
  }
  if (v->type == List)
    for (const sCons* c = reinterpret_cast<const sList*>(v)->_list; c != nullptr; c = c->_tl)
      user_names(c->_hd, out, depth + 1);
  if (v->type == APair) {
    user_names(reinterpret_cast<const sPair*>(v)->_first, out, depth + 1);
    user_names(reinterpret_cast<const sPair*>(v)->_second, out, depth + 1);
  }
}

// Whether the request holds a compile error or an empty placeholder: the region shows an error
// there, so the line did not go silently.
bool shows_an_error(const sAnyval* v, int depth = 0) {
  if (v == nullptr || is_pseudo_pointer(v) || depth > 200) return false;
  if (v->type == Id) {
    const std::string_view name = identifier_name(v) != nullptr ? identifier_name(v) : "";
    return name == "-CompileError" || name == "-PLACEHOLDER";
  }
  if (v->type == List)
    for (const sCons* c = reinterpret_cast<const sList*>(v)->_list; c != nullptr; c = c->_tl)
      if (shows_an_error(c->_hd, depth + 1)) return true;
  return false;
}

// Generated program lines of names, operators, program lines and selections: each either
// reaches the request with every letter it typed, shows an error in its region, or is refused
// with a message naming a key.
// A letter never follows a Space (it would type over the selection on purpose).
TEST_F(TypedPaths, EveryTypedNameReachesTheRequestOrTheLineIsRefused) {
  const char* keys[] = {"+", "*", "-", "/", "^", "{Space}", "{AddLine}", "{Tab}", "{Right}", "{{", "{While}", "{If}"};
  std::mt19937 random(133);
  int refused = 0, reached = 0;
  for (int round = 0; round < 300; ++round) {
    std::string line = "f:";
    std::string letters;
    bool after_space = false;
    const int length = 3 + static_cast<int>(random() % 14);
    for (int k = 0; k < length; ++k) {
      if (!after_space && random() % 2 == 0) {
        const char letter = static_cast<char>('p' + random() % 4);
        line += letter;
        letters += letter;
        after_space = false;
        continue;
      }
      const std::string key = keys[random() % std::size(keys)];
      line += key;
      after_space = key == "{Space}";
    }
    SCOPED_TRACE(line);
    doc = std::make_unique<docDocument>(true, &framework);
    try {
      const TypedRequests typed = typed_requests(*doc, read_typed_script(line + "\n"));
      ASSERT_EQ(typed.size(), 1u);
      if (shows_an_error(typed[0].value)) {
        ++refused;
        continue;
      }
      std::string names;
      user_names(typed[0].value, names);
      for (char c : std::string("pqrs"))
        EXPECT_GE(std::count(names.begin(), names.end(), c), std::count(letters.begin(), letters.end(), c))
            << "the letter " << c << " left the equation: " << ts::testing::core_text(typed[0].value);
      ++reached;
    } catch (const SheetError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("line 1: ", 0), 0u) << e.what();
      ++refused;
    }
  }
  EXPECT_GT(reached, 20);  // lines whose letters all reached the request, not only refusals
  RecordProperty("refused", refused);
}

// Lines both programs refuse, with the same message naming the line.
TEST_F(TypedPaths, RefusedLines) {
  const struct {
    const char* script;
    const char* message;
  } rows[] = {
      {"6{Right}*2=\n", "line 1: the key {Right} (key 2) leaves the equation; a line types one equation"},
      {"x:\xe4\xb8\xad\n", "line 1: U+4E2D at column 3 cannot be typed"},
      {"a:1\n@unit cm\n", "line 2: @unit: only a numeric evaluation takes a unit"},
      // Three Spaces select the whole definition, where no program line can be added: the line
      // typed after it would leave the equation without a word.
      {"x:i{{0{Space}{AddLine}{While}1{Tab}c{Space}{Space}{Space}{AddLine}i\n",
       "line 1: the key {AddLine} (key 15) changes nothing in the equation (The whole equation is selected, and "
       "this key has no place there: press Space or an arrow key to select a part of it.)"},
      {"a=\n@unit (-div m\n", "line 2: @unit: cannot read the value: this ( is not closed, near \"(-div m\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.script);
    const fs::path tsk = script(row.script);
    const std::string expected = tsk.string() + ": " + row.message + "\n";
    const ProgramRun calculated = run_program(TSRYCALC_PROGRAM, {tsk.string()});
    EXPECT_EQ(calculated.status, 2);
    EXPECT_EQ(calculated.err, "tsrycalc: " + expected);
    EXPECT_EQ(calculated.out, "");
    const ProgramRun sheet = run_program(TSRYSHEET_PROGRAM, {tsk.string(), "--from-script"});
    EXPECT_EQ(sheet.status, 2);
    EXPECT_EQ(sheet.err, expected);
  }
}

}  // namespace
}  // namespace tsrysheet::testing
