// The settings a new user starts with: on the first start the machine-wide defaults
// (HKEY_LOCAL_MACHINE "SOFTWARE\Orvantis\Tessary 11\Default") are copied into the user's
// settings key, and the key "Initialized" under it marks the copy as done.
#pragma once

namespace desk {

class ProfileStore;

// Copies the defaults unless the user's settings are marked as initialized; true when it copied
// them all. The mark is set even when the copy fails, so later starts never copy again.
bool copy_default_settings_on_first_run();

// Hands the profile's editor settings ("Preferences"/"SmartEqualSigns", default on,
// "Preferences"/"ImpliedMultiply", default off, and whether the free-space menu offers Clear
// Custom Display Bits, "Preferences"/"ClearOperatorDisplayAttributes") to the worksheet library.
void apply_editor_preferences(const ProfileStore& profile);

}  // namespace desk
