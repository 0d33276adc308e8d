#include "shared_programs.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "compiler/inline_vector.h"
#include "gcext/gc_containers.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"

namespace {

constexpr char SHAPE_PREFIX[] = "-shape-";
constexpr size_t SHAPE_PREFIX_LENGTH = sizeof SHAPE_PREFIX - 1;

// Names the translator or the compile action read by their text: never taken out.
constexpr const char* SHAPE_RESERVED_NAMES[] = {
    "if",       "READBIN",  "ORIGIN",   "TOL",    "CTOL",        "MAT_COL", "Compile10",
    "IsLambda", "NotifyIntermediate",   "TranslateSymbolicExpression"};

}  // namespace

bool is_input_name(const char* text) {
  if (text[0] != 'i' || text[1] != 'n') return false;
  const char* c = text + 2;
  while (std::isspace(static_cast<unsigned char>(*c))) ++c;
  if (*c == '+' || *c == '-') ++c;
  if (!std::isdigit(static_cast<unsigned char>(*c))) return false;
  while (std::isdigit(static_cast<unsigned char>(*c))) ++c;
  return *c == 0;
}

namespace {

// A worksheet name of letters, digits and "_" (no marks, no font prefix), not an input name.
bool shape_plain_name(const char* text) {
  if (text == nullptr || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (const char* c = text; *c != 0; ++c)
    if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '_') return false;
  for (const char* reserved : SHAPE_RESERVED_NAMES)
    if (reserved[0] == text[0] && std::strcmp(text, reserved) == 0) return false;
  return !is_input_name(text);
}

// Location codes of the numbered form: SHAPE_LOCATION_BASE + the number of the definition's
// code; definitions with codes at or above it are not shared.
constexpr int32_t SHAPE_LOCATION_BASE = 0x7e000000;

// A shape's key as it is written: mostly short, so inside the writer.
using ShapeKeyText = InlineVector<char, 192>;

void append_text(ShapeKeyText& key, const char* text, size_t n) {
  key.append(text, static_cast<uint32_t>(n));
}

template <class T>
void append_bytes(ShapeKeyText& key, const T& value) {
  append_text(key, reinterpret_cast<const char*>(&value), sizeof value);
}

// The key of a definition's sides, gathering the names taken out (in the order of their
// numbers) and the location codes.
class ShapeKeyWriter {
 public:
  ShapeKeyWriter(ItsAllocator* gc, Environment* builtins) : gc_(gc), builtins_(builtins) {}

  // A left side is a worksheet name that is no built-in (it is then numbered), or none.
  bool left(const sAnyval* v) {
    if (v == nullptr) {
      key.push_back('E');
      return true;
    }
    if (!is_kind(v, Id) || !shape_plain_name(identifier_name(v))) return false;
    const int32_t before = count_;
    return write(v) && count_ > before;
  }

  bool write(const sAnyval* v) {
    if (v == nullptr || is_pseudo_pointer(v)) return false;
    switch (v->type) {
      case Num:
        key.push_back('N');
        append_bytes(key, as<sComplex>(v)->data);
        return true;
      case Id: return identifier(as<sIdentifier>(v));
      case List: {
        const sList* list = as<sList>(v);
        key.push_back('L');
        if (!location(list->_error)) return false;
        for (const sCons* c = list->_list; c != nullptr; c = c->_tl)
          if (!write(c->_hd)) return false;
        key.push_back(')');
        return true;
      }
      default: return false;
    }
  }

  std::string_view text() const { return {key.begin(), key.size()}; }

  ShapeKeyText key;
  Cons* names = nullptr;  // in the order of their numbers
  InlineVector<int32_t, 8> locations;

 private:
  // The location code by its number (0 stays 0).
  bool location(int32_t code) {
    if (code >= SHAPE_LOCATION_BASE) return false;
    int32_t number = 0;
    if (code != 0) {
      const int32_t* found = std::find(locations.begin(), locations.end(), code);
      number = static_cast<int32_t>(found - locations.begin()) + 1;
      if (found == locations.end()) locations.push_back(code);
    }
    append_bytes(key, number);
    return true;
  }

  bool identifier(const sIdentifier* id) {
    if (id->_defn != nullptr || id->_symbolic_defn != nullptr) return false;
    const char* text = id->_name != nullptr ? id->_name->data.val : nullptr;
    if (text == nullptr) return false;
    const Anyval* builtin = builtins_->lookup(text);
    if (builtin == nullptr && shape_plain_name(text)) {
      int32_t number = 0;
      const Cons* c = names;
      for (; c != nullptr && !is_named(c->hd(), text); c = c->tl()) ++number;
      if (c == nullptr) {
        Cons* cell = Cons::mk(gc_, value_of(const_cast<sIdentifier*>(id)), nullptr);
        if (last_ != nullptr)
          last_->_tl = cell;
        else
          names = cell;
        last_ = cell;
        ++count_;
      }
      key.push_back('R');
      append_bytes(key, number);
    } else {
      // Built-ins stay as they are: only the deterministic operators.
      if (!is_kind(builtin, Fun) || !kept_deterministic(builtin)) return false;
      key.push_back('B');
      append_text(key, text, std::strlen(text) + 1);
    }
    if (!location(id->_error)) return false;
    append_bytes(key, id->_idtype);
    append_text(key, reinterpret_cast<const char*>(id) + offsetof(sIdentifier, _global),
                sizeof(sIdentifier) - offsetof(sIdentifier, _global));
    return true;
  }

  ItsAllocator* gc_;
  Environment* builtins_;
  int32_t count_ = 0;
  Cons* last_ = nullptr;  // the last cell of names
};

// A copy of the identifier under another name and location code, every other field kept.
Anyval* shape_renamed(ItsAllocator* gc, const sAnyval* v, const char* text, int32_t location) {
  const auto* id = as<sIdentifier>(v);
  aIdentifier* copy = aIdentifier::mk(gc, text, location);
  sString* name = copy->_name;
  *static_cast<sIdentifier*>(copy) = *id;
  copy->_name = name;
  copy->_error = location;
  return value_of(copy);
}

// The number of a numbered text and where its marks begin, or -1.
int32_t shape_number(const char* text, const char** rest) {
  if (text == nullptr || std::strncmp(text, SHAPE_PREFIX, SHAPE_PREFIX_LENGTH) != 0) return -1;
  const char* c = text + SHAPE_PREFIX_LENGTH;
  if (!std::isdigit(static_cast<unsigned char>(*c))) return -1;
  int32_t number = 0;
  for (; std::isdigit(static_cast<unsigned char>(*c)); ++c) number = number * 10 + (*c - '0');
  *rest = c;
  return number;
}

// The texts of the names taken out, by number.
struct ShapeNames {
  const char* const* texts;
  int32_t count;
};

// The text of a name joined with the marks after a number: in the buffer when it fits.
using ShapeNameBuffer = ParameterNames::Buffer;

const char* shape_name_of(ItsAllocator* gc, ShapeNames names, const char* text,
                          ShapeNameBuffer* buffer = nullptr) {
  const char* rest = nullptr;
  const int32_t number = shape_number(text, &rest);
  if (number < 0 || number >= names.count) return text;
  const char* name = names.texts[number];
  if (*rest == 0) return name;
  const size_t n = std::strlen(name);
  const size_t m = std::strlen(rest);
  auto* joined = buffer != nullptr && n + m < sizeof buffer->text
                     ? buffer->text
                     : static_cast<char*>(gc_alloc_checked(n + m + 1, gc));
  std::memcpy(joined, name, n);
  std::memcpy(joined + n, rest, m + 1);
  return joined;
}

// Lists and pairs rebuilt with every identifier renamed by `rename` (null: kept) and every
// location code of identifiers and lists moved by `move`.
template <class Rename, class Move>
Anyval* shape_rebuilt(ItsAllocator* gc, Anyval* v, const Rename& rename, const Move& move) {
  if (v == nullptr || is_pseudo_pointer(v)) return v;
  if (v->type == Id) {
    const char* text = rename(identifier_name(v));
    const int32_t location = move(as<sIdentifier>(v)->_error);
    if (text == nullptr && location == as<sIdentifier>(v)->_error) return v;
    return shape_renamed(gc, v, text != nullptr ? text : identifier_name(v), location);
  }
  if (v->type == APair)
    return value_of(aPair::mk(gc, shape_rebuilt(gc, static_cast<Anyval*>(as<sPair>(v)->_first), rename, move),
                              shape_rebuilt(gc, static_cast<Anyval*>(as<sPair>(v)->_second), rename, move)));
  if (v->type != List) return v;
  Cons* cells = nullptr;
  for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl)
    cells = Cons::mk(gc, shape_rebuilt(gc, static_cast<Anyval*>(c->_hd), rename, move), cells);
  return value_of(aList::mk(gc, engine_cons_reverse_copy(gc, cells), move(as<sList>(v)->_error)));
}

// Asks the inner environment for the definition's names where it is asked for numbers.
class ShapeNamingEnv final : public Environment {
 public:
  ShapeNamingEnv(ItsAllocator* gc, Environment* inner, ShapeNames names)
      : gc_(gc), inner_(inner), names_(names) {}
  Anyval* lookup(const char* name) override {
    ShapeNameBuffer buffer;
    return inner_->lookup(shape_name_of(gc_, names_, name, &buffer));
  }

 private:
  ItsAllocator* gc_;
  Environment* inner_;
  ShapeNames names_;
};

}  // namespace

struct SharedPrograms::Table {
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  ts::gc_unordered_map<std::string, SharedShape*, TextHash, std::equal_to<>> shapes;
};

SharedPrograms::SharedPrograms() : table_(std::make_unique<Table>()) {}
SharedPrograms::~SharedPrograms() = default;

size_t SharedPrograms::size() const { return table_->shapes.size(); }

SharedShape* SharedPrograms::entry(ItsAllocator* gc, std::string_view key) {
  auto found = table_->shapes.find(key);
  if (found != table_->shapes.end()) return found->second;
  if (table_->shapes.size() >= LIMIT) return nullptr;
  auto* shape = new (gc_alloc_checked(sizeof(SharedShape), gc)) SharedShape();
  table_->shapes.emplace(std::string(key), shape);
  return shape;
}

bool ProgramShape::find(ItsAllocator* gc, SharedPrograms* table, Environment* builtins,
                        Anyval* left, Anyval* right) {
  entry_ = nullptr;
  if (table == nullptr || builtins == nullptr) return false;
  ShapeKeyWriter writer(gc, builtins);
  if (!writer.left(left)) return false;
  writer.key.push_back('=');
  if (!writer.write(right)) return false;
  entry_ = table->entry(gc, writer.text());
  if (entry_ == nullptr) return false;
  evaluator_ = table->evaluator();
  names_ = writer.names;
  // The names' texts (kept alive by names_) and the location codes in one block.
  name_count_ = 0;
  for (const Cons* c = names_; c != nullptr; c = c->tl()) ++name_count_;
  location_count_ = static_cast<int32_t>(writer.locations.size());
  auto* texts = static_cast<const char**>(gc_alloc_checked(
      sizeof(const char*) * name_count_ + sizeof(int32_t) * (location_count_ + 1), gc));
  int32_t k = 0;
  for (const Cons* c = names_; c != nullptr; c = c->tl()) texts[k++] = identifier_name(c->hd());
  auto* codes = reinterpret_cast<int32_t*>(texts + name_count_);
  std::copy(writer.locations.begin(), writer.locations.end(), codes);
  texts_ = texts;
  locations_ = codes;
  return true;
}

Anyval* ProgramShape::numbered(ItsAllocator* gc, Anyval* v) const {
  return shape_rebuilt(gc, v, [&](const char* text) -> const char* {
    int32_t k = 0;
    for (const Cons* c = names_; c != nullptr; c = c->tl(), ++k) {
      if (!is_named(c->hd(), text)) continue;
      char number[40];
      std::snprintf(number, sizeof number, "%s%d", SHAPE_PREFIX, k);
      auto* copy = static_cast<char*>(gc_alloc_checked(std::strlen(number) + 1, gc));
      std::strcpy(copy, number);
      return copy;
    }
    return nullptr;
  }, [&](int32_t code) { return numbered_location(code); });
}

int32_t ProgramShape::numbered_location(int32_t code) const {
  for (int32_t k = 0; k < location_count_; ++k)
    if (locations_[k] == code) return SHAPE_LOCATION_BASE + k;
  return code;
}

int32_t ProgramShape::located(int32_t code) const {
  const int32_t k = code - SHAPE_LOCATION_BASE;
  return code >= SHAPE_LOCATION_BASE && k < location_count_ ? locations_[k] : code;
}

bool ProgramShape::moves_location(const sAnyval* v) const {
  if (v == nullptr || is_pseudo_pointer(v)) return false;
  switch (v->type) {
    case Err:
      return located(as<sError>(v)->_error) != as<sError>(v)->_error ||
             moves_location(as<sError>(v)->_next_error);
    case APair:
      return moves_location(as<sPair>(v)->_first) || moves_location(as<sPair>(v)->_second);
    case List:
      if (located(as<sList>(v)->_error) != as<sList>(v)->_error) return true;
      for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl)
        if (moves_location(c->_hd)) return true;
      return false;
    default: return false;
  }
}

Anyval* ProgramShape::located_result(ItsAllocator* gc, Anyval* v) const {
  if (!moves_location(v)) return v;
  if (v->type == Err) {
    const auto* e = as<sError>(v);
    const int32_t code = located(e->_error);
    Anyval* next = located_result(gc, static_cast<Anyval*>(e->_next_error));
    if (code == e->_error && next == e->_next_error) return v;
    aError* copy = aError::mk(gc, static_cast<const aString*>(e->description), code,
                              e->param_no, next);
    copy->extended_info = e->extended_info;
    return value_of(copy);
  }
  if (v->type == APair) {
    Anyval* first = located_result(gc, static_cast<Anyval*>(as<sPair>(v)->_first));
    Anyval* second = located_result(gc, static_cast<Anyval*>(as<sPair>(v)->_second));
    if (first == as<sPair>(v)->_first && second == as<sPair>(v)->_second) return v;
    return value_of(aPair::mk(gc, first, second));
  }
  if (v->type != List) return v;
  bool changed = located(as<sList>(v)->_error) != as<sList>(v)->_error;
  Cons* cells = nullptr;
  for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) {
    Anyval* element = located_result(gc, static_cast<Anyval*>(c->_hd));
    changed = changed || element != c->_hd;
    cells = Cons::mk(gc, element, cells);
  }
  if (!changed) return v;
  return value_of(aList::mk(gc, engine_cons_reverse_copy(gc, cells), located(as<sList>(v)->_error)));
}

bool ProgramShape::is_numbered(const char* text) {
  const char* rest = nullptr;
  return shape_number(text, &rest) >= 0;
}

const char* ProgramShape::name_of(ItsAllocator* gc, const char* text) const {
  return shape_name_of(gc, {texts_, name_count_}, text);
}

const char* ProgramShape::name(ItsAllocator* gc, const sAnyval* parameter,
                               Buffer& buffer) const {
  const char* text = identifier_name(parameter);
  return text != nullptr ? shape_name_of(gc, {texts_, name_count_}, text, &buffer) : nullptr;
}

int32_t ProgramShape::location(const sAnyval* parameter) const {
  return located(as<sIdentifier>(parameter)->_error);
}

Anyval* ProgramShape::named(ItsAllocator* gc, Anyval* v) const {
  if (is_kind(v, Lam)) return named_program(gc, v);
  // A joined text lives only until its identifier is made (which copies it).
  ShapeNameBuffer buffer;
  return shape_rebuilt(gc, v, [&](const char* text) -> const char* {
    const char* name = shape_name_of(gc, {texts_, name_count_}, text, &buffer);
    return name != text ? name : nullptr;
  }, [&](int32_t code) { return located(code); });
}

Anyval* ProgramShape::name_for(ItsAllocator* gc, Anyval* v) const {
  const char* rest = nullptr;
  int32_t number = is_kind(v, Id) ? shape_number(identifier_name(v), &rest) : -1;
  if (number < 0 || *rest != 0) return named(gc, v);
  const Cons* c = names_;
  for (; c != nullptr && number > 0; c = c->tl()) --number;
  return c != nullptr ? c->hd() : v;
}

Cons* ProgramShape::named_list(ItsAllocator* gc, const Cons* list) const {
  Cons* first = nullptr;
  Cons* last = nullptr;
  for (const Cons* c = list; c != nullptr; c = c->tl()) {
    Cons* cell = Cons::mk(gc, named(gc, c->hd()), nullptr);
    if (last != nullptr)
      last->_tl = cell;
    else
      first = cell;
    last = cell;
  }
  return first;
}

Anyval* ProgramShape::named_program(ItsAllocator* gc, Anyval* program) const {
  if (!is_kind(program, Lam)) return program;
  auto* source = static_cast<aLambda*>(as<sLambda>(program));
  aLambda* copy = aLambda::mk(gc, source, static_cast<Anyval*>(source->_closure));
  copy->_local_vars = source->_local_vars;
  copy->_bvs = named_list(gc, static_cast<const Cons*>(source->_bvs));
  return value_of(copy);
}

Environment* ProgramShape::naming_environment(ItsAllocator* gc, Environment* inner) const {
  return new_environment<ShapeNamingEnv>(gc, gc, inner, ShapeNames{texts_, name_count_});
}
