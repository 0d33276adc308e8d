// The one link with the outside symbolic kernel in the process: starting it with the library
// folders of the procedure library, evaluating statements, collecting the output and error
// texts, asking the engine whether to stop, and the message key of a failure.
#pragma once

#include <string>
#include <vector>

#include "values/allocator.h"

namespace symbridge {

// Makes sure the kernel runs (started and both initialisation statements answered). The
// kernel's process starts here, with the first symbolic request.
bool start_kernel();

// The output of one statement (the caller writes its ";"), or null when the kernel printed
// none, the statement is longer than 524288 bytes ("InputTooLong"), the answer is longer than
// kMaxAnswerBytes ("AnswerTooLarge") or it was stopped. The text
// belongs to the link and stays valid until the next statement. Every statement starts from
// the kernel's starting state (the library and the initialisation statements): nothing one
// request assigns or assumes is seen by another.
const char* evaluate_statement(const char* statement);

// Like evaluate_statement, for a statement that becomes part of the starting state.
const char* prepare_statement(const char* statement);

// Whether the interrupt callback stopped the last statement.
bool kernel_interrupted();

// The message key to report after evaluate_statement gave null.
const char* kernel_error_key();

// The call context of the evaluation in progress (its callback answers the interrupt
// callback); answers the previous one.
XfnCallContext* set_kernel_context(XfnCallContext* ctx);

// The kernel's text about the failure that just happened, or "" when it has none.
std::string kernel_failure_text();

// Pieces of the link, for tests.
std::string strip_message_sentences(std::string output);
std::string error_key_of(std::string error_text);
// The folders holding "maple.lib" below `base`, subfolders first, consecutive repeats dropped.
std::vector<std::string> library_folders(const std::string& base);

inline constexpr size_t kMaxStatementBytes = 0x80000;
// The longest answer taken into this process: its values need some fifty times its text, and
// the kernel's own process is bounded.
inline constexpr size_t kMaxAnswerBytes = size_t{4} << 20;

}  // namespace symbridge
