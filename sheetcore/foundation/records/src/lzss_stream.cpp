#include "records/lzss_stream.h"

#include <cstdio>
#include <cstring>

#include "records/block_pool.h"
#include "records/lzss_codec.h"
#include "records/record_file.h"

namespace {

int read_raw(void* file) { return static_cast<TSRY_FILE*>(file)->raw_getc(); }
int write_raw(void* file, int byte) { return static_cast<TSRY_FILE*>(file)->raw_putc(byte); }

// The coder state a file keeps, made zeroed from the block pool at first use, then reset: 1,
// or 0 without memory.
template <class State>
int begin_coder(State*& state, void (*reset)(State&)) {
  if (!state) {
    state = static_cast<State*>(pool_alloc_zeroed(sizeof(State)));
    if (!state) return 0;
  }
  reset(*state);
  return 1;
}

}  // namespace

int lzss_begin_input(TSRY_FILE* file) { return begin_coder(file->decoder, lzss_decoder_reset); }

int lzss_input_bits(TSRY_FILE* file) {
  if (!file->decoder) return -1;
  return lzss_decode(*file->decoder, read_raw, file);
}

void lzss_unget_char(TSRY_FILE* file, int byte) {
  if (file->decoder) lzss_decoder_unget(*file->decoder, byte);
}

LzssSavedState* lzss_save_state(TSRY_FILE* file) {
  if (!file->decoder) return nullptr;
  auto* saved = static_cast<LzssSavedState*>(pool_alloc(sizeof(LzssSavedState)));
  if (!saved) return nullptr;
  std::memcpy(&saved->state, file->decoder, sizeof(LzssDecoderState));
  saved->raw_position = (file->state & RF_STATE_STREAM) ? file->tell() : static_cast<int64_t>(file->position);
  return saved;
}

void lzss_restore_state(TSRY_FILE* file, const LzssSavedState* saved) {
  if (!saved || !file->decoder) return;
  if (file->state & RF_STATE_STREAM) {
    if (file->stream) std::fseek(file->stream, static_cast<long>(saved->raw_position), SEEK_SET);
  } else {
    file->position = static_cast<size_t>(saved->raw_position);
    file->status = 0;
  }
  std::memcpy(file->decoder, &saved->state, sizeof(LzssDecoderState));
}

void lzss_free_saved_state(LzssSavedState* saved) { pool_free(saved, sizeof(LzssSavedState)); }

void lzss_free_state(TSRY_FILE* file) {
  pool_free(file->decoder, sizeof(LzssDecoderState));
  file->decoder = nullptr;
}

int lzss_begin_write(TSRY_FILE* file) { return begin_coder(file->encoder, lzss_encoder_reset); }

int lzss_encode_char(TSRY_FILE* file, int c) {
  if (!file->encoder) return 0;
  if (lzss_encode(*file->encoder, c, write_raw, file)) return 1;
  file->write_error = true;
  file->status = RF_STATUS_WRITE_ERROR;
  return 0;
}

int lzss_end_write(TSRY_FILE* file) {
  if (!file->encoder) return 0;
  const bool ok = lzss_encoder_finish(*file->encoder, write_raw, file);
  pool_free(file->encoder, sizeof(LzssEncoderState));
  file->encoder = nullptr;
  if (ok) return 1;
  file->write_error = true;
  file->status = RF_STATUS_WRITE_ERROR;
  return 0;
}
