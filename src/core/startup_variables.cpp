#include "core/startup_variables.h"

#include <utility>

namespace pivral {

ScriptLocation LocateScript(std::string fullPath)
{
    ScriptLocation location;
    location.fullPath = std::move(fullPath);
    const std::size_t slash = location.fullPath.find_last_of("\\/");
    const std::size_t filePart = slash == std::string::npos ? 0 : slash + 1;
    location.fileName = location.fullPath.substr(filePart);
    location.directory = location.fullPath.substr(0, filePart);
    return location;
}

void SetScriptEnvironment(const StartupFacts& facts, Platform& platform)
{
    const ScriptLocation script = LocateScript(facts.scriptFullPath);
    platform.SetEnvironmentVariable("A_SCRIPTFULLPATH", script.fullPath);
    platform.SetEnvironmentVariable("A_SCRIPTNAME", script.fileName);
    platform.SetEnvironmentVariable("A_SCRIPTDIR", script.directory);
    platform.SetEnvironmentVariable("A_WORKINGDIR", facts.workingDir);
    platform.SetEnvironmentVariable("A_OSTYPE", OsTypeName(facts.os));
    platform.SetEnvironmentVariable("A_OSVERSION", OsVersionName(facts.os));
}

}  // namespace pivral
