// Random programs of loops (for over lists and ranges, while, break and continue), if-blocks
// with and without otherwise, conditional statements and reassigned locals and parameters, on
// both engines (10 and 9) against a small interpreter of the same forms written here.
//
// Each run draws new programs from a seed it prints; TESSARY_PROGRAM_SEED=N runs the programs
// of seed N again.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/class_table.h"
#include "testsupport/function_manager.h"
#include "testsupport/gc_stress.h"
#include "values/engine_server.h"

namespace runtime_test {
namespace {

// ---- programs ----

struct Node {
  enum Kind {
    Number,     // number
    Name,       // name
    Arithmetic, // name is "-plus" or "-sub": parts a, b
    Compare,    // name is the comparison: parts a, b
    IfValue,    // (if c a b): parts c, a, b
    BlockValue, // if-block of values: parts (value, condition)..., otherwise
    Assign,     // name := parts[0]
    Sequence,   // parts in order
    When,       // (if c s else): parts c, s and, when `otherwise`, the else statement
    Block,      // if-block of statements: parts (statement, condition)..., [otherwise]
    For,        // name over `items` (a list) or the range first, [next,] last: parts body
    While,      // counter name up to `number`: parts body
    Break,
    Continue,
  };
  Kind kind = Number;
  double number = 0;
  std::string name;
  std::vector<Node> parts;
  bool otherwise = false;  // When, Block: an otherwise part is the last part
  bool list = false;       // For: over the items of a list, else over a range
  std::vector<double> items;
};

std::string number_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

std::string text(const Node& n) {
  const auto& p = n.parts;
  switch (n.kind) {
    case Node::Number: return number_text(n.number);
    case Node::Name: return n.name;
    case Node::Arithmetic:
    case Node::Compare: return "(" + n.name + " " + text(p[0]) + " " + text(p[1]) + ")";
    case Node::IfValue:
      return "(if " + text(p[0]) + " " + text(p[1]) + " " + text(p[2]) + ")";
    case Node::BlockValue:
    case Node::Block: {
      const size_t clauses = n.kind == Node::Block && !n.otherwise ? p.size() : p.size() - 1;
      std::string out = "(-ifblock (";
      for (size_t k = 0; k + 1 < clauses; k += 2)
        out += "(" + text(p[k]) + " " + text(p[k + 1]) + ") ";
      out += ") ";
      out += clauses < p.size() ? text(p.back()) : "-not_available";
      return out + ")";
    }
    case Node::Assign: return "(-localassign " + n.name + " " + text(p[0]) + ")";
    case Node::Sequence: {
      std::string out = "(-sequence (";
      for (const Node& s : p) out += text(s) + " ";
      return out + "))";
    }
    case Node::When:
      return "(if " + text(p[0]) + " " + text(p[1]) + " " +
             (n.otherwise ? text(p[2]) : "-not_available") + ")";
    case Node::For: {
      std::string range;
      if (n.list) {
        range = "(-mkList";
        for (double v : n.items) range += " " + number_text(v);
        range += ")";
      } else {
        range = "(-range";
        for (double v : n.items) range += " " + number_text(v);
        range += ")";
      }
      return "(-for " + n.name + " " + range + " " + text(p[0]) + ")";
    }
    case Node::While:
      // The counter goes up first, so that a continue cannot skip it.
      return "(-sequence ((-localassign " + n.name + " 0) (-while (-lthan " + n.name + " " +
             number_text(n.number) + ") (-sequence ((-localassign " + n.name + " (-plus " +
             n.name + " 1)) " + text(p[0]) + ")))))";
    case Node::Break: return "-break";
    case Node::Continue: return "-continue";
  }
  return "?";
}

// ---- the reference interpreter ----

enum class Flow { Next, Break, Continue };

class Reference {
 public:
  std::map<std::string, double> vars;
  double largest = 0;  // the largest magnitude assigned

  double value(const Node& n) {
    const auto& p = n.parts;
    switch (n.kind) {
      case Node::Number: return n.number;
      case Node::Name: return vars.at(n.name);
      case Node::Arithmetic:
        return n.name == "-plus" ? value(p[0]) + value(p[1]) : value(p[0]) - value(p[1]);
      case Node::Compare: {
        const double a = value(p[0]);
        const double b = value(p[1]);
        if (n.name == "-lthan") return a < b;
        if (n.name == "-gthan") return a > b;
        if (n.name == "-LTEQ") return a <= b;
        return a == b;
      }
      case Node::IfValue: return value(p[0]) != 0 ? value(p[1]) : value(p[2]);
      case Node::BlockValue: {
        // Every clause whose condition holds gives its value: the last one wins.
        bool held = false;
        double last = 0;
        for (size_t k = 0; k + 1 < p.size(); k += 2) {
          if (value(p[k + 1]) == 0) continue;
          held = true;
          last = value(p[k]);
        }
        return held ? last : value(p.back());
      }
      default: throw std::logic_error("not an expression");
    }
  }

  Flow run(const Node& n) {
    const auto& p = n.parts;
    switch (n.kind) {
      case Node::Assign:
        vars[n.name] = value(p[0]);
        largest = std::max(largest, std::fabs(vars[n.name]));
        return Flow::Next;
      case Node::Sequence:
        for (const Node& s : p)
          if (Flow f = run(s); f != Flow::Next) return f;
        return Flow::Next;
      case Node::When:
        if (value(p[0]) != 0) return run(p[1]);
        return n.otherwise ? run(p[2]) : Flow::Next;
      case Node::Block: {
        // Every statement whose condition holds runs, in order; the otherwise only when none
        // held.
        const size_t clauses = n.otherwise ? p.size() - 1 : p.size();
        bool held = false;
        for (size_t k = 0; k + 1 < clauses; k += 2) {
          if (value(p[k + 1]) == 0) continue;
          held = true;
          if (Flow f = run(p[k]); f != Flow::Next) return f;
        }
        return !held && n.otherwise ? run(p.back()) : Flow::Next;
      }
      case Node::For:
        for (double v : iterated(n)) {
          vars[n.name] = v;
          if (run(p[0]) == Flow::Break) break;
        }
        return Flow::Next;
      case Node::While:
        for (vars[n.name] = 0; vars[n.name] < n.number;) {
          vars[n.name] += 1;
          if (run(p[0]) == Flow::Break) break;
        }
        return Flow::Next;
      case Node::Break: return Flow::Break;
      case Node::Continue: return Flow::Continue;
      default: value(n); return Flow::Next;
    }
  }

  // The values a for loop runs through: a list's items; a range of whole numbers from first
  // to last by 1 (up or down), or by next - first.
  static std::vector<double> iterated(const Node& n) {
    if (n.list) return n.items;
    const double first = n.items.front();
    const double last = n.items.back();
    const double step = n.items.size() == 3 ? n.items[1] - first : (last < first ? -1 : 1);
    std::vector<double> values;
    for (double v = first; step > 0 ? v <= last : v >= last; v += step) values.push_back(v);
    return values;
  }
};

// ---- the generator ----

// Programs over the parameters x and y and the locals a and b, with loop variables and while
// counters of their own; the answer combines the four, so that every assignment shows.
class ProgramMaker {
 public:
  explicit ProgramMaker(uint64_t seed) : random_(seed) {}

  struct Program {
    bool function;  // a function of x and y called with the arguments, else a top-level block
    Node body;      // the statements before the answer
    double x, y;
  };

  Program make() {
    loops_ = 0;
    in_scope_ = {"x", "y"};  // a and b once they are assigned
    Program out;
    out.function = pick(2) == 0;
    out.x = pick(9) - 3;
    out.y = pick(9) - 3;
    out.body.kind = Node::Sequence;
    out.body.parts.push_back(assign("a", expression(1)));
    out.body.parts.push_back(assign("b", expression(1)));
    in_scope_.insert(in_scope_.end(), {"a", "b"});
    const int count = 1 + pick(3);
    for (int k = 0; k < count; ++k) out.body.parts.push_back(statement(3, false));
    return out;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  static Node leaf(Node::Kind kind, double number = 0, std::string name = {}) {
    Node n;
    n.kind = kind;
    n.number = number;
    n.name = std::move(name);
    return n;
  }
  static Node assign(const std::string& target, Node value) {
    Node n = leaf(Node::Assign, 0, target);
    n.parts.push_back(std::move(value));
    return n;
  }

  Node atom() {
    if (pick(3) == 0) return leaf(Node::Number, pick(7) - 2);
    const auto k = static_cast<size_t>(pick(static_cast<int>(in_scope_.size())));
    return leaf(Node::Name, 0, in_scope_[k]);
  }

  Node condition(int depth) {
    static const char* const ORDERS[] = {"-lthan", "-gthan", "-LTEQ", "-EQUALS"};
    Node n = leaf(Node::Compare, 0, ORDERS[pick(4)]);
    n.parts.push_back(expression(depth));
    n.parts.push_back(atom());
    return n;
  }

  Node expression(int depth) {
    if (depth <= 0) return atom();
    switch (pick(6)) {
      case 0:
      case 1: {
        Node n = leaf(Node::Arithmetic, 0, pick(2) == 0 ? "-plus" : "-sub");
        n.parts.push_back(expression(depth - 1));
        n.parts.push_back(atom());
        return n;
      }
      case 2: {
        Node n = leaf(Node::IfValue);
        n.parts.push_back(condition(depth - 1));
        n.parts.push_back(expression(depth - 1));
        n.parts.push_back(expression(depth - 1));
        return n;
      }
      case 3: {
        Node n = leaf(Node::BlockValue);
        const int clauses = 1 + pick(3);
        for (int k = 0; k < clauses; ++k) {
          n.parts.push_back(expression(depth - 1));
          n.parts.push_back(condition(depth - 1));
        }
        n.parts.push_back(expression(depth - 1));
        return n;
      }
      default: return atom();
    }
  }

  Node statements(int depth, bool in_loop) {
    Node n = leaf(Node::Sequence);
    const int count = 1 + pick(3);
    for (int k = 0; k < count; ++k) n.parts.push_back(statement(depth, in_loop));
    return n;
  }

  Node statement(int depth, bool in_loop) {
    static const char* const TARGETS[] = {"x", "y", "a", "b"};
    const int kind = depth > 0 ? pick(in_loop ? 9 : 7) : 0;
    switch (kind) {
      case 1: return statements(depth - 1, in_loop);
      case 2: {  // a conditional statement
        Node n = leaf(Node::When);
        n.parts.push_back(condition(1));
        n.parts.push_back(statement(depth - 1, in_loop));
        n.otherwise = pick(2) == 0;
        if (n.otherwise) n.parts.push_back(statement(depth - 1, in_loop));
        return n;
      }
      case 3:
      case 4: {  // an if-block of statements
        Node n = leaf(Node::Block);
        const int clauses = 1 + pick(3);
        for (int k = 0; k < clauses; ++k) {
          n.parts.push_back(statement(depth - 1, in_loop));
          n.parts.push_back(condition(1));
        }
        n.otherwise = pick(2) == 0;
        if (n.otherwise) n.parts.push_back(statement(depth - 1, in_loop));
        return n;
      }
      case 5: {  // a for loop over a list or a range
        Node n = leaf(Node::For, 0, "k" + std::to_string(loops_++));
        n.list = pick(2) == 0;
        if (n.list) {
          const int count = 1 + pick(4);
          for (int k = 0; k < count; ++k) n.items.push_back(pick(9) - 4);
        } else {
          const double first = pick(7) - 3;
          const double last = first + pick(7) - 3;
          n.items.push_back(first);
          if (pick(2) == 0 && last != first) n.items.push_back(first + (last > first ? 2 : -2));
          n.items.push_back(last);
        }
        in_scope_.push_back(n.name);
        n.parts.push_back(statements(depth - 1, true));
        in_scope_.pop_back();
        return n;
      }
      case 6: {  // a while loop over a counter of its own
        Node n = leaf(Node::While, pick(4), "c" + std::to_string(loops_++));
        in_scope_.push_back(n.name);
        n.parts.push_back(statements(depth - 1, true));
        in_scope_.pop_back();
        return n;
      }
      case 7: return leaf(Node::Break);
      case 8: return leaf(Node::Continue);
      default: return assign(TARGETS[pick(4)], expression(1 + pick(2)));
    }
  }

  std::mt19937_64 random_;
  int loops_ = 0;
  std::vector<std::string> in_scope_;  // the names readable here
};

const char* const ANSWER =
    "(-plus x (-plus (-mult 10 y) (-plus (-mult 100 a) (-mult 1000 b))))";

// ---- the engines ----

class Engine {
 public:
  Engine(const char* prog_id, int32_t version) {
    void* made = nullptr;
    if (FAILED(ts::create_object(prog_id, ICEngServer2::iid, &made)) || made == nullptr) return;
    engine_ = static_cast<ICEngServer2*>(made);
    if (FAILED(engine_->Initialize(version, 0, test_gc_object(), &interruption_, functions(),
                                   nullptr))) {
      engine_->Release();
      engine_ = nullptr;
    }
  }
  ~Engine() {
    if (engine_ == nullptr) return;
    engine_->Unload();
    engine_->Release();
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  bool ready() const { return engine_ != nullptr; }

  // The value of `expression` after the definition (none when empty): the number's text, or
  // "error: KEY".
  std::string answer(const std::string& definition, const std::string& expression) {
    int32_t defined = 0;
    if (!definition.empty())
      engine_->addAfter(REQUEST_LAST,
                        ceComputeRequest::mk(gc(), Defn::mk(gc(), read("p"), read(definition)),
                                             false),
                        &defined);
    int32_t asked = 0;
    engine_->addAfter(REQUEST_LAST,
                      ceComputeRequest::mk(gc(), _Eval, read(expression), nullptr, nullptr, false),
                      &asked);
    sAnyval* v = nullptr;
    const HRESULT hr = engine_->getValue(asked, &v);
    std::string shown = hr != S_OK ? "hr " + std::to_string(hr) : text_of(v);
    engine_->remove(asked, nullptr);
    if (!definition.empty()) engine_->remove(defined, nullptr);
    return shown;
  }

 private:
  static IFunctionManager* functions() {
    static IFunctionManager* manager = [] {
      IFunctionManager* made = nullptr;
      ts::testing::load_function_manager(&made);
      return made;
    }();
    return manager;
  }
  static Anyval* read(const std::string& text) { return parseAnyval(gc(), text.c_str()); }
  static std::string text_of(const sAnyval* v) {
    if (is_kind(v, APair)) v = as<sPair>(v)->_first;
    if (is_kind(v, Err)) return "error: " + message(v);
    if (!is_kind(v, Num)) return "not a number: " + runtime_test::text(v);
    return number_text(real(v));
  }

  TestContinue interruption_;
  ICEngServer2* engine_ = nullptr;
};

uint64_t run_seed() {
  static const uint64_t seed = [] {
    if (const char* given = std::getenv("TESSARY_PROGRAM_SEED"); given != nullptr && *given)
      return static_cast<uint64_t>(std::strtoull(given, nullptr, 10));
    return static_cast<uint64_t>(std::random_device{}()) << 32 | std::random_device{}();
  }();
  return seed;
}

constexpr int SHARDS = 4;
constexpr int PROGRAMS_PER_SHARD = 750;

class BothEngines : public RuntimeTest, public ::testing::WithParamInterface<int> {};

TEST_P(BothEngines, AgreeWithTheReferenceInterpreter) {
  const uint64_t seed = run_seed();
  std::printf("programs of seed %llu (TESSARY_PROGRAM_SEED=%llu runs them again)\n",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
  // Thousands of requests: the stress run collects now and then, not at every few steps.
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(20000));
  Engine current("Orvantis.CoreComputeEng11", 10);
  Engine legacy("Orvantis.CoreComputeEng9L", 9);
  ASSERT_TRUE(current.ready() && legacy.ready());
  ProgramMaker maker(seed * SHARDS + static_cast<uint64_t>(GetParam()));
  int failures = 0;
  for (int k = 0; k < PROGRAMS_PER_SHARD && failures < 5; ++k) {
    const ProgramMaker::Program program = maker.make();
    Reference reference;
    reference.vars = {{"x", program.x}, {"y", program.y}};
    reference.run(program.body);
    // Values beyond whole numbers that doubles hold exactly are no test of the forms.
    if (!(reference.largest < 1e12)) continue;
    const double want = reference.vars.at("x") + 10 * reference.vars.at("y") +
                        100 * reference.vars.at("a") + 1000 * reference.vars.at("b");
    std::string body = text(program.body);
    body = body.substr(0, body.size() - 2) + ANSWER + "))";  // the answer closes the block
    std::string definition, expression;
    if (program.function) {
      definition = "(-lambda (x y) " + body + ")";
      expression = "(p " + number_text(program.x) + " " + number_text(program.y) + ")";
    } else {
      expression = "(-sequence ((-localassign x " + number_text(program.x) +
                   ") (-localassign y " + number_text(program.y) + ") " + body + "))";
    }
    for (Engine* engine : {&current, &legacy}) {
      const std::string got = engine->answer(definition, expression);
      char* end = nullptr;
      const double value = std::strtod(got.c_str(), &end);
      const bool number = !got.empty() && *end == '\0';
      if (number && std::fabs(value - want) <= 1e-9 * std::fabs(want)) continue;
      ++failures;
      ADD_FAILURE() << "engine " << (engine == &current ? 10 : 9) << ", seed " << seed
                    << ", shard " << GetParam() << ", program " << k << ":\n"
                    << (definition.empty() ? "" : "p := " + definition + "\n") << expression
                    << "\nanswers " << got << ", expected " << number_text(want);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, BothEngines, ::testing::Range(0, SHARDS));

}  // namespace
}  // namespace runtime_test
