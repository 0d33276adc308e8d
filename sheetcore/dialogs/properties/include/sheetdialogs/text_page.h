// The text page: page-width mode (regions that differ show unchecked) and push-down of text
// regions. Turning page width on turns push-down on with it.
#pragma once

#include <string>
#include <vector>

class docDocument;
class docRegion;

namespace propsheet {

class TextPage {
 public:
  TextPage(docDocument& doc, std::vector<docRegion*> targets);
  // False when a target is not a text region: the page then shows its defaults.
  bool init();
  void click_page_width();
  void click_push_down();
  bool push_down_enabled() const { return page_width == 0; }
  // Empty when every region can take the settings; else the message.
  std::string check() const;
  // Empty when every region took the settings; else the message, and no region was changed.
  std::string apply();

  int page_width = 0;
  int push_down = 0;

 private:
  docDocument& doc_;
  std::vector<docRegion*> targets_;
};

}  // namespace propsheet
