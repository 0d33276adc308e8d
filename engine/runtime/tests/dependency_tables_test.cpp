// The engine's dependency tables: a reader of many names, definitions put between a definition
// and its readers and taken away again, one name defined at many places.
#include <set>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace runtime_test {
namespace {

class DependencyTables : public EngineTest {
 protected:
  int32_t insert_after(int32_t handle, sceComputeRequest* request) {
    int32_t added = 0;
    engine_->addAfter(handle, request, &added);
    return added;
  }
};

// More names than a reader keeps in a short list: each change reaches it, an unread name's not.
TEST_F(DependencyTables, AReaderOfManyNamesFollowsEachOfThem) {
  constexpr int kNames = 12;
  std::vector<int32_t> handles;
  std::string sum = "0";
  for (int k = 0; k < kNames; ++k) {
    const std::string name = "a" + std::to_string(k);
    handles.push_back(append(definition(name.c_str(), "1")));
    sum = "(-plus " + sum + " " + name + ")";
  }
  const int32_t unread = append(definition("b", "1"));
  const int32_t total = append(evaluation(sum.c_str()));
  ASSERT_EQ(number(total), kNames);
  double expected = kNames;
  for (int k = 0; k < kNames; ++k) {
    const std::string name = "a" + std::to_string(k);
    engine_->update(handles[k], definition(name.c_str(), std::to_string(k + 2).c_str()));
    expected += k + 1;
    EXPECT_EQ(number(total), expected) << name;
  }
  client_->begun.clear();
  engine_->update(unread, definition("b", "7"));
  EXPECT_EQ(number(total), expected);
  EXPECT_EQ(client_->begun[total], 0);
}

// A definition put between the first one and its reader takes the reader over; taken away, the
// reader sees the first one again. Changes to the first stop at the one in between.
TEST_F(DependencyTables, ADefinitionPutInBetweenTakesItsReadersOver) {
  const int32_t first = append(definition("x", "1"));
  const int32_t reader = append(evaluation("(-mult x 10)"));
  ASSERT_EQ(number(reader), 10);
  const int32_t between = insert_after(first, definition("x", "2"));
  EXPECT_EQ(number(reader), 20);
  client_->begun.clear();
  engine_->update(first, definition("x", "3"));
  EXPECT_EQ(number(reader), 20);
  EXPECT_EQ(client_->begun[reader], 0);
  engine_->remove(between, nullptr);
  EXPECT_EQ(number(reader), 30);
}

// One name defined at every other place: each reader sees the definition just before it, and a
// change reaches only the readers up to the next definition.
TEST_F(DependencyTables, ANameDefinedAtManyPlacesIsReadFromTheNearestBefore) {
  constexpr int kPlaces = 40;
  std::vector<int32_t> definitions, readers;
  for (int k = 0; k < kPlaces; ++k) {
    definitions.push_back(append(definition("x", std::to_string(k).c_str())));
    readers.push_back(append(evaluation("(-plus x 1000)")));
  }
  for (int k = 0; k < kPlaces; ++k) EXPECT_EQ(number(readers[k]), k + 1000) << k;
  client_->begun.clear();
  engine_->update(definitions[17], definition("x", "-5"));
  for (int k = 0; k < kPlaces; ++k)
    EXPECT_EQ(number(readers[k]), (k == 17 ? -5 : k) + 1000) << k;
  for (int k = 0; k < kPlaces; ++k) EXPECT_EQ(client_->begun[readers[k]], k == 17 ? 1 : 0) << k;
  // Taking every definition away from the back leaves each reader on the one before.
  for (int k = kPlaces - 1; k > 0; --k) {
    engine_->remove(definitions[k], nullptr);
    EXPECT_EQ(number(readers[k]), (k - 1 == 17 ? -5 : k - 1) + 1000) << k;
  }
}

// Readers of a name nobody has defined yet (as every definition reads a built-in): defined in
// the middle, the name reaches the readers after it only; taken away, they fail again.
TEST_F(DependencyTables, ReadersOfANameNotYetDefinedFollowItsFirstDefinition) {
  constexpr int kReaders = 30;
  constexpr int kMiddle = 11;
  std::vector<int32_t> readers;
  for (int k = 0; k < kReaders; ++k) readers.push_back(append(evaluation("(-plus y 1)")));
  for (int k = 0; k < kReaders; ++k) ASSERT_TRUE(is_kind(value(readers[k]), Err)) << k;
  client_->begun.clear();
  const int32_t defined = insert_after(readers[kMiddle], definition("y", "4"));
  for (int k = 0; k < kReaders; ++k) {
    if (k <= kMiddle) {
      EXPECT_TRUE(is_kind(value(readers[k]), Err)) << k;
      EXPECT_EQ(client_->begun[readers[k]], 0) << k;
    } else {
      EXPECT_EQ(number(readers[k]), 5) << k;
    }
  }
  engine_->update(defined, definition("y", "9"));
  for (int k = kMiddle + 1; k < kReaders; ++k) EXPECT_EQ(number(readers[k]), 10) << k;
  engine_->remove(defined, nullptr);
  for (int k = 0; k < kReaders; ++k) EXPECT_TRUE(is_kind(value(readers[k]), Err)) << k;
}

// Readers of a name not yet defined, some taken away before the name is defined at the top, in
// counts on both sides of what a name keeps in a short list: the name reaches exactly the
// readers left, once each.
TEST_F(DependencyTables, ReadersTakenAwayBeforeTheNameIsDefinedAreForgotten) {
  for (const int readers_count : {3, 16, 17, 40}) {
    SCOPED_TRACE(readers_count);
    const int32_t top = append(definition("z", "0"));
    std::vector<int32_t> readers;
    for (int k = 0; k < readers_count; ++k) readers.push_back(append(evaluation("(-plus y 1)")));
    for (int32_t reader : readers) ASSERT_TRUE(is_kind(value(reader), Err));
    std::vector<int32_t> kept;
    std::set<std::string> removed;
    for (int k = 0; k < readers_count; ++k) {
      if (k % 3 == 1) {
        engine_->remove(readers[k], nullptr);
        removed.insert(std::to_string(readers[k]));
      } else {
        kept.push_back(readers[k]);
      }
    }
    client_->log.clear();
    const int32_t defined = insert_after(top, definition("y", "4"));
    for (int32_t reader : kept) EXPECT_EQ(number(reader), 5);
    client_->begun.clear();
    engine_->update(defined, definition("y", "9"));
    for (int32_t reader : kept) {
      EXPECT_EQ(number(reader), 10);
      EXPECT_EQ(client_->begun[reader], 1);
    }
    for (const std::string& entry : client_->log)
      EXPECT_EQ(removed.count(entry.substr(0, entry.find(':'))), 0u) << entry;
    engine_->remove(defined, nullptr);
    for (int32_t reader : kept) {
      EXPECT_TRUE(is_kind(value(reader), Err));
      engine_->remove(reader, nullptr);
    }
    engine_->remove(top, nullptr);
  }
}

}  // namespace
}  // namespace runtime_test
