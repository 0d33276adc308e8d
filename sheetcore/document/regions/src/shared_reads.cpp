#include "sheetcore/shared_reads.h"

#include <unordered_map>

#include "sheetcore/archive.h"

std::shared_ptr<tsObject> shared_read_object(tsObject* object) {
  if (object == nullptr) return nullptr;
  thread_local std::unordered_map<const tsObject*, std::weak_ptr<tsObject>> owners;
  auto found = owners.find(object);
  if (found != owners.end()) {
    if (std::shared_ptr<tsObject> held = found->second.lock()) return held;
  }
  if (owners.size() > 4096) {
    for (auto it = owners.begin(); it != owners.end();)
      it = it->second.expired() ? owners.erase(it) : std::next(it);
  }
  std::shared_ptr<tsObject> held(object);
  owners[object] = held;
  return held;
}

void write_temporary(tsArchive& ar, const tsObject& object) {
  struct Unmap {
    tsArchive& ar;
    const tsObject& object;
    ~Unmap() { ar.UnMapObject(&object); }
  } unmap{ar, object};
  ar << &object;
}
