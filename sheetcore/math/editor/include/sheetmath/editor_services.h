// Process-wide state of the equation editor: the depth of legacy-text readings replaying keys
// (no messages and the older insertion path meanwhile) and the beep of refused keys.
#pragma once

// Nested readings of legacy text equations; a reader raises it around its replay.
int legacy_read_depth();
void enter_legacy_read();
void leave_legacy_read();

// The beep of a refused key goes to the hook (none by default). Answers the hook it replaces.
using EqBeepHook = void (*)();
EqBeepHook set_eq_beep_hook(EqBeepHook hook);
void eq_beep();

// Puts the process-wide editor state back to its start (tests).
void reset_editor_services();
