// The window's question about a worksheet's requests for access beyond its folder: asked once
// the calculation that made them is over, in a box over `parent`; the answer is the
// worksheet's (sheetcore/worksheet_consent.h).
#pragma once

class QWidget;

namespace desk {

// Makes the program ask (the consent policy's asker) in a box over `parent`, or over the active
// window when it is null; `parent` may go before the program ends.
void install_consent_questions(QWidget* parent);

}  // namespace desk
