#pragma once
// The program's one message loop, with dialog keyboard navigation (Tab,
// arrow keys between option buttons, Alt+mnemonics) in every window.
#include <windows.h>

// Runs until the program ends; returns the exit code.
int RunMessageLoop();

// Handles every message already queued, then returns (for tests).
void PumpPendingMessages();

// Dispatches one retrieved message as the loop does.
void DispatchProgramMessage(MSG& msg);
