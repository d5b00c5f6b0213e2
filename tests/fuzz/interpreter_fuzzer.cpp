// The interpreter on arbitrary script text, on a small simulated desktop, for
// a bounded stretch of virtual time: whatever the text, a run ends without a
// crash, an overrun or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/sim_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pivral::SimSession session(std::string_view(reinterpret_cast<const char*>(data), size), {"one", "two words"});
    const pivral::WindowHandle editor = session.platform.AddWindow("Untitled - Editor", "Editor");
    session.platform.AddControl(editor, "OK", "Button");
    session.platform.AddControl(editor, "hidden text", "Static", false);
    session.platform.SetForeground(editor);
    session.Run(200);
    return 0;
}
