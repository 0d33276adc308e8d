// The outside symbolic kernel: giac in Maple syntax behind a few calls.
//
// A kernel is started once with a command line; "-b folder" names a library folder whose
// "maple.lib" holds the procedure library that the statement readlib(tessary) loads, and
// "-l seconds,mebibytes" the CPU time and memory one statement may use (300 s and 2048 MiB
// when not given). giac runs in a process of its own (the program tskernel_host beside this
// library), started on the first statement and again after it ended; this library never
// loads giac. Prepared statements make the kernel's starting state; every other statement
// runs in a fresh copy of that state, in a sandbox that refuses every file, process and
// network command, and nothing it changes is seen by another statement. A statement that
// crashes, reaches a limit or does not honour a stop within a grace period is ended and
// answers an error; the kernel goes on. The calling thread meanwhile asks the interrupt
// callback (every 20 ms) whether to stop. Both callbacks are called on the calling thread
// only. Answers are printed in the Maple notation that the symbolic bridge reads.
#pragma once

#include <cstdint>

extern "C" {

// Tags of the text callback: printed output and error text of a statement.
inline constexpr int TS_KERNEL_TEXT_OUTPUT = 3;
inline constexpr int TS_KERNEL_TEXT_ERROR = 6;
// Size of the message buffers of ts_kernel_start and ts_kernel_last_error, NUL included.
inline constexpr int TS_KERNEL_MESSAGE_SIZE = 256;

typedef void (*TsKernelTextCallback)(void* data, int tag, const char* text);
// Answers 1 to stop the statement in progress, else 0.
typedef int (*TsKernelInterruptCallback)();

// The callback record handed to every statement: the text callback, seven unused entries
// (null) and the interrupt callback. Either callback may be null.
struct TsKernelCallbacks {
  TsKernelTextCallback text;
  void* unused[7];
  TsKernelInterruptCallback interrupt;
};

// Starts a kernel (its process starts with the first statement); answers its handle, or 0
// with the reason in `message` (256 bytes, may be null) when it cannot run (a malformed
// limit, no kernel program).
int32_t ts_kernel_start(int argc, char** argv, char* message);

// Evaluates one statement (the caller writes its terminating ";"). The statement's printed
// answer is reported with tag 3, its error text ("Error, ..." as the kernel words it) with
// tag 6; `data` is passed to the text callback. An unknown handle reports an error.
void ts_kernel_evaluate(int32_t kernel, const char* statement, const TsKernelCallbacks* callbacks,
                        void* data);

// Evaluates a statement into the kernel's starting state (loading the procedure library,
// setting Digits ...), reported like ts_kernel_evaluate. Every later statement starts from
// its effects, and every new kernel process evaluates it again before its first statement.
void ts_kernel_prepare(int32_t kernel, const char* statement, const TsKernelCallbacks* callbacks,
                       void* data);

// Writes the text of the last failure of that kernel (or of the last failed start, for
// handle 0) into `buffer` (256 bytes); answers 0 when it wrote one, 1 when there is none.
int ts_kernel_last_error(int32_t kernel, char* buffer);

}  // extern "C"
