// The ODBC read module: its control class, its insertion wizard and the exported entry points.
#include "controlbase/registration.h"
#include "odbc_io_ctrl.h"
#include "odbcio/odbc_pages.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {
    odbcio::kLWOdbcIOClass.entry("LWOdbcIO Control", odbcio::create_odbc_io_ctrl),
    odbcio::kODBCIOWizardClass.entry("ODBC Read", odbcio::create_odbc_wizard, false),
};

}  // namespace

// Hosts list the wizard ("ODBC Read" in data flows, "ODBC Input" in worksheets); it makes the
// control.
const ComponentMarker kMarkers[] = {
    {ComponentMarker::control_flags, odbcio::kLWOdbcIOClass.prog_id},
    {ComponentMarker::wizard, odbcio::kODBCIOWizardClass.prog_id},
    {ComponentMarker::dataflow, odbcio::kODBCIOWizardClass.prog_id, "ODBC Read"},
    {ComponentMarker::worksheet, odbcio::kODBCIOWizardClass.prog_id, "ODBC Input"},
};

TS_COMPONENT_MODULE(kClasses, kMarkers)
