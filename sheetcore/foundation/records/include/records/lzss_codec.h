// The LZSS bit stream of compressed legacy bodies: a 4096-byte window (first byte at position
// 1), flag bit 1 + 8-bit literal, or flag bit 0 + 12-bit source position + 4-bit length code
// (length code + 2 bytes), position 0 as the end code; bits most significant first. Both
// directions run one byte at a time over a byte source or sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int LZSS_WINDOW = 4096;
constexpr int LZSS_LOOKAHEAD = 17;
constexpr int LZSS_MAX_ENCODED_MATCH = 16;
constexpr int LZSS_ROOT = LZSS_WINDOW;
constexpr int LZSS_FLUSH = -1;

struct LzssDecoderState {
  int mask;             // next bit of raw; 0x80: a new raw byte is needed
  int raw;
  int position;         // next window position to write
  int pending_count;    // decoded bytes waiting to be returned
  int pending_index;    // 1-based index of the next waiting byte
  uint8_t pending[LZSS_LOOKAHEAD];
  uint8_t window[LZSS_WINDOW];
  int ended;
  int truncated;        // the raw bytes ended inside the stream
};

// A decoder state with the raw file position it belongs to (position marks).
struct LzssSavedState {
  LzssDecoderState state;
  int64_t raw_position;
};

struct LzssTreeNode {
  int32_t parent, smaller, larger;  // window positions; 0: none
};

struct LzssEncoderState {
  int mask;
  int raw;
  int current;           // position of the string most recently added to the tree
  uint64_t received;     // characters received (the flush request counts as one)
  int next_output;       // position of the next character still to be coded
  LzssTreeNode tree[LZSS_WINDOW + 1];
  // The window, its first 17 bytes repeated after it so that strings compare without wrapping.
  uint8_t window[LZSS_WINDOW + LZSS_LOOKAHEAD];
};

// Raw byte source: the next byte 0..255 or -1 at the end.
using LzssReadByte = int (*)(void* source);
// Raw byte sink: gives back the byte written, anything else on failure.
using LzssWriteByte = int (*)(void* sink, int byte);

// Start (or restart) decoding; the window keeps its content.
void lzss_decoder_reset(LzssDecoderState& d);
// The next decoded byte, or -1 at the end code, after the raw end (reported) and ever after.
int lzss_decode(LzssDecoderState& d, LzssReadByte read, void* source);
void lzss_decoder_unget(LzssDecoderState& d, int byte);

void lzss_encoder_reset(LzssEncoderState& e);
// Feeds one character, or LZSS_FLUSH to code the rest and the end code. False when a raw
// write failed (reported).
bool lzss_encode(LzssEncoderState& e, int c, LzssWriteByte write, void* sink);
// Flushes and writes the partly filled last byte. False when a raw write failed.
bool lzss_encoder_finish(LzssEncoderState& e, LzssWriteByte write, void* sink);

// Whole-buffer forms (fresh states).
std::string lzss_compress(std::string_view text);
// Decodes up to the end code (or the raw end); `complete` tells whether the end code came.
std::string lzss_decompress(std::string_view stream, bool* complete = nullptr);

// The raw-byte count shared by every reader and writer for the busy poll.
uint32_t lzss_poll_count();
void reset_lzss_poll_count();
