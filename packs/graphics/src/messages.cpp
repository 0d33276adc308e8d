// The pack's message table and its error values.
#include "graphics/graphics.h"
#include "valuehelpers/value_casts.h"

namespace {

constexpr const char* kMessages[] = {
    "",
#define X(number, text) text,
#include "messages.def"
#undef X
};
static_assert(std::size(kMessages) == 62, "messages 1 to 61");

}  // namespace

const char* graphics_message(int n) {
  return n >= 1 && n < static_cast<int>(std::size(kMessages)) ? kMessages[n] : "";
}

Anyval* graphics_error(XfnCallContext* ctx, int n, int argument) {
  return reinterpret_cast<Anyval*>(aError::mk(ctx->gc, graphics_message(n), 0, argument, nullptr, nullptr));
}

Anyval* GetGraphicsLibError(XfnCallContext* ctx, const int& message, const int& argument) {
  return graphics_error(ctx, message, argument);
}

extern "C" __attribute__((visibility("default"))) Anyval* graphics_GetGraphicsLibError(
    XfnCallContext* ctx, const int& message, const int& argument) {
  return GetGraphicsLibError(ctx, message, argument);
}
