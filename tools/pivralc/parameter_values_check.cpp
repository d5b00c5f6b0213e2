#include "parameter_values_check.h"

#include "base/text.h"
#include "display_text.h"
#include "send_text_check.h"

namespace pivralc {

namespace {

using pivral::CommandId;

// The parameters each command reads with the runner's number reader; bit
// i - 1 stands for parameter i. Widths and heights also take "default",
// and If-comparisons may compare text, so neither is listed.
struct NumericParameters {
    CommandId id;
    unsigned mask;
};
constexpr NumericParameters kNumericParameters[] = {
    {CommandId::Sleep, 1},          {CommandId::SetKeyDelay, 1},     {CommandId::SetWinDelay, 1},
    {CommandId::SetBatchLines, 1},  {CommandId::Repeat, 1},          {CommandId::Exit, 1},
    {CommandId::MouseMove, 3},      {CommandId::LeftClick, 3},       {CommandId::RightClick, 3},
    {CommandId::LeftClickDrag, 15}, {CommandId::RightClickDrag, 15}, {CommandId::WinMove, 4 | 8},
    {CommandId::EnvAdd, 2},         {CommandId::EnvSub, 2},          {CommandId::EnvMult, 2},
    {CommandId::EnvDiv, 2},         {CommandId::StringLeft, 4},      {CommandId::StringRight, 4},
    {CommandId::StringTrimLeft, 4}, {CommandId::StringTrimRight, 4}, {CommandId::StringMid, 4 | 8},
    {CommandId::Random, 2 | 4},
};
constexpr int kMostParameters = 4;

std::string Quoted(std::string_view text) { return "'" + QuoteForMessage(text) + "'"; }

std::string_view TrimmedBlanks(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return std::string_view();
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// A whole number as the runner's reader takes it entirely: a sign and digits.
bool IsWholeNumber(std::string_view text)
{
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

unsigned NumericMask(CommandId id)
{
    for (const NumericParameters& entry : kNumericParameters) {
        if (entry.id == id) return entry.mask;
    }
    return 0;
}

void CheckNumbers(CommandId id, const std::string& name, const ParameterReader& parameter,
                  std::vector<std::string>* warnings)
{
    const unsigned mask = NumericMask(id);
    for (int index = 1; index <= kMostParameters; ++index) {
        if ((mask & (1u << (index - 1))) == 0) continue;
        const ParameterText value = parameter(index);
        const std::string_view text = TrimmedBlanks(value.text);
        // An empty parameter is a choice of its own (Exit without a code).
        if (value.fromVariable || text.empty() || IsWholeNumber(text)) continue;
        warnings->push_back(Quoted(text) + " is not a whole number: " + Quoted(name) + " reads it as " +
                            std::to_string(pivral::ReadNumber(text)) + " (parameter " + std::to_string(index) +
                            ")");
    }
}

void CheckTitleMatchMode(const ParameterReader& parameter, std::vector<std::string>* warnings)
{
    const ParameterText value = parameter(1);
    const std::string_view text = TrimmedBlanks(value.text);
    if (value.fromVariable || (IsWholeNumber(text) && (pivral::ReadNumber(text) == 1 || pivral::ReadNumber(text) == 2)))
        return;
    warnings->push_back("'SetTitleMatchMode' knows the modes 1 and 2 only; with " + Quoted(text) +
                        " no window title matches at all");
}

}  // namespace

std::vector<std::string> CheckParameterValues(CommandId id, const std::string& name,
                                              const ParameterReader& parameter)
{
    std::vector<std::string> warnings;
    if (id == CommandId::Send) {
        const ParameterText text = parameter(1);
        // A value may bring braces of its own, so a Send built from
        // variables is read only when it runs.
        if (!text.fromVariable) warnings = CheckSendText(text.text);
    } else if (id == CommandId::SetTitleMatchMode) {
        CheckTitleMatchMode(parameter, &warnings);
    } else {
        CheckNumbers(id, name, parameter, &warnings);
    }
    return warnings;
}

}  // namespace pivralc
