// The scrambling of a protected user component's password and script: the text XORed with a
// keystream of the RC4 generator whose key schedule takes its key bytes from its own state.
// Applying it twice with the same key length restores the text.
#pragma once

#include <cstddef>
#include <string>

namespace tsscript {

// The key-length cap that every writer and reader of user-component files shares.
inline constexpr size_t kScrambleKeyCap = 8;

// Scrambles `text` in place with a key length of min(n, kScrambleKeyCap) (at least 1).
void ScrambleString(std::string& text, size_t n);

}  // namespace tsscript
