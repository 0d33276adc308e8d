// Telling the controls hosted in a worksheet's equations that an ambient property of the
// worksheet changed, as when its math styles were defined anew.
#pragma once

class docDocument;

namespace hosted_ambients {

// The ambient fonts (the math styles' fonts and colours).
inline constexpr int kFontsChanged = -512;
// Whether a control takes the mouse and keys (protection and locked areas).
inline constexpr int kEnabledChanged = -514;
// The number settings (the result format): announced by the first of them, the radix.
inline constexpr int kNumbersChanged = 750;

// Every equation of the worksheet, at any depth, that hosts a component tells its control item
// of the change.
void notify_ambient_change(docDocument& doc, int dispid);

}  // namespace hosted_ambients
