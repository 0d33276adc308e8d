// Undoing a lock that has a password asks for the password again: the unlock dialog, over the
// document's first window, unlocks the area at the free cursor itself.
#pragma once

class CTessaryDoc;

namespace desk {

// Installs the prompt on the document's undo manager (again is harmless).
void install_unlock_prompt(CTessaryDoc& doc);

}  // namespace desk
