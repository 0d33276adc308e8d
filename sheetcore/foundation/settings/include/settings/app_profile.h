// The application profile: text values in subkeys (one per section) of the current user's
// key Software\Orvantis\Tessary 11 in the registry of the Tessary home folder.
#pragma once

#include <string>

inline constexpr const char* kAppProfileKey = "Software\\Orvantis\\Tessary 11";

// The stored text, or `fallback` when the value is missing or not a text.
std::string GetProfileString(const std::string& section, const std::string& name,
                             const std::string& fallback = {});
// Stores the text, creating the section; false when the write fails.
bool WriteProfileString(const std::string& section, const std::string& name, const std::string& value);

// The per-user data folder: $XDG_DATA_HOME/tessary (else ~/.local/share/tessary), each level
// created when missing. 0 when no base folder is known or it cannot be made.
int GetAppDataFolder(std::string& folder);
