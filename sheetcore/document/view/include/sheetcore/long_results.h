// The part of a symbolic command's answer that is too long to show: a name, or the real or
// imaginary text of a big complex number, of more than 256 characters, found by walking lists,
// pairs, let chains, symbolic expressions (through the caller's conversion) and, when asked,
// matrices.
#pragma once

#include <cstddef>

struct sAnyval;

inline constexpr size_t kLongestShownText = 256;

// Converts a symbolic expression into a value that can be walked; null when it cannot.
using SymbolicConversion = const sAnyval* (*)(const sAnyval* symbolic, void* context);

const sAnyval* first_too_long_part(const sAnyval* answer, bool walk_matrices,
                                   SymbolicConversion convert = nullptr, void* context = nullptr);
