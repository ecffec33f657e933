#pragma once
// The program's windows: each class is registered with the program's icon and
// the arrow cursor, and each window owns a state made at WM_NCCREATE and
// deleted at WM_NCDESTROY. The window procedure sees only messages that come
// while the state is there, and gets the state with them; the few that come
// before (WM_GETMINMAXINFO) or after go to DefWindowProc.
#include <functional>

#include <windows.h>

// What a window's procedure is given: the window, its state and the message.
template <typename State>
using StateWindowProcedure = LRESULT (*)(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam);

// The state of a window made by CreateStateWindow<State>, or nullptr before
// WM_NCCREATE and after WM_NCDESTROY (or for a window of another class).
template <typename State>
State* WindowState(HWND window) {
    return window ? reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA)) : nullptr;
}

namespace window_state_detail {

template <typename State>
using Maker = std::function<State*(HWND)>;

template <typename State, StateWindowProcedure<State> Procedure>
LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // From here on the window owns its state and frees it at WM_NCDESTROY.
        const auto* make = static_cast<const Maker<State>*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (!make) return FALSE;  // made otherwise than by CreateStateWindow: no window
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>((*make)(window)));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    State* state = WindowState<State>(window);
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = Procedure(window, *state, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete state;
    }
    return result;
}

}  // namespace window_state_detail

// Registers the class `name`, with the dialog face colour behind the controls
// unless `background` says otherwise; true when it is registered, now or before.
bool RegisterProgramWindowClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* name,
                                HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));

// Registers the class `name` for windows whose state is a State, carried to
// `Procedure` with every message.
template <typename State, StateWindowProcedure<State> Procedure>
bool RegisterStateWindowClass(HINSTANCE instance, const wchar_t* name,
                              HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)) {
    return RegisterProgramWindowClass(instance, &window_state_detail::Proc<State, Procedure>, name, background);
}

// How a window of such a class is made.
struct StateWindowCreation {
    HINSTANCE instance = nullptr;
    const wchar_t* className = nullptr;
    const wchar_t* caption = L"";
    DWORD style = 0;
    DWORD exStyle = 0;
    int width = CW_USEDEFAULT;
    int height = CW_USEDEFAULT;
};

// Creates a window of a class registered by RegisterStateWindowClass<State>;
// `make(window)` makes its state (with new) at WM_NCCREATE. nullptr when the
// window could not be made.
template <typename State>
HWND CreateStateWindow(const StateWindowCreation& creation, window_state_detail::Maker<State> make) {
    return CreateWindowExW(creation.exStyle, creation.className, creation.caption, creation.style, CW_USEDEFAULT,
                           CW_USEDEFAULT, creation.width, creation.height, nullptr, nullptr, creation.instance, &make);
}
