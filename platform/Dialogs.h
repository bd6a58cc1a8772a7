#pragma once

#include <functional>
#include <string>

namespace platform {

// A message box with the application title as caption. The text always goes
// to standard error as well, so a headless run shows it.
void Notify(const std::string& text, bool serious = false);

// Tests record message boxes instead of showing them (nullptr: show them).
void SetNotifyHandler(std::function<void(const std::string& text, bool serious)> handler);

} // namespace platform
