#include "calculator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "result_text.h"
#include "value_printer.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/engine_support.h"

namespace tsrycalc {
namespace {

bool is_evaluation(const Anyval* v) {
  return is_kind(v, List) && as<sList>(v)->_list != nullptr &&
         is_named(as<sList>(v)->_list->_hd, "-EVAL");
}

double number_or_nan(const Anyval* v) {
  if (!is_kind(v, Num) || as<sComplex>(v)->data.ip != 0) return std::nan("");
  return as<sComplex>(v)->data.rp;
}

}  // namespace

Calculator::Calculator(EngineLink& link, const CalcOptions& options, std::ostream& out)
    : link_(link), options_(options), out_(out), handles_(1, 0), requests_(1, nullptr),
      units_(1, nullptr) {
  link_.on_notification([this](const Notification& n) {
    if (options_.trace) pending_.push_back(n);
  });
  IBuiltInEx* b = link_.builtins();
  if (options_.tol) b->put_TOL(*options_.tol);
  if (options_.ctol) b->put_CTOL(*options_.ctol);
  if (options_.origin) b->put_ORIGIN(*options_.origin);
}

Calculator::~Calculator() { link_.on_notification(nullptr); }

int32_t Calculator::handle_of(int k) const {
  return k > 0 && static_cast<size_t>(k) < handles_.size() ? handles_[static_cast<size_t>(k)] : 0;
}

void Calculator::flush_notifications() {
  if (pending_.empty()) return;
  std::map<int32_t, int> numbers;
  for (size_t k = 1; k < handles_.size(); ++k)
    if (handles_[k] != 0) numbers[handles_[k]] = static_cast<int>(k);
  for (const Notification& n : pending_) {
    auto found = numbers.find(n.handle);
    const std::string k = found != numbers.end() ? std::to_string(found->second) : "?";
    if (n.error)
      out_ << "error " << k << ' ' << xfncall::escape_controls(n.key) << '\n';
    else
      out_ << "changed " << k << ' ' << n.status << '\n';
  }
  pending_.clear();
}

void Calculator::run(const Script& script) {
  ItsAllocator* gc = link_.allocator();
  bool printed = false;
  for (const Step& step : script) {
    link_.restart_clock();
    switch (step.kind) {
      case StepKind::Request: {
        handles_.push_back(0);
        requests_.push_back(step.value);
        units_.push_back(nullptr);
        const int32_t h = link_.add(ceComputeRequest::mk(gc, _Eval, step.value, nullptr, nullptr, false));
        handles_.back() = h;
        break;
      }
      case StepKind::Update:
        requests_[static_cast<size_t>(step.request)] = step.value;
        link_.update(handle_of(step.request),
                     ceComputeRequest::mk(gc, _Eval, step.value, nullptr, nullptr, false));
        break;
      case StepKind::Unit:
        units_[static_cast<size_t>(step.request)] = step.value;
        link_.update(handle_of(step.request),
                     ceComputeRequest::mk(gc, _unit_modify, step.value, nullptr, nullptr, false));
        break;
      case StepKind::Remove:
        link_.remove(handle_of(step.request));
        handles_[static_cast<size_t>(step.request)] = 0;
        requests_[static_cast<size_t>(step.request)] = nullptr;
        break;
      case StepKind::Set:
        set_variable(step);
        break;
      case StepKind::Print:
        print_values();
        printed = true;
        break;
    }
    flush_notifications();
  }
  if (!printed) print_values();
}

void Calculator::print_values() {
  for (size_t k = 1; k < handles_.size(); ++k) {
    if (handles_[k] == 0) continue;
    link_.restart_clock();
    Anyval* v = link_.value(handles_[k]);
    flush_notifications();
    // Other requests (definitions, solve-block parts) are shown only when in error.
    if (!is_evaluation(requests_[k]) && !is_kind(v, Err)) continue;
    const Printing printing{link_.allocator(), link_.units(), link_.translator()};
    out_ << k << ": " << result_text(v, printing);
    // A value shown in the unit of its unit modification carries that unit's name.
    const bool plain = v != nullptr && !is_kind(v, Err) && !is_kind(v, Str) &&
                       (!is_kind(v, APair) || unit_text(as<sPair>(v)->_second, link_.units()).empty());
    if (units_[k] != nullptr && plain) out_ << ' ' << result_text(units_[k], printing);
    out_ << '\n';
  }
  out_.flush();
}

void Calculator::set_variable(const Step& step) {
  IBuiltInEx* b = link_.builtins();
  const double x = number_or_nan(step.value);
  const std::string& name = step.name;
  // The numeric built-in variables go through their own setters; anything else by name.
  if (name == "TOL" && !std::isnan(x)) {
    b->put_TOL(x);
  } else if (name == "CTOL" && !std::isnan(x)) {
    b->put_CTOL(x);
  } else if ((name == "ORIGIN" || name == "PRNPRECISION" || name == "PRNCOLWIDTH") &&
             !std::isnan(x) && std::fabs(x) <= 16000000 && x == std::trunc(x)) {
    const auto n = static_cast<int32_t>(x);
    if (name == "ORIGIN") b->put_ORIGIN(n);
    if (name == "PRNPRECISION") b->put_PRNPRECISION(n);
    if (name == "PRNCOLWIDTH") b->put_PRNCOLWIDTH(n);
  } else {
    b->SetVariable(name.c_str(), step.value);
  }
}

void Calculator::clear() {
  for (size_t k = handles_.size(); k-- > 1;) {
    if (handles_[k] != 0) link_.remove(handles_[k]);
    handles_[k] = 0;
  }
  pending_.clear();
}

}  // namespace tsrycalc
