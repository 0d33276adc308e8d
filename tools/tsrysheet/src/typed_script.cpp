#include "tsrysheet/typed_script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>

#include "script.h"
#include "sheetcore/document.h"
#include "sheetcore/key_entry.h"
#include "options.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_to_cell.h"
#include "sheetmath/typed_keys.h"
#include "tsrysheet/script_sheet.h"
#include "value_printer.h"
#include "valuehelpers/value_kinds.h"

namespace tsrysheet {
namespace {

[[noreturn]] void refuse(int line, const std::string& message) {
  throw SheetError("line " + std::to_string(line) + ": " + message);
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The document's key entry as a key target: keys typed through it reach the document as the
// window's keys do (the first key starts an equation at the free cursor).
class DocumentKeys final : public KeyTarget {
 public:
  explicit DocumentKeys(docDocument& doc) : doc_(doc) {}
  bool knows_key(int) const override { return true; }
  void key(int code, const char* modifiers) override {
    std::string m = modifiers != nullptr && *modifiers != '\0' ? modifiers : "0 0 0";
    doc_.key(code, m.data());
  }
  bool handle_arrow(int code, shpPoint&) override {
    char m[] = "0 0 0";
    doc_.key(code, m);
    return false;
  }

 private:
  docDocument& doc_;
};

// The top of the next region: below the document's last region.
int next_top(docDocument& doc) {
  int top = kRegionStep;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    top = std::max(top, r->getBox().bottom() + kRegionStep / 2);
  return top;
}

// Types the line into a new equation at the left margin below the last region; the equation.
eqRegion* type_equation(docDocument& doc, const TypedStep& step) {
  doc.go_into_limbo();
  doc.set_cursor({kRegionStep / 2, next_top(doc)});
  DocumentKeys keys(doc);
  std::string problem;
  if (!type_keys(keys, step.text, &problem)) refuse(step.line, problem.empty() ? "the line cannot be typed" : problem);
  docRegion* made = doc.current_region();
  eqRegion* eq = made != nullptr ? made->castToEq() : nullptr;
  if (eq == nullptr || eq->expression() == nullptr) refuse(step.line, "the line makes no equation");
  doc.go_into_limbo();
  return eq;
}

// The K-th typed equation retyped: the line typed into a new equation, whose expression then
// replaces the K-th one's.
void retype(docDocument& doc, std::vector<eqRegion*>& typed, const TypedStep& step) {
  eqRegion* target = typed[static_cast<size_t>(step.request) - 1];
  eqRegion* scratch = type_equation(doc, step);
  tree* expression = copytree(scratch->expression());
  doc.remove_region(scratch);
  target->set_expression(expression);
  target->Update();
}

// @set, @reduce_units and @print, read as a request script reads them.
tsrycalc::Step directive_step(docDocument& doc, const TypedStep& step) {
  try {
    tsrycalc::Script script = tsrycalc::read_script(doc.allocator(), step.text);
    if (script.size() != 1) refuse(step.line, "a directive line holds one directive");
    tsrycalc::Step s = script.front();
    s.line = step.line;
    return s;
  } catch (const tsrycalc::ScriptError& e) {
    const std::string what = e.what();
    const size_t colon = what.find(": ");
    refuse(step.line, colon == std::string::npos ? what : what.substr(colon + 2));
  }
}

template <class Each>
void walk_steps(docDocument& doc, const std::vector<TypedStep>& steps, Each&& each) {
  if (doc.allocator() == nullptr) throw SheetError("the worksheet has no engine");
  std::vector<eqRegion*> typed;
  for (const TypedStep& step : steps) {
    switch (step.kind) {
      case TypedKind::Equation:
        typed.push_back(type_equation(doc, step));
        each(step, typed.back(), nullptr);
        break;
      case TypedKind::Update:
        if (step.request > static_cast<int>(typed.size()))
          refuse(step.line, "@update " + std::to_string(step.request) + ": only " + std::to_string(typed.size()) +
                                " equation(s) are typed above it");
        retype(doc, typed, step);
        each(step, typed[static_cast<size_t>(step.request) - 1], nullptr);
        break;
      case TypedKind::Directive: {
        // @unit is the request script's own line: read by tsrycalc, no worksheet form.
        if (step.text.rfind("@unit ", 0) == 0) {
          each(step, nullptr, nullptr);
          break;
        }
        const tsrycalc::Step s = directive_step(doc, step);
        each(step, nullptr, &s);
        break;
      }
    }
  }
}

std::string request_text(docDocument& doc, eqRegion* eq, int line) {
  TranslationSettings settings;
  settings.engine_version = static_cast<uint32_t>(doc.ce_version());
  TreeToCellTranslator* t = TreeToCellTranslator::make(doc.allocator(), eq->get_eqn(), settings, 0, false);
  const Anyval* request = t != nullptr ? t->result() : nullptr;
  std::string text = request != nullptr ? xfncall::print_value(request) : std::string();
  if (t != nullptr) t->Release();
  if (text.empty()) refuse(line, "the equation has no request form");
  return text;
}

}  // namespace

bool is_typed_script_name(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".tsk";
}

std::vector<TypedStep> read_typed_script(std::string_view text) {
  std::vector<TypedStep> steps;
  int line = 0, equations = 0;
  while (!text.empty()) {
    ++line;
    const size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string_view body = trimmed(raw);
    if (body.empty() || body.front() == ';') continue;
    if (body.front() != '@') {
      // Typed as it stands: a leading or trailing space is a key too.
      steps.push_back({TypedKind::Equation, line, 0, std::string(raw)});
      ++equations;
      continue;
    }
    if (body.substr(0, 8) == "@update ") {
      std::string_view rest = trimmed(body.substr(8));
      size_t digits = 0;
      while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
      const int k = digits > 0 && digits < 8 ? std::atoi(std::string(rest.substr(0, digits)).c_str()) : 0;
      if (k < 1 || digits == rest.size() || rest[digits] != ' ')
        refuse(line, "@update takes the number of a typed line (from 1) and the line to type");
      if (k > equations) refuse(line, "@update " + std::to_string(k) + ": only " + std::to_string(equations) +
                                          " line(s) are typed above it");
      steps.push_back({TypedKind::Update, line, k, std::string(rest.substr(digits + 1))});
      continue;
    }
    const std::string_view word = body.substr(0, body.find(' '));
    if (word != "@print" && word != "@set" && word != "@reduce_units" && word != "@unit")
      refuse(line, std::string(word) + " has no typed form (a typed script takes @print, @update, @set, "
                                       "@reduce_units and @unit)");
    if (word == "@unit" && equations == 0) refuse(line, "@unit needs a typed line above it");
    steps.push_back({TypedKind::Directive, line, 0, std::string(body)});
  }
  return steps;
}

void build_typed_sheet(docDocument& doc, const std::vector<TypedStep>& steps) {
  walk_steps(doc, steps, [&](const TypedStep& step, eqRegion*, const tsrycalc::Step* s) {
    if (step.kind != TypedKind::Directive) return;
    if (s == nullptr)
      refuse(step.line, "@unit has no worksheet form (a region shows its value in the unit, its result line "
                        "stays in base units)");
    switch (s->kind) {
      case tsrycalc::StepKind::Print:
        doc.force_recalc_all(true);
        break;
      case tsrycalc::StepKind::Set: {
        if (!tsrycalc::is_numeric_builtin(s->name) || !is_kind(s->value, Num)) refuse(step.line, "@set " + s->name + " has no worksheet form");
        const std::string problem = put_setting(doc, s->name, as<sComplex>(s->value)->data.rp);
        if (!problem.empty()) refuse(step.line, "@set " + problem);
        break;
      }
      case tsrycalc::StepKind::ReduceUnits:
        doc.settings().format.SetReduceUnits(s->request);
        break;
      default:
        refuse(step.line, "the directive has no typed form");
    }
  });
  doc.force_recalc_all(true);
}

void write_request_script(docDocument& doc, const std::vector<TypedStep>& steps, std::ostream& out) {
  walk_steps(doc, steps, [&](const TypedStep& step, eqRegion* eq, const tsrycalc::Step*) {
    switch (step.kind) {
      case TypedKind::Equation: out << request_text(doc, eq, step.line) << '\n'; break;
      case TypedKind::Update:
        out << "@update " << step.request << ' ' << request_text(doc, eq, step.line) << '\n';
        break;
      case TypedKind::Directive: out << step.text << '\n'; break;
    }
  });
}

}  // namespace tsrysheet
