// The program's function catalogue: the catalogue tables beside the program in the math
// language the user chose, over the process's function manager.
#pragma once

#include <string>

#include "funccatalog/function_catalogue.h"

// The math language setting ("Preferences"/"MathLanguage", default "EN").
std::string math_language();

// The process-wide catalogue, built on first use; reset for tests.
const FunctionCatalogue& function_catalogue();
void reset_function_catalogue();
