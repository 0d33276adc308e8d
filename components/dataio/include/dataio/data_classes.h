// Identities of the data input and output components of the module.
#pragma once

#include "lwfc/component_class.h"
#include "platform/guid.h"

namespace dataio {

inline constexpr ComponentClass kConstantClass{"1E011318-07E0-11D0-97E0-00A024CF05D1", "Loomwork.Constant.OCX"};
inline constexpr const char* PROGID_Constant = kConstantClass.prog_id;
inline constexpr ComponentClass kInspectorClass{"1E011316-07E0-11D0-97E0-00A024CF05D1", "Loomwork.Inspector.OCX"};
inline constexpr const char* PROGID_Inspector = kInspectorClass.prog_id;
inline constexpr ComponentClass kInspectorPropPageClass{"FC25E284-522C-11D0-A683-00A024CF05D1", "INSPECTOR.InspectorPropPage.1"};

// The module's type library and the version its classes register with.
inline constexpr GUID LIBID_LWDATAIOLib = ts::make_guid("AF5992A1-69B0-11D0-A68E-00A024CF05D1");
inline constexpr const char* kDataIOTypeLibVersion = "11.0";

}  // namespace dataio
