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
    kFileIOReadClass.entry("File Read", create_file_component<CFileIOReadCtrl>),
    kFileIOWriteClass.entry("File Write", create_file_component<CFileIOWriteCtrl>),
    kFileIOWizardClass.entry("File Read or Write", create_file_wizard<FileWizardKind::read_or_write>, false),
    kFileInputWizardClass.entry("File Input Wizard", create_file_wizard<FileWizardKind::input>, false),
    kFileOutputWizardClass.entry("File Output Wizard", create_file_wizard<FileWizardKind::output>, false),
};

}  // namespace

std::span<const ts::ClassEntry> file_component_rows() { return kFileComponentRows; }

}  // namespace fileio
