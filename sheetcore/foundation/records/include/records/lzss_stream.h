// The LZSS stream under a record file: the decoder reads the file's raw bytes, the encoder
// writes them. The states are pool blocks owned by the file.
#pragma once

class TSRY_FILE;
struct LzssSavedState;

// 1, or 0 when the state block cannot be had.
int lzss_begin_input(TSRY_FILE* file);
int lzss_input_bits(TSRY_FILE* file);
void lzss_unget_char(TSRY_FILE* file, int byte);
LzssSavedState* lzss_save_state(TSRY_FILE* file);
void lzss_restore_state(TSRY_FILE* file, const LzssSavedState* saved);
void lzss_free_saved_state(LzssSavedState* saved);
void lzss_free_state(TSRY_FILE* file);

int lzss_begin_write(TSRY_FILE* file);
// A character, or -1 to flush; 0 when a raw write failed (the file's status records it).
int lzss_encode_char(TSRY_FILE* file, int c);
int lzss_end_write(TSRY_FILE* file);
