// The tip of the day without widgets: tips are the lines of the tips file that do not begin with
// a blank, a tab, a line end or ";". The file position is kept in the profile ("Tip"/
// "FilePosition") so each start shows the next tip; a tips file with another modification time
// starts from its top.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "desktop/profile_store.h"

namespace desk {

class TipOfTheDay {
 public:
  // "<folder>/Ttips_<language>.txt".
  static std::string tips_file(const std::string& folder, const std::string& language);
  // The language of the program's texts ("Preferences"/"ResourceLanguage", default "EN").
  static std::string resource_language(const ProfileStore& store);

  // Reads the flags and the first tip to show.
  TipOfTheDay(ProfileStore& store, const std::string& tips_path);
  // Keeps the file position for the next time.
  ~TipOfTheDay();
  TipOfTheDay(const TipOfTheDay&) = delete;
  TipOfTheDay& operator=(const TipOfTheDay&) = delete;

  bool show_at_start() const { return show_at_start_; }
  void set_show_at_start(bool on) { show_at_start_ = on; }
  const std::string& tip() const { return tip_; }
  // Whether a tips file is open (Next is offered only then).
  bool has_file() const { return file_ != nullptr; }
  // Moves to the next tip; false (with a message as the tip) when none can be read.
  bool next();
  // OK: keeps the show-at-start flag.
  void accept();

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };

  ProfileStore& store_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  bool show_at_start_ = true;
  std::string tip_;
};

}  // namespace desk
