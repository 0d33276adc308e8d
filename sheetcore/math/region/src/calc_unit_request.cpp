#include "calc_unit_request.h"

#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_to_cell.h"
#include "valuetemplates/template_reader.h"
#include "values/views.h"

namespace calc_unit_request {

namespace {

bool send_value(eqRegion& region, ICEngServer2* engine, ItsAllocator* gc, Anyval* value) {
  ceComputeRequest* request = ceComputeRequest::mk(gc, _unit_modify, value, nullptr, nullptr, false);
  if (request == nullptr || FAILED(engine->update(static_cast<int32_t>(region.engine_handle), request))) return false;
  region.or_status(eqRegion::ANSWER_DUE);
  return true;
}

}  // namespace

bool send(eqRegion& region, ICEngServer2* engine) {
  docDocument* doc = region.document();
  ItsAllocator* gc = doc != nullptr ? doc->allocator() : nullptr;
  tree* units = region.get_top_unit_placeholder_tree();
  if (engine == nullptr || gc == nullptr || units == nullptr || region.engine_handle == -3) return false;
  Anyval* value = nullptr;
  if (units->NTYPE() == nw::NULLO) {
    // No unit: the newer engine drops its unit on a placeholder, the older one on none.
    if (doc->ce_version() < 10) return send_value(region, engine, gc, nullptr);
    value = anyval_format(gc, "-PLACEHOLDER");
  } else {
    TranslationSettings settings;
    settings.engine_version = static_cast<uint32_t>(doc->ce_version());
    TreeToCellTranslator* t = TreeToCellTranslator::make(gc, units, settings, 0, false);
    if (t == nullptr) return false;
    value = t->result();
    t->Release();
  }
  if (value == nullptr) return false;
  if (!is_pseudo_pointer(value) && value->type == Err) {
    region.HandleError(reinterpret_cast<sAnyval*>(value));
    return false;
  }
  return send_value(region, engine, gc, value);
}

}  // namespace calc_unit_request
