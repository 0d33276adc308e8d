#include "constant_ctrl.h"
#include "dataio/data_classes.h"
#include "dataio/inspector_page.h"
#include "dataio/registration_rows.h"
#include "inspector_ctrl.h"

namespace dataio {

namespace {

const DataIOClassRow kDataComponentRows[] = {
    {kConstantClass.entry("Input", ts::create_instance<CConstantCtrl>),
     true, 204, "Input"},
    {kInspectorClass.entry("Inspector", ts::create_instance<CInspectorCtrl>),
     true, 1, "Inspector"},
    {{kInspectorPropPageClass.clsid, kInspectorPropPageClass.prog_id, "Inspector Property Page",
      create_inspector_prop_page, nullptr, "Apartment", false},
     false, 0, nullptr},
};

}  // namespace

std::span<const DataIOClassRow> data_component_rows() { return kDataComponentRows; }

}  // namespace dataio
