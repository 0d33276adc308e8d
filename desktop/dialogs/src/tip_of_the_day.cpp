#include "desktop/tip_of_the_day.h"

#include <sys/stat.h>

#include <climits>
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

bool is_comment(const std::string& line) {
  const char first = line.empty() ? '\n' : line[0];
  return first == ' ' || first == '\t' || first == '\n' || first == '\r' || first == ';';
}

// One line with its line end; of a longer line the first kLineLength - 1 bytes, the rest
// skipped. False at the end of the file.
bool read_line(std::FILE* file, std::string& line) {
  line.clear();
  bool any = false;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    any = true;
    if (c == '\n') {
      line.push_back('\n');
      break;
    }
    if (line.size() < kLineLength - 1) line.push_back(static_cast<char>(c));
  }
  return any;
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
  std::string line;
  // The end of the file is passed at most once: a file without tips ends the search there.
  bool rewound = false;
  for (;;) {
    if (!read_line(file_.get(), line)) {
      if (rewound || std::fseek(file_.get(), 0, SEEK_SET) != 0) {
        tip_ = rewound ? kNoTips : kUnreadable;
        return false;
      }
      std::clearerr(file_.get());
      rewound = true;
      continue;
    }
    if (is_comment(line)) continue;
    std::string tip = line.substr(0, line.find('\0'));
    while (!tip.empty() && (tip.back() == '\n' || tip.back() == '\r')) tip.pop_back();
    if (tip.empty()) continue;
    tip_ = std::move(tip);
    return true;
  }
}

void TipOfTheDay::accept() { store_.write_int(kSection, "Startup", show_at_start_ ? 1 : 0); }

}  // namespace desk
