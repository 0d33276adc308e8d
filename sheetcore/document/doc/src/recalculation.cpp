// Recalculation walks. Every walk takes its regions first and holds each alive across the
// engine calls, so a region removed meanwhile (a message handled while the engine polls) is
// passed over and never touched again.
#include <cstring>

#include "app/busy_section.h"
#include "sheetcore/deep_iter.h"
#include "sheetcore/document.h"
#include "values/views.h"

namespace {

// Raises a flag for the length of a scope, also when an exception leaves it.
class FlagScope {
 public:
  FlagScope(docDocument& doc, bool value) : doc_(doc) { doc_.disable_compute_messages(value); }
  ~FlagScope() { doc_.disable_compute_messages(false); }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  docDocument& doc_;
};

class BusyScope {
 public:
  BusyScope() { begin_busy(CALC_CURSOR); }
  ~BusyScope() { end_busy(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

std::vector<docRegion*> top_level(docDocument& doc) {
  std::vector<docRegion*> out;
  doc.get_all_regions(out);
  return out;
}

}  // namespace

void docDocument::deep_regions(std::vector<docRegion*>& out) {
  docDeepIter walk(this, 1);
  while (docRegion* r = walk.next_region()) out.push_back(r);
}

bool docDocument::still_here(docRegion* region, docKidMembership& alive) {
  for (docDisplayableObject* p = region->getParent(); p != nullptr; p = p->getParent())
    if (p == this) return alive.contains(static_cast<docDisplayableObjectList*>(region->getParent()), region);
  return false;
}

void docDocument::Recalculate() {
  FlagScope quiet(*this, get_inhibit());
  (void)answers_.sweep(top_level(*this), SWEEP_EVERY);
}

void docDocument::recompute_invalid_regions() {
  walk_alive(top_level(*this), [&](docRegion* r) {
    if ((r->calc_status() & docRegion::ANSWER_DUE) != 0) r->invalidate_self(1);
  });
}

void docDocument::force_recalc_all(bool even_inhibited) {
  if (!even_inhibited && get_inhibit()) return;
  BusyScope busy;
  std::vector<docRegion*> regions;
  deep_regions(regions);
  (void)answers_.sweep(regions, SWEEP_EVERY | SWEEP_INVALIDATE, [this](docRegion& r) {
    // Registering sends the request once.
    if (r.engine_handle == -3) {
      r.insert_into_compute_list(this);
      return;
    }
    r.set_calc_status(r.calc_status() | docRegion::CHANGED);
    r.Update();
  });
  UpdateAllViews(HINT_RESULTS);
  UpdateAllViews(HINT_REDRAW);
}

void docDocument::recalc_for_printing() {
  if (engine_ == nullptr || get_inhibit()) return;
  (void)answers_.sweep(top_level(*this), SWEEP_INVALIDATE, [this](docRegion& r) { r.UpdateToComputeEngine(engine_); });
}

void docDocument::add_all_regions_to_ce() {
  walk_alive(top_level(*this), [&](docRegion* r) { r->insert_into_compute_list(this); });
}

void docDocument::force_region_update(reg_predicate accept) {
  std::vector<docRegion*> regions;
  deep_regions(regions);
  walk_alive(regions, [&](docRegion* r) {
    if (!r->calculates() || (accept != nullptr && !accept(r->castToEq()))) return;
    r->set_calc_status(0x8001);
    r->UpdateToComputeEngine(engine_);
  });
}

void docDocument::or_status_all_regions(uint32_t bits) {
  std::vector<docRegion*> regions;
  deep_regions(regions);
  for (docRegion* r : regions)
    r->set_calc_status(r->calc_status() | bits);
}

void docDocument::push_computing_region(docRegion* region) {
  if (!computing_.empty()) computing_.back()->invalidate_self(1);
  computing_.push_back(region);
  region->invalidate_self(1);
}

void docDocument::pop_computing_region() {
  if (computing_.empty()) return;
  computing_.back()->invalidate_self(1);
  computing_.pop_back();
  if (!computing_.empty()) computing_.back()->invalidate_self(1);
}

void docDocument::set_LW_input_variable(const char* name, sAnyval* value) {
  FlagScope quiet(*this, get_inhibit());
  void* made = nullptr;
  if (engine_ == nullptr || FAILED(engine_->QueryInterface(IBuiltInEx::iid, &made))) return;
  auto* builtins = static_cast<IBuiltInEx*>(made);
  if (value != nullptr)
    builtins->SetVariable(name, value);
  else
    builtins->RemoveVariable(name);
  builtins->Release();
  if (!get_inhibit()) UpdateAllViews(HINT_RESULTS);
}

namespace {

// "out" and one or two decimal digits: the output port's number, else -1.
int output_port(const char* name) {
  const size_t n = std::strlen(name);
  if ((n != 4 && n != 5) || std::strncmp(name, "out", 3) != 0) return -1;
  int port = 0;
  for (size_t i = 3; i < n; ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    port = port * 10 + (name[i] - '0');
  }
  return port;
}

}  // namespace

int docDocument::get_LW_output_variable(const char* name, sAnyval** value) {
  void* made = nullptr;
  if (engine_ == nullptr || FAILED(engine_->QueryInterface(IBuiltInEx::iid, &made))) return 0;
  auto* builtins = static_cast<IBuiltInEx*>(made);
  sAnyval* v = nullptr;
  HRESULT hr;
  if (const int port = output_port(name); port >= 0) {
    hr = builtins->GetOutput(port, &v);
  } else {
    hr = builtins->GetVariableAt(-1, name, &v);
    if (hr != S_OK) hr = builtins->GetVariable(name, &v);
  }
  builtins->Release();
  // S_FALSE: not found.
  if (hr != S_OK || v == nullptr) return 0;
  if (!is_pseudo_pointer(v) && v->type == APair) {
    auto* pair = reinterpret_cast<sPair*>(v);
    sAnyval* first = pair->_first;
    if (first == nullptr || is_pseudo_pointer(first) || first->type != List) return 0;
    auto* list = reinterpret_cast<sList*>(first);
    if (list->_list == nullptr) return 0;
    v = list->_list->_hd;
  }
  *value = v;
  return 1;
}
