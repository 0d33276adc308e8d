// Ctrl+C for batch programs: a SIGINT handler that only sets a flag; the document's
// interruption query (FContinue) turns the flag into an interruption request.
#pragma once

// Installs the handler; false when the system refused. Installing twice keeps one handler.
bool install_batch_interrupt_handler();
// Puts back the handler that was there before.
void remove_batch_interrupt_handler();
// Asks for an interruption as a SIGINT does (a batch program's time limit): safe from a signal
// handler and from any thread.
void raise_batch_interrupt();
// Whether a SIGINT (or raise_batch_interrupt) arrived since the last call; clears the flag.
bool take_batch_interrupt();
// Whether one arrived since the handler was installed, taken or not.
bool batch_interrupt_arrived();
