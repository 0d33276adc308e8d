#include "calculator.h"

#include <cmath>
#include <map>

#include "builtin_names.h"
#include "result_text.h"
#include "script_names.h"
#include "value_printer.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/engine_support.h"
#include "values/message_keys.h"

namespace tsrycalc {
namespace {

// The error a request shows for a failure of the engine's interface.
std::string failure_text(HRESULT hr) {
  if (hr == E_OUTOFMEMORY) return keys::OUT_OF_MEMORY;
  return "the engine answered " + ts::hresult_text(hr);
}

bool is_evaluation(const Anyval* v) {
  return is_kind(v, List) && as<sList>(v)->_list != nullptr &&
         is_named(as<sList>(v)->_list->_hd, "-EVAL");
}

}  // namespace

Calculator::Calculator(EngineLink& link, const CalcOptions& options, std::ostream& out,
                       std::ostream& errors)
    : link_(link), options_(options), out_(out), errors_(errors),
      builtin_names_(link.allocator(), link.functions()), handles_(1, 0),
      shown_(1, Shown::removed), units_(1, nullptr), changed_(1, false), refused_(1, S_OK),
      unit_refused_(1, S_OK) {
  link_.on_notification([this](const Notification& n) {
    if (options_.trace) pending_.push_back(n);
  });
  IBuiltInEx* b = link_.builtins();
  const auto set = [](HRESULT hr, const char* call) {
    if (FAILED(hr))
      throw std::runtime_error(std::string("the engine answered a failure to ") + call + " (" +
                               ts::hresult_text(hr) + ")");
  };
  if (options_.tol) set(b->put_TOL(*options_.tol), "put_TOL");
  if (options_.ctol) set(b->put_CTOL(*options_.ctol), "put_CTOL");
  if (options_.origin) set(b->put_ORIGIN(*options_.origin), "put_ORIGIN");
  if (options_.timeout) link_.limit_script(*options_.timeout);
  reduce_units_ = options_.reduce_units;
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

void Calculator::report_failures(int line, int request) {
  for (const std::string& failure : link_.take_failures()) {
    ++failures_;
    out_.flush();
    errors_ << "tsrycalc: ";
    // A request's failure carries its number K, as its value line does, and the line.
    if (request > 0) errors_ << "request " << request << ", ";
    if (line > 0) errors_ << "line " << line << ": ";
    errors_ << "the engine's " << failure << '\n';
  }
}

HRESULT Calculator::send(Anyval* value, int32_t handle, int32_t* added) {
  ItsAllocator* gc = link_.allocator();
  // The script's value is the request the engine keeps: its built-in names are the proxy's own
  // already, so the proxy's compaction copies none of its lists.
  value = builtin_names_.take(value);
  locations_.tag(value);
  sceComputeRequest* request = ceComputeRequest::mk(gc, _Eval, value, nullptr, nullptr, false);
  if (added == nullptr) return link_.update(handle, request);
  HRESULT answer = S_OK;
  *added = link_.add(request, &answer);
  return answer;
}

void Calculator::run(const Script& script) {
  ItsAllocator* gc = link_.allocator();
  bool printed = false;
  for (const Step& step : script) {
    link_.restart_clock();
    const auto k = static_cast<size_t>(step.request);
    switch (step.kind) {
      case StepKind::Request: {
        handles_.push_back(0);
        shown_.push_back(is_evaluation(step.value) ? Shown::evaluation : Shown::other);
        units_.push_back(nullptr);
        changed_.push_back(true);
        refused_.push_back(S_OK);
        unit_refused_.push_back(S_OK);
        refused_.back() = send(step.value, 0, &handles_.back());
        break;
      }
      case StepKind::Update: {
        shown_[k] = is_evaluation(step.value) ? Shown::evaluation : Shown::other;
        changed_[k] = true;
        const HRESULT hr = send(step.value, handle_of(step.request), nullptr);
        if (handle_of(step.request) != 0) refused_[k] = hr;  // one the engine never took stays refused
        break;
      }
      case StepKind::Unit: {
        units_[k] = builtin_names_.take(step.value);
        changed_[k] = true;
        sceComputeRequest* request = ceComputeRequest::mk(gc, _unit_modify, units_[k], nullptr, nullptr, false);
        const HRESULT hr = link_.update(handle_of(step.request), request);
        if (handle_of(step.request) != 0) unit_refused_[k] = hr;
        break;
      }
      case StepKind::Remove:
        link_.remove(handle_of(step.request));
        handles_[k] = 0;
        shown_[k] = Shown::removed;
        refused_[k] = unit_refused_[k] = S_OK;
        break;
      case StepKind::Set:
        set_variable(step);
        break;
      case StepKind::ReduceUnits:
        reduce_units_ = step.request != 0;
        break;
      case StepKind::Print:
        print_values(false);
        printed = true;
        break;
    }
    flush_notifications();
    const bool of_request = step.kind == StepKind::Request || step.kind == StepKind::Update ||
                            step.kind == StepKind::Unit || step.kind == StepKind::Remove;
    report_failures(step.line, of_request ? step.request : 0);
    if (link_.script_time_up()) throw TimeUp(step.line);
  }
  print_values(printed);
  report_failures(0);
  if (link_.script_time_up()) throw TimeUp(0);
}

void Calculator::print_values(bool only_changed) {
  for (size_t k = 1; k < handles_.size(); ++k) {
    if (shown_[k] == Shown::removed || (only_changed && !changed_[k])) continue;
    changed_[k] = false;
    link_.restart_clock();
    HRESULT read = S_OK;
    Anyval* v = handles_[k] != 0 ? link_.value(handles_[k], &read) : nullptr;
    flush_notifications();
    // A request the engine did not take, or whose value it could not give, has no value of
    // its own to show: the engine's failure is its error.
    const HRESULT failure = FAILED(refused_[k]) ? refused_[k] : FAILED(unit_refused_[k]) ? unit_refused_[k] : read;
    if (FAILED(failure) && !is_kind(v, Err)) {
      out_ << k << ": error: " << failure_text(failure) << '\n';
      continue;
    }
    // Other requests (definitions, solve-block parts) are shown only when in error.
    if (shown_[k] != Shown::evaluation && !is_kind(v, Err)) continue;
    const std::string prefix = std::to_string(k) + ": ";
    Printing printing{link_.allocator(), link_.units(), link_.translator()};
    printing.digits = options_.digits;
    printing.indent = prefix.size();
    printing.locations = &locations_;
    printing.reduce_units = reduce_units_;
    printing.message_texts = options_.message_texts;
    out_ << prefix << result_text_in_unit(v, units_[k], printing) << '\n';
  }
  out_.flush();
}

void Calculator::set_variable(const Step& step) {
  IBuiltInEx* b = link_.builtins();
  const std::string& name = step.name;
  HRESULT hr = S_OK;
  // The numeric built-in variables (checked by the script reader) go through their own setters;
  // anything else by name.
  if (is_kind(step.value, Num) && (name == "TOL" || name == "CTOL")) {
    const double x = as<sComplex>(step.value)->data.rp;
    hr = name == "TOL" ? b->put_TOL(x) : b->put_CTOL(x);
  } else if (is_kind(step.value, Num) &&
             (name == "ORIGIN" || name == "PRNPRECISION" || name == "PRNCOLWIDTH")) {
    const auto n = static_cast<int32_t>(as<sComplex>(step.value)->data.rp);
    hr = name == "ORIGIN"         ? b->put_ORIGIN(n)
         : name == "PRNPRECISION" ? b->put_PRNPRECISION(n)
                                  : b->put_PRNCOLWIDTH(n);
  } else {
    hr = b->SetVariable(name.c_str(), step.value);
  }
  if (FAILED(hr)) {
    ++failures_;
    out_.flush();
    errors_ << "tsrycalc: line " << step.line << ": the engine refused @set " << display_name(name)
            << " (" << ts::hresult_text(hr) << ")\n";
  }
}

void Calculator::clear() {
  for (size_t k = handles_.size(); k-- > 1;) {
    if (handles_[k] != 0) link_.remove(handles_[k]);
    handles_[k] = 0;
  }
  pending_.clear();
  report_failures(0);
}

}  // namespace tsrycalc
