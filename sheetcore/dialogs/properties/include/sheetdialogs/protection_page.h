// The protection page: whether regions stay editable once the worksheet is protected. An area
// marker's partner follows it.
#pragma once

#include <vector>

class docDocument;
class docRegion;

namespace propsheet {

class ProtectionPage {
 public:
  ProtectionPage(docDocument& doc, std::vector<docRegion*> targets);
  void init();
  // The box can be changed only while the worksheet is unprotected or at level 1.
  bool enabled() const;
  void apply();

  int protect = 1;

 private:
  docDocument& doc_;
  std::vector<docRegion*> targets_;
};

}  // namespace propsheet
