#pragma once
// The rules that act while the user edits the main window: the digit filter of
// the number fields and the password question. The choices that switch a
// field on or off are the field table's (see setting_fields.h).
#include <string_view>

// Whether a typed character reaches a number field (a control of kind
// NumberField; the settings of kind Digits have such a field). Digits pass, and
// so do the control characters below 0x20 (Backspace, Ctrl+C/X/V/Z/A) so that
// the field can be edited as any text field; Enter and Escape are swallowed;
// every other character, DEL (0x7F) included, is thrown away.
bool DigitFilterPasses(char32_t typed);

// The question "Alert clients that they need a password to join the server?"
// follows the Server Password field: the game answers it from that password.
inline constexpr std::string_view kServerPasswordField = "Server_Password";
inline constexpr std::string_view kNeedPasswordYes = "needpass_yes";
inline constexpr std::string_view kNeedPasswordNo = "needpass_no";
