// Types a text into whatever window has the keyboard under Wine, the way an
// input method or an on-screen keyboard hands Windows its committed
// characters: SendInput with KEYEVENTF_UNICODE, one key press per UTF-16
// unit, which the focused window receives as WM_CHAR. X key events cannot
// carry a character the keyboard map lacks without remapping a key for that
// one press, and Wine reads the map back at its own pace.
//
//   send_text.exe TITLE HEX...   e.g. send_text.exe 6700 674e 767d
// TITLE is the expected foreground window's title as hex code points joined
// by '-' ("6700-4f73-6392-540d"), so that nothing depends on the locale Wine
// converts the command line with. Exit 0 once every unit was accepted by
// SendInput; 2 when the window never came to the foreground; 3 when input
// was refused.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring FromHexList(const char* text, char separator) {
  std::wstring out;
  const char* at = text;
  while (*at != '\0') {
    char* end = nullptr;
    const unsigned long code = std::strtoul(at, &end, 16);
    if (end == at) break;
    if (code > 0xFFFF) {
      const unsigned long rest = code - 0x10000;
      out.push_back(static_cast<wchar_t>(0xD800 + (rest >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (rest & 0x3FF)));
    } else {
      out.push_back(static_cast<wchar_t>(code));
    }
    at = end;
    if (*at == separator) ++at;
  }
  return out;
}

std::wstring ForegroundTitle() {
  wchar_t title[256] = {};
  if (HWND window = GetForegroundWindow()) GetWindowTextW(window, title, 256);
  return title;
}

bool Press(wchar_t unit) {
  INPUT keys[2] = {};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.wScan = unit;
    key.ki.dwFlags = KEYEVENTF_UNICODE;
  }
  keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
  return SendInput(2, keys, sizeof(INPUT)) == 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: send_text.exe TITLE HEX...\n");
    return 64;
  }
  const std::wstring expected = FromHexList(argv[1], '-');
  bool found = false;
  for (int wait = 0; wait < 100 && !found; ++wait) {
    found = ForegroundTitle() == expected;
    if (!found) Sleep(50);
  }
  if (!found) {
    std::fprintf(stderr, "send_text: the expected window is not in the foreground\n");
    return 2;
  }
  std::wstring text;
  for (int i = 2; i < argc; ++i) text += FromHexList(argv[i], ' ');
  for (wchar_t unit : text) {
    if (!Press(unit)) {
      std::fprintf(stderr, "send_text: SendInput refused U+%04X\n", static_cast<unsigned>(unit));
      return 3;
    }
    Sleep(40);
  }
  return 0;
}
