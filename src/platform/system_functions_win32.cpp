#include "platform/system_functions.h"

#include <string>

#include <objbase.h>

FARPROC SystemProcedure(const wchar_t* library, const char* name) {
    HMODULE module = GetModuleHandleW(library);
    if (!module) {
        // By its full path in the system folder, never from the program's folder.
        wchar_t folder[MAX_PATH] = {};
        const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return nullptr;
        const std::wstring path = std::wstring(folder, length) + L"\\" + library;
        module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    return module ? GetProcAddress(module, name) : nullptr;
}

bool EnsureComApartment() {
    thread_local int joined = 0;  // 0: not asked yet, 1: in an apartment, -1: COM is not available
    if (joined == 0) {
        using Initialize = HRESULT(WINAPI*)(LPVOID, DWORD);
        const auto initialize = SystemFunction<Initialize>(L"ole32.dll", "CoInitializeEx");
        // S_FALSE and RPC_E_CHANGED_MODE: this thread already has an apartment.
        const HRESULT result =
            initialize ? initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE) : E_NOTIMPL;
        joined = SUCCEEDED(result) || result == RPC_E_CHANGED_MODE ? 1 : -1;
    }
    return joined == 1;
}
