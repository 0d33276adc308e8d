#include "sheetcore/document_setup.h"

#include <vector>

namespace {

std::vector<DocumentSetup>& document_setups() {
  static std::vector<DocumentSetup> setups;
  return setups;
}

std::vector<EngineUnloaded>& engine_cleanups() {
  static std::vector<EngineUnloaded> cleanups;
  return cleanups;
}

}  // namespace

void register_document_setup(DocumentSetup setup) {
  if (setup != nullptr) document_setups().push_back(setup);
}

void run_document_setups() {
  for (DocumentSetup setup : document_setups()) setup();
}

void register_engine_unloaded(EngineUnloaded cleanup) {
  if (cleanup != nullptr) engine_cleanups().push_back(cleanup);
}

void run_engine_unloaded(const void* engine) {
  for (EngineUnloaded cleanup : engine_cleanups()) cleanup(engine);
}
