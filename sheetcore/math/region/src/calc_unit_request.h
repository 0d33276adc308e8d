// The request for the unit placeholder of an evaluation.
#pragma once

class eqRegion;
struct ICEngServer2;

namespace calc_unit_request {

// Sends the unit the user typed into the evaluation's unit placeholder (an empty placeholder
// takes the unit away) as a unit modification under the region's handle; a unit that cannot be
// translated is shown as the region's error. True when a request was sent.
bool send(eqRegion& region, ICEngServer2* engine);

}  // namespace calc_unit_request
