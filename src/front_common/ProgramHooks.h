#pragma once
// The one place where the programs wire the routines the lower layers call back.

namespace platform {
class PrintDevice;
}

// The message box of the windows, the changed-results warning window, the
// participant-reference resolver, the template expander of printed texts and the print device.
// Both programs call it first thing in main(); tests call it with a recording device.
void InstallProgramHooks(platform::PrintDevice *device);
