#include "sim/sim_session.h"

#include "base/text.h"

namespace pivral {

SimSession::SimSession(std::string_view scriptText, const std::vector<std::string>& arguments,
                       const StartupFacts& startup)
    : interpreter(platform, AllCommands(), store, random, keySender)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        platform.SetEnvironmentVariable(FormatNumber(static_cast<std::int64_t>(i + 1)), arguments[i]);
    }
    platform.SetEnvironmentVariable("0", FormatNumber(static_cast<std::int64_t>(arguments.size())));
    store.LoadScriptText(scriptText);
    // The simulated system agrees with what the script is told: relative
    // paths start at the working directory, Shutdown sees the same family.
    platform.files.AddDirectory(startup.workingDir);
    platform.files.currentDirectory = startup.workingDir;
    platform.system.ntPlatform = startup.os.isNT;
    SetScriptEnvironment(startup, platform);
    // A box nobody answers would wait for ever; the run ends with the line
    // that showed it instead.
    platform.onNoAnswer = [this] { interpreter.flow.runState = RunState::Ended; };
    platform.scriptErrorRecorded = [this] { return interpreter.error.has_value(); };
    platform.mainWindowMayClose = [this] { return interpreter.settings.breakEnabled; };
    // As the main window does when it is created: hidden, in the tray, first tick soon.
    platform.AddTrayIcon();
    platform.SetTimer(TimerId::Step, kFirstTickDelay);
}

bool SimSession::RunNextTimer(std::int64_t timeLimit)
{
    const auto next = platform.NextTimer();
    if (!next || (timeLimit >= 0 && next->first > timeLimit)) return false;
    platform.AdvanceTo(next->first);
    platform.KillTimer(next->second);  // the main window kills a timer before the tick
    interpreter.OnTimer(next->second);
    platform.DeliverPostedMessages();
    return true;
}

SimSession::Outcome SimSession::Run(std::int64_t timeLimit)
{
    while (!platform.CloseRequested()) {
        if (!RunNextTimer(timeLimit)) {
            if (platform.CloseRequested()) break;
            if (timeLimit >= 0) platform.AdvanceTo(timeLimit);
            return Outcome::TimeLimit;
        }
    }
    return platform.NoAnswerReason().empty() ? Outcome::Ended : Outcome::NoAnswer;
}

void SimSession::RunUntil(std::int64_t time)
{
    while (!platform.CloseRequested() && RunNextTimer(time)) {
    }
    platform.AdvanceTo(time);
}

}  // namespace pivral
