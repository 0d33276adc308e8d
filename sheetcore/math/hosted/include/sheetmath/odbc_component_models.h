// The ODBC read component's wizard sheet and the runner through which the window layer shows it,
// as the window layer reaches them (a program that includes this links `lwodbcio`).
#pragma once

#include "odbcio/odbc_pages.h"
