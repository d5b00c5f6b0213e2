#include "shell/script_loader.h"

#include <string_view>

#include "archive/script_archive.h"
#include "base/messages.h"

namespace pivral::shell {

namespace {

std::string_view Text(const ExtractedContent& content)
{
    return std::string_view(reinterpret_cast<const char*>(content.bytes.get()), content.size);
}

bool ExtractScript(const std::string& modulePath, ScriptStore& store, PseudoRandom& random,
                   RunOptions& options)
{
    if (modulePath.empty())
        return false;
    ScriptArchive archive(random);
    if (archive.Open(modulePath.c_str()) != ArchiveOk) {
        archive.Close();
        return false;
    }
    // An allocation failure comes back as a result code like any other and
    // gets the same box: the runner cannot run a script it cannot hold.
    ExtractedContent content;
    const ArchiveResult result = archive.ExtractToMemory(kScriptEntryName, &content);
    // Programs packed without options have no such entry: they run as ever.
    ExtractedContent stored;
    if (result == ArchiveOk && archive.ExtractToMemory(kRunOptionsEntryName, &stored) == ArchiveOk)
        options = ParseRunOptions(Text(stored));
    archive.Close();
    if (result != ArchiveOk)
        return false;
    store.LoadScriptText(Text(content));
    return true;
}

}  // namespace

bool LoadScript(const std::string& modulePath, ScriptStore& store, PseudoRandom& random,
                RunOptions& options)
{
    return ExtractScript(modulePath, store, random, options);
}

void ShowLoadError(int titleId, int messageId, HWND owner)
{
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    char title[256] = "";
    char message[256] = "";
    if (::LoadStringA(module, static_cast<UINT>(titleId), title, sizeof title) <= 0)
        title[0] = '\0';
    if (::LoadStringA(module, static_cast<UINT>(messageId), message, sizeof message) <= 0)
        message[0] = '\0';
    if (owner)
        ::ShowWindow(owner, SW_SHOW);
    ::MessageBoxA(owner, message, title, MB_SETFOREGROUND | MB_SYSTEMMODAL | MB_ICONERROR);
}

}  // namespace pivral::shell
