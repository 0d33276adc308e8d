#include "valuehelpers/error_text.h"

#include "valuehelpers/shown_names.h"
#include "values/message_keys.h"

namespace ts {
namespace {

// The error's extra text ("m and s" of incompatible units); the name of an undefined variable
// as its user wrote it. Empty when it has none.
std::string extra_of(const sError* e) {
  const sString* extra = e->extended_info;
  if (extra == nullptr || is_pseudo_pointer(extra) || extra->data.val == nullptr) return {};
  if (error_key_of(e) == keys::UNDEFINED_VARIABLE) return written_name(extra->data.val);
  return extra->data.val;
}

}  // namespace

std::string error_key_of(const sError* e) {
  return e != nullptr && e->description != nullptr && !is_pseudo_pointer(e->description) &&
                 e->description->data.val != nullptr
             ? std::string(e->description->data.val)
             : std::string();
}

std::string error_place_text(const sError* error, int32_t argument, const std::string& name,
                             const std::string& function) {
  if (error == nullptr) return {};
  const std::string extra = extra_of(error);
  // The built-in and why its pack could not be loaded, wherever the error is hung.
  if (error_key_of(error) == keys::PACK_NOT_LOADED && !extra.empty()) return ": " + extra;
  if (!name.empty()) {
    std::string place = ": " + name;
    if (argument != 0) place += " (argument " + std::to_string(argument) + ")";
    return place;
  }
  std::string place = extra.empty() ? std::string() : ": " + extra;
  if (argument != 0)
    place += " (argument " + std::to_string(argument) + (function.empty() ? "" : " of " + function) + ")";
  return place;
}

std::string message_with_place(std::string message, const std::string& place) {
  const bool sentence = !place.empty() && !message.empty() && message.back() == '.';
  if (sentence) message.pop_back();
  return message + place + (sentence ? "." : "");
}

}  // namespace ts
