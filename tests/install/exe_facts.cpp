// What Explorer's Details show of a program, from its version resource:
//   exe_facts.exe PROGRAM.exe      FileVersion=... ProductVersion=... FileDescription=...
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Reads strings from a program's version resource. wmain loads the whole resource into one buffer,
// and Version looks up each name there under the first language and code page listed, giving "?"
// where an entry is not found.
std::wstring Version(const std::vector<BYTE>& info, const wchar_t* name) {
  struct Translation {
    WORD language, codepage;
  }* t = nullptr;
  UINT size = 0;
  if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&t), &size) || !size)
    return L"?";
  wchar_t path[128];
  // The block is named by both numbers as four hex digits each: language 0x0409 with code page
  // 0x04b0 gives 040904b0.
  swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", t->language, t->codepage, name);
  wchar_t* text = nullptr;
  if (!VerQueryValueW(info.data(), path, reinterpret_cast<void**>(&text), &size) || !size) return L"?";
  return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  DWORD handle = 0;
  // A failed size query returns 0, so the buffer stays empty and the check below ends the program
  // before loading.
  std::vector<BYTE> info(GetFileVersionInfoSizeW(argv[1], &handle));
  if (info.empty() || !GetFileVersionInfoW(argv[1], 0, DWORD(info.size()), info.data())) {
    std::printf("no version resource\n");
    return 1;
  }
  std::wstring line = L"FileVersion=" + Version(info, L"FileVersion") + L" ProductVersion=" +
                      Version(info, L"ProductVersion") + L" FileDescription=" + Version(info, L"FileDescription");
  std::printf("%ls\n", line.c_str());
  return 0;
}
