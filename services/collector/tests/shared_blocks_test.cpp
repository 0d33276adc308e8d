// The small records that share collector blocks: every field of every record is seen by the
// collector, and a record handed out later is still fresh however much was collected meanwhile.
#include <gc/gc.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "collector_fixture.h"

using gctest::churn;
using gctest::collect;
using gctest::make_string;

namespace {

// A record kind that shares blocks, with its two reference fields: one to a text, one to the
// next record of a chain (the record's last word, which the collector's block of one record
// would leave unscanned).
struct SharedRecord {
  const char* method;
  size_t size;
  std::function<void*(ItsAllocator*)> make;
  std::function<void(void*, sString*, void*)> link;
  std::function<sString*(const void*)> text;
  std::function<const void*(const void*)> next;
};

const SharedRecord kShared[] = {
    {"mkCons", sizeof(sCons),
     [](ItsAllocator* a) -> void* {
       sCons* c = nullptr;
       return a->mkCons(&c) == S_OK ? c : nullptr;
     },
     [](void* r, sString* s, void* next) {
       static_cast<sCons*>(r)->_hd = reinterpret_cast<sAnyval*>(s);
       static_cast<sCons*>(r)->_tl = static_cast<sCons*>(next);
     },
     [](const void* r) { return reinterpret_cast<sString*>(static_cast<const sCons*>(r)->_hd); },
     [](const void* r) -> const void* { return static_cast<const sCons*>(r)->_tl; }},
    {"mkIdentifier", sizeof(sIdentifier),
     [](ItsAllocator* a) -> void* {
       sIdentifier* id = nullptr;
       return a->mkIdentifier(&id) == S_OK ? id : nullptr;
     },
     [](void* r, sString* s, void* next) {
       static_cast<sIdentifier*>(r)->_name = s;
       static_cast<sIdentifier*>(r)->_symbolic_defn = static_cast<sDefn*>(next);
     },
     [](const void* r) { return static_cast<const sIdentifier*>(r)->_name; },
     [](const void* r) -> const void* {
       return static_cast<const sIdentifier*>(r)->_symbolic_defn;
     }},
};

class SharedBlocksTest : public CollectorTest {
 protected:
  // A chain of n records, the k-th naming "k", made first to last (so that the last record of
  // a block leads to the first of the next); only the first is kept.
  __attribute__((noinline)) void make_chain(const SharedRecord& kind, int n) {
    void* last = nullptr;
    for (int k = 0; k < n; ++k) {
      void* r = kind.make(alloc());
      ASSERT_NE(r, nullptr);
      kind.link(r, make_string(std::to_string(k)), nullptr);
      if (last != nullptr)
        kind.link(last, const_cast<sString*>(kind.text(last)), r);
      else
        head_ = r;
      last = r;
      churn_some();
    }
  }
  // Garbage between the records, so that chains of records do not fill blocks in order only.
  static void churn_some() { (void)GC_MALLOC(64); }

  void* head_ = nullptr;  // the fixture is scanned
};

TEST_F(SharedBlocksTest, EveryFieldOfAChainSurvivesCollections) {
  for (const SharedRecord& kind : kShared) {
    SCOPED_TRACE(kind.method);
    make_chain(kind, 500);
    for (int round = 0; round < 3; ++round) {
      collect();
      churn();
    }
    int k = 0;
    for (const void* r = head_; r != nullptr; r = kind.next(r), ++k) {
      const sString* s = kind.text(r);
      ASSERT_NE(s, nullptr) << "record " << k;
      ASSERT_EQ(s->type, Str) << "record " << k;
      ASSERT_STREQ(s->data.val, std::to_string(k).c_str());
    }
    EXPECT_EQ(k, 500);
    head_ = nullptr;
  }
}

TEST_F(SharedBlocksTest, RecordsHandedOutAfterCollectionsAreFreshAndApart) {
  for (const SharedRecord& kind : kShared) {
    SCOPED_TRACE(kind.method);
    // One record taken and dropped: the rest of its block waits for the next ones.
    (void)kind.make(alloc());
    collect();
    churn();
    collect();
    churn();
    void* records[8] = {};
    for (void*& r : records) {
      r = kind.make(alloc());
      ASSERT_NE(r, nullptr);
      const auto* bytes = static_cast<const unsigned char*>(r);
      for (size_t b = 0; b < kind.size; ++b) ASSERT_EQ(bytes[b], 0) << "byte " << b;
      EXPECT_EQ(reinterpret_cast<uintptr_t>(r) % 16, 0U);
      std::memset(r, 0xEE, kind.size);
    }
    for (int i = 0; i < 8; ++i)
      for (int j = i + 1; j < 8; ++j) {
        const auto a = reinterpret_cast<uintptr_t>(records[i]);
        const auto b = reinterpret_cast<uintptr_t>(records[j]);
        EXPECT_TRUE(a + kind.size <= b || b + kind.size <= a) << i << " and " << j << " overlap";
      }
  }
}

}  // namespace
