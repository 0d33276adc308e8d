// Keyword recognition, keyword item lists and the other exported helpers of the bridge.
#include "symbridge/keywords.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "anyval_to_str.h"
#include "keyword_set.h"
#include "value_of.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "valuetemplates/template_reader.h"

namespace symbridge {
namespace {

struct KeywordSet {
  std::set<std::string> names;
  bool filled = false;
};

// Process-wide, filled by the first symbolic engine; the engine's thread only.
KeywordSet& keyword_set() {
  static KeywordSet set;
  return set;
}

struct InfixOperator {
  std::string_view worksheet;
  const char* kernel;
};
constexpr InfixOperator kInfix[] = {{"-lthan", "<"},  {"-gthan", ">"},   {"-GTEQ", ">="},
                                    {"-LTEQ", "<="}, {"-EQUALS", "="}, {"-NOTEQUALS", "<>"}};

// Lists nested deeper than this are kept whole rather than flattened.
constexpr int kMaxFlattenDepth = 1000;

const char* value_text(const sAnyval* v) {
  if (v == nullptr) return nullptr;
  switch (v->type) {
    case Id: return as<aIdentifier>(v)->name();
    case Str: return as<sString>(v)->data.val;
    case SymExpr: return as<sSymbolicExpression>(v)->data.val;
    default: return nullptr;
  }
}

const char* builtin_name(const sAnyval* v) {
  if (v == nullptr || v->type != Fun) return nullptr;
  const sString* name = as<sFunction>(v)->data.english_name;
  return name ? name->data.val : nullptr;
}

class Flattener {
 public:
  explicit Flattener(ItsAllocator* gc) : gc_(gc) {}

  Cons* flatten(Cons* items, int depth) {
    Cons* first = nullptr;
    Cons* last = nullptr;
    for (Cons* c = items; c != nullptr; c = c->tl()) {
      const char* name = c->hd() && c->hd()->type == Id ? as<aIdentifier>(c->hd())->name() : nullptr;
      if (name && (std::strcmp(name, "-TREE_LIST_OP") == 0 || std::strcmp(name, "-TREE_SEQUENCE_OP") == 0))
        continue;
      one(c->hd(), depth, first, last);
    }
    return first;
  }

 private:
  void append(Anyval* v, Cons*& first, Cons*& last) {
    Cons* cell = Cons::mk(gc_, v, nullptr);
    if (last) last->_tl = cell;
    else first = cell;
    last = cell;
  }

  void one(Anyval* v, int depth, Cons*& first, Cons*& last) {
    if (v != nullptr && v->type == List && as<sList>(v)->_list != nullptr && depth < kMaxFlattenDepth) {
      Cons* elements = flatten(static_cast<Cons*>(as<sList>(v)->_list), depth + 1);
      Anyval* head = elements ? elements->hd() : nullptr;
      if (head && (keyword_name(head) || (head->type == Id && translate_as_infix_binary(head)))) {
        for (Cons* c = elements; c != nullptr; c = c->tl()) append(c->hd(), first, last);
        return;
      }
      if (const char* name = builtin_name(head)) elements->_hd = value_of(aIdentifier::mk(gc_, name));
      append(value_of(aList::mk(gc_, elements, 0)), first, last);
      return;
    }
    if (const char* name = builtin_name(v)) {
      for (const InfixOperator& op : kInfix)
        if (op.worksheet == name) {
          append(value_of(aIdentifier::mk(gc_, name)), first, last);
          return;
        }
    }
    append(v, first, last);
  }

  ItsAllocator* gc_;
};

}  // namespace

void fill_keyword_set(const std::vector<std::string>& names) {
  keyword_set().names.insert(names.begin(), names.end());
  keyword_set().filled = true;
}

void reset_keyword_set() {
  keyword_set().names.clear();
  keyword_set().filled = false;
}

bool keyword_set_filled() { return keyword_set().filled; }

namespace {

// The words that modify a keyword (convert, parfrac; simplify, trig; assume = real ...):
// written as they stand, though the kernel names them.
constexpr std::string_view kModifiers[] = {"parfrac", "RealRange", "real", "ln", "exp", "tan", "trig", "sincos"};

const char* modifier_name(const sAnyval* v) {
  const char* text = value_text(v);
  if (text == nullptr) return nullptr;
  for (std::string_view modifier : kModifiers)
    if (modifier == text) return text;
  return nullptr;
}

}  // namespace

bool is_keyword_text(const char* text) {
  if (text == nullptr) return false;
  for (std::string_view modifier : kModifiers)
    if (modifier == text) return false;
  if (std::strcmp(text, "dead_series") == 0) return true;
  return keyword_set().names.count(text) > 0;
}

TransResult translate_keyword_items(CAnyvalToStr& writer, const Cons* chain) {
  auto element = [&](const sAnyval* v) -> TransResult {
    if (const char* k = keyword_name(const_cast<Anyval*>(static_cast<const Anyval*>(v)))) return k;
    if (const char* m = modifier_name(v)) return m;
    return writer.translate_value(v, true);
  };
  auto is_keyword = [](const sCons* c) {
    return keyword_name(static_cast<Anyval*>(c->_hd)) != nullptr;
  };
  TransResult text;
  const sCons* c = chain;
  while (c != nullptr) {
    bool keyword = false;
    if (const char* op = translate_as_infix_binary(static_cast<Anyval*>(c->_hd))) {
      if (c->_tl == nullptr || c->_tl->_tl == nullptr) throw keys::KERNEL_FAIL;
      text += element(c->_tl->_hd) + op + element(c->_tl->_tl->_hd);
      c = c->_tl->_tl->_tl;
    } else {
      keyword = is_keyword(c);
      text += element(c->_hd);
      c = c->_tl;
    }
    if (keyword) {
      if (c != nullptr) text += is_keyword(c) ? "," : ",[";
    } else {
      text += c == nullptr ? "]" : is_keyword(c) ? "]," : ",";
    }
  }
  return text;
}

}  // namespace symbridge

const char* keyword_name(Anyval* value) {
  const char* text = symbridge::value_text(value);
  if (text == nullptr) return nullptr;
  int skip = -1;
  std::sscanf(text, "_FONT_%*d_%n", &skip);
  if (skip > 0) text += skip;
  return symbridge::is_keyword_text(text) ? text : nullptr;
}

Cons* flatten_keyword_list(ItsAllocator* gc, Cons* items) {
  return symbridge::Flattener(gc).flatten(items, 0);
}

const char* translate_as_infix_binary(Anyval* value) {
  const char* text = symbridge::value_text(value);
  if (text == nullptr) return nullptr;
  for (const symbridge::InfixOperator& op : symbridge::kInfix)
    if (op.worksheet == text) return op.kernel;
  return nullptr;
}

Anyval* maple_quote(ItsAllocator* gc, Anyval* value, bool r) {
  if (value == nullptr || value->type != List) return anyval_format(gc, "'%a", value);
  Cons* items = static_cast<Cons*>(as<sList>(value)->_list);
  const char* head = items && items->hd() && items->hd()->type == Id ? as<aIdentifier>(items->hd())->name() : nullptr;
  if (head && std::strcmp(head, "-NUMERIC_EVAL") == 0) return value;
  if (head && std::strcmp(head, "-SYMBOLIC_EVAL") == 0)
    return items->tl() ? maple_quote(gc, items->tl()->hd(), r) : value;
  Cons* quoted = nullptr;
  Cons* last = nullptr;
  for (Cons* c = items; c != nullptr; c = c->tl()) {
    Cons* cell = Cons::mk(gc, maple_quote(gc, c->hd(), true), nullptr);
    if (last) last->_tl = cell;
    else quoted = cell;
    last = cell;
  }
  return anyval_format(gc, "(-SYMBOLIC_EVAL   (%a (-NUMERIC_EVAL (-mkListOfUV ^%c))))",
                       r ? maple_quote_r_sUnIdent : maple_quote_sUnIdent, quoted);
}

void zedorevo_free_globals() { symbridge::keyword_set().names.clear(); }
