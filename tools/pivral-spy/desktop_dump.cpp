/*
 * Collects every top-level window through the platform's enumeration, then walks that list
 * backwards so the bottom of the Z order is written first. For each window it writes its title,
 * class, hidden flag and control texts as lines of the desktop format. It ends with an active line
 * naming the foreground window, if that window was written.
 */
#include "desktop_dump.h"

#include <vector>

namespace pivral::spy {

namespace {

// Appends each enumerated handle to the vector passed as context; returning true keeps the
// enumeration going.
bool CollectWindow(WindowHandle window, void* context)
{
    static_cast<std::vector<WindowHandle>*>(context)->push_back(window);
    return true;
}

}  // namespace

std::string DumpDesktop(Platform& platform, const ClassNameReader& classNameOf)
{
    std::vector<WindowHandle> topmostFirst;
    platform.EnumWindows(CollectWindow, &topmostFirst);
    const WindowHandle foreground = platform.GetForegroundWindow();
    std::string out = "# The desktop as pivral-spy --dump found it; replay it with pivral-sim --desktop.\n";
    std::string activeName;
    int number = 0;
    // Reverse walk: if enumeration gives A, B, C with A on top, then C becomes w1, B w2 and A w3,
    // so replaying declares A last and it lands on top again.
    for (auto window = topmostFirst.rbegin(); window != topmostFirst.rend(); ++window) {
        // The runner's own windows: a replaying runner brings its own.
        if (*window == platform.MainWindow() || *window == platform.SplashWindow()) continue;
        const WindowFacts facts = ReadWindowFacts(platform, *window, classNameOf);
        // Only written windows are counted, so skipped runner windows leave no gaps in the names.
        const std::string name = "w" + std::to_string(++number);
        out += "\nwindow " + name + " " + OnOneLine(facts.title) + "\n";
        out += "class " + name + " " + OnOneLine(facts.className) + "\n";
        if (!facts.visible) out += "hidden " + name + "\n";
        for (const ControlText& control : facts.controls) {
            out += (control.visible ? "control " : "hidden-control ") + name + " " + OnOneLine(control.text) + "\n";
        }
        if (*window == foreground) activeName = name;
    }
    // When the foreground window was skipped or not enumerated, no active line is written.
    if (!activeName.empty()) out += "\nactive " + activeName + "\n";
    return out;
}

}  // namespace pivral::spy
