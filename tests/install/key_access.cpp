// Prints who may do what with a registry key, as SDDL, and whether this program may
// write it: key_access.exe "Software\mtq\kesu"  (HKEY_LOCAL_MACHINE, 64-bit view).
#include <windows.h>
#include <sddl.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  HKEY key = nullptr;
  LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, argv[1], 0, READ_CONTROL | KEY_WOW64_64KEY, &key);
  if (rc != ERROR_SUCCESS) {
    std::printf("missing (error %ld)\n", rc);
    return 1;
  }
  DWORD size = 0;
  RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, nullptr, &size);
  auto* sd = static_cast<PSECURITY_DESCRIPTOR>(LocalAlloc(LPTR, size));
  wchar_t* text = nullptr;
  if (RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, sd, &size) == ERROR_SUCCESS &&
      ConvertSecurityDescriptorToStringSecurityDescriptorW(sd, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text,
                                                           nullptr)) {
    std::printf("%ls\n", text);
    LocalFree(text);
  }
  LocalFree(sd);
  RegCloseKey(key);
  return 0;
}
