// The registration rows of the table components (input table and output table), for the data
// input and output module's class table, and their marker keys.
#pragma once

#include <span>

#include "platform/com_server.h"

std::span<const ts::ClassEntry> table_component_rows();
// The worksheet markers ("TsryObject") of both components; false when one cannot be written.
bool register_table_component_markers();
