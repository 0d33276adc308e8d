// A window layer in miniature for hosted components: attached while it lives, its items come
// from the test's maker (unset: the library's stand-ins).
#pragma once

#include <functional>

#include "sheetcore/application_host.h"
#include "sheetmath/component_item.h"

class ComponentHost final : public HeadlessApplicationHost, public ComponentItemMaker {
 public:
  ComponentHost() : previous_(attach_application_host(this)) {}
  ~ComponentHost() override { attach_application_host(previous_); }
  ComponentItemMaker* component_items() override { return maker ? this : nullptr; }
  CLWItem* make(FrameworkDocument* document, const char* class_name, shpPoint at) override {
    return maker(document, class_name, at);
  }
  std::function<CLWItem*(FrameworkDocument*, const char*, shpPoint)> maker;

 private:
  ApplicationHost* previous_;
};
