#include "ode_rules.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "config_file.h"
#include "ode_block.h"
#include "rules/anylog.h"

namespace {

// One engine per process, built on first use. After a failed search for the rule file none
// exists, and the next block looks for the file again.
std::unique_ptr<AnyLog>& rule_engine() {
  static std::unique_ptr<AnyLog> engine;
  return engine;
}

AnyLog& engine() {
  std::unique_ptr<AnyLog>& engine = rule_engine();
  if (engine == nullptr) {
    const std::string path = find_configuration_file("odesolvers.txt", true);
    std::ifstream rules(path, std::ios::in);
    if (!rules) throw std::runtime_error("Missing Configuration File");
    engine = std::make_unique<AnyLog>(rules, 0, nullptr);
  }
  return *engine;
}

}  // namespace

void reset_ode_rules() { rule_engine().reset(); }

Anyval* ode_rules_query(Anyval* goal) {
  QueryResult result = engine().query(goal);
  if (!result.success) return nullptr;
  auto found = result.bindings.find("$res");
  return found != result.bindings.end() ? found->second : nullptr;
}
