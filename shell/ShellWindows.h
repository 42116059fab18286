#pragma once
// Registers the shell's windows with the window registry.
namespace shell {
void registerShellWindows();
} // namespace shell
