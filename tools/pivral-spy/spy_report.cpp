/*
 * Builds the inspector's report from a SpyView, one "\r\n" line at a time. It writes an optional
 * frozen banner, the pointed window's facts and the control under the pointer, then the active
 * window's facts with the pointer position. It ends with the WinWait line and whether it finds the
 * pointed window.
 */
#include "spy_report.h"

namespace pivral::spy {

namespace {

void Add(std::string& out, const std::string& line) { out += line + "\r\n"; }

std::string Quoted(const std::string& text) { return "\"" + OnOneLine(text) + "\""; }

void AddWindow(std::string& out, const char* heading, const WindowFacts& facts)
{
    Add(out, heading);
    // A window read as kNoWindow has empty facts, so only "(none)" is written under its heading.
    if (facts.handle == kNoWindow) {
        Add(out, "  (none)");
        return;
    }
    Add(out, "  Title:    " + Quoted(facts.title) + (facts.visible ? "" : "  (hidden window)"));
    Add(out, "  Class:    " + facts.className);
    const WindowRect& r = facts.rect;
    // Size comes from the rect's edges: left 100 and right 420 give a width of 320.
    Add(out, "  Position: x " + std::to_string(r.left) + ", y " + std::to_string(r.top) + "   Size: " +
                 std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top));
    Add(out, "  Texts, in the order WinWait reads them:");
    if (facts.controls.empty()) Add(out, "    (no controls)");
    // Numbers start at 1 and follow the order of facts.controls, the order text matching reads
    // them.
    int number = 0;
    for (const ControlText& control : facts.controls) {
        Add(out, "    " + std::to_string(++number) + ". " + Quoted(control.text) +
                     (control.visible ? "" : "  (hidden: read only after DetectHiddenText, On)"));
    }
}

}  // namespace

std::string FormatReport(const SpyView& view)
{
    std::string out;
    if (view.frozen) Add(out, "FROZEN (F8 or the Freeze button goes on)");
    AddWindow(out, "Window under the pointer", view.pointed);
    // The control line is left out when the pointer rests on the top-level window itself, since
    // Refresh then leaves pointedControl empty.
    if (!view.pointedControl.empty()) Add(out, "  Control under the pointer: " + Quoted(view.pointedControl));
    Add(out, "");
    AddWindow(out, "Active window", view.active);
    Add(out, "  MouseGetPos: " + std::to_string(view.mouse.x) + ", " + std::to_string(view.mouse.y));
    Add(out, "");
    Add(out, "Line to copy: " + view.line.line);
    Add(out, view.line.findsWindow ? "  (finds the window under the pointer)"
                                   : "  (warning: finds another window first, or none)");
    return out;
}

}  // namespace pivral::spy
