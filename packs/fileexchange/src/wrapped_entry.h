// The two shapes of the pack's entries. Both turn every failure into an error value: a
// thrown message text ("N." naming argument N), a thrown error value, a locator failure
// (its description, naming the argument the entry gives) and exhausted memory. The guarded
// shape runs its body under the floating-point guard as well.
#pragma once

#include <cstdio>
#include <new>

#include "datafiles/data_file_locator.h"
#include "entry_args.h"
#include "platform/access_reach.h"
#include "valuehelpers/builtin_entry.h"

namespace fileexchange {

using datafiles::DataFileLocator;
using datafiles::LocatorError;

// The file reached through the worksheet's consent (a file to read is open in it); throws
// LocatorError when the consent refuses it.
inline ts::access::Reached reach_file(ts::access::Kind kind, const std::string& path) {
  ts::access::Reached reached = ts::access::reach(kind, path);
  if (!reached.verdict.allowed) throw LocatorError(reached.verdict.message);
  return reached;
}

// The reached file as a stream to read; null when it could not be opened.
inline std::FILE* read_stream(ts::access::Reached& reached) {
  if (reached.fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(reached.fd, "r");
  if (stream != nullptr) reached.release();
  return stream;
}

template <class F>
Anyval* wrapped_entry(XfnCallContext* ctx, int locator_argno, F&& body) {
  try {
    return body();
  } catch (const LocatorError& e) {
    return error_value(ctx, e.what(), locator_argno);
  } catch (const std::bad_alloc&) {
    return error_value(ctx, "out of memory", 0);
  } catch (const char* key) {
    return reinterpret_cast<Anyval*>(mkError(ctx, key, 0, 0));
  } catch (aError* e) {
    return reinterpret_cast<Anyval*>(e);
  }
}

template <class F>
Anyval* guarded_file_entry(XfnCallContext* ctx, int locator_argno, F&& body) {
  return wrapped_entry(ctx, locator_argno, [&] { return guarded_entry(ctx, body); });
}

}  // namespace fileexchange
