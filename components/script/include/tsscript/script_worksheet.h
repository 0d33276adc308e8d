// How a scripted component reaches the automation object of the worksheet that hosts it: the
// worksheet side sets a source, and a control sited in a worksheet asks it with itself when its
// script starts; the script sees the answer as "Worksheet".
#pragma once

#include <functional>

#include "platform/dispatch.h"
#include "platform/unknown.h"

namespace tsscript {

// The automation object of the worksheet that hosts `control` (the control's IUnknown); null
// when none does.
using WorksheetObjectSource = std::function<ts::ComPtr<IDispatch>(IUnknown* control)>;

// Replaces the process's source (empty: controls see no worksheet).
void set_worksheet_object_source(WorksheetObjectSource source);
bool has_worksheet_object_source();
// The hosting worksheet's object through the source; null without a source or a worksheet.
ts::ComPtr<IDispatch> worksheet_object_for(IUnknown* control);

}  // namespace tsscript
