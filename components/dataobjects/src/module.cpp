// The component data module: its classes and the exported entry points.
#include "data_matrix.h"
#include "platform/com_server.h"

namespace {

// Registered under the ProgID as name and type name.
const ts::ClassEntry kClasses[] = {
    {CLSID_CRealMatrix, PROGID_CRealMatrix, PROGID_CRealMatrix, lwdata::create_real_matrix,
     nullptr, "Apartment"},
    {CLSID_CComplexMatrix, PROGID_CComplexMatrix, PROGID_CComplexMatrix,
     lwdata::create_complex_matrix, nullptr, "Apartment"},
};

}  // namespace

TS_COM_SERVER(kClasses)
