// Identities of the data input and output components of the module.
#pragma once

#include "platform/guid.h"

namespace dataio {

inline constexpr CLSID CLSID_Constant = ts::make_guid("1E011318-07E0-11D0-97E0-00A024CF05D1");
inline constexpr const char* PROGID_Constant = "Loomwork.Constant.OCX";
inline constexpr CLSID CLSID_Inspector = ts::make_guid("1E011316-07E0-11D0-97E0-00A024CF05D1");
inline constexpr const char* PROGID_Inspector = "Loomwork.Inspector.OCX";
inline constexpr CLSID CLSID_InspectorPropPage = ts::make_guid("FC25E284-522C-11D0-A683-00A024CF05D1");
inline constexpr const char* PROGID_InspectorPropPage = "INSPECTOR.InspectorPropPage.1";

// The module's type library and the version its classes register with.
inline constexpr GUID LIBID_LWDATAIOLib = ts::make_guid("AF5992A1-69B0-11D0-A68E-00A024CF05D1");
inline constexpr const char* kDataIOTypeLibVersion = "11.0";

}  // namespace dataio
