// pivralc's script checker on arbitrary text: whatever the text, the check
// ends without a crash or undefined behaviour, and its report keeps its
// promises: findings in line order, capped, counted, and safe to print.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "archive/archive_format.h"
#include "script_checker.h"

namespace {

void Require(bool condition)
{
    if (!condition) std::abort();
}

bool IsPrintable(const std::string& text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const pivralc::ScriptCheck check = pivralc::CheckScript(script);

    const std::size_t total = static_cast<std::size_t>(check.errorCount) + static_cast<std::size_t>(check.warningCount);
    Require(check.diagnostics.size() == (total < pivralc::kMaxKeptDiagnostics ? total : pivralc::kMaxKeptDiagnostics));
    int keptErrors = 0;
    int previousLine = 1;
    for (const pivralc::Diagnostic& d : check.diagnostics) {
        Require(d.lineNumber >= previousLine);
        Require(static_cast<std::size_t>(d.lineNumber) <= size + 1);
        Require(!d.message.empty() && IsPrintable(d.message));
        keptErrors += d.severity == pivralc::Severity::Error;
        previousLine = d.lineNumber;
    }
    Require(keptErrors <= check.errorCount);
    Require(pivralc::UnkeptSummary(check).empty() == (total <= pivralc::kMaxKeptDiagnostics));
    for (const pivralc::InstalledFile& install : check.installs) {
        Require(!install.entryName.empty() && install.entryName.size() <= pivral::archive_format::kMaxName);
        Require(install.lineNumber >= 1);
    }
    return 0;
}
