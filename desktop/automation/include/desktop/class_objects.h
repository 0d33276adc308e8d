// The program's classes in the process's class table while the program serves automation:
// "Tessary.Application" gives every client the one application object, "Tessary.Worksheet" a
// new untitled worksheet marked changed. In-process creators (CreateObject of scripts) reach
// them; other programs reach the same objects over the session bus.
#pragma once

#include "platform/hresult.h"

namespace tsauto {

inline constexpr const char* kApplicationProgId = "Tessary.Application";
inline constexpr const char* kWorksheetProgId = "Tessary.Worksheet";

// Registers both classes; the first failure is answered (the classes before it stay).
HRESULT register_class_objects();
// Takes both classes out of the class table.
void revoke_class_objects();

}  // namespace tsauto
