// A compound file (OLE structured storage) opened read-only from bytes in memory through libgsf,
// and the GObject reference its parts are held by. For the library's own storage readers; it
// brings in the libgsf headers.
#pragma once

#include <gsf/gsf-infile.h>

#include <cstddef>
#include <cstdint>

// Releases a GObject reference when it goes.
template <class T>
struct GObjectRef {
  T* p = nullptr;
  explicit GObjectRef(T* q) : p(q) {}
  ~GObjectRef() {
    if (p != nullptr) g_object_unref(p);
  }
  GObjectRef(const GObjectRef&) = delete;
  GObjectRef& operator=(const GObjectRef&) = delete;
};

// libgsf made ready for use, once per process.
void ensure_gsf();

class CompoundFile {
 public:
  // The bytes must outlive the file; storage() is null when they are no compound file.
  CompoundFile(const uint8_t* bytes, size_t size);
  GsfInfile* storage() const { return m_storage.p; }

 private:
  GObjectRef<GsfInput> m_input;
  GObjectRef<GsfInfile> m_storage{nullptr};
};
