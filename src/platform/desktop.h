#pragma once

namespace platform {

class Engine;

// Runs the engine in its window in real time, until the window is closed, the process is asked to
// end, or the application asks to exit. The mouse is a finger, Escape is the back key, a window
// wider than tall is a turned device, and minimising suspends.
void RunOnDesktop(Engine& engine);

}  // namespace platform
