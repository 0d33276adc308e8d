#include "mathml/ml_expr_factory.h"

#include <cmath>
#include <cstring>

#include "arena_new.h"
#include "mathml/entity_tables.h"
#include "mathml/mathml_error.h"
#include "rules/text_utils.h"
#include "valuetemplates/template_reader.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/matrix_literals.h"

namespace mathml {
namespace {

// Parts of a number at or below this magnitude are left out.
constexpr double NEGLIGIBLE_PART = 1e-10;

const char* string_text(const sString* s) { return s != nullptr ? s->data.val : nullptr; }

}  // namespace

MLExprFactory::MLExprFactory(alloc& arena, ItsAllocator* gc, bool escape, std::string prefix)
    : prefix_(std::move(prefix)), arena_(arena), gc_(gc), escape_(escape) {}

MLExpr* MLExprFactory::from_identifier(Anyval* value) {
  return lookup_identifier(as<aIdentifier>(value)->name());
}

MLExpr* MLExprFactory::from_symbolic(Anyval* value) {
  return lookup_identifier(as<sSymbolicExpression>(value)->data.val);
}

MLExpr* MLExprFactory::lookup_identifier(const char* name) {
  if (name == nullptr) name = "";
  auto it = identifiers_.find(name);
  if (it != identifiers_.end() && it->second != nullptr) return it->second;
  MLExpr* element = make_identifier(name);
  identifiers_[name] = element;
  return element;
}

std::string MLExprFactory::prefixed_tag(const char* tag) const {
  return prefix_.empty() ? std::string(tag) : prefix_ + ":" + tag;
}

SimpleExpr* MLExprFactory::make_simple(const char* tag, const char* text, TextKind kind) {
  // Control characters have no place in XML text: each is written as '?'.
  std::string clean(text);
  for (char& c : clean)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') c = '?';
  const char* stored = nullptr;
  if (escape_) {
    stored = arena_.copy_text(kind == TEXT_QUOTED ? xml_quote(clean) : entity_escape(clean));
  } else {
    stored = arena_.copy_text(clean);
  }
  auto* e = arena_new<SimpleExpr>(arena_, arena_.copy_text(prefixed_tag(tag)), stored);
  if (kind == TEXT_MOVABLE) e->set_attribute(arena_, "movablelimits", "false");
  return e;
}

MLExpr* MLExprFactory::make_wrapped(const char* tag, MLExpr* child) {
  return arena_new<WrappedExpr>(arena_, arena_.copy_text(prefixed_tag(tag)), child->unwrap(),
                                false);
}

MLExpr* MLExprFactory::make_sequence(const MLExprList& children) {
  auto** array = static_cast<MLExpr**>(arena_.allocate(sizeof(MLExpr*) * children.size()));
  for (size_t i = 0; i < children.size(); ++i) array[i] = children[i];
  return arena_new<SequenceExpr>(arena_, array, children.size(), false);
}

MLExpr* MLExprFactory::make_sequence(std::initializer_list<MLExpr*> children) {
  return make_sequence(MLExprList(children));
}

MLExprList MLExprFactory::translate_all(Cons* values) {
  MLExprList out;
  for (Cons* c = values; c != nullptr; c = c->tl()) out.push_back(translate(c->hd()));
  return out;
}

MLExprList MLExprFactory::interleave(const MLExprList& items, MLExpr* separator) {
  MLExprList out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out.push_back(separator);
    out.push_back(items[i]);
  }
  return out;
}

MLExpr* MLExprFactory::make_null() { return arena_new<NullExpr>(arena_); }

MLExpr* MLExprFactory::translate(Anyval* value) {
  NestingGuard guard(depth_);
  if (value == nullptr || is_pseudo_pointer(value)) throw MathMLError("unrecognized anyval type");
  switch (value->type) {
    case List: {
      Cons* cells = static_cast<Cons*>(as<sList>(value)->_list);
      if (cells != nullptr && is_kind(cells->_hd, Id)) {
        const char* name = identifier_name(cells->_hd);
        if (MLExpr* special = layout_special(name, cells->tl())) return special;
        return layout_operator(name, translate_all(cells->tl()));
      }
      return translate_list(value);
    }
    case Err: return translate_error(value);
    case Num: return translate_number(value);
    case BigComplex: return translate_big_number(value);
    case Str: return from_string(value);
    case Id: return from_identifier(value);
    case SymExpr: return from_symbolic(value);
    case Mat: return translate(matrix_to_literal_form(gc_, value, false));
    case APair: return from_pair(value);
    case Unit: return from_unit(value);
    default: throw MathMLError("unrecognized anyval type");
  }
}

MLExpr* MLExprFactory::translate_list(Anyval* value) {
  Cons* cells = static_cast<Cons*>(as<sList>(value)->_list);
  if (cells == nullptr) return make_null();
  return make_sequence(interleave(translate_all(cells), lookup_identifier("-comma")));
}

MLExpr* MLExprFactory::translate_error(const sAnyval* value) {
  const auto* e = as<sError>(value);
  std::string text = string_text(e->description) != nullptr ? string_text(e->description) : "";
  if (const char* extra = string_text(e->extended_info)) {
    text.push_back('(');
    text.append(extra);
    text.push_back(')');
  }
  return translate(anyval_format(gc_, "(apply -mkError %s)", text.c_str()));
}

MLExpr* MLExprFactory::translate_number(const sAnyval* value) {
  const scalar_val& z = as<sComplex>(value)->data;
  const bool has_re = std::fabs(z.rp) > NEGLIGIBLE_PART;
  const bool has_im = std::fabs(z.ip) > NEGLIGIBLE_PART;
  // Zero has neither part: it is written as the number 0.
  if (!has_re && !has_im) return make_number("0", false, nullptr, false);
  const std::string re = has_re ? safe_to_string(double_converter(std::fabs(z.rp))) : "";
  const std::string im = has_im ? safe_to_string(double_converter(std::fabs(z.ip))) : "";
  return make_number(has_re ? re.c_str() : nullptr, has_re && z.rp < 0,
                     has_im ? im.c_str() : nullptr, has_im && z.ip < 0);
}

MLExpr* MLExprFactory::translate_big_number(const sAnyval* value) {
  const sAnyval* texts = as<sPair>(value)->_first;
  const char* parts[2] = {nullptr, nullptr};
  if (is_kind(texts, APair)) {
    const auto* pair = as<sPair>(texts);
    if (is_kind(pair->_first, Str)) parts[0] = as<sString>(pair->_first)->data.val;
    if (is_kind(pair->_second, Str)) parts[1] = as<sString>(pair->_second)->data.val;
  }
  bool negative[2] = {false, false};
  for (int i = 0; i < 2; ++i)
    if (parts[i] != nullptr && parts[i][0] == '-') {
      negative[i] = true;
      ++parts[i];
    }
  if (parts[0] == nullptr && parts[1] == nullptr) throw MathMLError("bad number");
  return make_number(parts[0], negative[0], parts[1], negative[1]);
}

}  // namespace mathml
