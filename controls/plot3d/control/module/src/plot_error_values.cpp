#include "plot_error_values.h"

#include <cstdio>

#include "platform/message_texts.h"
#include "valuehelpers/exception_names.h"
#include "values/allocator.h"
#include "values/records.h"
#include "values/views.h"

namespace plot3d {
namespace {

constexpr const char* kUnknownError = "Unknown error";

// A location code built level by level, the first level in the lowest bits (as ErrorNode,
// wrapping after sixteen levels).
class LevelCode {
 public:
  explicit LevelCode(uint32_t code = 0, int levels = 0) : code_(code), bit_(2 * levels) {}
  LevelCode& level(uint32_t index) {
    code_ |= (index & 3u) << (bit_ & 31);
    bit_ += 2;
    return *this;
  }
  LevelCode& levels(int count, uint32_t index) {
    for (int k = 0; k < count; ++k) level(index);
    return *this;
  }
  // The last of a chain of `count` places taken at place `place` (1-based): one level 1 for
  // each place after it, then 1 for the first place and 2 for any other.
  LevelCode& place(int count, int place) {
    return levels(count - place, 1).level(place == 1 ? 1 : 2);
  }
  int code() const { return static_cast<int>(code_); }
  int bits() const { return bit_; }

 private:
  uint32_t code_;
  int bit_;
};

// Levels 2, 2: the plot's one input.
constexpr int kSingleInput = 10;

LevelCode input_levels(int list_length, int argument) {
  if (list_length == 1) return LevelCode(kSingleInput, 2);
  return LevelCode().level(2).level(2).place(list_length, argument);
}

std::string status_text(int32_t code) {
  char text[160];
  std::snprintf(text, sizeof text, Msg("Plot3DStatusFailure"), static_cast<unsigned>(code));
  return text;
}

const char* error_description(const sAnyval* v) {
  if (v == nullptr || v->type != Err) return nullptr;
  const sString* d = reinterpret_cast<const sError*>(v)->description;
  return d != nullptr ? d->data.val : nullptr;
}

}  // namespace

int input_error_location(int list_length, int argument) {
  if (argument <= 0) return 0;
  if (list_length == 0 || list_length == 1 || argument > list_length) return kSingleInput;
  return input_levels(list_length, argument).code();
}

int element_error_location(int list_length, int argument, int element_rows, int element) {
  const int input = input_error_location(list_length, argument);
  if (list_length == 0 || argument <= 0 || argument > list_length || element <= 0 || element > element_rows)
    return input;
  return input_levels(list_length, argument).level(2).place(element_rows, element).code();
}

std::string plot_error_text(const EngineInputError& failure) {
  using Kind = EngineInputError::Kind;
  switch (failure.kind) {
    case Kind::described:
    case Kind::sampling: return failure.message;
    case Kind::status:
    case Kind::exception: return status_text(failure.code);
    case Kind::processor: return exception_message_key(static_cast<uint32_t>(failure.code));
    case Kind::unknown: break;
  }
  return kUnknownError;
}

sAnyval* plot_error_chain(XfnCallContext* ctx, const std::vector<EngineInputError>& failures,
                          const GraphicsPackEntries& pack) {
  ItsAllocator* gc = ctx != nullptr ? ctx->gc : nullptr;
  if (gc == nullptr) return nullptr;
  // Made from the last, so that each is made with its successor.
  Anyval* chain = nullptr;
  for (auto f = failures.rbegin(); f != failures.rend(); ++f) {
    std::string text = plot_error_text(*f);
    if (text.empty() && f->kind == EngineInputError::Kind::sampling) {
      if (pack.error == nullptr) continue;
      const char* described = error_description(reinterpret_cast<const sAnyval*>(pack.error(ctx, f->code, f->location)));
      if (described == nullptr) continue;
      text = described;
    }
    if (aError* e = aError::mk(gc, text.c_str(), 0, f->location, chain, nullptr)) chain = reinterpret_cast<Anyval*>(e);
  }
  return reinterpret_cast<sAnyval*>(chain);
}

}  // namespace plot3d
