// The default display for errors that escape an event handler.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace quenvar {

/// `message` as the error box shows it: a "." is appended unless the message
/// is empty or already ends in "." or a character with a lower code.
std::string ErrorBoxText(std::string_view message);

/// What the error box says about `error`: "Out of memory" when an
/// allocation failed, whose own message names only its type; otherwise the
/// error's own message.
std::string ErrorMessage(const std::exception& error);

/// Shows `error` in a modal error box over the application and returns when
/// the user has dismissed it.
void ShowError(const std::exception& error);

/// Writes `error` to standard error as the error box would show it, for
/// when no box may be shown.
void ReportOnStandardError(const std::exception& error);

/// Runs an event handler. An error that escapes it is shown by ShowError and
/// goes no further: the program carries on with whatever state it left.
template <typename Handler>
void RunHandler(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowError(error);
  }
}

}  // namespace quenvar
