#include "desktop/tip_of_the_day.h"

#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <ctime>

namespace desk {

namespace {

constexpr const char* kSection = "Tip";
constexpr const char* kNoTipsFile = "No tips are available: the tips file could not be opened.";
constexpr const char* kUnreadable = "The tips file could not be read.";
constexpr const char* kNoTips = "The tips file holds no tips.";
constexpr int kLineLength = 1000;

std::string modification_text(std::FILE* file) {
  struct stat st {};
  if (::fstat(::fileno(file), &st) != 0) return {};
  std::tm local {};
  const std::time_t when = st.st_mtime;
  if (::localtime_r(&when, &local) == nullptr) return {};
  char text[64];
  const size_t n = std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local);
  std::string out(text, n);
  while (!out.empty() && (out.back() == ' ' || out.back() == '\n' || out.back() == '\t')) out.pop_back();
  return out;
}

bool is_comment(const char* line) {
  return line[0] == ' ' || line[0] == '\t' || line[0] == '\n' || line[0] == '\r' || line[0] == ';';
}

}  // namespace

std::string TipOfTheDay::tips_file(const std::string& folder, const std::string& language) {
  return folder + "/Ttips_" + language + ".txt";
}

std::string TipOfTheDay::resource_language(const ProfileStore& store) {
  return store.read("Preferences", "ResourceLanguage", "EN");
}

TipOfTheDay::TipOfTheDay(ProfileStore& store, const std::string& tips_path) : store_(store) {
  show_at_start_ = store_.read_int(kSection, "Startup", 1) != 0;
  long position = store_.read_int(kSection, "FilePosition", 0);
  file_.reset(std::fopen(tips_path.c_str(), "rb"));
  if (!file_) {
    tip_ = kNoTipsFile;
    return;
  }
  const std::string stamp = modification_text(file_.get());
  if (stamp != store_.read(kSection, "TimeStamp", {})) {
    position = 0;
    store_.write(kSection, "TimeStamp", stamp);
  }
  if (std::fseek(file_.get(), position, SEEK_SET) != 0) {
    tip_ = kUnreadable;
    return;
  }
  next();
}

TipOfTheDay::~TipOfTheDay() {
  if (!file_) return;
  const long position = std::ftell(file_.get());
  if (position >= 0 && position <= INT_MAX) store_.write_int(kSection, "FilePosition", static_cast<int>(position));
}

bool TipOfTheDay::next() {
  if (!file_) return false;
  char line[kLineLength];
  // The end of the file is passed at most once: a file without tips ends the search there.
  bool rewound = false;
  for (;;) {
    if (std::fgets(line, sizeof line, file_.get()) == nullptr) {
      if (rewound || std::fseek(file_.get(), 0, SEEK_SET) != 0) {
        tip_ = rewound ? kNoTips : kUnreadable;
        return false;
      }
      std::clearerr(file_.get());
      rewound = true;
      continue;
    }
    if (std::strchr(line, '\n') == nullptr) {
      // A line longer than the buffer: the rest of it is no line of its own.
      int c = 0;
      while ((c = std::fgetc(file_.get())) != EOF && c != '\n') {
      }
    }
    if (is_comment(line)) continue;
    tip_ = line;
    while (!tip_.empty() && (tip_.back() == '\n' || tip_.back() == '\r')) tip_.pop_back();
    return true;
  }
}

void TipOfTheDay::accept() { store_.write_int(kSection, "Startup", show_at_start_ ? 1 : 0); }

}  // namespace desk
