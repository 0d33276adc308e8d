#include "desktop/property_page_rules.h"

#include <map>
#include <utility>

namespace desk {
namespace property_page_rules_detail {

std::map<std::string, PropertyPageRule>& rules() {
  static std::map<std::string, PropertyPageRule> all;
  return all;
}

}  // namespace property_page_rules_detail

void set_property_page_rule(const std::string& name, PropertyPageRule rule) {
  auto& all = property_page_rules_detail::rules();
  if (rule) {
    all[name] = std::move(rule);
  } else {
    all.erase(name);
  }
}

void apply_property_page_rules(QWidget* sheet) {
  if (sheet == nullptr) return;
  for (const auto& [name, rule] : property_page_rules_detail::rules()) rule(sheet);
}

void reset_property_page_rules() { property_page_rules_detail::rules().clear(); }

}  // namespace desk
