// The spreadsheet component module: the component, its property page class and its wizard,
// with the markers by which containers list them.
#include "controlbase/registration.h"
#include "platform/com_server.h"
#include "spreadsheet/excel_ctrl.h"
#include "spreadsheet/excel_wizard.h"

namespace {

// The general page: no properties of its own.
class CLWExcelPropPage final : public ts::ComObject<CLWExcelPropPage, IPersist> {
 public:
  HRESULT GetClassID(CLSID* clsid) override { return answer_class_id(clsid, spreadsheet::kLWExcelPropPageClass.clsid); }
};

const ts::ClassEntry kExcelClasses[] = {
    spreadsheet::kLWExcelClass.entry("LWExcel Control", spreadsheet::create_excel_ctrl),
    spreadsheet::kLWExcelPropPageClass.entry("Excel Property Page", ts::create_instance<CLWExcelPropPage>, false),
    spreadsheet::kLWExcelWizardClass.entry("Excel", spreadsheet::create_excel_wizard, false),
};

}  // namespace

const ComponentMarker kExcelMarkers[] = {
    {ComponentMarker::control_flags, spreadsheet::kLWExcelClass.prog_id},
    {ComponentMarker::wizard, spreadsheet::kLWExcelWizardClass.prog_id},
    {ComponentMarker::dataflow, spreadsheet::kLWExcelWizardClass.prog_id, "Excel"},
    {ComponentMarker::worksheet, spreadsheet::kLWExcelWizardClass.prog_id, "Microsoft Excel"},
};

TS_COMPONENT_MODULE(kExcelClasses, kExcelMarkers, SELFREG_E_CLASS)
