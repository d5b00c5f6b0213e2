// Text and integer commands. Variables are texts; numbers exist only while a
// command works on them, read leniently and written in plain decimal. None of
// these commands fails: out-of-range counts are clamped and a division by
// zero divides by one.
#include <algorithm>
#include <limits>

#include "base/text.h"
#include "commands/command_entries.h"
#include "core/interpreter.h"
#include "core/variables.h"

namespace pivral {

namespace {

// The result of GetVariable is ignored, so the returned text is whatever GetVariable left in the
// fresh local string.
std::string ValueOf(CommandCall& call, const std::string& name)
{
    std::string value;
    GetVariable(call.interpreter, name, value);
    return value;
}

// Clamps negative counts to 0, so substr never sees a huge unsigned value. For example, StringLeft
// with -5 yields empty text.
std::size_t NonNegative(std::int32_t value) { return value < 0 ? 0 : static_cast<std::size_t>(value); }

// Position of needle in haystack, folding a-z to upper case unless case sense is on.
std::size_t Search(const Interpreter& in, const std::string& haystack, const std::string& needle)
{
    // std::string::find returns 0 for an empty needle, so an empty search text is always found at
    // position 0.
    if (in.settings.stringCaseSense) return haystack.find(needle);
    return UpperAscii(haystack).find(UpperAscii(needle));
}

// Runs the guarded command when the condition holds (the If convention).
void RunGuarded(CommandCall& call, bool condition)
{
    // The parameter reads have already moved call.position past the condition parameters, so the
    // guarded command is whatever text is left on the line.
    if (condition) DispatchCommand(call.interpreter, call.line, call.position);
}

// Output variable, input variable, count: the shape of the four cutting commands.
struct CutParameters {
    std::string output;
    std::string value;
    std::int32_t count;
};

// The reads must come in this order because each one advances call.position: the output name, then
// the input variable's name (turned into its value), then the count taken from the rest of the
// line.
CutParameters TakeCutParameters(CommandCall& call)
{
    CutParameters p;
    p.output = call.NextParameter();
    p.value = ValueOf(call, call.NextParameter());
    p.count = ReadNumber(call.LastParameter());
    return p;
}

}  // namespace

void StringLeftCommand(CommandCall& call)
{
    const CutParameters p = TakeCutParameters(call);
    // substr caps a count longer than the text, so "abc" with count 5 yields "abc".
    SetVariable(call.interpreter, p.output, p.value.substr(0, NonNegative(p.count)));
}

void StringRightCommand(CommandCall& call)
{
    const CutParameters p = TakeCutParameters(call);
    // Capping n at the length keeps value.size() - n from wrapping. For example, "abcdef" with
    // count 2 gives substr(4), which is "ef", and count 10 gives the whole text.
    const std::size_t n = std::min(NonNegative(p.count), p.value.size());
    SetVariable(call.interpreter, p.output, p.value.substr(p.value.size() - n));
}

void StringTrimLeftCommand(CommandCall& call)
{
    const CutParameters p = TakeCutParameters(call);
    const std::size_t n = NonNegative(p.count);
    // substr throws when the offset passes the end, hence the check. An offset equal to the length
    // also gives empty text.
    SetVariable(call.interpreter, p.output, n < p.value.size() ? p.value.substr(n) : std::string());
}

void StringTrimRightCommand(CommandCall& call)
{
    const CutParameters p = TakeCutParameters(call);
    // The subtraction is done in 64 bits. For example, "abcdef" trimmed by 2 keeps 4 characters
    // ("abcd"), and a count of -3 gives keep 9, which is capped to the whole text.
    const std::int64_t keep = static_cast<std::int64_t>(p.value.size()) - p.count;
    const std::size_t n = keep < 0 ? 0 : std::min(static_cast<std::size_t>(keep), p.value.size());
    SetVariable(call.interpreter, p.output, p.value.substr(0, n));
}

void StringMidCommand(CommandCall& call)
{
    const std::string output = call.NextParameter();
    const std::string value = ValueOf(call, call.NextParameter());
    // The start is 1-based. Subtracting 1 in 64 bits keeps the lowest int32 from overflowing. For
    // example, start 2 and count 3 on "abcdef" give from 1, which is "bcd", and a start of 0 or
    // less reads from the first character.
    const std::int64_t start = static_cast<std::int64_t>(ReadNumber(call.NextParameter())) - 1;
    const std::size_t count = NonNegative(ReadNumber(call.LastParameter()));
    const std::size_t from = start < 0 ? 0 : static_cast<std::size_t>(start);
    // A start at or past the end gives empty text instead of letting substr throw.
    SetVariable(call.interpreter, output, from < value.size() ? value.substr(from, count) : std::string());
}

void StringLenCommand(CommandCall& call)
{
    const std::string output = call.NextParameter();
    const std::string value = ValueOf(call, call.LastParameter());
    SetVariable(call.interpreter, output, FormatNumber(static_cast<std::int64_t>(value.size())));
}

void StringReplaceCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const std::string output = call.NextParameter();
    const std::string value = ValueOf(call, call.NextParameter());
    const std::string search = call.NextParameter();
    const std::string replacement = call.LastParameter();
    // Only the first match is replaced. When there is no match, ERRORLEVEL is set to 1 and the
    // output receives the input unchanged.
    const std::size_t found = Search(in, value, search);
    if (found == std::string::npos) {
        SetErrorLevel(in, 1);
        SetVariable(in, output, value);
        return;
    }
    std::string result = value.substr(0, found);
    result += replacement;
    // For example, value "a-b-c", search "-" and replacement "+" give "a+b-c". An empty search
    // matches at 0, so the replacement is put at the front.
    result.append(value, found + search.size(), std::string::npos);
    if (result.size() > kMaxText) result.resize(kMaxText);
    SetErrorLevel(in, 0);
    SetVariable(in, output, result);
}

void StringGetPosCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const std::string output = call.NextParameter();
    const std::string value = ValueOf(call, call.NextParameter());
    const std::size_t found = Search(in, value, call.LastParameter());
    if (found == std::string::npos) {
        SetErrorLevel(in, 1);  // the output variable keeps its value
        return;
    }
    // The position is 0-based, so searching "abc" for "b" stores 1.
    SetVariable(in, output, FormatNumber(static_cast<std::int64_t>(found)));
    SetErrorLevel(in, 0);
}

void IfInStringCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const std::string value = ValueOf(call, call.NextParameter());
    const std::string search = call.NextParameter();
    // ERRORLEVEL is set to 1 first and becomes 0 only when the condition holds. For IfNotInString,
    // 0 therefore means the text was absent.
    SetErrorLevel(in, 1);
    const bool found = Search(in, value, search) != std::string::npos;
    // Any id other than IfInString is taken as the negated form.
    const bool condition = call.id == CommandId::IfInString ? found : !found;
    if (condition) SetErrorLevel(in, 0);
    RunGuarded(call, condition);
}

namespace {
bool TextsEqual(CommandCall& call)
{
    const std::string value = ValueOf(call, call.NextParameter());
    const std::string text = call.NextParameter();
    // The second operand is literal text, not a variable name, and the comparison follows the
    // StringCaseSense setting.
    return call.interpreter.settings.stringCaseSense ? value == text : EqualsIgnoringCase(value, text);
}
}  // namespace

void IfEqualCommand(CommandCall& call) { RunGuarded(call, TextsEqual(call)); }

void IfNotEqualCommand(CommandCall& call) { RunGuarded(call, !TextsEqual(call)); }

void IfCompareCommand(CommandCall& call)
{
    // Only the first operand is a variable. The second is read as a literal number.
    const std::int32_t a = ReadNumber(ValueOf(call, call.NextParameter()));
    const std::int32_t b = ReadNumber(call.NextParameter());
    bool condition = false;
    switch (call.id) {
    case CommandId::IfGreater: condition = a > b; break;
    case CommandId::IfLess: condition = a < b; break;
    case CommandId::IfGreaterOrEqual: condition = a >= b; break;
    // The default case covers IfLessOrEqual and any other id routed here.
    default: condition = a <= b; break;
    }
    RunGuarded(call, condition);
}

void EnvArithmeticCommand(CommandCall& call)
{
    const std::string name = call.NextParameter();
    const std::int32_t n = ReadNumber(call.LastParameter());
    const std::int32_t c = ReadNumber(ValueOf(call, name));
    // Sums, differences and products wrap in two's complement.
    const auto wrap = [](std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); };
    std::int32_t result = 0;
    switch (call.id) {
    // For example, 2147483647 plus 1 wraps to -2147483648.
    case CommandId::EnvAdd: result = wrap(static_cast<std::int64_t>(c) + n); break;
    case CommandId::EnvSub: result = wrap(static_cast<std::int64_t>(c) - n); break;
    case CommandId::EnvMult: result = wrap(static_cast<std::int64_t>(c) * n); break;
    default: {
        // Dividing by zero divides by one, so the variable keeps its value. Division truncates
        // toward zero, so -7 divided by 2 gives -3.
        const std::int32_t divisor = n == 0 ? 1 : n;
        // The one quotient without a 32-bit value (and a fault on x86) wraps
        // like the other operations do.
        result = (c == std::numeric_limits<std::int32_t>::min() && divisor == -1) ? c : c / divisor;
        break;
    }
    }
    SetVariable(call.interpreter, name, FormatNumber(result));
}

void RandomCommand(CommandCall& call)
{
    const std::string output = call.NextParameter();
    const std::int32_t lo = ReadNumber(call.NextParameter());
    const std::int32_t hi = ReadNumber(call.LastParameter());
    // The range is computed in unsigned arithmetic so that it wraps instead of overflowing. For
    // example, lo 1 and hi 6 give 6, while lo 0 and hi -1 wrap to 0, which then becomes 1.
    std::int32_t range = static_cast<std::int32_t>(static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1u);
    if (range == 0) range = 1;
    // r / step places the generator's output into buckets of width step counted up from lo.
    std::int32_t step = PseudoRandom::kMaxValue / range;
    if (step == 0) step = 1;
    const std::int32_t r = call.interpreter.random.Next();
    // The addition is done unsigned, so lo plus the offset wraps instead of overflowing.
    const std::int32_t result = static_cast<std::int32_t>(static_cast<std::uint32_t>(lo) + static_cast<std::uint32_t>(r / step));
    SetVariable(call.interpreter, output, FormatNumber(result));
}

}  // namespace pivral
