#include "records/record_file.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "records/block_pool.h"
#include "records/lzss_codec.h"
#include "records/lzss_stream.h"
#include "records/record_file_places.h"

TSRY_FILE::TSRY_FILE() = default;

TSRY_FILE::~TSRY_FILE() {
  if (stream) std::fclose(stream);
  free_compression();
  release();
}

void TSRY_FILE::release() {
  place.reset();
  if ((state & RF_STATE_MEMORY) && block) {
    pool_free(block, capacity);
    block = nullptr;
    capacity = 0;
  }
}

void TSRY_FILE::free_compression() {
  if (decoder) lzss_free_state(this);
  if (encoder) {
    pool_free(encoder, sizeof(LzssEncoderState));
    encoder = nullptr;
  }
}

void TSRY_FILE::note_write_error() {
  write_error = true;
  if (state & RF_STATE_STREAM) status = RF_STATUS_WRITE_ERROR;
}

int TSRY_FILE::open_path(int mode, const std::string& posix_path) {
  if (mode & RF_MEMORY) {
    state = RF_STATE_MEMORY;
    return begin_memory_record_file(this);
  }
  if ((mode & RF_READ) && (mode & RF_DETECT)) {
    stream = open_regular_file(posix_path, "rb");
    return stream ? detect_marker() : 0;
  }
  if ((mode & RF_WRITE) && (mode & RF_COMPRESSED)) {
    stream = open_regular_file(posix_path, "wb");
    if (!stream) return 0;
    state = RF_STATE_STREAM;
    text_mode = false;
    if (puts(RF_COMPRESSION_MARKER) < 0) return 0;
    state = RF_STATE_STREAM | RF_STATE_COMPRESSED;
    return lzss_begin_write(this);
  }
  if (mode & RF_WRITE) {
    state = RF_STATE_STREAM;
    // Text mode is ours to do: LF goes out as CR LF here.
    stream = open_regular_file(posix_path, "w");
    text_mode = stream != nullptr;
    return stream ? 1 : 0;
  }
  if (mode & RF_READ) {
    stream = open_regular_file(posix_path, "rb");
    return stream ? detect_marker() : 0;
  }
  return 0;
}

int TSRY_FILE::detect_marker() {
  state = RF_STATE_STREAM;
  char first[RF_COMPRESSION_MARKER_SIZE + 1];
  if (gets(first, static_cast<int>(sizeof first)) && std::strcmp(first, RF_COMPRESSION_MARKER) == 0) {
    state = RF_STATE_STREAM | RF_STATE_COMPRESSED;
    return lzss_begin_input(this);
  }
  std::rewind(stream);
  return 1;
}

bool TSRY_FILE::memory_reserve(size_t extra) {
  if (status != 0) return false;
  if (!block && !begin_memory_record_file(this)) {
    status = RF_STATUS_END;
    write_error = true;
    return false;
  }
  size_t new_capacity = capacity;
  while (new_capacity - position < extra) new_capacity += RF_MEMORY_STEP;
  if (new_capacity == capacity) return true;
  auto* grown = static_cast<unsigned char*>(pool_alloc_zeroed(new_capacity));
  if (!grown) {
    status = RF_STATUS_END;
    write_error = true;
    return false;
  }
  std::memcpy(grown, block, std::min(length, capacity));
  pool_free(block, capacity);
  block = grown;
  capacity = new_capacity;
  return true;
}

int TSRY_FILE::memory_putc(int byte) {
  if (!memory_reserve(3)) return -1;
  block[position++] = static_cast<unsigned char>(byte);
  if (position > length) length = position;
  return 0;
}

int TSRY_FILE::stream_putc(int byte) {
  if (status == RF_STATUS_WRITE_ERROR || !stream) return -1;
  if (text_mode && byte == '\n' && std::fputc('\r', stream) == EOF) {
    note_write_error();
    return -1;
  }
  const int r = std::fputc(byte, stream);
  if (r == EOF) {
    note_write_error();
    return -1;
  }
  return r;
}

int TSRY_FILE::raw_putc(int byte) {
  if (state & RF_STATE_STREAM) return stream_putc(byte & 0xFF);
  if (state & RF_STATE_MEMORY) return memory_putc(byte & 0xFF) == 0 ? (byte & 0xFF) : -1;
  return -1;
}

int TSRY_FILE::raw_getc() {
  if (state & RF_STATE_STREAM) return stream ? std::fgetc(stream) : -1;
  if (state & RF_STATE_MEMORY) {
    if (!block || position >= length) {
      status = RF_STATUS_END;
      return -1;
    }
    return block[position++];
  }
  return -1;
}

int TSRY_FILE::getc() { return raw_getc(); }

int TSRY_FILE::putc(int byte) {
  if (state & RF_STATE_STREAM) return stream_putc(byte & 0xFF);
  if (state & RF_STATE_MEMORY) return memory_putc(byte & 0xFF);
  return -1;
}

int TSRY_FILE::ungetc(int byte) {
  if (state & RF_STATE_STREAM) return stream ? std::ungetc(byte, stream) : -1;
  if (state & RF_STATE_MEMORY) {
    if (status != 0) return -1;
    if (position == 0) return 0;
    block[--position] = static_cast<unsigned char>(byte);
    return byte & 0xFF;
  }
  return -1;
}

size_t TSRY_FILE::read(void* buffer, size_t item_size, size_t item_count) {
  if (item_size == 0 || item_count == 0) return 0;
  if (state & RF_STATE_STREAM) return stream ? std::fread(buffer, item_size, item_count, stream) : 0;
  if (!(state & RF_STATE_MEMORY) || !block) return 0;
  const size_t wanted = item_size * item_count;
  const size_t left = position < length ? length - position : 0;
  const size_t items = std::min(wanted, left) / item_size;
  const size_t bytes = items * item_size;
  std::memcpy(buffer, block + position, bytes);
  position += bytes;
  if (position >= length) status = RF_STATUS_END;
  return items;
}

size_t TSRY_FILE::write(const void* buffer, size_t item_size, size_t item_count) {
  if (item_size == 0 || item_count == 0) return 0;
  if (item_count > SIZE_MAX / item_size) return 0;
  // Raw bytes inside a compressed stream would corrupt it.
  if (state & RF_STATE_COMPRESSED) return 0;
  const size_t bytes = item_size * item_count;
  const auto* p = static_cast<const unsigned char*>(buffer);
  if (state & RF_STATE_STREAM) {
    if (status == RF_STATUS_WRITE_ERROR || !stream) return 0;
    if (text_mode) {
      size_t done = 0;
      while (done < bytes && stream_putc(p[done]) != -1) ++done;
      return done / item_size;
    }
    const size_t items = std::fwrite(buffer, item_size, item_count, stream);
    if (items != item_count) note_write_error();
    return items;
  }
  if (!(state & RF_STATE_MEMORY) || !memory_reserve(bytes)) return 0;
  std::memcpy(block + position, p, bytes);
  position += bytes;
  if (position > length) length = position;
  return item_count;
}

char* TSRY_FILE::gets(char* buffer, int count) {
  if (!buffer || count <= 0) return nullptr;
  const bool compressed = (state & RF_STATE_COMPRESSED) != 0;
  auto next = [&]() { return compressed ? lzss_input_bits(this) : getc(); };
  auto push_back = [&](int c) {
    if (compressed)
      lzss_unget_char(this, c);
    else
      ungetc(c);
  };
  int n = 0;
  while (n < count - 1) {
    const int c = next();
    if (c < 0) break;
    if (c == '\r' || c == '\n') {
      const int other = c == '\r' ? '\n' : '\r';
      const int d = next();
      if (d >= 0 && d != other) push_back(d);
      buffer[n++] = '\n';
      break;
    }
    buffer[n++] = static_cast<char>(c);
  }
  buffer[n] = '\0';
  return n > 0 ? buffer : nullptr;
}

int TSRY_FILE::puts(const char* text) {
  if (!text) return -1;
  if (state & RF_STATE_COMPRESSED) {
    if (!encoder) return -1;
    int ok = 1;
    for (const char* p = text; *p; ++p) ok = lzss_encode_char(this, static_cast<unsigned char>(*p)) && ok;
    return ok ? 0 : -1;
  }
  if (state & RF_STATE_STREAM) {
    if (status == RF_STATUS_WRITE_ERROR || !stream) return -1;
    if (text_mode) {
      for (const char* p = text; *p; ++p)
        if (stream_putc(static_cast<unsigned char>(*p)) == -1) return -1;
      return 0;
    }
    if (std::fputs(text, stream) == EOF) {
      note_write_error();
      return -1;
    }
    return 0;
  }
  if (!(state & RF_STATE_MEMORY) || status != 0) return -1;
  const size_t n = std::strlen(text);
  if (!memory_reserve(2 * n + 1)) return -1;
  for (size_t i = 0; i < n; ++i) {
    if (text[i] == '\n') block[position++] = '\r';
    block[position++] = static_cast<unsigned char>(text[i]);
  }
  if (position > length) length = position;
  return 0;
}

int64_t TSRY_FILE::tell() {
  if (state & RF_STATE_STREAM) return stream ? std::ftell(stream) : -1;
  // The read or write position: a mark taken while reading a memory file comes back there.
  return static_cast<int64_t>(position);
}

int TSRY_FILE::flush() {
  if (state & RF_STATE_STREAM) {
    if (!stream) return EOF;
    const int r = std::fflush(stream);
    if (r != 0) note_write_error();
    return r;
  }
  return 0;
}

int64_t TSRY_FILE::seek(int64_t offset, int origin) {
  switch (state) {
    case RF_STATE_STREAM:
      return stream ? std::fseek(stream, static_cast<long>(offset), origin) : -1;
    case RF_STATE_MEMORY: {
      if (status == RF_STATUS_END) status = 0;
      int64_t p = static_cast<int64_t>(position);
      if (origin == SEEK_SET)
        p = offset;
      else if (origin == SEEK_CUR)
        p += offset;
      else if (origin == SEEK_END)
        p = static_cast<int64_t>(length) + offset;
      else
        return p;
      position = static_cast<size_t>(std::clamp<int64_t>(p, 0, static_cast<int64_t>(length)));
      return static_cast<int64_t>(position);
    }
    case RF_STATE_STREAM | RF_STATE_COMPRESSED: {
      if (!stream || std::fseek(stream, static_cast<long>(offset), origin) != 0) return -1;
      for (size_t i = 0; i < RF_COMPRESSION_MARKER_SIZE; ++i) std::fgetc(stream);
      return lzss_begin_input(this) ? 0 : -1;
    }
    case RF_STATE_MEMORY | RF_STATE_COMPRESSED: {
      // The body starts after the marker when the buffer holds it.
      position = 0;
      status = 0;
      if (block && length >= RF_COMPRESSION_MARKER_SIZE &&
          std::memcmp(block, RF_COMPRESSION_MARKER, RF_COMPRESSION_MARKER_SIZE) == 0)
        position = RF_COMPRESSION_MARKER_SIZE;
      return lzss_begin_input(this) ? 0 : -1;
    }
    default:
      return -1;
  }
}

void* TSRY_FILE::save_position() {
  auto* mark = static_cast<int64_t*>(pool_alloc(sizeof(int64_t)));
  if (!mark) return nullptr;
  if (state & RF_STATE_COMPRESSED) {
    LzssSavedState* saved = lzss_save_state(this);
    std::memcpy(mark, &saved, sizeof saved);
  } else {
    *mark = tell();
  }
  return mark;
}

void TSRY_FILE::restore_position(void* mark) {
  if (!mark) return;
  if (state & RF_STATE_COMPRESSED) {
    LzssSavedState* saved = nullptr;
    std::memcpy(&saved, mark, sizeof saved);
    lzss_restore_state(this, saved);
  } else {
    const int64_t at = *static_cast<int64_t*>(mark);
    if (state & RF_STATE_STREAM) {
      if (stream) std::fseek(stream, static_cast<long>(at), SEEK_SET);
    } else {
      seek(at, SEEK_SET);
    }
  }
}

void TSRY_FILE::free_position(void* mark) {
  if (!mark) return;
  if (state & RF_STATE_COMPRESSED) {
    LzssSavedState* saved = nullptr;
    std::memcpy(&saved, mark, sizeof saved);
    lzss_free_saved_state(saved);
  }
  pool_free(mark, sizeof(int64_t));
}

int TSRY_FILE::write_region_header(const RegionCallbackArgs& pair) {
  return pair.region ? pair.region->WriteRegionHeader(this, pair.origin) : 0;
}

int TSRY_FILE::write_region_attributes(const RegionCallbackArgs& pair) {
  return pair.region ? pair.region->WriteRegionAttributes(this) : 0;
}

int TSRY_FILE::memory_close() {
  if (decoder) lzss_free_state(this);
  if (position > length) length = position;
  position = 0;
  int result = 0;
  if (length > 0) {
    auto* trimmed = static_cast<unsigned char*>(pool_alloc(length));
    if (trimmed) {
      std::memcpy(trimmed, block, length);
      pool_free(block, capacity);
      block = trimmed;
      capacity = length;
      result = 1;
    }
  }
  return write_error ? 0 : result;
}

int TSRY_FILE::close_by_mode() {
  if (requested_mode & RF_MEMORY) return memory_close();
  int result = 0;
  if (requested_mode & RF_WRITE) {
    if (state & RF_STATE_COMPRESSED) {
      if (!lzss_end_write(this)) write_error = true;
    }
  } else if (requested_mode & RF_READ) {
    if (decoder) lzss_free_state(this);
  }
  if (stream) {
    if (requested_mode & RF_WRITE) {
      if (std::fflush(stream) != 0 || std::ferror(stream)) write_error = true;
    }
    if (std::fclose(stream) != 0 && (requested_mode & RF_WRITE)) write_error = true;
    stream = nullptr;
  } else {
    result = EOF;
  }
  if (write_error && (requested_mode & RF_WRITE)) {
    status = RF_STATUS_WRITE_ERROR;
    result = EOF;
  }
  return result;
}

int TSRY_FILE::close() {
  if (place && place->through_stand_in()) {
    const int mode = requested_mode;
    requested_mode = effective_mode;
    int result = close_by_mode();
    requested_mode = mode;
    // A temporary copy of a web place goes up when it is complete.
    if ((requested_mode & RF_WRITE) && result == 0) {
      if (!place->upload(*this)) {
        write_error = true;
        status = RF_STATUS_WRITE_ERROR;
        result = EOF;
      }
    }
    return result;
  }
  return close_by_mode();
}

TSRY_FILE* new_memory_record_file() {
  auto* f = new (std::nothrow) TSRY_FILE();
  if (!f) return nullptr;
  f->state = RF_STATE_MEMORY;
  f->requested_mode = RF_MEMORY;
  return f;
}

int begin_memory_record_file(TSRY_FILE* file) {
  if (!file) return 0;
  file->position = 0;
  file->status = 0;
  if (!file->block) {
    file->block = static_cast<unsigned char*>(pool_alloc_zeroed(RF_MEMORY_STEP));
    if (!file->block) return 0;
    file->capacity = RF_MEMORY_STEP;
  }
  return 1;
}

RecordFilePtr begun_memory_record_file() {
  RecordFilePtr file(new_memory_record_file());
  if (file && begin_memory_record_file(file.get()) != 1) file.reset();
  return file;
}

int close_record_file(TSRY_FILE* file) { return file ? file->close() : 0; }

void free_record_file(TSRY_FILE* file) { delete file; }

int close_and_free_record_file(TSRY_FILE* file) {
  const int result = close_record_file(file);
  free_record_file(file);
  return result;
}

bool record_file_to_global(const TSRY_FILE* file, std::string& out) {
  if (!file) return false;
  if (file->length > 0 && !file->block) return false;
  out.assign(reinterpret_cast<const char*>(file->block), file->length);
  return true;
}

int attach_global_to_record_file(TSRY_FILE* file, std::string_view bytes) {
  if (!file) return 0;
  file->position = 0;
  if (bytes.empty()) return 0;
  auto* copy = static_cast<unsigned char*>(pool_alloc(bytes.size()));
  if (!copy) return 0;
  std::memcpy(copy, bytes.data(), bytes.size());
  if (file->block) pool_free(file->block, file->capacity);
  file->block = copy;
  file->capacity = bytes.size();
  file->length = bytes.size();
  return 1;
}
