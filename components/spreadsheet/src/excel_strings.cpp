#include "lwfc/numbered_texts.h"
#include "spreadsheet/excel_ids.h"

namespace spreadsheet {
namespace {

constexpr NumberedText kExcelStrings[] = {
    {IDS_TYPE_NAME, "Excel"},
    {IDS_PAGE_TYPE_NAME, "Excel Property Page"},
    {IDS_GENERAL, "General"},
    {IDS_LABEL, "Excel"},
    {IDS_WIZARD, "Wizard"},
    {IDS_ONLY_REAL, "Only real values can be written to the spreadsheet."},
    {IDS_BAD_RANGE, "The spreadsheet does not accept the range of a port."},
    {IDS_INPUT_NO_RANGE, "An input of the spreadsheet component has no range."},
    {IDS_OUTPUT_NO_RANGE, "An output of the spreadsheet component has no range."},
    {IDS_CANNOT_SAVE, "The workbook cannot be saved."},
    {IDS_FILE_FILTER, "Spreadsheet Files (*.xls;*.xlsx;*.ods)|*.xls;*.xlsx;*.ods|All Files (*.*)|*.*||"},
    {IDS_WIZARD_NAME, "Excel"},
    {IDS_NO_DOCUMENT, "The spreadsheet document of the component is missing."},
    {IDS_WORKSHEET_NAME, "Microsoft Excel"},
    {IDS_ADD_INPUT, "Add Input"},
    {IDS_ADD_OUTPUT, "Add Output"},
    {IDS_REMOVE_INPUT, "Remove Input"},
    {IDS_REMOVE_OUTPUT, "Remove Output"},
    {IDS_OPEN_TITLE, "Open Workbook"},
    {IDS_NO_SHEET, "The worksheet named in a range was not found in the workbook."},
};

}  // namespace

std::string excel_string(uint32_t id) { return numbered_text(kExcelStrings, id); }

}  // namespace spreadsheet
