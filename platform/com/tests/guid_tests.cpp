#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/class_table.h"
#include "platform/connection_point.h"
#include "platform/dispatch.h"
#include "platform/error_info.h"
#include "platform/guid.h"
#include "platform/stream.h"

namespace {

constexpr GUID kSample = ts::make_guid("C98C54C0-6331-11D0-A68D-00A024CF05D1");

TEST(Guid, ConstexprMakerSplitsTheFields) {
  static_assert(kSample.Data1 == 0xC98C54C0u);
  static_assert(kSample.Data2 == 0x6331 && kSample.Data3 == 0x11D0);
  static_assert(kSample.Data4[0] == 0xA6 && kSample.Data4[1] == 0x8D && kSample.Data4[7] == 0xD1);
  static_assert(ts::make_guid("{c98c54c0-6331-11d0-a68d-00a024cf05d1}") == kSample);
}

TEST(Guid, ParsesWithOrWithoutBracesInAnyCase) {
  for (const char* text :
       {"C98C54C0-6331-11D0-A68D-00A024CF05D1", "{C98C54C0-6331-11D0-A68D-00A024CF05D1}",
        "{c98c54c0-6331-11d0-A68d-00a024cf05d1}"}) {
    const auto parsed = ts::parse_guid(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(*parsed, kSample) << text;
  }
}

TEST(Guid, RejectsAnythingElse) {
  for (const char* text : {"", "{}", "C98C54C0-6331-11D0-A68D-00A024CF05D",  // short
                           "C98C54C0-6331-11D0-A68D-00A024CF05D1A",          // long
                           "{C98C54C0-6331-11D0-A68D-00A024CF05D1",          // one brace
                           "C98C54C0-6331-11D0-A68D-00A024CF05D1}",          //
                           "(C98C54C0-6331-11D0-A68D-00A024CF05D1)",         // wrong braces
                           "C98C54C0+6331-11D0-A68D-00A024CF05D1",           // separator
                           "C98C54C06331-11D0-A68D-00A024CF05D1-",           // misplaced dash
                           "G98C54C0-6331-11D0-A68D-00A024CF05D1",           // not hex
                           " C98C54C0-6331-11D0-A68D-00A024CF05D1",          // space
                           "{ C98C54C0-6331-11D0-A68D-00A024CF05D}"}) {
    EXPECT_FALSE(ts::parse_guid(text)) << text;
  }
}

TEST(Guid, FormatsUpperCaseInBracesAndRoundTrips) {
  EXPECT_EQ(ts::format_guid(kSample), "{C98C54C0-6331-11D0-A68D-00A024CF05D1}");
  EXPECT_EQ(ts::format_guid(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_EQ(*ts::parse_guid(ts::format_guid(kSample)), kSample);
}

TEST(Guid, BytesAreInWindowsFileOrder) {
  const auto bytes = ts::guid_to_bytes(kSample);
  const std::array<uint8_t, 16> expected = {0xC0, 0x54, 0x8C, 0xC9, 0x31, 0x63, 0xD0, 0x11,
                                            0xA6, 0x8D, 0x00, 0xA0, 0x24, 0xCF, 0x05, 0xD1};
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(ts::guid_from_bytes(bytes.data()), kSample);
}

TEST(Guid, ComparesOrdersAndHashes) {
  GUID other = kSample;
  other.Data4[7] ^= 1;
  EXPECT_NE(other, kSample);
  EXPECT_TRUE(kSample < other || other < kSample);
  EXPECT_LT(GUID_NULL, kSample);
  std::unordered_set<GUID> set{kSample, other, kSample};
  EXPECT_EQ(set.size(), 2u);
}

TEST(Guid, WideConversions) {
  OLECHAR buffer[39];
  EXPECT_EQ(StringFromGUID2(kSample, buffer, 38), 0);  // no room for the NUL
  ASSERT_EQ(StringFromGUID2(kSample, buffer, 39), 39);
  CLSID parsed{};
  EXPECT_EQ(CLSIDFromString(buffer, &parsed), S_OK);
  EXPECT_EQ(parsed, kSample);
  EXPECT_EQ(CLSIDFromString(u"Not.A.Guid", &parsed), CO_E_CLASSSTRING);
  EXPECT_EQ(IIDFromString(u"{1234}", &parsed), CO_E_IIDSTRING);
}

// The standard interface ids, against their published values.
TEST(Guid, StandardInterfaceIds) {
  const struct {
    GUID iid;
    const char* text;
  } cases[] = {
      {IID_IUnknown, "{00000000-0000-0000-C000-000000000046}"},
      {IID_IClassFactory, "{00000001-0000-0000-C000-000000000046}"},
      {IID_IDispatch, "{00020400-0000-0000-C000-000000000046}"},
      {IID_IStream, "{0000000C-0000-0000-C000-000000000046}"},
      {IID_ISequentialStream, "{0C733A30-2A1C-11CE-ADE5-00AA0044773A}"},
      {IID_IConnectionPointContainer, "{B196B284-BAB4-101A-B69C-00AA00341D07}"},
      {IID_IEnumConnectionPoints, "{B196B285-BAB4-101A-B69C-00AA00341D07}"},
      {IID_IConnectionPoint, "{B196B286-BAB4-101A-B69C-00AA00341D07}"},
      {IID_IEnumConnections, "{B196B287-BAB4-101A-B69C-00AA00341D07}"},
      {IID_IErrorInfo, "{1CF2B120-547D-101B-8E65-08002B2BD119}"},
      {IID_ICreateErrorInfo, "{22F03340-547D-101B-8E65-08002B2BD119}"},
      {IID_ISupportErrorInfo, "{DF0B3D60-548F-101B-8E65-08002B2BD119}"},
  };
  for (const auto& c : cases) EXPECT_EQ(ts::format_guid(c.iid), c.text);
}

}  // namespace
