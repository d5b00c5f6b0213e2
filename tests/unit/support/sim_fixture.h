#pragma once
// Runs scripts on the simulated desktop for the tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/variables.h"
#include "sim/sim_session.h"

namespace pivral::test {

inline std::unique_ptr<SimSession> RunScript(const std::string& script, std::int64_t timeLimit = 600000)
{
    auto session = std::make_unique<SimSession>(script);
    session->Run(timeLimit);
    return session;
}

inline std::string Var(SimSession& session, const std::string& name)
{
    std::string value;
    GetVariable(session.interpreter, name, value);
    return value;
}

// The text of the script error box, or "" when the engine recorded no error
// (the error box is the last box shown: the script ends with it).
inline std::string ErrorBox(const SimSession& session)
{
    return session.ScriptErrorShown() ? session.platform.MessageBoxes().back().text : std::string();
}

}  // namespace pivral::test
