// Printing and drawing a worksheet on another paper or orientation than the one it keeps.
#pragma once

#include <optional>

class docDocument;

namespace tsrysheet {

// Sets the worksheet's page model (made when missing) to the paper code and orientation given;
// what is not given stays as the worksheet keeps it.
void use_paper(docDocument& doc, std::optional<short> paper, std::optional<bool> landscape);

}  // namespace tsrysheet
