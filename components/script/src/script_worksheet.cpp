#include "tsscript/script_worksheet.h"

#include "lwfc/service_table.h"

namespace tsscript {

ts::ComPtr<IDispatch> worksheet_object_for(IUnknown* site, IUnknown* control) {
  const auto source = lwfc::find_service_table<WorksheetObjectSource>(site);
  if (!source || !source->table().object_for || control == nullptr) return {};
  return source->table().object_for(control);
}

}  // namespace tsscript
