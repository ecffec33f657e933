/*
 * Registers a program window class with the program's icon at normal and small sizes, the arrow
 * cursor and the given background brush.
 */
#include "gui/window_class_win32.h"

#include "gui/resource_ids.h"

bool RegisterProgramWindowClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* name, HBRUSH background) {
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    // A class already known to this instance is left as it is and counts as registered.
    if (GetClassInfoExW(instance, name, &known)) return true;
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = procedure;
    cls.hInstance = instance;
    cls.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_VEXLAR));
    cls.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VEXLAR), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = background;
    cls.lpszClassName = name;
    // Also succeeds when the class was registered between the check above and this call.
    return RegisterClassExW(&cls) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
