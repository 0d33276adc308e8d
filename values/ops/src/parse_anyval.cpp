#include "valueops/parse_anyval.h"

#include <new>

#include "parse_anyval_reader.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

using parse_anyval_detail::ParseFailure;
using parse_anyval_detail::read_item;

Anyval* parseAnyval(ItsAllocator* gc, const char* text) {
  try {
    return read_item(gc, text, 0);
  } catch (const ParseFailure&) {
    return nullptr;
  }
}

Anyval* parseAnyval(ItsAllocator* gc, char*& cursor) {
  const char* p = cursor;
  try {
    Anyval* v = read_item(gc, p, 0);
    cursor += p - cursor;
    return v;
  } catch (const ParseFailure&) {
    return nullptr;
  }
}

Anyval* parseAnyval(ItsAllocator* gc, const aString* text, int error_tag) {
  try {
    if (text == nullptr || text->data.val == nullptr) throw ParseFailure{};
    const char* p = text->data.val;
    return read_item(gc, p, error_tag);
  } catch (const std::bad_alloc&) {
    // The shared value: making a new error could fail the same way.
    return reinterpret_cast<Anyval*>(sError_OutOfMemory);
  } catch (...) {
    return reinterpret_cast<Anyval*>(mkError(gc, keys::PARSE_ERROR, 0, 0));
  }
}

Anyval* parseAnyval(XfnCallContext* ctx, aString* text) { return parseAnyval(ctx->gc, text, 0); }

Anyval* parseAnyval(XfnCallContext* ctx, Anyval* text) {
  if (text == nullptr || is_pseudo_pointer(text) || text->type != Str)
    return reinterpret_cast<Anyval*>(mkError(ctx->gc, keys::MUST_BE_STRING, 0, 0));
  // A built-in never answers null: a text without any item is a parse error here.
  Anyval* v = parseAnyval(ctx, reinterpret_cast<aString*>(text));
  return v != nullptr ? v : reinterpret_cast<Anyval*>(mkError(ctx->gc, keys::PARSE_ERROR, 0, 0));
}
