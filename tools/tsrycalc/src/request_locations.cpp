#include "request_locations.h"

#include <algorithm>

#include "platform/message_texts.h"
#include "script_names.h"
#include "value_printer.h"
#include "valuehelpers/error_text.h"
#include "valuehelpers/value_kinds.h"
#include "values/message_keys.h"

namespace tsrycalc {
namespace {

constexpr int MAX_DEPTH = 256;  // deeper elements keep the reader's code 0
constexpr size_t MAX_CODES = 1u << 30;

// A name of the request as its user wrote it.
std::string name_of(const sAnyval* id) {
  const char* text = identifier_name(id);
  return ts::written_name(text != nullptr ? text : "");
}

// The name of a place where the error is hung; empty for the request's own words
// ("-PLACEHOLDER"), which stand for no name a user sees.
std::string place_name_of(const sAnyval* id) {
  const char* text = identifier_name(id);
  return text != nullptr && text[0] == '-' ? std::string() : name_of(id);
}

}  // namespace

std::string error_text_at(const sError* error, int32_t argument, const std::string& name,
                          const std::string& function, bool texts) {
  const std::string key = ts::error_key_of(error);
  const std::string message = texts ? std::string(Msg(key.c_str())) : key;
  return "error: " + xfncall::escape_controls(
                         ts::message_with_place(message, ts::error_place_text(error, argument, name, function)));
}

std::string empty_placeholder_text(int operand, const std::string& operation) {
  std::string text = "the empty placeholder";
  if (operand > 0 && !operation.empty())
    text += " (operand " + std::to_string(operand) + " of " + operation + ")";
  return text;
}

namespace {

// Every list and name of a request in the order their codes are given, each with the list that
// holds it (a pair's elements belong to the pair's list). `visit(element, list)` answers false
// to stop the walk; walk answers false when it was stopped.
template <class Visit>
bool walk(const sAnyval* v, int depth, const sAnyval* list, Visit& visit) {
  if (v == nullptr || is_pseudo_pointer(v) || depth > MAX_DEPTH) return true;
  if (is_kind(v, Id)) return visit(v, list);
  if (is_kind(v, List)) {
    if (!visit(v, list)) return false;
    for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl)
      if (!walk(c->_hd, depth + 1, v, visit)) return false;
    return true;
  }
  if (is_kind(v, APair))
    return walk(as<sPair>(v)->_first, depth + 1, list, visit) &&
           walk(as<sPair>(v)->_second, depth + 1, list, visit);
  return true;
}

}  // namespace

void RequestLocations::tag(Anyval* request) {
  const int32_t first = next_code_;
  auto code = [this](const sAnyval* v, const sAnyval*) {
    if (static_cast<size_t>(next_code_ - FIRST_CODE) >= MAX_CODES) return false;
    auto* element = const_cast<sAnyval*>(v);
    if (is_kind(element, Id))
      as<sIdentifier>(element)->_error = next_code_;
    else
      as<sList>(element)->_error = next_code_;
    ++next_code_;
    return true;
  };
  walk(request, 0, nullptr, code);
  if (next_code_ == first) return;
  requests_.push_back(request);
  first_codes_.push_back(first);
}

RequestLocations::Place RequestLocations::place(int32_t code) const {
  if (code < FIRST_CODE || code >= next_code_) return {};
  // The last request whose first code is not above the code holds it.
  const auto after = std::upper_bound(first_codes_.begin(), first_codes_.end(), code);
  const auto k = static_cast<size_t>(after - first_codes_.begin()) - 1;
  int32_t at = first_codes_[k];
  Place found;
  auto find = [&](const sAnyval* v, const sAnyval* list) {
    if (at++ != code) return true;
    found = {v, list};
    return false;
  };
  walk(requests_[k], 0, nullptr, find);
  return found;
}

// The placeholder's operand number and the operation of the list that holds it.
std::string RequestLocations::placeholder_place(const Place& at) const {
  if (at.list == nullptr || !is_kind(at.list, List)) return empty_placeholder_text(0, {});
  const sCons* items = as<sList>(at.list)->_list;
  if (items == nullptr || !is_kind(items->_hd, Id)) return empty_placeholder_text(0, {});
  int operand = 0;
  for (const sCons* c = items->_tl; c != nullptr; c = c->_tl) {
    ++operand;
    if (c->_hd == at.node) return empty_placeholder_text(operand, name_of(items->_hd));
  }
  return empty_placeholder_text(0, {});
}

std::string RequestLocations::describe(const sError* error, bool texts) const {
  // The innermost place of ours along the chain, with the argument number given there.
  Place at;
  int32_t argument = error->param_no;
  int links = 0;
  for (const sAnyval* e = reinterpret_cast<const sAnyval*>(error); e != nullptr && !is_pseudo_pointer(e) && e->type == Err && links < 1000;
       e = as<sError>(e)->_next_error, ++links) {
    if (const Place p = place(as<sError>(e)->_error); p.node != nullptr) {
      at = p;
      argument = as<sError>(e)->param_no;
    }
  }
  if (at.node != nullptr && is_kind(at.node, Id)) {
    const char* text = identifier_name(at.node);
    const bool placeholder = text != nullptr && std::string_view(text) == "-PLACEHOLDER";
    return error_text_at(error, argument, placeholder ? placeholder_place(at) : place_name_of(at.node), {}, texts);
  }
  const sCons* items = at.node != nullptr ? as<sList>(at.node)->_list : nullptr;
  const bool named = items != nullptr && is_kind(items->_hd, Id);
  return error_text_at(error, argument, {}, named ? name_of(items->_hd) : std::string(), texts);
}

}  // namespace tsrycalc
