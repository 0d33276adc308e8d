#include "sheetcore/program_services.h"

#include "platform/com_object.h"
#include "sheetcore/application_host.h"
#include "sheetcore/site_services.h"

namespace {

// The table as the host's site services keep it.
struct ILentProgramServices : IUnknown {
  static constexpr IID iid = ts::make_guid("7C1E5A30-2B64-4F1D-9E83-5AD0C4F7B612");
  virtual ProgramServices& table() = 0;
};

class LentProgramServices final : public ts::ComObject<LentProgramServices, ILentProgramServices> {
 public:
  ProgramServices& table() override { return table_; }

 private:
  ProgramServices table_;
};

ProgramServices* kept_program_services(const SiteServices& site) {
  ts::ComPtr<ILentProgramServices> lent;
  if (FAILED(site.query(ILentProgramServices::iid, reinterpret_cast<void**>(lent.ReleaseAndGetAddressOf()))) || !lent)
    return nullptr;
  // The site services keep their own reference: the table lives as long as the host's.
  return &lent->table();
}

}  // namespace

ProgramServices* program_services_of(ApplicationHost& host) {
  SiteServices* site = host.site_services();
  if (site == nullptr) return nullptr;
  if (ProgramServices* kept = kept_program_services(*site)) return kept;
  const ts::ComPtr<LentProgramServices> made = ts::make_com<LentProgramServices>();
  site->offer(ILentProgramServices::iid, static_cast<ILentProgramServices*>(made.Get()));
  return &made->table();
}

const ProgramServices& attached_program_services() {
  static const ProgramServices none;
  SiteServices* site = application_host().site_services();
  const ProgramServices* kept = site != nullptr ? kept_program_services(*site) : nullptr;
  return kept != nullptr ? *kept : none;
}
