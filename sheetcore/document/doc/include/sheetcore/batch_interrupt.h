// Ctrl+C for batch programs: a SIGINT handler that only sets a flag; the document's
// interruption query (FContinue) turns the flag into an interruption request.
#pragma once

// Installs the handler; false when the system refused. Installing twice keeps one handler.
bool install_batch_interrupt_handler();
// Puts back the handler that was there before.
void remove_batch_interrupt_handler();
// Whether a SIGINT arrived since the last call; clears the flag.
bool take_batch_interrupt();
