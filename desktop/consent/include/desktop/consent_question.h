// The window's question about a worksheet's requests for access beyond its folder: asked once
// the calculation that made them is over, in a box over `parent`; the answer is the
// worksheet's (sheetcore/worksheet_consent.h).
#pragma once

class QWidget;
struct ProgramServices;

namespace desk {

// Lends the asker in `lent` (ProgramServices::ask_consent): the program asks in a box over
// `parent`, or over the active window when it is null; `parent` may go before the program ends.
void install_consent_questions(ProgramServices& lent, QWidget* parent);

}  // namespace desk
