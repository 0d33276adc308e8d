// Worksheets store built-in names in their canonical (English) spelling; the user sees the
// local spelling of the installed language. Functions translate through the function
// catalogue, units and symbolic keywords through the unit catalogue, the solve-block keywords
// through the message texts; dimension names are never translated.
#pragma once

#include <cstdint>
#include <string>

// Category bits (they may be combined).
inline constexpr uint32_t NAME_FUNCTIONS = 0x7FF;
inline constexpr uint32_t NAME_UNIT = 0x800;
inline constexpr uint32_t NAME_DIMENSION = 0x1000;  // never translated
inline constexpr uint32_t NAME_UNIT_2 = 0x2000;     // symbolic keywords
inline constexpr uint32_t NAME_SOLVE_KEYWORD = 0x4000;

// Results.
inline constexpr uint32_t NAME_TRANSLATED = 0xFFFEFFFF;
inline constexpr uint32_t NAME_UNCHANGED = 0x10000;

// `out` receives the translation or the name itself (null for a null name). The text belongs
// to the catalogue, the message texts or the caller; nobody frees it.
uint32_t to_local_name(const char** out, const char* name, uint32_t category);
uint32_t to_english_name(const char** out, const char* name, uint32_t category);

// The same as copies ("" for a null name); `result` receives the result code.
std::string to_local_name(const char* name, uint32_t category, uint32_t* result = nullptr);
std::string to_english_name(const char* name, uint32_t category, uint32_t* result = nullptr);

// Fills the catalogue of a category (functions, or units and symbolic keywords); a language's
// resources do this, tests too. Resetting empties both catalogues.
void add_name_translation(uint32_t category, const char* english, const char* local);
void reset_name_translations();
