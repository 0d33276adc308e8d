// Value texts and value templates: the readers never crash, fail only in their documented
// ways, and the parseAnyval entries agree with each other. What they read is also run
// through the matrix literal forms and the replacer.
// The collector is created through its ProgID: run with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_collector.h"
#include "platform/class_table.h"
#include "values/allocator.h"
#include "values/message_keys.h"
#include "values/views.h"
#include "valueops/matrix_literals.h"
#include "valueops/parse_anyval.h"
#include "valueops/replacer.h"
#include "valuetemplates/template_matrix.h"
#include "valuetemplates/template_reader.h"

namespace {

ItsAllocator* allocator() { return fuzz::collector(); }

using fuzz::fail;

template <class R>
Anyval* value_of(R* record) {
  return reinterpret_cast<Anyval*>(record);
}

// A structural text of a value; identifiers with their error field when `tags` is set.
void describe(const sAnyval* v, bool tags, std::string& out, int depth = 0) {
  if (depth > 4 * 1000 + 16) fail("value nested deeper than any reader makes");
  if (v == nullptr) {
    out += "null";
    return;
  }
  char buffer[64];
  switch (v->type) {
    case Num:
      std::snprintf(buffer, sizeof buffer, "%a,%a", as<sComplex>(v)->data.rp,
                    as<sComplex>(v)->data.ip);
      out += buffer;
      return;
    case Str:
      out += '"';
      out += as<sString>(v)->data.val;
      out += '"';
      return;
    case Id:
      out += as<aIdentifier>(v)->name();
      if (tags) out += "#" + std::to_string(as<sIdentifier>(v)->_error);
      return;
    case Err:
      out += "<";
      out += as<sError>(v)->description->data.val;
      out += ">";
      return;
    case APair:
      out += "{";
      describe(as<sPair>(v)->_first, tags, out, depth + 1);
      out += " . ";
      describe(as<sPair>(v)->_second, tags, out, depth + 1);
      out += "}";
      return;
    case List:
      out += "(";
      for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) {
        describe(c->_hd, tags, out, depth + 1);
        out += " ";
      }
      out += ")";
      return;
    case Mat:
      std::snprintf(buffer, sizeof buffer, "[%d x %d]", as<sMatrix>(v)->data.dims[0],
                    as<sMatrix>(v)->data.dims[1]);
      out += buffer;
      return;
    default:
      fail("a reader made an unexpected kind", std::to_string(v->type));
  }
}

std::string text_of(const sAnyval* v, bool tags = false) {
  std::string out;
  describe(v, tags, out);
  return out;
}

bool is_error(const sAnyval* v, const char* key) {
  return v != nullptr && v->type == Err &&
         std::strcmp(as<sError>(v)->description->data.val, key) == 0;
}

// Placeholder values that never run out: a list, a matrix, a string and null in turn.
class FuzzArguments final : public TemplateArguments {
 public:
  explicit FuzzArguments(ItsAllocator* gc) : gc_(gc) {}
  Anyval* value() override {
    switch (turn_++ % 4) {
      case 0: return value_of(aList::mk(gc_, cells(), 0));
      case 1: return value_of(matrix());
      case 2: return value_of(aString::mk(gc_, "s"));
      default: return nullptr;
    }
  }
  Cons* cells() override {
    return Cons::mk(gc_, value_of(aIdentifier::mk(gc_, "p")),
                    Cons::mk(gc_, value_of(aString::mk(gc_, "q")), nullptr));
  }
  const char* text() override { return "txt"; }
  int integer() override { return 3; }
  double real() override { return 0.25; }

 private:
  aMatrix* matrix() {
    aMatrix* m = new_real_matrix(gc_, 2, 1);
    m->data.rvp[0] = 1.5;
    return m;
  }
  ItsAllocator* gc_;
  unsigned turn_ = 0;
};

void check_parse_entries(ItsAllocator* gc, const char* text) {
  Anyval* plain = parseAnyval(gc, text);
  Anyval* tagged = parseAnyval(gc, aString::mk(gc, text), 5);
  if (is_error(tagged, keys::PARSE_ERROR)) {
    if (plain != nullptr) fail("string entry failed where the text entry read", text_of(plain));
  } else if (text_of(plain) != text_of(tagged)) {
    fail("entries disagree", text_of(plain) + " / " + text_of(tagged));
  }

  // The cursor entry reads the same first item, then moves strictly forward.
  std::string copy(text);
  char* cursor = copy.data();
  Anyval* first = parseAnyval(gc, cursor);
  if (text_of(first) != text_of(plain)) fail("cursor entry disagrees", text_of(first));
  for (size_t reads = 0; first != nullptr; ++reads) {
    if (reads > copy.size()) fail("cursor entry does not advance");
    char* before = cursor;
    first = parseAnyval(gc, cursor);
    if (first != nullptr && cursor <= before) fail("cursor did not move");
    if (first == nullptr && cursor != before) fail("cursor moved on failure");
  }

  XfnCallContext ctx{gc, nullptr};
  Anyval* entry = parseAnyval(&ctx, value_of(aString::mk(gc, text)));
  if (entry == nullptr) fail("table entry answered null");

  // Whatever was read may be a matrix literal; a matrix made from it converts back.
  Anyval* m = matrix_from_literal_form(gc, plain);
  text_of(matrix_literal_list(gc, m, false, nullptr));
  text_of(matrix_literal_list(gc, m, true, nullptr));

  Anyval* args[] = {value_of(aString::mk(gc, text)), plain, value_of(aString::mk(gc, "v"))};
  if (tsReplacer(&ctx, 3, args) == nullptr) fail("-tsReplacer answered null");
}

void check_template_reader(ItsAllocator* gc, const char* text) {
  const char* cursor = text;
  const size_t length = std::strlen(text);
  FuzzArguments args(gc);
  for (size_t reads = 0; reads <= length; ++reads) {
    const char* before = cursor;
    try {
      text_of(read_template_value_with(gc, &cursor, args));
    } catch (const char* key) {
      if (std::strcmp(key, keys::BAD_FORMAT) != 0 && std::strcmp(key, keys::BAD_NUMBER) != 0 &&
          std::strcmp(key, keys::AT_MUST_BE_FOLLOWED_BY_STRING) != 0)
        fail("unexpected key", key);
      if (cursor != before) fail("template cursor moved on failure");
      return;
    }
    if (cursor <= before) fail("template cursor did not move");
  }
  fail("template reader does not advance");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The readers take NUL-terminated texts: the input up to its first NUL.
  const std::string text(reinterpret_cast<const char*>(data), size);
  ItsAllocator* gc = allocator();
  check_parse_entries(gc, text.c_str());
  check_template_reader(gc, text.c_str());
  return 0;
}
