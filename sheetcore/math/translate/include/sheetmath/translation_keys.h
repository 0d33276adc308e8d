// The message keys that the translations between trees and engine values put into values and
// error texts (each has a text in the message table).
#pragma once

inline constexpr const char* kTranslationMessageKeys[] = {
    "Error in equation",   "unmatched parenthesis", "illegal context",
    "missing operator",    "error in constant",     "error in identifier",
    "misplaced comma",     "too few arguments",     "too many arguments",
    "must be identifier",  "not a name",            "cannot contain string",
    "MapleFail",           "untranslatable",        "Could not Initialize Component",
    "LongList",
};
