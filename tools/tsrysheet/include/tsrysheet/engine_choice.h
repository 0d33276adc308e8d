// Calculating a worksheet with another engine version than the one it names.
#pragma once

class docDocument;

namespace tsrysheet {

// Unloads the engine keeping its built-in variables, loads `version` (9 or 10) and registers
// and sends every region again; false when the engine cannot start.
bool use_engine(docDocument& doc, int version);

}  // namespace tsrysheet
