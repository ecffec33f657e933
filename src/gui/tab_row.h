#pragma once
// A row of tabs whose pages are sibling windows lying over it.
#include <windows.h>

// From now on `tabs` paints only the tabs and the edge around the page shown
// (its visible sibling of class `pageClass`, a name that must outlive it), as
// it would paint them whole; the middle, which the page covers, is left alone.
void PaintOnlyAroundPages(HWND tabs, const wchar_t* pageClass);
