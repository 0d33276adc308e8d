// The operator table (layouts over translated arguments) and the special-form table (layouts
// over raw argument values) of the presentation factory.
#pragma once

#include <map>
#include <string>

#include "mathml/presentation_factory.h"

namespace mathml {

void fill_operator_table(std::map<std::string, OperatorLayout, std::less<>>& table);
void fill_special_table(std::map<std::string, SpecialLayout, std::less<>>& table);

}  // namespace mathml
