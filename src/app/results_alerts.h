#pragma once

#include "core/results_database.h"
#include "platform/engine.h"

namespace quillomar {

// Tells the player in an alert, for the rest of the run, when the results file has been found
// damaged or takes no writes, or when another program has kept results from it for long. What
// start-up has met is told at once; later troubles wait for the next screen to open, and not the
// loading or game screen, so that no alert ever lies over the letters or comes up as a screen is
// being left. Meanwhile what another program keeps from the file is tried again every second.
void TellOfResultsTrouble(platform::Engine& engine, ResultsDatabase& db);

}  // namespace quillomar
