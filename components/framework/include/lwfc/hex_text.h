// Bytes as hexadecimal text, two digits a byte: the form in which components keep their binary
// state among their text properties.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class HexDigits { lower, upper };

std::string hex_text(const std::vector<uint8_t>& bytes, HexDigits digits);
// The bytes of `text` (digits of either case); false, with `bytes` untouched, for a text of odd
// length or with a character that is not a hexadecimal digit.
bool bytes_of_hex_text(const std::string& text, std::vector<uint8_t>& bytes);
