// Moves of the document's free cursor: by amounts, to tab stops (the document's stops, else
// implicit ones every six grid steps) and out of the current region in a direction.
#pragma once

#include <cstdint>

class docDocument;

void move_cursor_vertical(docDocument& doc, int32_t amount);
void move_cursor_horizontal(docDocument& doc, int32_t amount);
void move_cursor_to_next_tab(docDocument& doc);
void move_cursor_to_prev_tab(docDocument& doc);
void exit_cursor_down_in_document(docDocument& doc);
void exit_cursor_up_in_document(docDocument& doc);
void exit_cursor_right_in_document(docDocument& doc, int unused = 0);
void exit_cursor_left_in_document(docDocument& doc);
// The implicit tab positions around x for a horizontal grid step.
int32_t next_implicit_tab(int32_t x, int32_t grid_x);
int32_t prev_implicit_tab(int32_t x, int32_t grid_x);
