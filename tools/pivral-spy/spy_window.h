#pragma once
// The inspector's window: a report that follows the pointer, a button that
// freezes it (F8 anywhere does the same) and one that copies the WinWait line.
#include "platform/win32/win32_api.h"

#include <string>

#include "platform/platform.h"

namespace pivral::spy {

// GetClassName of a window: what the seam does not offer.
std::string ClassNameOf(WindowHandle window);

// Creates and shows the window; false when the system refused.
bool CreateSpyWindow(HINSTANCE instance, int showCommand);

}  // namespace pivral::spy
