#include "control_channel.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tskernel {

bool ControlChannel::pump(bool wait) {
  if (!wait) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return true;
  }
  char buffer[65536];
  ssize_t n;
  do n = read(fd_, buffer, sizeof buffer);
  while (n < 0 && errno == EINTR);
  if (n <= 0 || !reader_.feed(buffer, static_cast<size_t>(n))) return false;
  while (auto f = reader_.next()) frames_.push_back(std::move(*f));
  return !reader_.failed();
}

std::optional<Frame> ControlChannel::take() {
  if (frames_.empty()) return std::nullopt;
  Frame f = std::move(frames_.front());
  frames_.pop_front();
  return f;
}

bool ControlChannel::take_stops() {
  const auto stop = [](const Frame& f) { return f.tag == 'S'; };
  const bool any = std::any_of(frames_.begin(), frames_.end(), stop);
  frames_.erase(std::remove_if(frames_.begin(), frames_.end(), stop), frames_.end());
  return any;
}

bool ControlChannel::write_all(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace tskernel
