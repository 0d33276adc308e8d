// A worksheet's settings and its default graph formats written as a configuration file: the
// ".TSC" version line, then one setting a line, as a new worksheet reads them from "tsry.tsc".
#pragma once

#include <functional>
#include <string>

class docDocument;

// Writes the file, replacing any file of that name whole or not at all; "" when written,
// otherwise the message to show.
std::string write_configuration_file(docDocument& document, const std::string& path);

// Asks where to write: the proposed path in, the chosen one out ("" when cancelled). The
// window asks with a save box; tests install their own answer (null: the window's box).
using ConfigurationFileChooser = std::function<std::string(const std::string& proposed)>;
void set_configuration_file_chooser(ConfigurationFileChooser chooser);
const ConfigurationFileChooser& configuration_file_chooser();
