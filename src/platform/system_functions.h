#pragma once
// Functions the program does not import: those newer than Windows 7, looked up
// where the system offers them, and those of libraries that are only needed
// now and then (the file chooser, COM and the picture decoder), loaded on
// first use. Libraries come from the system folder only.
#include <windows.h>

// The address of `name` in the system library `library` (e.g. L"user32.dll"),
// loading the library on first use; nullptr when either is missing.
FARPROC SystemProcedure(const wchar_t* library, const char* name);

template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(SystemProcedure(library, name)));
}

// This thread joins a single-threaded COM apartment the first time it asks;
// false when COM cannot be had.
bool EnsureComApartment();
