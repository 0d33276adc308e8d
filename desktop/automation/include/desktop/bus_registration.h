// The program's registration for bus activation: an activation file in the user's services
// folder names this program, so that a script calling the bus name starts it (`tessary
// --register`, for a program that was not installed with its activation file).
#pragma once

#include <string>

namespace tsauto {

// The activation file's text for `program` (an absolute path), started without a window.
std::string bus_activation_text(const std::string& program);
// $XDG_DATA_HOME/dbus-1/services (else ~/.local/share/dbus-1/services); empty without a home.
std::string user_bus_services_folder();
// Writes the activation file for `program` into `folder` (made when missing) and answers its
// path; empty with the reason in `problem` when it cannot be written.
std::string register_bus_activation(const std::string& program, const std::string& folder, std::string* problem);

}  // namespace tsauto
