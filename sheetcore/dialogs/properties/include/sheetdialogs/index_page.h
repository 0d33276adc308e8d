// The index page (author mode): the index entry of the target regions, shown when they agree.
#pragma once

#include <string>
#include <vector>

class docDocument;
class docRegion;

namespace propsheet {

class IndexPage {
 public:
  IndexPage(docDocument& doc, std::vector<docRegion*> targets);
  void init();
  // An empty text removes the entries; another gives every region that entry.
  void apply();

  std::string text;

 private:
  docDocument& doc_;
  std::vector<docRegion*> targets_;
};

}  // namespace propsheet
