// kesu130, the standard edition 1.30, as a Windows program.
#include "editions/kesu130/kesu130_form.h"
#include "store/registry.h"
// Last: <windows.h> defines HKEY_LOCAL_MACHINE and friends as macros.
#include "platform/win32/log.h"
#include "platform/win32/win32_host.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  kelvaro::win32::Win32Host host;
  kelvaro::store::Registry registry(kelvaro::store::Registry::DefaultPath());
  // Its notes go where the program's own warnings go: a windowed program has no console.
  registry.ReportTo([](const std::string& line) { kelvaro::win32::Warn(line); });
  kelvaro::editions::Kesu130Form form(host, registry);
  return host.Run(form);
}
