// The bar a collapsed area shows: it keeps the area's regions in a document of their own, with
// the area's lock state, password and option.
#pragma once

#include <memory>
#include <string>

#include "sheetcore/document.h"
#include "sheetcore/region_kinds.h"

class AreaBar : public CollapseBar {
 public:
  AreaBar();
  ~AreaBar() override;
  docDocument* shadow() const { return shadow_.get(); }
  const std::string& password() const { return password_; }
  void set_password(std::string p) { password_ = std::move(p); }
  int option() const { return option_; }
  void set_option(int o) { option_ = o; }

 private:
  std::unique_ptr<docDocument> shadow_;
  std::string password_;
  int option_ = 0;
};
