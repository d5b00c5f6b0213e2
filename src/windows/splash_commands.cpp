// SPLASHTEXTON, width, height, title, text: shows the splash window centred on
// the screen with the title as its caption. The text comes last so that it
// may hold commas. SPLASHTEXTOFF hides it again.
#include <algorithm>

#include "base/text.h"
#include "core/interpreter.h"
#include "windows/command_entries.h"

namespace pivral {

void SplashTextOnCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    Platform& platform = in.platform;
    // A window cannot be smaller than nothing or larger than any screen.
    const auto size = [](std::int32_t value) { return std::clamp<std::int32_t>(value, 0, 32767); };
    const int width = size(ReadNumber(call.NextParameter()));
    const int height = size(ReadNumber(call.NextParameter()));
    const std::string title = call.NextParameter();
    in.display.splashText = call.LastParameter();

    const WindowHandle splash = platform.SplashWindow();
    platform.SetWindowText(splash, title);
    platform.MoveWindow(splash, (platform.ScreenWidth() - width) / 2, (platform.ScreenHeight() - height) / 2,
                        width, height);
    platform.InvalidateWindow(splash);
    platform.ShowWindow(splash, show::kShowNoActivate);
}

void SplashTextOffCommand(CommandCall& call)
{
    Platform& platform = call.interpreter.platform;
    platform.ShowWindow(platform.SplashWindow(), show::kHide);
}

}  // namespace pivral
