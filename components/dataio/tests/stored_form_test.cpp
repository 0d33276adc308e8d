// The stored forms of the constant and the inspector are fixed: worksheets saved earlier hold
// exactly these bytes, and saving the same state again must give them back unchanged.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "constant_ctrl.h"
#include "compbase/prop_exchange.h"
#include "dataio/data_classes.h"
#include "inspector_ctrl.h"
#include "platform/class_table.h"
#include "platform/stream.h"

namespace {

std::string hex_of(const std::vector<uint8_t>& bytes) {
  std::string out;
  char two[3];
  for (uint8_t b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out;
}

std::vector<uint8_t> bytes_of_hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

struct StoredCase {
  const char* name;
  const char* prog_id;
  std::vector<std::pair<const char*, const char*>> properties;  // set in order
  const char* bytes;                                             // saved before, as hex
};

ts::ComPtr<ILWObject> make_component(const char* prog_id) {
  void* made = nullptr;
  EXPECT_EQ(ts::create_object(prog_id, ILWObject::iid, &made), S_OK);
  ts::ComPtr<ILWObject> object;
  object.Attach(static_cast<ILWObject*>(made));
  return object;
}

std::vector<uint8_t> saved(ILWObject* object) {
  ts::ComPtr<IStream> stream;
  EXPECT_EQ(ts::create_memory_stream(&stream), S_OK);
  auto* component = static_cast<CLWOleControl*>(object);
  EXPECT_EQ(component->Save(stream.Get(), 1), S_OK);
  return ts::stream_bytes(stream.Get());
}

const StoredCase kStoredCases[] = {
    {"a new constant", dataio::kConstantClass.prog_id, {}, "09010000000009000b0000000a000000436f6e74696e756f75730100000030140000004c574f6c65436f6e74726f6c5f"
     "56657273696f6e020000003130120000004c574f6c65436f6e74726f6c5f5374796c650100000038120000004c574f6c"
     "65436f6e74726f6c5f5374796c650100000038150000004c574f6c65436f6e74726f6c5f496e7075744e756d01000000"
     "30160000004c574f6c65436f6e74726f6c5f4f75747075744e756d010000003109000000536b69704279746573010000"
     "00300e00000053686f77477269644c6162656c7301000000300500000057696474680100000031060000004865696768"
     "740100000031060000006c77446174610900000031203120300a6e300a"},
    {"a constant with texts and its layout",
     dataio::kConstantClass.prog_id,
     {{"Value", "1\tabc\n0\t1.5\n-2.25\t7"}, {"Continuous", "1"}, {"Height", "4"}, {"Width", "3"},
      {"ShowIndexLabels", "1"}},
     "22010000000009000b0000000a000000436f6e74696e756f75730100000031140000004c574f6c65436f6e74726f6c5f"
     "56657273696f6e020000003130120000004c574f6c65436f6e74726f6c5f5374796c650100000038120000004c574f6c"
     "65436f6e74726f6c5f5374796c650100000038150000004c574f6c65436f6e74726f6c5f496e7075744e756d01000000"
     "30160000004c574f6c65436f6e74726f6c5f4f75747075744e756d010000003109000000536b69704279746573010000"
     "00300e00000053686f77477269644c6162656c7301000000310500000057696474680100000033060000004865696768"
     "740100000034060000006c77446174612200000033203220300a6e310a6e300a6e2d322e32350a74333a6162630a6e31"
     "2e350a6e370a"},
    {"a complex constant", dataio::kConstantClass.prog_id, {{"Value", "1\t2\n3\t4"}, {"IValue", "0\t-1\n0.5\t0"}}, "1d010000000009000b0000000a000000436f6e74696e756f75730100000030140000004c574f6c65436f6e74726f6c5f"
     "56657273696f6e020000003130120000004c574f6c65436f6e74726f6c5f5374796c650100000038120000004c574f6c"
     "65436f6e74726f6c5f5374796c650100000038150000004c574f6c65436f6e74726f6c5f496e7075744e756d01000000"
     "30160000004c574f6c65436f6e74726f6c5f4f75747075744e756d010000003109000000536b69704279746573010000"
     "00300e00000053686f77477269644c6162656c7301000000300500000057696474680100000031060000004865696768"
     "740100000031060000006c77446174611d00000032203220310a6e3120300a6e3320302e350a6e32202d310a6e342030"
     "0a"},
    {"a new inspector", dataio::kInspectorClass.prog_id, {}, "3b010000000009000d000000140000004c574f6c65436f6e74726f6c5f56657273696f6e020000003130120000004c57"
     "4f6c65436f6e74726f6c5f5374796c650100000030120000004c574f6c65436f6e74726f6c5f5374796c650100000030"
     "150000004c574f6c65436f6e74726f6c5f496e7075744e756d0100000031160000004c574f6c65436f6e74726f6c5f4f"
     "75747075744e756d010000003009000000536b6970427974657301000000300e00000053686f77477269644c6162656c"
     "73010000003005000000576964746801000000310600000048656967687401000000310a000000416363756d756c6174"
     "65010000003012000000416363756d756c617465526f77466972737401000000310e000000416363756d756c61746552"
     "6f777301000000320e000000416363756d756c617465436f6c730100000032"},
    {"an accumulating inspector",
     dataio::kInspectorClass.prog_id,
     {{"Outputs", "1"}, {"Accumulate", "1"}, {"AccumulateRows", "4"}, {"AccumulateCols", "3"},
      {"AccumulateRowFirst", "0"}, {"Height", "5"}, {"Width", "2"}, {"ShowIndexLabels", "1"}},
     "3b010000000009000d000000140000004c574f6c65436f6e74726f6c5f56657273696f6e020000003130120000004c57"
     "4f6c65436f6e74726f6c5f5374796c650100000030120000004c574f6c65436f6e74726f6c5f5374796c650100000030"
     "150000004c574f6c65436f6e74726f6c5f496e7075744e756d0100000031160000004c574f6c65436f6e74726f6c5f4f"
     "75747075744e756d010000003109000000536b6970427974657301000000300e00000053686f77477269644c6162656c"
     "73010000003105000000576964746801000000320600000048656967687401000000350a000000416363756d756c6174"
     "65010000003112000000416363756d756c617465526f77466972737401000000300e000000416363756d756c61746552"
     "6f777301000000340e000000416363756d756c617465436f6c730100000033"},
};

class StoredForm : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredForm, SavesTheBytesSavedBeforeAndReadsThemBack) {
  const StoredCase& c = GetParam();
  auto object = make_component(c.prog_id);
  ASSERT_NE(object, nullptr);
  auto* component = static_cast<CLWOleControl*>(object.Get());
  for (const auto& [name, value] : c.properties) ASSERT_EQ(component->SetProperty(name, value), S_OK) << name;
  const std::vector<uint8_t> bytes = saved(object.Get());
  EXPECT_EQ(hex_of(bytes), c.bytes);

  // Read into a new component, the same bytes come out again.
  auto copy = make_component(c.prog_id);
  ASSERT_NE(copy, nullptr);
  ts::ComPtr<IStream> in;
  ASSERT_EQ(ts::create_memory_stream(bytes_of_hex(c.bytes), &in), S_OK);
  ASSERT_EQ(static_cast<CLWOleControl*>(copy.Get())->Load(in.Get()), S_OK);
  EXPECT_EQ(hex_of(saved(copy.Get())), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Tables, StoredForm, ::testing::ValuesIn(kStoredCases),
                         [](const ::testing::TestParamInfo<StoredCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p != 0; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// The inspector keeps display precision, exponential threshold and zero tolerance once they
// differ from a new one's (the radix, trailing zeros and complex tolerance are not kept); stored
// numbers outside the display page's ranges leave the inspector's own.
TEST(InspectorNumberFormat, ChangedFormatIsKeptAndNumbersOutOfRangeAreRefused) {
  auto object = make_component(dataio::kInspectorClass.prog_id);
  ASSERT_NE(object, nullptr);
  auto* inspector = static_cast<CLWOleControl*>(object.Get());
  const std::pair<const char*, const char*> format[] = {
      {"NumFormat.dspprecision", "9"}, {"NumFormat.threshold", "12"}, {"NumFormat.zerotol", "250"}};
  for (const auto& [name, value] : format) ASSERT_EQ(inspector->SetProperty(name, value), S_OK) << name;
  const std::vector<uint8_t> bytes = saved(object.Get());
  auto copy = make_component(dataio::kInspectorClass.prog_id);
  ts::ComPtr<IStream> in;
  ASSERT_EQ(ts::create_memory_stream(bytes, &in), S_OK);
  ASSERT_EQ(static_cast<CLWOleControl*>(copy.Get())->Load(in.Get()), S_OK);
  for (const auto& [name, value] : format) {
    std::string read;
    ASSERT_EQ(static_cast<CLWOleControl*>(copy.Get())->GetProperty(name, &read), S_OK);
    EXPECT_EQ(read, value) << name;
  }

  struct Case {
    const char* precision;
    const char* threshold;
    const char* zero;
    const char* expected[3];
  } cases[] = {
      {"15", "0", "307", {"15", "0", "307"}},
      {"16", "-1", "308", {"4", "5", "15"}},  // each out of range: a new inspector's
      {"x", "3", "", {"4", "3", "15"}},         // not a number: the same
  };
  for (const Case& c : cases) {
    CPropExchange px(false);
    std::string precision = c.precision, threshold = c.threshold, zero = c.zero;
    px.PX_String("DisplayPrecision", precision);
    px.PX_String("ExponentThreshold", threshold);
    px.PX_String("ZeroTolerance", zero);
    std::vector<uint8_t> stored = px.Save();
    const auto size = static_cast<uint32_t>(stored.size());
    stored.insert(stored.begin(), {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                                   static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)});
    auto fresh = make_component(dataio::kInspectorClass.prog_id);
    ts::ComPtr<IStream> stream;
    ASSERT_EQ(ts::create_memory_stream(stored, &stream), S_OK);
    ASSERT_EQ(static_cast<CLWOleControl*>(fresh.Get())->Load(stream.Get()), S_OK);
    int k = 0;
    for (const char* name : {"NumFormat.dspprecision", "NumFormat.threshold", "NumFormat.zerotol"}) {
      std::string read;
      ASSERT_EQ(static_cast<CLWOleControl*>(fresh.Get())->GetProperty(name, &read), S_OK);
      EXPECT_EQ(read, c.expected[k++]) << c.precision << " " << name;
    }
  }
}

}  // namespace
