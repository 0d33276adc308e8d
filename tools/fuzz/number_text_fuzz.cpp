// Texts for the string built-ins: the number reader never crashes and fails only with its
// documented key; str2num agrees with it; what num2str writes reads back; the character-code
// conversions undo each other; searches and pieces agree with the standard library.
// The collector is created through its ProgID: run with TESSARY_HOME set to the build home.
#include <cmath>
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
#include "xfn/strings.h"

namespace {

ItsAllocator* allocator() { return fuzz::collector(); }

using fuzz::fail;

template <class R>
Anyval* value_of(R* record) {
  return reinterpret_cast<Anyval*>(record);
}

const char* error_key(const Anyval* v) {
  if (v == nullptr) fail("an entry answered null");
  return v->type == Err ? as<sError>(static_cast<const sAnyval*>(v))->description->data.val
                        : nullptr;
}

const char* text_of(const Anyval* v) {
  if (v == nullptr || v->type != Str) fail("not a string", error_key(v) ? error_key(v) : "");
  return as<sString>(static_cast<const sAnyval*>(v))->data.val;
}

double real_of(const Anyval* v) {
  if (v == nullptr || v->type != Num) fail("not a number", error_key(v) ? error_key(v) : "");
  return as<sComplex>(static_cast<const sAnyval*>(v))->data.rp;
}

bool close(double a, double b) {
  if (std::fabs(a) < 1e-290 || std::fabs(a) > 1e300) return true;  // few digits or overflow
  return std::fabs(a - b) <= 1e-14 * std::fabs(a);
}

void check_numbers(XfnCallContext* ctx, const std::string& text) {
  double re = 0;
  double im = 0;
  bool read = false;
  try {
    read = parseComplex(text.c_str(), re, im);
  } catch (const char* key) {
    if (std::strcmp(key, keys::INVALID_ARGUMENTS) != 0) fail("unexpected key", key);
  }
  Anyval* number = str2num(ctx, value_of(aString::mk(ctx->gc, text.c_str())));
  const char* key = error_key(number);
  if (!read) {
    if (key == nullptr || std::strcmp(key, keys::INVALID_ARGUMENTS) != 0)
      fail("str2num read what parseComplex refused", text);
    return;
  }
  // A part beyond the double range is a floating-point fault of the entry.
  if (key != nullptr) {
    if (std::strcmp(key, keys::OVERFLOW) != 0 && std::strcmp(key, keys::FLOATING_POINT_ERROR) != 0)
      fail("str2num refused what parseComplex read", key);
    return;
  }
  const scalar_val& z = as<sComplex>(static_cast<const sAnyval*>(number))->data;
  if (!(z.rp == re || (std::isnan(z.rp) && std::isnan(re))) ||
      !(z.ip == im || (std::isnan(z.ip) && std::isnan(im))))
    fail("str2num and parseComplex disagree", text);
  if (!std::isfinite(re) || !std::isfinite(im)) return;

  const std::string written = text_of(num2str(ctx, number));
  double re2 = 0;
  double im2 = 0;
  if (!parseComplex(written.c_str(), re2, im2)) fail("num2str text does not read back", written);
  if (!close(re, re2) || !close(im, im2)) fail("num2str text reads back differently", written);
}

aComplex* number_of(XfnCallContext* ctx, size_t k) {
  sComplex* z = nullptr;
  if (FAILED(ctx->gc->mkComplex(&z)) || z == nullptr) fail("no number");
  z->type = Num;
  z->data = {static_cast<double>(k), 0};
  return static_cast<aComplex*>(z);
}

void check_bytes(XfnCallContext* ctx, const std::string& text) {
  Anyval* s = value_of(aString::mk(ctx->gc, text.c_str()));
  if (real_of(ts_strlen(ctx, s)) != static_cast<double>(text.size())) fail("strlen");
  if (std::strcmp(text_of(vec2str(ctx, str2vec(ctx, s))), text.c_str()) != 0)
    fail("vec2str does not undo str2vec", text);

  // Pieces and searches at a few positions, the pattern taken from the text itself.
  const size_t n = text.size();
  const size_t positions[] = {0, n / 3, n / 2, n, n + 1};
  for (size_t start : positions) {
    for (size_t count : {size_t{0}, size_t{1}, n / 2 + 1, n + 5}) {
      Anyval* piece =
          substr(ctx, s, value_of(number_of(ctx, start)), value_of(number_of(ctx, count)));
      const std::string expected = start < n ? text.substr(start, count) : std::string();
      if (expected != text_of(piece)) fail("substr", text);

      Anyval* found = search(ctx, s, piece, value_of(number_of(ctx, start)));
      const size_t at = start <= n ? text.find(expected, start) : std::string::npos;
      const double want = at == std::string::npos ? -1.0 : static_cast<double>(at);
      if (real_of(found) != want) fail("search", text);
    }
  }
  if (string_less(ctx, s, s)->type != Num || real_of(string_less(ctx, s, s)) != 0)
    fail("a text sorts before itself", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The built-ins take NUL-terminated texts: the input up to its first NUL.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text(bytes.c_str());
  XfnCallContext ctx{allocator(), nullptr};
  check_numbers(&ctx, text);
  check_bytes(&ctx, text);
  return 0;
}
