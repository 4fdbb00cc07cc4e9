#pragma once

/// Keeps the system's graphics drivers loaded until the process ends, in a build with LeakSanitizer. Unloaded at the
/// end, a driver leaves the memory that it still held looking lost, with no name to suppress it by. Elsewhere it does
/// nothing. Call it once the renderer has loaded them.
void keepGraphicsDriversForTheLeakCheck();
