// A table of window callbacks that a program's windows offer a component as one service: the
// component asks its container site for it, or, in its wizard, the services its container lent
// the wizard (ILWWizardServices). `Table` is a struct of callbacks naming its interface id
// (`static constexpr IID iid`); a table or member not offered means the program has no such
// window, and the component does without it.
#pragma once

#include <utility>

#include "lwfc/control_interfaces.h"
#include "platform/com_object.h"
#include "platform/unknown.h"

// What a container lends a wizard that runs before the control it makes has a container site:
// an object answering, by interface, the services the container's windows offer hosted
// controls, as the control's site will.
struct ILWWizardServices : IUnknown {
  static constexpr IID iid = ts::make_guid("6C2D9E41-8A35-4F07-B1D2-93E5A07C4B18");

  // Before InvokeWizard; null lends none. The wizard keeps a reference while it lives.
  virtual HRESULT SetWizardServices(IUnknown* services) = 0;
};

namespace lwfc {

template <class Table>
struct ILWServiceTable : IUnknown {
  static constexpr IID iid = Table::iid;
  virtual const Table& table() const = 0;
};

// The object that offers `Table` (the window layer makes it and offers it as Table::iid).
template <class Table>
class ServiceTable final : public ts::ComObject<ServiceTable<Table>, ILWServiceTable<Table>> {
 public:
  explicit ServiceTable(Table table) : table_(std::move(table)) {}
  const Table& table() const override { return table_; }

 private:
  Table table_;
};

template <class Table>
ts::ComPtr<ILWServiceTable<Table>> make_service_table(Table table) {
  return ts::make_com<ServiceTable<Table>>(std::move(table));
}

// The table `source` (a container site, a wizard's lent services) offers, held while in use;
// null when `source` is null or offers none.
template <class Table>
ts::ComPtr<ILWServiceTable<Table>> find_service_table(IUnknown* source) {
  ts::ComPtr<ILWServiceTable<Table>> found;
  if (source != nullptr)
    source->QueryInterface(Table::iid, reinterpret_cast<void**>(found.ReleaseAndGetAddressOf()));
  return found;
}

// The site `control` is placed in, which also answers the program's window services; null while
// it is not sited.
inline ts::ComPtr<IUnknown> container_site_of(ILWObject& control) {
  ts::ComPtr<ILWContainer> site;
  if (FAILED(control.GetContainerSite(site.ReleaseAndGetAddressOf()))) return {};
  return site;
}

}  // namespace lwfc
