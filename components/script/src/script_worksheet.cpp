#include "tsscript/script_worksheet.h"

#include <utility>

namespace tsscript {
namespace {

WorksheetObjectSource& worksheet_source() {
  static WorksheetObjectSource source;
  return source;
}

}  // namespace

void set_worksheet_object_source(WorksheetObjectSource source) { worksheet_source() = std::move(source); }
bool has_worksheet_object_source() { return static_cast<bool>(worksheet_source()); }

ts::ComPtr<IDispatch> worksheet_object_for(IUnknown* control) {
  const WorksheetObjectSource& source = worksheet_source();
  if (!source || control == nullptr) return {};
  return source(control);
}

}  // namespace tsscript
