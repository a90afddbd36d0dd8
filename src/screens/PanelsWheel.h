#pragma once
// The free-spin offer: the spin panel with the bonus wheel on it. Part of the offer panels.
#include "screens/PanelBuilder.h"

namespace scene::detail {

// Creates the spin panel, puts the wheel manager on it and wires the wheel's fields: the
// rotating disc with one labelled sector per entry of ui::kWheelMultipliers, the ticking ring
// and light, the pointer, and the start, refuse and continue buttons.
void buildSpinPanel(PanelBuilder& b);

}  // namespace scene::detail
