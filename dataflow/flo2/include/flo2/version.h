// The script library's version text.
#pragma once

#include <string>

// "1.1  Build <years since 1900>-<day of the year>-<hour>" of the library's build stamp.
void getFLOVersion(std::string& text);
