#include "mathml/presentation_factory.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "arena_new.h"
#include "core/core_units.h"
#include "mathml/entity_tables.h"
#include "mathml/mathml_error.h"
#include "presentation_tables.h"
#include "rules/text_utils.h"
#include "valuehelpers/value_kinds.h"
#include "valuehelpers/engine_values.h"

namespace mathml {
namespace {

// A unit exponent at or below this magnitude leaves its dimension out.
constexpr double NEGLIGIBLE_EXPONENT = 1e-13;
constexpr double EXPONENT_ONE_TOLERANCE = 1e-10;
constexpr int UNIT_DIMENSIONS = 8;

// The text after a font tag "_FONT_<n>_", up to white space; the name itself without one.
std::string without_font_tag(const char* name) {
  int skip = 0;
  int number = 0;
  if (std::sscanf(name, "_FONT_%d_%n", &number, &skip) == 1 && skip > 0) {
    const char* rest = name + skip;
    size_t n = 0;
    while (rest[n] != '\0' && !std::isspace(static_cast<unsigned char>(rest[n]))) ++n;
    return std::string(rest, n);
  }
  return name;
}

}  // namespace

MLPresentationFactory::MLPresentationFactory(alloc& arena, ItsAllocator* gc, bool escape,
                                             ICoreUnits* units, int32_t unit_system,
                                             std::string prefix)
    : MLExprFactory(arena, gc, escape, std::move(prefix)), units_(units),
      unit_system_(unit_system) {
  seed_identifiers();
  fill_operator_table(operators_);
  fill_special_table(specials_);
}

MLExpr* MLPresentationFactory::seed(
    const char* text, const char* tag, TextKind kind,
    std::initializer_list<std::pair<const char*, const char*>> attributes) {
  MLExpr* e = make_simple(tag, text, kind);
  for (const auto& [name, value] : attributes) e->set_attribute(arena(), name, value);
  return e;
}

void MLPresentationFactory::seed_identifiers() {
  struct Row {
    const char* names[2];  // two names share one element
    bool separate;         // two names, two elements
    const char* tag;
    const char* text;
    TextKind kind;
    std::initializer_list<std::pair<const char*, const char*>> attributes;
  };
  const Row rows[] = {
      {{"-plus", "-LIMITPLUS"}, true, "mo", "+", TEXT_ENTITIES, {}},
      {{"-sub", "-LIMITMIN"}, true, "mo", "-", TEXT_ENTITIES, {}},
      {{"-NEG", nullptr}, false, "mo", "-", TEXT_ENTITIES, {{"form", "prefix"}}},
      {{"-mult", "-OVALUE"}, false, "mo", "&InvisibleTimes;", TEXT_ENTITIES, {}},
      {{"SmartInteg", "-INDEFINTEG"}, false, "mo", "&int;", TEXT_ENTITIES,
       {{"largeop", "true"}, {"maxsize", "1"}}},
      {{"-lthan", nullptr}, false, "mo", "&lt;", TEXT_ENTITIES, {}},
      {{"-gthan", nullptr}, false, "mo", "&gt;", TEXT_ENTITIES, {}},
      {{"-GTEQ", nullptr}, false, "mo", "&ge;", TEXT_ENTITIES, {}},
      {{"-LTEQ", nullptr}, false, "mo", "&le;", TEXT_ENTITIES, {}},
      {{"-NOTEQUALS", nullptr}, false, "mo", "&ne;", TEXT_ENTITIES, {}},
      {{"-EQUALS", nullptr}, false, "mo", "&equals;", TEXT_ENTITIES, {{"fontweight", "bold"}}},
      {{"-COMPUTE", nullptr}, false, "mo", "&equals;", TEXT_ENTITIES, {}},
      {{"-range", nullptr}, false, "mo", "..", TEXT_ENTITIES, {}},
      {{"-localassign", nullptr}, false, "mo", "&leftarrow;", TEXT_ENTITIES, {}},
      {{"-xor", nullptr}, false, "mo", "&xoplus;", TEXT_ENTITIES, {}},
      {{"-and", nullptr}, false, "mo", "&and;", TEXT_ENTITIES, {}},
      {{"-or", nullptr}, false, "mo", "&or;", TEXT_ENTITIES, {}},
      {{"-not", nullptr}, false, "mo", "&not;", TEXT_ENTITIES, {}},
      {{"-mult-times-in", nullptr}, false, "mo", "&middot;", TEXT_ENTITIES, {}},
      {{"-mult-times-out", "-CROSSPROD"}, true, "mo", "&times;", TEXT_ENTITIES, {}},
      {{"-abs", nullptr}, false, "mo", "|", TEXT_ENTITIES, {}},
      {{"-comma", nullptr}, false, "mo", ",", TEXT_ENTITIES, {}},
      {{"-vectorize", "-SOLVE"}, true, "mo", "&rightarrow;", TEXT_ENTITIES, {}},
      {{"-sigma_sum", nullptr}, false, "mo", "&Sum;", TEXT_ENTITIES, {{"maxsize", "1"}}},
      {{"-GLOBEQ", nullptr}, false, "mo", "&equiv;", TEXT_ENTITIES, {}},
      {{"-LIMIT", nullptr}, false, "mo", "lim", TEXT_MOVABLE, {}},
      {{"-FACTORIAL", nullptr}, false, "mo", "!", TEXT_ENTITIES, {}},
      {{"-Transpose", nullptr}, false, "mo", "T", TEXT_ENTITIES, {}},
      {{"-range_sum", "-sum_op"}, false, "mo", "&sum;", TEXT_MOVABLE, {{"maxsize", "1"}}},
      {{"-range_product", "-prod_op"}, false, "mo", "&prod;", TEXT_MOVABLE, {{"maxsize", "1"}}},
      {{"-DEFINE", nullptr}, false, "mo", "&colon;&equals;&Space;", TEXT_ENTITIES, {}},
      {{"-conjugate", nullptr}, false, "mo", "&OverBar;", TEXT_ENTITIES, {}},
      {{"apply_function", nullptr}, false, "mo", "&ApplyFunction;", TEXT_ENTITIES, {}},
      {{"-differential", nullptr}, false, "mo", "&dd;", TEXT_ENTITIES, {}},
      {{"-member", nullptr}, false, "mo", "&epsi;", TEXT_ENTITIES, {}},
      {{"-space", nullptr}, false, "mo", "&Space;", TEXT_ENTITIES, {}},
      {{"-key_comma", nullptr}, false, "mtext", ", ", TEXT_ENTITIES, {}},
      {{"-if", nullptr}, false, "mtext", "if", TEXT_ENTITIES, {}},
      {{"-otherwise", nullptr}, false, "mtext", "otherwise", TEXT_ENTITIES, {}},
      {{"-break", nullptr}, false, "mtext", "break", TEXT_ENTITIES, {}},
      {{"-return", nullptr}, false, "mtext", "return", TEXT_ENTITIES, {}},
      {{"-continue", nullptr}, false, "mtext", "continue", TEXT_ENTITIES, {}},
      {{"-thinspace", nullptr}, false, "mtext", "&ThinSpace;", TEXT_ENTITIES, {}},
  };
  for (const Row& row : rows) {
    MLExpr* e = seed(row.text, row.tag, row.kind, row.attributes);
    enter_identifier(row.names[0], e);
    if (row.names[1] == nullptr) continue;
    enter_identifier(row.names[1],
                     row.separate ? seed(row.text, row.tag, row.kind, row.attributes) : e);
  }
  enter_identifier("-PLACEHOLDER", make_null());
}

MLExpr* MLPresentationFactory::make_identifier(const char* name) {
  const char* dot = std::strchr(name, '.');
  if (dot != nullptr && dot != name && dot[1] != '\0' && dot[1] != '.') {
    const std::string before(name, dot);
    return wrap("msub", {make_identifier(before.c_str()), make_identifier(dot + 1)});
  }
  return make_plain_identifier(name);
}

MLExpr* MLPresentationFactory::make_plain_identifier(const char* name) {
  return make_simple("mi", display_escape(without_font_tag(name)).c_str(), TEXT_ENTITIES);
}

MLExpr* MLPresentationFactory::from_string(Anyval* value) {
  const std::string text = "\"" + std::string(as<sString>(value)->data.val) + "\"";
  return make_simple("mi", xml_quote(text).c_str(), TEXT_QUOTED);
}

MLExpr* MLPresentationFactory::make_number(const char* re, bool re_negative, const char* im,
                                           bool im_negative) {
  MLExpr* real = nullptr;
  if (re != nullptr) {
    real = make_simple("mn", re);
    if (re_negative) real = wrap("mrow", {lookup_identifier("-NEG"), real});
  }
  MLExpr* imaginary = nullptr;
  if (im != nullptr)
    imaginary = wrap("mrow", {join("-mult", {make_simple("mn", im), make_simple("mi", "i")})});
  if (real != nullptr && imaginary != nullptr)
    return join(im_negative ? "-sub" : "-plus", {real, imaginary});
  if (imaginary != nullptr)
    return im_negative ? wrap("mrow", {lookup_identifier("-NEG"), imaginary}) : imaginary;
  if (real != nullptr) return real;
  throw MathMLError("bad number");
}

MLExpr* MLPresentationFactory::from_pair(Anyval* value) {
  const auto* pair = as<sPair>(value);
  MLExpr* first = translate(static_cast<Anyval*>(pair->_first));
  MLExpr* second = translate(static_cast<Anyval*>(pair->_second));
  return wrap("mrow", {first, lookup_identifier("-mult"), second});
}

MLExpr* MLPresentationFactory::from_unit(Anyval* value) {
  const UnitPowers& powers = as<sUnit>(value)->_powers;
  MLExprList terms;
  for (int dimension = 0; dimension < UNIT_DIMENSIONS; ++dimension) {
    const char* unit_name = nullptr;
    if (units_ == nullptr || FAILED(units_->NameForUnit(unit_system_, dimension, &unit_name)) ||
        unit_name == nullptr)
      throw MathMLError("bad unit");
    const double exponent = powers.dims[dimension];
    if (std::fabs(exponent) <= NEGLIGIBLE_EXPONENT) continue;
    MLExpr* name = lookup_identifier(unit_name);
    MLExpr* term = name;
    if (std::fabs(exponent - 1) > EXPONENT_ONE_TOLERANCE) {
      sComplex* z = ::make_number(gc(), exponent, 0);
      term = wrap("msup", {name, translate(reinterpret_cast<Anyval*>(z))});
    }
    if (!terms.empty()) terms.push_back(lookup_identifier("-mult"));
    terms.push_back(term);
  }
  return wrap("mrow", terms);
}

MLExpr* MLPresentationFactory::layout_special(const char* name, Cons* args) {
  auto it = specials_.find(name);
  return it == specials_.end() ? nullptr : it->second(*this, name, args);
}

MLExpr* MLPresentationFactory::layout_operator(const char* name, const MLExprList& args) {
  auto it = operators_.find(name);
  if (it != operators_.end()) return it->second(*this, name, args);
  return apply_function(name, args);
}

MLExpr* MLPresentationFactory::join(const char* name, const MLExprList& items) {
  if (items.empty()) return make_null();
  if (items.size() == 1) return items[0];
  return wrap("mrow", interleave(items, lookup_identifier(name)));
}

MLExpr* MLPresentationFactory::apply_function(const char* name, const MLExprList& args) {
  return wrap("mrow", {lookup_identifier(name), lookup_identifier("apply_function"),
                       wrap("mfenced", args)});
}

MLExpr* MLPresentationFactory::wrap(const char* tag, std::initializer_list<MLExpr*> children) {
  return make_wrapped(tag, make_sequence(children));
}

MLExpr* MLPresentationFactory::wrap(const char* tag, const MLExprList& children) {
  return make_wrapped(tag, make_sequence(children));
}

MLExpr* MLPresentationFactory::program_table(const MLExprList& rows) {
  MLExprList trs;
  for (MLExpr* row : rows) trs.push_back(wrap("mtr", {wrap("mtd", {row})}));
  MLExpr* table = wrap("mtable", trs);
  table->set_attribute(arena(), "columnalign", "left");
  return table;
}

}  // namespace mathml
