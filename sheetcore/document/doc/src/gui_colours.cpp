// The service's colour table, the worksheet's clipboard formats and the tab stops of a run.
#include <algorithm>
#include <iterator>

#include "platform/message_texts.h"
#include "sheetcore/gui_service.h"

namespace {

struct StandardColour {
  GUIService::Rgb rgb;
  const char* key;
};
constexpr StandardColour kStandardColours[] = {
    {{0, 0, 0}, "CCBlack"},       {{128, 0, 0}, "CCMaroon"},   {{0, 128, 0}, "CCGreen"},
    {{128, 128, 0}, "CCOlive"},   {{0, 0, 128}, "CCNavy"},     {{128, 0, 128}, "CCPurple"},
    {{0, 128, 128}, "CCTeal"},    {{128, 128, 128}, "CCGray"}, {{192, 192, 192}, "CCSilver"},
    {{255, 0, 0}, "CCRed"},       {{0, 255, 0}, "CCLime"},     {{255, 255, 0}, "CCYellow"},
    {{0, 0, 255}, "CCBlue"},      {{255, 0, 255}, "CCFuschia"}, {{0, 255, 255}, "CCAqua"},
    {{255, 255, 255}, "CCWhite"},
};
constexpr size_t kColourStep = 16;
constexpr size_t kRunTabStops = 32;

struct DefaultFormat {
  int key;
  const char* name;     // a fixed type
  const char* message;  // else the message text of this key
};
constexpr DefaultFormat kDefaultFormats[] = {
    {1, "text/plain", nullptr},          {2, nullptr, "ClbFormatRichText"},
    {4, "image/bmp", nullptr},           {8, "image/x-wmf", nullptr},
    {16, nullptr, "ClbFormatNative"},    {32, nullptr, "ClbFormatTessary"},
    {128, nullptr, "ClbFormatTessaryRTF"},
};

}  // namespace

void GUIService::reset_colours() {
  colours_.assign(kColourStep, Rgb());
  for (size_t i = 0; i < std::size(kStandardColours); ++i) colours_[i] = kStandardColours[i].rgb;
  colour_count_ = static_cast<int>(std::size(kStandardColours));
  current_colour_ = 0;
}

void GUIService::register_default_formats() {
  for (const DefaultFormat& f : kDefaultFormats) add_clipboard_format(f.key, f.name != nullptr ? f.name : Msg(f.message));
}

int GUIService::get_colrid(Rgb colour) {
  const auto end = colours_.begin() + colour_count_;
  if (const auto it = std::find(colours_.begin(), end, colour); it != end)
    return static_cast<int>(it - colours_.begin()) + 1;
  if (static_cast<size_t>(colour_count_) == colours_.size()) colours_.resize(colours_.size() + kColourStep, Rgb());
  colours_[static_cast<size_t>(colour_count_)] = colour;
  return ++colour_count_;
}

int GUIService::give_colour(int position, int& id, Rgb& colour) {
  if (position < 0 || position >= colour_count_) return 0;
  current_colour_ = position;
  id = position + 1;
  colour = colours_[static_cast<size_t>(position)];
  return 1;
}

int GUIService::get_curr_colr(int id, Rgb& colour) {
  int ignored = 0;
  return give_colour(id - 1, ignored, colour);
}
int GUIService::get_frst_colr(int& id, Rgb& colour) { return give_colour(0, id, colour); }
int GUIService::get_last_colr(int& id, Rgb& colour) { return give_colour(colour_count_ - 1, id, colour); }
int GUIService::get_next_colr(int& id, Rgb& colour) { return give_colour(current_colour_ + 1, id, colour); }
int GUIService::get_prev_colr(int& id, Rgb& colour) { return give_colour(current_colour_ - 1, id, colour); }

int GUIService::get_curr_colr_name(int id, std::string& name) const {
  if (id < 1 || id > static_cast<int>(std::size(kStandardColours))) return 0;
  name = Msg(kStandardColours[id - 1].key);
  return 1;
}

std::vector<int> GUIService::run_tab_stops(int start_x, const std::vector<int>& paragraph_stops, int tab_unit) {
  std::vector<int> stops;
  // The implicit stops continue from the last paragraph stop on the line (not from its
  // distance to x), so that the positions keep increasing.
  int n = start_x;
  for (size_t i = 0; i < paragraph_stops.size() && i < kRunTabStops; ++i)
    if (paragraph_stops[i] > start_x) {
      stops.push_back(paragraph_stops[i] - start_x);
      n = paragraph_stops[i];
    }
  const int d = std::max(1, tab_unit / 2);
  for (int b = d * (n / d + 1); stops.size() < kRunTabStops; b += d)
    if (b > start_x) stops.push_back(b - start_x);
  return stops;
}
