// Requests that arrive while the engine computes: the process-wide busy depth and queue of
// stored requests, coalesced as they arrive and run once the engine is idle.
#pragma once

#include <cstdint>
#include <string>

#include "values/views.h"

namespace legacy {

class CCoreComputeEng;

enum class StoredKind { Remove, Update, GetValue };

struct StoredRequest {
  CCoreComputeEng* engine;
  StoredKind kind;
  int32_t handle;
  sceComputeRequest* request;  // updates: the request to apply again
  // Removals and updates other than unit modifications make earlier ones of the handle
  // pointless.
  bool supersedable() const;
};

// The busy depth: raised around every compilation and evaluation.
int32_t busy_depth();
void raise_busy();
// Lowers the depth and runs the queue when it reaches 0.
void lower_busy();
// Lowers the depth without running the queue (after a compilation).
void lower_busy_quietly();

// Takes a request into the queue by the coalescing rules; `entry` is the engine's entry of the
// request's handle (its dependants' queued requests move behind the new one).
void enqueue_stored_request(const StoredRequest& request, GlobalList* entry);
// Runs the queue when the engine is idle and the queue is not being run already.
void run_stored_requests();
// Drops the engine's queued value requests and unit modifications (after an interruption).
void purge_engine_requests(const CCoreComputeEng* engine);
// Drops every queued request of the engine (it is going away).
void drop_engine_requests(const CCoreComputeEng* engine);

// The queue as "remove h", "update h", "get h" lines (tests), and its length.
std::string queued_requests_text();
size_t queued_request_count();

// Tests: empties the queue and resets the busy depth and the draining flag.
void reset_deferred_requests();

}  // namespace legacy
