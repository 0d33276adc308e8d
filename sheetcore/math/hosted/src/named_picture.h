// The picture file a buddy control names without a class (a graph drawn by an outside program):
// shown in the control's place, read again whenever the file changes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

class dspGraphicsContext;
class ts_dibitmap;
class shpRect;

class NamedPicture {
 public:
  NamedPicture();
  ~NamedPicture();
  NamedPicture(const NamedPicture&) = delete;
  NamedPicture& operator=(const NamedPicture&) = delete;

  // Draws the PNG file into the rectangle (scaled to it when it has 24-bit colour, else at its
  // corner and cut to it); false when the file cannot be read as a picture.
  bool draw(dspGraphicsContext& gc, const shpRect& r, const std::string& file);

 private:
  std::string file_;
  std::filesystem::file_time_type written_{};
  std::unique_ptr<ts_dibitmap> bitmap_;
  std::unique_ptr<ts_dibitmap> scaled_;  // the bitmap at the rectangle's size
};
