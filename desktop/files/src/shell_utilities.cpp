#include "desktop/shell_utilities.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

struct HelpTopic {
  uint16_t id;
  std::string_view page;
};

constexpr HelpTopic kUnsortedTopics[] = {
#define HELP_TOPIC(id, page) {id, page},
#include "help_topics.def"
#undef HELP_TOPIC
};

constexpr size_t kTopicCount = std::size(kUnsortedTopics);

// Sorted by identifier once, at compile time, for the binary search.
constexpr std::array<HelpTopic, kTopicCount> sorted_topics() {
  std::array<HelpTopic, kTopicCount> topics{};
  for (size_t i = 0; i < kTopicCount; ++i) topics[i] = kUnsortedTopics[i];
  std::sort(topics.begin(), topics.end(), [](const HelpTopic& a, const HelpTopic& b) { return a.id < b.id; });
  return topics;
}

constexpr std::array<HelpTopic, kTopicCount> kTopics = sorted_topics();

constexpr bool identifiers_unique() {
  for (size_t i = 1; i < kTopicCount; ++i)
    if (kTopics[i - 1].id == kTopics[i].id) return false;
  return true;
}
static_assert(identifiers_unique(), "a help identifier is listed twice");

}  // namespace

bool CHelpMap::LookupTopic(uint32_t context, std::string& page) const {
  const uint16_t id = static_cast<uint16_t>(context & 0xFFFFu);
  const auto it = std::lower_bound(kTopics.begin(), kTopics.end(), id,
                                   [](const HelpTopic& t, uint16_t wanted) { return t.id < wanted; });
  if (it == kTopics.end() || it->id != id) return false;
  page.assign(it->page);
  return true;
}

size_t CHelpMap::size() { return kTopicCount; }

namespace desk {

std::string system_error_text(int error_code) {
  char buffer[256] = {};
  // The GNU strerror_r answers its own text or the buffer.
  const char* text = strerror_r(error_code, buffer, sizeof buffer);
  if (text == nullptr || *text == '\0') return "error " + std::to_string(error_code);
  return text;
}

}  // namespace desk
