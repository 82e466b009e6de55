// What the task manager and a look at a window tell of running programs:
//   process_facts.exe processes IMAGE.exe   one line "pid=P parent=Q" for each process of that image
//   process_facts.exe page PID              which page that process's installer window shows, by
//                                           its visible controls: "finish checked" or "finish
//                                           unchecked" (a check box: run the game), "directory" (a
//                                           text field), "progress" (a progress bar), "other", or
//                                           "none" without a visible window
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <set>

namespace {

int Processes(const wchar_t* image) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 1;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  // Wine's snapshot can repeat its last entry: each process is printed once.
  std::set<DWORD> seen;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && seen.insert(entry.th32ProcessID).second;
       more = Process32NextW(snapshot, &entry)) {
    if (_wcsicmp(entry.szExeFile, image) == 0)
      std::printf("pid=%lu parent=%lu\n", entry.th32ProcessID, entry.th32ParentProcessID);
  }
  CloseHandle(snapshot);
  return 0;
}

struct Page {
  DWORD pid;
  bool window = false, edit = false, progress = false;
  const char* checkbox = nullptr;
};

BOOL CALLBACK Child(HWND child, LPARAM l) {
  auto* p = reinterpret_cast<Page*>(l);
  wchar_t cls[64];
  if (!IsWindowVisible(child) || !GetClassNameW(child, cls, 64)) return TRUE;
  if (_wcsicmp(cls, L"Edit") == 0) p->edit = true;
  if (_wcsicmp(cls, L"msctls_progress32") == 0) p->progress = true;
  const LONG type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
  if (_wcsicmp(cls, L"Button") == 0 && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX))
    p->checkbox = SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED ? "checked" : "unchecked";
  return TRUE;
}

BOOL CALLBACK TopLevel(HWND window, LPARAM l) {
  auto* p = reinterpret_cast<Page*>(l);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == p->pid && IsWindowVisible(window)) {
    p->window = true;
    EnumChildWindows(window, &Child, l);
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  if (std::wcscmp(argv[1], L"processes") == 0) return Processes(argv[2]);
  if (std::wcscmp(argv[1], L"page") == 0) {
    Page p{DWORD(std::wcstoul(argv[2], nullptr, 10))};
    EnumWindows(&TopLevel, LPARAM(&p));
    if (!p.window)
      std::printf("none\n");
    else if (p.checkbox)
      std::printf("finish %s\n", p.checkbox);
    else if (p.progress)
      std::printf("progress\n");
    else if (p.edit)
      std::printf("directory\n");
    else
      std::printf("other\n");
    return 0;
  }
  return 2;
}
