// Kernel output text read into an engine value tree (the reader behind the translator
// component "Orvantis.MapleToAnyvalTranslator11").
#pragma once

#include <cstddef>

#include "values/allocator.h"
#include "values/views.h"

// The value the text stands for, or an error value: "CouldNotParse" for a text outside the
// kernel's output notation (or nested past the parser's 10000 stack entries), or the key of
// a shape the reader refuses. Values are made with `gc`.
Anyval* translate_kernel_output(ItsAllocator* gc, const char* text, size_t length);
