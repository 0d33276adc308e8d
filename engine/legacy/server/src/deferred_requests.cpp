#include "deferred_requests.h"

#include <iterator>

#include "gcext/gc_containers.h"
#include "legacy/core_compute_eng.h"
#include "legacy/dependants.h"

namespace legacy {

namespace {

int32_t busy = 0;
bool draining = false;

ts::gc_deque<StoredRequest>& queue() {
  static auto* requests = new ts::gc_deque<StoredRequest>();  // left to the process at exit
  return *requests;
}

// Moves the queued requests of `handle` of this engine that pass `take` into `out`.
template <class Take>
void take_out(const CCoreComputeEng* engine, int32_t handle, Take take,
              ts::gc_vector<StoredRequest>* out) {
  auto& q = queue();
  for (auto it = q.begin(); it != q.end();) {
    if (it->engine == engine && it->handle == handle && take(*it)) {
      if (out != nullptr) out->push_back(*it);
      it = q.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

bool StoredRequest::supersedable() const {
  if (kind == StoredKind::Remove) return true;
  return kind == StoredKind::Update &&
         (request == nullptr || request->_compute_request_type != 4);
}

int32_t busy_depth() { return busy; }

void raise_busy() { ++busy; }

void lower_busy() {
  if (busy > 0) --busy;
  if (busy == 0) run_stored_requests();
}

void lower_busy_quietly() {
  if (busy > 0) --busy;
}

void enqueue_stored_request(const StoredRequest& request, GlobalList* entry) {
  ts::gc_vector<StoredRequest> moved;
  const auto all = [](const StoredRequest&) { return true; };
  if (request.kind == StoredKind::Remove) {
    take_out(request.engine, request.handle, all, nullptr);
  } else if (request.supersedable()) {
    take_out(request.engine, request.handle,
             [](const StoredRequest& r) { return r.supersedable(); }, nullptr);
    take_out(request.engine, request.handle,
             [](const StoredRequest& r) { return r.kind == StoredKind::GetValue; }, &moved);
  }
  if (entry != nullptr)
    for_each_dependant(entry, [&](GlobalList* dependant) {
      take_out(request.engine, CCoreComputeEng::handle_of(dependant), all, &moved);
    });
  auto& q = queue();
  q.push_back(request);
  for (const StoredRequest& r : moved) q.push_back(r);
}

void run_stored_requests() {
  if (busy > 0 || draining) return;
  draining = true;
  // Draining ends on every way out, so that a failed request does not stop the queue for good.
  struct Drained {
    ~Drained() { draining = false; }
  } drained;
  auto& q = queue();
  while (!q.empty()) {
    const StoredRequest r = q.front();
    q.pop_front();
    switch (r.kind) {
      case StoredKind::Remove: r.engine->remove(r.handle, nullptr); break;
      case StoredKind::Update: r.engine->update(r.handle, r.request); break;
      case StoredKind::GetValue: {
        sAnyval* ignored = nullptr;
        r.engine->getValue(r.handle, &ignored);
        break;
      }
    }
  }
}

void purge_engine_requests(const CCoreComputeEng* engine) {
  auto& q = queue();
  for (auto it = q.begin(); it != q.end();)
    it = it->engine == engine && !it->supersedable() ? q.erase(it) : std::next(it);
}

void drop_engine_requests(const CCoreComputeEng* engine) {
  auto& q = queue();
  for (auto it = q.begin(); it != q.end();) it = it->engine == engine ? q.erase(it) : std::next(it);
}

std::string queued_requests_text() {
  std::string text;
  for (const StoredRequest& r : queue()) {
    text += r.kind == StoredKind::Remove ? "remove " : r.kind == StoredKind::Update ? "update " : "get ";
    text += std::to_string(r.handle) + "\n";
  }
  return text;
}

size_t queued_request_count() { return queue().size(); }

void reset_deferred_requests() {
  queue().clear();
  busy = 0;
  draining = false;
}

}  // namespace legacy
