// The table components as registered in the build registry: made by ProgID, marked for the
// worksheet, and answering their class ids.
#include <gtest/gtest.h>

#include <string>

#include "datatables/input_table.h"
#include "datatables/output_table.h"
#include "datatables/table_components.h"
#include "lwfc/control_interfaces.h"
#include "platform/class_table.h"
#include "platform/registry.h"

namespace {

std::string marker_of(const char* clsid_text) {
  HKEY key = nullptr;
  const std::string path = std::string("CLSID\\") + clsid_text + "\\TsryObject";
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "<none>";
  char text[256] = {};
  DWORD size = sizeof text - 1, type = 0;
  RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  return text;
}

TEST(TableRegistration, BothComponentsAreMadeByProgIdAndMarkedForWorksheets) {
  const auto rows = table_component_rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_STREQ(rows[0].prog_id, "Loomwork.ConstantCtrl2.OCX");
  EXPECT_STREQ(rows[1].prog_id, "Loomwork.Inspector2.OCX");
  const struct {
    const char* prog_id;
    CLSID clsid;
    const char* clsid_text;
    const char* marker;
  } cases[] = {{kInputTableClass.prog_id, kInputTableClass.clsid, "{39CACD21-3061-11D2-BF66-00104B38A2A3}", "Input Table"},
               {kOutputTableClass.prog_id, kOutputTableClass.clsid, "{8D9FAF61-2E42-11D2-BF64-00104B38A2A3}", "Output Table"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prog_id);
    void* made = nullptr;
    ASSERT_EQ(ts::create_object(c.prog_id, ILWObject::iid, &made), S_OK);
    auto* object = static_cast<ILWObject*>(made);
    void* persist = nullptr;
    ASSERT_EQ(object->QueryInterface(IPersistStream::iid, &persist), S_OK);
    CLSID clsid{};
    static_cast<IPersistStream*>(persist)->GetClassID(&clsid);
    EXPECT_EQ(clsid, c.clsid);
    static_cast<IPersistStream*>(persist)->Release();
    object->Release();
    EXPECT_EQ(marker_of(c.clsid_text), c.marker);
  }
}

}  // namespace
