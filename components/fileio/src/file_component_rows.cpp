#include <new>

#include "fileio/file_components.h"
#include "fileio/file_wizards.h"

namespace fileio {

namespace {

template <class Control>
HRESULT create_file_component(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<Control>(outer, riid, object);
}

const ts::ClassEntry kFileComponentRows[] = {
    {CLSID_FileIORead, PROGID_FileIORead, "File Read", create_file_component<CFileIOReadCtrl>, PROGID_FileIORead,
     "Apartment", true},
    {CLSID_FileIOWrite, PROGID_FileIOWrite, "File Write", create_file_component<CFileIOWriteCtrl>,
     PROGID_FileIOWrite, "Apartment", true},
    {CLSID_FileIOWizard, PROGID_FileIOWizard, "File Read or Write", create_file_wizard<FileWizardKind::read_or_write>,
     PROGID_FileIOWizard, "Apartment", false},
    {CLSID_FileInputWizard, PROGID_FileInputWizard, "File Input Wizard", create_file_wizard<FileWizardKind::input>,
     PROGID_FileInputWizard, "Apartment", false},
    {CLSID_FileOutputWizard, PROGID_FileOutputWizard, "File Output Wizard",
     create_file_wizard<FileWizardKind::output>, PROGID_FileOutputWizard, "Apartment", false},
};

}  // namespace

std::span<const ts::ClassEntry> file_component_rows() { return kFileComponentRows; }

}  // namespace fileio
