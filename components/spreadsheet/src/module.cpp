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
  HRESULT GetClassID(CLSID* clsid) override { return answer_class_id(clsid, spreadsheet::CLSID_LWExcelPropPage); }
};

const ts::ClassEntry kExcelClasses[] = {
    {spreadsheet::CLSID_LWExcel, spreadsheet::PROGID_LWExcel, "LWExcel Control", spreadsheet::create_excel_ctrl,
     spreadsheet::PROGID_LWExcel, "Apartment", true},
    {spreadsheet::CLSID_LWExcelPropPage, spreadsheet::PROGID_LWExcelPropPage, "Excel Property Page",
     ts::create_instance<CLWExcelPropPage>, spreadsheet::PROGID_LWExcelPropPage, "Apartment", false},
    {spreadsheet::CLSID_LWExcelWizard, spreadsheet::PROGID_LWExcelWizard, "Excel", spreadsheet::create_excel_wizard,
     spreadsheet::PROGID_LWExcelWizard, "Apartment", false},
};

}  // namespace

const ComponentMarker kExcelMarkers[] = {
    {ComponentMarker::control_flags, spreadsheet::PROGID_LWExcel},
    {ComponentMarker::wizard, spreadsheet::PROGID_LWExcelWizard},
    {ComponentMarker::dataflow, spreadsheet::PROGID_LWExcelWizard, "Excel"},
    {ComponentMarker::worksheet, spreadsheet::PROGID_LWExcelWizard, "Microsoft Excel"},
};

TS_COMPONENT_MODULE(kExcelClasses, kExcelMarkers, SELFREG_E_CLASS)
