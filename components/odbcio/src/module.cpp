// The ODBC read module: its control class and the exported entry points.
#include "odbc_io_ctrl.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {odbcio::CLSID_LWOdbcIO, odbcio::PROGID_LWOdbcIO, "LWOdbcIO Control",
     odbcio::create_odbc_io_ctrl, odbcio::PROGID_LWOdbcIO, "Apartment", true},
};

}  // namespace

TS_COM_SERVER(kClasses)
