#include "jpeg_decoder.h"

#include <unistd.h>

#include <climits>
#include <csetjmp>
#include <vector>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "image_errors.h"

namespace fileexchange {

struct JpegDecoder::State {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{};
  std::jmp_buf leave{};
  int code = 0;  // the image error code carried by the jump
  XfnCallContext* ctx = nullptr;
  bool created = false;
};

namespace {

JpegDecoder::State* state_of(j_common_ptr info) { return static_cast<JpegDecoder::State*>(info->client_data); }

[[noreturn]] void error_exit(j_common_ptr info) {
  JpegDecoder::State* s = state_of(info);
  const int message = info->err->msg_code;
  s->code = message == JERR_OUT_OF_MEMORY || message == JERR_BAD_VIRTUAL_ACCESS ? IMG_NO_MEMORY
            : message == JERR_INPUT_EOF                                          ? IMG_TRUNCATED_FILE
                                                                                 : -1;
  std::longjmp(s->leave, 1);
}

void no_output(j_common_ptr) {}

void progress(j_common_ptr info) {
  JpegDecoder::State* s = state_of(info);
  if (user_interrupted(s->ctx)) {
    s->code = IMG_USER_INTERRUPT;
    std::longjmp(s->leave, 1);
  }
}

// Half the machine's memory bounds what libjpeg may take.
long memory_bound() {
  const long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return 1L << 30;
  return pages / 2 > LONG_MAX / size ? LONG_MAX : pages / 2 * size;
}

// The steps of construction that can leave by the error exit; no C++ object lives here.
int open_header(JpegDecoder::State* s, std::FILE* file) {
  if (setjmp(s->leave)) return s->code;
  jpeg_create_decompress(&s->info);
  s->created = true;
  s->info.client_data = s;
  s->info.mem->max_memory_to_use = memory_bound();
  jpeg_stdio_src(&s->info, file);
  jpeg_read_header(&s->info, TRUE);
  jpeg_calc_output_dimensions(&s->info);
  return 0;
}

// Decodes the picture into `rows` (3 bytes a pixel), calling back once per batch of lines.
template <class F>
int decode(JpegDecoder::State* s, bool grey, uint8_t* line, F&& deliver) {
  if (setjmp(s->leave)) return s->code;
  s->info.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  s->progress.progress_monitor = &progress;
  s->info.progress = &s->progress;
  jpeg_start_decompress(&s->info);
  while (s->info.output_scanline < s->info.output_height) {
    JSAMPROW row = line;
    const int r = static_cast<int>(s->info.output_scanline);
    if (jpeg_read_scanlines(&s->info, &row, 1) != 1) return IMG_TRUNCATED_FILE;
    if (!deliver(r)) return IMG_USER_INTERRUPT;
  }
  jpeg_finish_decompress(&s->info);
  return 0;
}

}  // namespace

JpegDecoder::JpegDecoder(const std::string& path) : state_(std::make_unique<State>()) {
  state_->info.err = jpeg_std_error(&state_->errors);
  state_->errors.error_exit = &error_exit;
  state_->errors.output_message = &no_output;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) {
    status_ = IMG_STREAM;
    return;
  }
  status_ = open_header(state_.get(), file_);
  if (status_ == 0) {
    cols_ = static_cast<int>(state_->info.image_width);
    rows_ = static_cast<int>(state_->info.image_height);
    // The result (three planes of doubles) must fit a matrix value.
    if (cols_ <= 0 || rows_ <= 0 || int64_t{rows_} * cols_ > INT32_MAX / 8 / 3) status_ = IMG_NO_MEMORY;
  }
}

JpegDecoder::~JpegDecoder() {
  if (state_->created) jpeg_destroy_decompress(&state_->info);
  if (file_) std::fclose(file_);
}

int JpegDecoder::read_rows(XfnCallContext* ctx, RowSink& sink, bool grey) {
  if (status_) return status_;
  std::vector<uint8_t> line(static_cast<size_t>(cols_) * 3), rgb(static_cast<size_t>(cols_) * 3);
  state_->ctx = ctx;
  uint8_t* raw = line.data();
  uint8_t* out = rgb.data();
  const int width = cols_;
  status_ = decode(state_.get(), grey, raw, [&](int r) {
    const uint8_t* from = raw;
    if (grey) {
      for (int c = 0; c < width; ++c) out[3 * c] = out[3 * c + 1] = out[3 * c + 2] = from[c];
      from = out;
    }
    sink.row(r, from);
    return !((r + 1) % 10 == 0 && user_interrupted(ctx));
  });
  state_->ctx = nullptr;
  state_->info.progress = nullptr;
  return status_;
}

}  // namespace fileexchange
