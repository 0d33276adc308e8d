#include "constant_ctrl.h"
#include "dataio/data_classes.h"
#include "dataio/inspector_page.h"
#include "dataio/registration_rows.h"
#include "inspector_ctrl.h"

namespace dataio {

namespace {

const DataIOClassRow kDataComponentRows[] = {
    {{CLSID_Constant, PROGID_Constant, "Input", ts::create_instance<CConstantCtrl>, PROGID_Constant, "Apartment", true},
     true, 204, "Input"},
    {{CLSID_Inspector, PROGID_Inspector, "Inspector", ts::create_instance<CInspectorCtrl>, PROGID_Inspector,
      "Apartment", true},
     true, 1, "Inspector"},
    {{CLSID_InspectorPropPage, PROGID_InspectorPropPage, "Inspector Property Page", create_inspector_prop_page,
      nullptr, "Apartment", false},
     false, 0, nullptr},
};

}  // namespace

std::span<const DataIOClassRow> data_component_rows() { return kDataComponentRows; }

}  // namespace dataio
