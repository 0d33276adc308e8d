// Pasted plain text read as an engine value (a number, a table of numbers and texts, or a
// string) and shown as a display tree. Every reader answers null without an allocator.
#pragma once

#include "values/views.h"

class tree;
class NumericalFormat;
struct AnswerDocument;
struct ItsAllocator;

// A real, complex (i or j), fraction or mixed number using the whole text; else null.
aComplex* text_to_number_value(const char* text, ItsAllocator* gc);
// The text between surrounding double quotes, or the whole text.
aString* text_to_string_value(const char* text, ItsAllocator* gc);

enum class EmptyCell { zero, empty_text };

// Tab-separated rows read as a rows x cols matrix: numbers in the planes, other cells held
// embedded. Null for a single cell, and for a table past the engine's array limit (then
// *too_large, when given, is set).
aMatrix* text_to_table_value(const char* text, ItsAllocator* gc, EmptyCell empty,
                             bool* too_large = nullptr);

// The display tree of the value the text reads as (number, table, else string); null when
// nothing can be read, or when a table is too large to show ("Matrix too large" is shown).
tree* paste_text_as_value_tree(const char* text, const AnswerDocument& document,
                               NumericalFormat* format);

// Whether the text is a number, or a table holding at least one number or non-string value.
bool text_is_numeric_data(const char* text, ItsAllocator* gc);
