#include "region_face.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "sheetcore/document_setup.h"
#include "sheetmath/eq_region.h"

namespace {

struct RetiredFaces {
  std::mutex lock;
  std::vector<std::pair<const void*, RegionFace*>> faces;
  ~RetiredFaces() {
    for (auto& f : faces) f.second->Release();
  }
};

// A document frees the faces kept for its engine once the engine is unloaded.
struct RetiredFacesCleanup {
  RetiredFacesCleanup() { register_engine_unloaded(&release_region_faces_of); }
};
const RetiredFacesCleanup retired_faces_cleanup;

RetiredFaces& retired() {
  static RetiredFaces list;
  return list;
}

}  // namespace

HRESULT RegionFace::Eval(XfnCallContext*, int32_t arity, sAnyval** inputs, sAnyval**) {
  if (region_ != nullptr && inputs != nullptr) region_->component_eval(arity, inputs);
  return S_OK;
}

void RegionFace::retire(const void* engine) {
  region_ = nullptr;
  if (engine == nullptr) {
    Release();
    return;
  }
  std::lock_guard<std::mutex> hold(retired().lock);
  retired().faces.emplace_back(engine, this);
}

void release_region_faces_of(const void* engine) {
  std::vector<RegionFace*> gone;
  {
    std::lock_guard<std::mutex> hold(retired().lock);
    auto& faces = retired().faces;
    for (auto it = faces.begin(); it != faces.end();)
      if (it->first == engine) {
        gone.push_back(it->second);
        it = faces.erase(it);
      } else {
        ++it;
      }
  }
  for (RegionFace* f : gone) f->Release();
}

void release_all_retired_region_faces() {
  std::vector<std::pair<const void*, RegionFace*>> gone;
  {
    std::lock_guard<std::mutex> hold(retired().lock);
    gone.swap(retired().faces);
  }
  for (auto& f : gone) f.second->Release();
}

size_t retired_region_face_count() {
  std::lock_guard<std::mutex> hold(retired().lock);
  return retired().faces.size();
}
