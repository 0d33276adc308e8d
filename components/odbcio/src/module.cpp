// The ODBC read module: its control class, its insertion wizard and the exported entry points.
#include "controlbase/registration.h"
#include "odbc_io_ctrl.h"
#include "odbcio/odbc_pages.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {odbcio::CLSID_LWOdbcIO, odbcio::PROGID_LWOdbcIO, "LWOdbcIO Control",
     odbcio::create_odbc_io_ctrl, odbcio::PROGID_LWOdbcIO, "Apartment", true},
    {odbcio::CLSID_ODBCIOWizard, odbcio::PROGID_ODBCIOWizard, "ODBC Read", odbcio::create_odbc_wizard,
     odbcio::PROGID_ODBCIOWizard, "Apartment", false},
};

}  // namespace

// Hosts list the wizard ("ODBC Read" in data flows, "ODBC Input" in worksheets); it makes the
// control.
const ComponentMarker kMarkers[] = {
    {ComponentMarker::control_flags, odbcio::PROGID_LWOdbcIO},
    {ComponentMarker::wizard, odbcio::PROGID_ODBCIOWizard},
    {ComponentMarker::dataflow, odbcio::PROGID_ODBCIOWizard, "ODBC Read"},
    {ComponentMarker::worksheet, odbcio::PROGID_ODBCIOWizard, "ODBC Input"},
};

TS_COMPONENT_MODULE(kClasses, kMarkers)
