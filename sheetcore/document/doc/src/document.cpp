#include "sheetcore/document.h"

#include <algorithm>
#include "sheetcore/view_of_document.h"
#include "sheetcore/worksheet_consent.h"
#include "sheetcore/undo_manager.h"

#include "sheetcore/coordinate_space.h"
#include "sheetcore/document_setup.h"

#include "app/busy_section.h"
#include "app/tsry_app.h"
#include "sheetcore/function_manager_link.h"
#include "sheetcore/gui_service.h"
#include "valuehelpers/registry_dword.h"

namespace {

int g_comp_status = 0;

}  // namespace

long AutomationFlag::m_lCallCount = 0;

void SetCompStatus(int status) { g_comp_status = status; }

void reset_document_globals() {
  g_comp_status = 0;
  AutomationFlag::m_lCallCount = 0;
  reset_function_manager();
  set_busy_status_text("");
}
int GetCompStatus() { return g_comp_status; }

docDocument::docDocument(bool owns_engine, FrameworkDocument* framework)
    : framework_(framework), owns_engine_(owns_engine), consent_(std::make_shared<WorksheetConsent>()) {
  consent_->set_recalculate([this] { force_recalc_all(false); });
  InitializeForNew();
}

void docDocument::InitializeForNew() {
  run_document_setups();
  show_grid_ = false;
  grid_x_ = kGridW;
  grid_y_ = kGridH;
  selection_.reset();
  restore_default_colours();
  cursor_ = {kGridW, 2 * kGridH};
  create_page_model();
  // Engines of version 9 and 10 exist.
  ce_version_ = static_cast<unsigned long>(read_registry_dword_in_range("Preferences", "DEBUGUseComputeEngine", 10, 9, 10));
  clr_flag(DF_SURFACE_DITHERED);
  box_ = shpBox();
  bounds_ = shpRect();
  set_flag(DF_SHADOW_REGIONS);
  if (view_mode()) change_background_to_view_mode();
  if (owns_engine_) palettes_.initialize_current_palette(TsryApp::Instance().is_paletted_display() != 0);
  set_flag(DF_DEFAULT_PALETTE);
  font_styles_.init_ts_fonts();
  files_.reset();
  locks_.clear();
  vert_bounds_.assign(1, 0);
  if (owns_engine_) load_compute_engine();
  compute_messages_off_ = false;
}

docDocument::~docDocument() {
  consent_->set_recalculate(nullptr);
  // The history's units refer to this document and hold regions taken out of it.
  if (framework_ != nullptr) framework_->undo_manager().CUndoManager::DiscardAll();
  delete_regions();
  unload_compute_engine(false);
  files_.clear();
  release_engine_parts();
}

Locator docDocument::GetDataFileLocator(const char* name) const {
  Locator out;
  if (name == nullptr) return out;
  if (!file_name_.empty() && file_name_.LResolve(out, name)) return out;
  Locator program;
  if (TsryApp::Instance().GetExeLocator(program) != 0 && program.LResolve(out, name)) return out;
  return Locator();
}

void docDocument::restore_default_colours() {
  region_background_ = TsryApp::GetSystemDefaultRegionBkColor();
  background_ = document_background_ = region_background_;
  highlight_ = TsryApp::GetSystemDefaultRegionHiliteColor();
  equation_color_ = TsryApp::GetSystemDefaultEquationColor();
}

void docDocument::change_background_to_view_mode() {
  background_ = document_background_ == kViewModeBackground ? tsryRGBcolor(128, 128, 128) : kViewModeBackground;
  view_mode(true);
}

void docDocument::restore_background_from_view_mode() {
  background_ = document_background_;
  view_mode(false);
}

void docDocument::clear() {
  if (current_ != nullptr) {
    current_->leave();
    current_ = nullptr;
  }
  files_.clear();
  files_.reset();
  delete_regions();
  clr_flag(DF_PARSED);
  set_flag(DF_DEFAULT_PALETTE);
  restore_default_colours();
  invalidate_rect(shpRect(0, 0, 32766, 32766), 1);
}

void docDocument::reinit_palette() {
  palettes_ = document_palettes([this](int hint) { UpdateAllViews(hint); });
  palettes_.initialize_current_palette(TsryApp::Instance().is_paletted_display() != 0);
  palettes_.reset_palette();
  set_flag(DF_DEFAULT_PALETTE);
}

GUIService* docDocument::guiservice() {
  if (!gui_) gui_ = std::make_unique<GUIService>(this);
  return gui_.get();
}

void docDocument::create_page_model() {
  if (!page_model_) page_model_ = std::make_unique<tsPageModel>(this);
}

HRESULT docDocument::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (riid == ICEngClient::iid)
    *object = static_cast<ICEngClient*>(this);
  else if (riid == IContinue::iid)
    *object = static_cast<IContinue*>(this);
  else
    return E_NOINTERFACE;
  return S_OK;
}

void docDocument::UpdateAllViews(int hint) {
  if (hint == HINT_RESULTS) {
    // Only a request to the answer cycle: the views' next turns walk. The headless record keeps
    // it.
    answers_.want_walk();
    if (framework_ != nullptr) framework_->recorder().record_hint(hint);
    return;
  }
  if (framework_ == nullptr) return;
  framework_->UpdateAllViews(hint);
  // The views' images take what is invalid now, as the edits come; their windows show it at
  // their next frames.
  if (hint == HINT_REDRAW)
    for (ViewOfDocument* view : std::vector<ViewOfDocument*>(views_)) view->draw_invalid();
}

void docDocument::add_view(ViewOfDocument* view) {
  if (view != nullptr && std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void docDocument::remove_view(ViewOfDocument* view) { views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end()); }

void docDocument::set_inhibit(bool on) {
  if (on) {
    set_flag(DF_INHIBIT);
    SetCompStatus(2);
  } else {
    clr_flag(DF_INHIBIT);
    SetCompStatus(0);
  }
}

void docDocument::invalidate_rect(const shpRect& r, int erase) {
  if (framework_ == nullptr) return;
  // Two more on the right and below, saturated: a box may reach the end of the 32-bit range.
  const shpRect area(r.left(), r.top(), saturated_int32(int64_t{r.right()} + 2), saturated_int32(int64_t{r.bottom()} + 2));
  framework_->invalidate_area(area, erase);
}

void docDocument::child_invalidation_notify(docDisplayableObject* child, const shpRect& r,
                                            int erase) {
  invalidate_rect(from_child_coords(child, r), erase);
}

// ---- tags

docRegion* docDocument::find_region_for_tag(unsigned long tag) {
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r))
    if (r->get_region_tag() == tag) return r;
  return nullptr;
}

docRegion* docDocument::tagged_region(const std::string& name) const {
  const auto it = tag_map_.find(name);
  return it == tag_map_.end() ? nullptr : it->second;
}

// ---- handles and notifications

void docDocument::addHandle(docRegion* region, long handle) {
  if (handle == -3) return;
  handles_[handle] = region;
}

void docDocument::removeHandle(long handle) {
  if (handle == -3) return;
  handles_.erase(handle);
}

docRegion* docDocument::region_from_handle(long handle) const {
  const auto it = handles_.find(handle);
  return it == handles_.end() ? nullptr : it->second;
}

HRESULT docDocument::NotifyChanged(int32_t handle, int32_t status) {
  if (compute_messages_off_) return 0;
  docRegion* r = region_from_handle(handle);
  return r != nullptr ? r->NotifyChanged(handle, status) : 0;
}

HRESULT docDocument::NotifyError(int32_t handle, sAnyval* location, sAnyval* error) {
  if (compute_messages_off_) return 0;
  docRegion* r = region_from_handle(handle);
  return r != nullptr ? r->NotifyError(handle, location, error) : 0;
}

// ---- data files

void docDocument::associate_filename(const char* name, const char* file) {
  if (files_.associate(name, file)) document_changed(1);
}

void docDocument::disassociate_filename(const char* name) {
  files_.disassociate(name);
  document_changed(1);
}

bool docDocument::validate_rect(const shpRect& r) {
  for (auto it = pending_redraw_.begin(); it != pending_redraw_.end(); ++it)
    if (it->isIn(r)) {
      pending_redraw_.erase(it);
      return true;
    }
  return false;
}
