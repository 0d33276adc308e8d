// How a scripted component reaches the automation object of the worksheet that hosts it: the
// worksheet side offers a source as a service (lwfc/service_table.h), and a control sited in a
// worksheet asks its site's source with itself when its script starts; the script sees the
// answer as "Worksheet".
#pragma once

#include <functional>

#include "platform/dispatch.h"
#include "platform/guid.h"
#include "platform/unknown.h"

namespace tsscript {

struct WorksheetObjectSource {
  static constexpr IID iid = ts::make_guid("58E2B7C0-1F46-4A9D-8E35-C90A7D4F2B83");
  // The automation object of the worksheet that hosts `control` (the control's IUnknown); null
  // when none does.
  std::function<ts::ComPtr<IDispatch>(IUnknown* control)> object_for;
};

// The hosting worksheet's object through the source `site` offers; null without a source or a
// worksheet.
ts::ComPtr<IDispatch> worksheet_object_for(IUnknown* site, IUnknown* control);

}  // namespace tsscript
