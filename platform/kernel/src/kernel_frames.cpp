#include "kernel_frames.h"

#include <charconv>

namespace tskernel {
namespace {

constexpr size_t kMaxLengthDigits = 9;

bool read_number(std::string_view text, long& value) {
  if (text.empty() || text.size() > 18) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

std::string frame(char tag, std::string_view payload) {
  std::string f(1, tag);
  f += std::to_string(payload.size());
  f += ':';
  f += payload;
  return f;
}

bool FrameReader::feed(const char* data, size_t size) {
  if (failed_) return false;
  if (start_ > 0 && start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  if (buffer_.size() - start_ + size > kMaxFramePayload + kMaxLengthDigits + 2) {
    failed_ = true;
    return false;
  }
  buffer_.append(data, size);
  return true;
}

std::optional<Frame> FrameReader::next() {
  if (failed_ || start_ >= buffer_.size()) return std::nullopt;
  const std::string_view rest(buffer_.data() + start_, buffer_.size() - start_);
  const char tag = rest[0];
  if (tag < 'A' || tag > 'Z') {
    failed_ = true;
    return std::nullopt;
  }
  size_t i = 1;
  size_t length = 0;
  while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
    if (i > kMaxLengthDigits) {
      failed_ = true;
      return std::nullopt;
    }
    length = length * 10 + static_cast<size_t>(rest[i] - '0');
    ++i;
  }
  if (i == rest.size()) return std::nullopt;  // the length is still arriving
  if (rest[i] != ':' || i == 1 || length > kMaxFramePayload) {
    failed_ = true;
    return std::nullopt;
  }
  if (rest.size() - i - 1 < length) return std::nullopt;
  Frame f{tag, std::string(rest.substr(i + 1, length))};
  start_ += i + 1 + length;
  return f;
}

bool ReplyReader::add(const Frame& f) {
  static constexpr std::string_view kTags = "OXMFZ";
  const size_t index = kTags.find(f.tag);
  if (complete_ || index == std::string_view::npos || (seen_ & (1u << index))) return false;
  seen_ |= 1u << index;
  switch (f.tag) {
    case 'O': reply_.output = f.payload; return true;
    case 'X': reply_.error = f.payload; return true;
    case 'M': return read_number(f.payload, reply_.peak_kib);
    case 'F': return read_number(f.payload, reply_.refused_attempts);
    default:
      if (!f.payload.empty()) return false;
      complete_ = true;
      return true;
  }
}

std::string reply_frames(const KernelReply& reply) {
  std::string out;
  if (!reply.output.empty()) out += frame('O', reply.output);
  if (!reply.error.empty()) out += frame('X', reply.error);
  if (reply.peak_kib >= 0) out += frame('M', std::to_string(reply.peak_kib));
  if (reply.refused_attempts > 0) out += frame('F', std::to_string(reply.refused_attempts));
  out += frame('Z', "");
  return out;
}

}  // namespace tskernel
