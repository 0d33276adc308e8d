#include "sheetcore/save_as_box.h"

#include "sheetcore/application_host.h"

bool choose_save_as(const SaveAsRequest& request, SaveAsChoice& choice) {
  return application_host().choose_save_as(request, choice);
}
