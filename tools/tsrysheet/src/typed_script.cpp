#include "tsrysheet/typed_script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "app/busy_section.h"
#include "draw/graphics_context.h"
#include "exact_form.h"
#include "options.h"
#include "qtdraw/qt_context.h"
#include "script.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_to_cell.h"
#include "sheetmath/typed_keys.h"
#include "tsrysheet/request_trees.h"
#include "tsrysheet/script_sheet.h"
#include "valuehelpers/value_kinds.h"

namespace tsrysheet {
namespace {

[[noreturn]] void refuse(int line, const std::string& message) {
  throw SheetError("line " + std::to_string(line) + ": " + message);
}

// A script reader's message without its place ("line L, column C: "): the caller names the line.
std::string without_place(const tsrycalc::ScriptError& e) {
  const std::string what = e.what();
  const size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// One key as the window sends it: palette and menu commands through the document's command
// routing, keys through its key entry.
void send_key(docDocument& doc, const TypedKey& k) {
  if (k.command != 0) {
    doc.OnCmdMsg(static_cast<unsigned>(k.command), 0, nullptr);
    return;
  }
  std::string modifiers = k.arg.empty() ? std::string(NO_MODIFIERS) : k.arg;
  doc.key(k.code, modifiers.data());
}

// The key as the typed line writes it, for a message.
std::string key_text(const TypedKey& k) {
  if (k.command != 0) {
    const EquationCommand* c = command_by_id(k.command);
    return "{" + (c != nullptr ? c->name : std::to_string(k.command)) + "}";
  }
  if (k.code > 32 && k.code < 127 && k.code != '{') return std::string(1, static_cast<char>(k.code));
  const std::string name = name_of_code(k.code);
  return "{" + (name.empty() ? std::to_string(k.code) : name) + "}";
}

bool in_document(docDocument& doc, const docRegion* region) {
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r == region) return true;
  return false;
}

// What a key can change in the equation it types into: the tree, the cursor's node and place and
// the selection. A key that changes none of them was dropped.
struct EditorState {
  std::string shape;
  const tree* current = nullptr;
  int32_t position = 0;
  const tree* first = nullptr;
  const tree* last = nullptr;
  int mark = 0;
  bool operator==(const EditorState&) const = default;
};

void write_shape(const tree* t, std::string& out) {
  if (t == nullptr) {
    out += '.';
    return;
  }
  out += std::to_string(t->type);
  if (t->text != nullptr) out.append(1, '"').append(t->text).append(1, '"');
  out += '(';
  write_shape(t->left, out);
  write_shape(t->right, out);
  out += ')';
}

EditorState state_of(docRegion* region) {
  EditorState state;
  eqRegion* eq = region != nullptr ? region->castToEq() : nullptr;
  if (eq == nullptr) return state;
  write_shape(eq->get_eqn(), state.shape);
  state.current = eq->getCurrentNode();
  state.position = state.current != nullptr ? state.current->position : 0;
  state.first = eq->mark().first;
  state.last = eq->mark().last;
  state.mark = eq->mark().state;
  return state;
}

// The top of the next region: below the document's last region.
int next_top(docDocument& doc) {
  int top = kRegionStep;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    top = std::max(top, r->getBox().bottom() + kRegionStep / 2);
  return top;
}

// Types the line key by key into a new equation at the left margin below the last region, as
// the window does: the first key starts the equation at the free cursor, and the equation is
// laid out after each key (as the window draws it), so moves by the boxes and the shapes that
// layout completes are the window's. The equation.
eqRegion* type_equation(docDocument& doc, const TypedStep& step, dspGraphicsContext& screen) {
  std::vector<TypedKey> keys;
  std::string problem;
  if (!parse_typed_line(step.text, keys, &problem)) refuse(step.line, problem);
  doc.go_into_limbo();
  doc.set_cursor({kRegionStep / 2, next_top(doc)});
  docRegion* made = nullptr;
  for (size_t k = 0; k < keys.size(); ++k) {
    const EditorState before = state_of(made);
    set_busy_status_text("");
    send_key(doc, keys[k]);
    docRegion* now = doc.current_region();
    if (made == nullptr) made = now;
    const std::string key = "the key " + key_text(keys[k]) + " (key " + std::to_string(k + 1) + ")";
    // A key that leaves the equation (Right or Tab past its end) while keys remain would start
    // another one.
    if (made != nullptr && now != made && k + 1 < keys.size())
      refuse(step.line, key + " leaves the equation; a line types one equation");
    // A key the editor refuses changes nothing: what the line types after it would go elsewhere
    // or nowhere, so the line is refused with what the window says about it.
    if (made != nullptr && now == made && state_of(made) == before) {
      const std::string said = busy_status_text();
      refuse(step.line, key + " changes nothing in the equation" + (said.empty() ? "" : " (" + said + ")"));
    }
    if (now != nullptr) now->pack(&screen);
  }
  eqRegion* eq = made != nullptr && in_document(doc, made) ? made->castToEq() : nullptr;
  if (eq == nullptr || eq->expression() == nullptr) refuse(step.line, "the line makes no equation");
  doc.go_into_limbo();
  return eq;
}

// The K-th typed equation retyped: the line typed into a new equation, whose expression then
// replaces the K-th one's.
void retype(docDocument& doc, std::vector<eqRegion*>& typed, const TypedStep& step, dspGraphicsContext& screen) {
  eqRegion* target = typed[static_cast<size_t>(step.request) - 1];
  eqRegion* scratch = type_equation(doc, step, screen);
  tree* expression = copytree(scratch->expression());
  doc.remove_region(scratch);
  target->set_expression(expression);
  target->Update();
}

// @unit: the unit goes into the evaluation's unit placeholder, as a user types it there.
void put_unit(docDocument& doc, eqRegion& eq, const TypedStep& step) {
  Anyval* unit = nullptr;
  try {
    unit = tsrycalc::read_text_value(doc.allocator(), std::string_view(step.text).substr(5), step.line);
  } catch (const tsrycalc::ScriptError& e) {
    refuse(step.line, "@unit: " + without_place(e));
  }
  const std::string problem = put_evaluation_unit(eq, unit, doc.allocator());
  if (!problem.empty()) refuse(step.line, "@unit: " + problem);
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
    refuse(step.line, without_place(e));
  }
}

// @include FILE: an include region of the worksheet FILE below the last region, as Insert >
// Reference makes one (relative to the worksheet), a relative FILE found in `folder`.
void include_worksheet(docDocument& doc, const TypedStep& step, const std::optional<std::string>& folder) {
  if (!folder)
    refuse(step.line, "@include has no request form: tsrysheet --from-script builds the worksheet with its include "
                      "(--save OUT.tsd keeps it)");
  namespace fs = std::filesystem;
  fs::path file(std::string(trimmed(std::string_view(step.text).substr(8))));
  if (file.is_relative()) file = fs::path(*folder) / file;
  std::error_code error;
  if (!fs::is_regular_file(file, error)) refuse(step.line, "@include: " + file.string() + " is no file that can be read");
  doc.go_into_limbo();
  doc.set_cursor({kRegionStep / 2, next_top(doc)});
  // The include keeps the file's full place, as Insert > Reference does.
  if (doc.tsINCLUDE_CMD(fs::absolute(file, error).lexically_normal().string().c_str(), 1) == nullptr)
    refuse(step.line, "@include: " + file.string() + " cannot be included");
  doc.go_into_limbo();
}

// Each step typed or carried out; `include_folder` is where @include finds a relative file
// (none: @include is refused).
template <class Each>
void walk_steps(docDocument& doc, const std::vector<TypedStep>& steps, const std::optional<std::string>& include_folder,
                Each&& each) {
  if (doc.allocator() == nullptr) throw SheetError("the worksheet has no engine");
  std::unique_ptr<dspGraphicsContext> screen(winGraphicsContext::CreateScreenMemoryGC());
  std::vector<eqRegion*> typed;
  for (const TypedStep& step : steps) {
    switch (step.kind) {
      case TypedKind::Equation:
        typed.push_back(type_equation(doc, step, *screen));
        each(step, typed.back(), nullptr);
        break;
      case TypedKind::Update:
        if (step.request > static_cast<int>(typed.size()))
          refuse(step.line, "@update " + std::to_string(step.request) + ": only " + std::to_string(typed.size()) +
                                " equation(s) are typed above it");
        retype(doc, typed, step, *screen);
        each(step, typed[static_cast<size_t>(step.request) - 1], nullptr);
        break;
      case TypedKind::Directive: {
        if (step.text.rfind("@include ", 0) == 0) {
          include_worksheet(doc, step, include_folder);
          break;
        }
        if (step.text.rfind("@unit ", 0) == 0) {
          // The equation typed last, as a request script's @unit names the request above it.
          put_unit(doc, *typed.back(), step);
          each(step, typed.back(), nullptr);
          break;
        }
        const tsrycalc::Step s = directive_step(doc, step);
        each(step, nullptr, &s);
        break;
      }
    }
  }
}

// A value in the exact form tsrycalc reads.
std::string exact(const Anyval* value, int line) {
  std::string text, problem;
  if (!tsrycalc::append_exact_text(value, text, problem)) refuse(line, "the request cannot be passed on: " + problem);
  return text;
}

// The node's translation, as the region sends it to the engine.
Anyval* translation(docDocument& doc, tree* node) {
  TranslationSettings settings;
  settings.engine_version = static_cast<uint32_t>(doc.ce_version());
  TreeToCellTranslator* t = TreeToCellTranslator::make(doc.allocator(), node, settings, 0, false);
  Anyval* request = t != nullptr ? t->result() : nullptr;
  if (t != nullptr) t->Release();
  return request;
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
    if (word != "@print" && word != "@set" && word != "@reduce_units" && word != "@unit" && word != "@include")
      refuse(line, std::string(word) + " has no typed form (a typed script takes @print, @update, @set, "
                                       "@reduce_units, @unit and @include)");
    if (word == "@unit" && equations == 0) refuse(line, "@unit needs a typed line above it");
    if (word == "@include" && trimmed(body.substr(8)).empty()) refuse(line, "@include needs the worksheet file to include");
    steps.push_back({TypedKind::Directive, line, 0, std::string(body)});
  }
  return steps;
}

void build_typed_sheet(docDocument& doc, const std::vector<TypedStep>& steps, const std::string& include_folder) {
  walk_steps(doc, steps, include_folder, [&](const TypedStep& step, eqRegion*, const tsrycalc::Step* s) {
    if (step.kind != TypedKind::Directive || s == nullptr) return;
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

TypedRequests typed_requests(docDocument& doc, const std::vector<TypedStep>& steps) {
  TypedRequests out;
  walk_steps(doc, steps, std::nullopt, [&](const TypedStep& step, eqRegion* eq, const tsrycalc::Step* s) {
    Anyval* value = nullptr;
    std::string name;
    if (step.kind != TypedKind::Directive) {
      value = translation(doc, eq->get_eqn());
      if (value == nullptr) refuse(step.line, "the equation has no request form");
    } else if (s == nullptr) {
      // @unit: the unit request the evaluation sends, from its unit placeholder.
      value = translation(doc, eq->get_top_unit_placeholder_tree());
    } else if (s->kind == tsrycalc::StepKind::Set) {
      value = s->value;
      name = s->name;
    }
    out.push_back({&step, value, name});
    // A unit typed into the evaluation's unit placeholder goes with it.
    const tree* unit = step.kind == TypedKind::Equation ? eq->get_top_unit_placeholder_tree() : nullptr;
    if (unit != nullptr && unit->NTYPE() != nw::NULLO) {
      Anyval* typed = translation(doc, const_cast<tree*>(unit));
      if (typed == nullptr) refuse(step.line, "the unit typed into the placeholder has no request form");
      out.push_back({&step, typed, {}, true});
    }
  });
  return out;
}

void write_request_script(const TypedRequests& requests, std::ostream& out) {
  for (const TypedRequest& r : requests) {
    const TypedStep& step = *r.step;
    if (r.placeholder_unit) {
      out << "@unit " << exact(r.value, step.line) << '\n';
      continue;
    }
    switch (step.kind) {
      case TypedKind::Equation: out << exact(r.value, step.line) << '\n'; break;
      case TypedKind::Update: out << "@update " << step.request << ' ' << exact(r.value, step.line) << '\n'; break;
      case TypedKind::Directive:
        if (step.text.rfind("@unit ", 0) == 0) {
          out << "@unit " << exact(r.value, step.line) << '\n';
        } else if (!r.name.empty()) {
          out << "@set " << r.name << ' ' << exact(r.value, step.line) << '\n';
        } else {
          out << step.text << '\n';
        }
        break;
    }
  }
}

}  // namespace tsrysheet
