#include "avi_writer.h"

#include <algorithm>
#include <cstring>

#include "animation/animation.h"
#include "platform/little_endian.h"

namespace animation {
namespace {

constexpr uint32_t AVIF_HASINDEX = 0x10;
constexpr uint32_t kMaxRiffBytes = 0xFFFFFFF0u;

void put_bytes(std::vector<uint8_t>& out, const void* data, size_t size) {
  const size_t at = out.size();
  out.resize(at + size);
  if (size) std::memcpy(out.data() + at, data, size);
}
void put_id(std::vector<uint8_t>& out, const char* id) { put_bytes(out, id, 4); }

}  // namespace

// Offsets into the header bytes, fixed by the layout below.
constexpr size_t kRiffSizeAt = 4;
constexpr size_t kAvihFramesAt = 12 + 12 + 8 + 16;
constexpr size_t kStrhLengthAt = 12 + 12 + 64 + 12 + 8 + 32;

std::vector<uint8_t> avi_headers(const BITMAPINFOHEADER& format, const RGBQUAD* colors,
                                 uint32_t color_entries, uint32_t rate) {
  const uint32_t frame = format.biSizeImage;
  const uint32_t strf = sizeof(BITMAPINFOHEADER) + 4 * color_entries;
  std::vector<uint8_t> out;
  put_id(out, "RIFF"), ts::put_le32(out, 0), put_id(out, "AVI ");
  put_id(out, "LIST"), ts::put_le32(out, 4 + 64 + 12 + 64 + 8 + strf), put_id(out, "hdrl");
  put_id(out, "avih"), ts::put_le32(out, 56);
  ts::put_le32(out, 1000000 / rate);                                              // µs per frame
  ts::put_le32(out, static_cast<uint32_t>(std::min<uint64_t>(uint64_t{frame} * rate, 0xFFFFFFFFu)));
  ts::put_le32(out, 0);                                                          // padding granularity
  ts::put_le32(out, AVIF_HASINDEX);
  ts::put_le32(out, 0);                                                          // total frames
  ts::put_le32(out, 0);                                                          // initial frames
  ts::put_le32(out, 1);                                                          // streams
  ts::put_le32(out, frame);                                                      // suggested buffer
  ts::put_le32(out, static_cast<uint32_t>(format.biWidth));
  ts::put_le32(out, static_cast<uint32_t>(format.biHeight));
  for (int i = 0; i < 4; ++i) ts::put_le32(out, 0);
  put_id(out, "LIST"), ts::put_le32(out, 4 + 64 + 8 + strf), put_id(out, "strl");
  put_id(out, "strh"), ts::put_le32(out, 56);
  put_id(out, "vids"), put_id(out, "DIB ");
  ts::put_le32(out, 0);                        // flags
  ts::put_le16(out, 0), ts::put_le16(out, 0);         // priority, language
  ts::put_le32(out, 0);                        // initial frames
  ts::put_le32(out, 1), ts::put_le32(out, rate);      // scale, rate
  ts::put_le32(out, 0), ts::put_le32(out, 0);         // start, length
  ts::put_le32(out, frame);                    // suggested buffer
  ts::put_le32(out, 0xFFFFFFFFu);              // quality: the default
  ts::put_le32(out, 0);                        // sample size
  ts::put_le16(out, 0), ts::put_le16(out, 0);
  ts::put_le16(out, static_cast<uint16_t>(format.biWidth)), ts::put_le16(out, static_cast<uint16_t>(format.biHeight));
  put_id(out, "strf"), ts::put_le32(out, strf);
  put_bytes(out, &format, sizeof format);
  if (color_entries) put_bytes(out, colors, 4 * size_t{color_entries});
  put_id(out, "LIST"), ts::put_le32(out, 4), put_id(out, "movi");
  return out;
}

AviWriter::~AviWriter() { abandon(); }

void AviWriter::abandon() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  index_.clear();
  frames_ = 0;
  bytes_ = 0;
}

int32_t AviWriter::open(const char* path, const BITMAPINFOHEADER& format, const RGBQUAD* colors,
                        uint32_t color_entries, uint32_t rate) {
  if (file_) return AVIERR_ERROR;
  if (!path || rate == 0) return AVIERR_BADPARAM;
  const std::vector<uint8_t> headers = avi_headers(format, colors, color_entries, rate);
  file_ = std::fopen(path, "wb");
  if (!file_) return AVIERR_FILEOPEN;
  if (std::fwrite(headers.data(), 1, headers.size(), file_) != headers.size()) {
    abandon();
    return AVIERR_FILEWRITE;
  }
  bytes_ = headers.size();
  movi_at_ = static_cast<long>(headers.size() - 8);
  avih_frames_at_ = static_cast<long>(kAvihFramesAt);
  strh_length_at_ = static_cast<long>(kStrhLengthAt);
  return 0;
}

int32_t AviWriter::begin_chunk(const char id[4], uint32_t size, uint32_t flags, bool frame) {
  if (!file_) return AVIERR_BADHANDLE;
  const uint64_t padded = size + (size & 1);
  if (bytes_ + 8 + padded + 16 * (index_.size() + 1) + 8 > kMaxRiffBytes) return AVIERR_BADSIZE;
  IndexEntry entry{};
  std::memcpy(entry.id, id, 4);
  entry.flags = flags;
  entry.offset = static_cast<uint32_t>(bytes_ - (movi_at_ + 4));
  entry.size = size;
  std::vector<uint8_t> head;
  put_id(head, id), ts::put_le32(head, size);
  if (std::fwrite(head.data(), 1, head.size(), file_) != head.size()) return AVIERR_FILEWRITE;
  index_.push_back(entry);
  if (frame) ++frames_;
  return 0;
}

int32_t AviWriter::end_chunk(uint32_t size) {
  if (size & 1) std::fputc(0, file_);
  bytes_ += 8 + size + (size & 1);
  return std::ferror(file_) ? AVIERR_FILEWRITE : 0;
}

int32_t AviWriter::finish() {
  if (!file_) return 0;
  const uint32_t movi_size = static_cast<uint32_t>(bytes_ - (movi_at_ + 4));
  std::vector<uint8_t> idx;
  put_id(idx, "idx1"), ts::put_le32(idx, static_cast<uint32_t>(16 * index_.size()));
  for (const IndexEntry& e : index_) {
    put_id(idx, e.id), ts::put_le32(idx, e.flags), ts::put_le32(idx, e.offset), ts::put_le32(idx, e.size);
  }
  bool ok = std::fwrite(idx.data(), 1, idx.size(), file_) == idx.size();
  const uint64_t total = bytes_ + idx.size();
  auto patch = [this, &ok](long at, uint32_t value) {
    std::vector<uint8_t> v;
    ts::put_le32(v, value);
    ok = ok && std::fseek(file_, at, SEEK_SET) == 0 && std::fwrite(v.data(), 1, 4, file_) == 4;
  };
  patch(kRiffSizeAt, static_cast<uint32_t>(total - 8));
  patch(movi_at_, movi_size);
  patch(avih_frames_at_, frames_);
  patch(strh_length_at_, frames_);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  index_.clear();
  frames_ = 0;
  bytes_ = 0;
  return ok ? 0 : AVIERR_FILEWRITE;
}

}  // namespace animation
