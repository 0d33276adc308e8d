// Commands of our own in the kernel: readlib, which loads the procedure library; ts_raise,
// with which the procedure library reports a worksheet message key; and the primitives the
// library's procedures are written with: ts_apply (a command applied to values, where giac
// would quote a parameter's name), ts_call (an unevaluated call), ts_kind and ts_head (what
// a value is).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tskernel {

// The procedure library texts that readlib(tessary) evaluates, for the calling thread's
// kernel (the worker sets them once).
void set_library_texts(const std::vector<std::string>* texts);

// The message key that ts_raise put into an exception text, if it did.
std::optional<std::string> raised_key(const std::string& exception_text);

}  // namespace tskernel
