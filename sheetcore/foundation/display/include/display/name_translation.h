// Canonical (English) names of built-ins, units and dimensions and their local forms. The
// library's translation table is empty in the English build: names stay as they are.
#pragma once

#include <cstdint>
#include <string>

// Category bits.
inline constexpr uint32_t NAME_FUNCTIONS = 0x7FF;
inline constexpr uint32_t NAME_UNIT = 0x800;
inline constexpr uint32_t NAME_DIMENSION = 0x1000;  // never translated
inline constexpr uint32_t NAME_UNIT_2 = 0x2000;
inline constexpr uint32_t NAME_SOLVE_KEYWORD = 0x4000;

// Results.
inline constexpr uint32_t NAME_TRANSLATED = 0xFFFEFFFF;
inline constexpr uint32_t NAME_UNCHANGED = 0x10000;

std::string to_local_name(const char* name, uint32_t category, uint32_t* result = nullptr);
std::string to_english_name(const char* name, uint32_t category, uint32_t* result = nullptr);

// The translation table (a language's resources fill it; tests too). `category` is one of the
// translated categories above.
void add_name_translation(uint32_t category, const char* english, const char* local);
void reset_name_translations();
