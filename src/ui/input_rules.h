#pragma once
// The rules that act while the user edits the main window: the digit filter of
// the number fields and the password question. The choices that switch a
// field on or off are the field table's (see setting_fields.h).
#include <span>
#include <string_view>

// The number fields guarded by the digit filter: the settings of kind Digits.
std::span<const std::string_view> DigitFilteredFields();

// Whether a typed character reaches a digit-filtered field. Digits pass, and
// so do the control characters below 0x20 (Backspace, Ctrl+C/X/V/Z/A) so that
// the field can be edited as any text field; Enter and Escape are swallowed;
// every other character, DEL (0x7F) included, is thrown away.
bool DigitFilterPasses(char32_t typed);

// The question "Alert clients that they need a password to join the server?"
// follows the Server Password field: the game answers it from that password.
inline constexpr std::string_view kServerPasswordField = "Server_Password";
inline constexpr std::string_view kNeedPasswordYes = "needpass_yes";
inline constexpr std::string_view kNeedPasswordNo = "needpass_no";
