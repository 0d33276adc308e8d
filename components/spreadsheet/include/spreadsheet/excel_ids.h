// Identities, settings, command ids and texts of the spreadsheet component module.
#pragma once

#include <cstdint>
#include <string>

#include "lwfc/component_class.h"
#include "lwfc/port_commands.h"
#include "platform/guid.h"

namespace spreadsheet {

inline constexpr ComponentClass kLWExcelClass{"41814CF3-8C11-11D0-A696-00A024CF05D1", "Loomwork.LWExcel"};
inline constexpr ComponentClass kLWExcelPropPageClass{"41814CF4-8C11-11D0-A696-00A024CF05D1", "LWEXCEL.LWExcelPropPage.1"};
inline constexpr ComponentClass kLWExcelWizardClass{"81CDA0B0-9B05-11D0-A697-00A024CF05D1", "Loomwork.LWExcel.Wizard"};

// The module's version, 9.0: major number in the high half.
inline constexpr uint32_t kExcelVersion = 9u << 16;
inline constexpr uint32_t kExcelVersion1 = 1u << 16;
// The format word written in "Version".
inline constexpr int32_t kExcelFormatWord = 65538;

// Consent: HKEY_LOCAL_MACHINE\<key>\<section> "AllowScripts" "1" lets the component start the
// spreadsheet program (off by default).
inline constexpr const char* SETTINGS_KEY = "SOFTWARE\\Orvantis\\Linkweaver";
inline constexpr const char* SETTINGS_SECTION = "ExcelComponent";

// Context-menu commands.
inline constexpr uint32_t CMD_SAVE_EXCEL = 32768;
inline constexpr PortCommands kExcelPorts{32772, 32774, 32773, 32775};

// String ids of the component's resources.
inline constexpr uint32_t IDS_ONLY_REAL = 130;
inline constexpr uint32_t IDS_BAD_RANGE = 131;
inline constexpr uint32_t IDS_INPUT_NO_RANGE = 132;
inline constexpr uint32_t IDS_OUTPUT_NO_RANGE = 133;
inline constexpr uint32_t IDS_CANNOT_SAVE = 139;
inline constexpr uint32_t IDS_FILE_FILTER = 140;
inline constexpr uint32_t IDS_NO_DOCUMENT = 142;
inline constexpr uint32_t IDS_ADD_INPUT = 144;
inline constexpr uint32_t IDS_ADD_OUTPUT = 145;
inline constexpr uint32_t IDS_REMOVE_INPUT = 146;
inline constexpr uint32_t IDS_REMOVE_OUTPUT = 147;
inline constexpr uint32_t IDS_OPEN_TITLE = 148;
inline constexpr uint32_t IDS_NO_SHEET = 149;
// The module's own strings.
inline constexpr uint32_t IDS_TYPE_NAME = 1;
inline constexpr uint32_t IDS_PAGE_TYPE_NAME = 2;
inline constexpr uint32_t IDS_GENERAL = 100;
inline constexpr uint32_t IDS_LABEL = 101;
inline constexpr uint32_t IDS_WIZARD = 103;
inline constexpr uint32_t IDS_WIZARD_NAME = 141;
inline constexpr uint32_t IDS_WORKSHEET_NAME = 143;

// The text of a string id; empty for an unknown id.
std::string excel_string(uint32_t id);

// Saving a worksheet whose component's workbook cannot be kept in it (the one kept before stays).
inline constexpr const char* TEXT_WORKBOOK_NOT_KEPT =
    "The workbook of the spreadsheet component cannot be kept in the worksheet:";
// Shown when the program may not start.
inline constexpr const char* TEXT_NO_CONSENT =
    "Starting the spreadsheet program is not allowed: turn on the setting \"AllowScripts\".";
// The filter of the save command.
inline constexpr const char* SAVE_FILTER = "Excel Files (*.xls)|*.xls|All Files (*.*)|*.*||";

}  // namespace spreadsheet
