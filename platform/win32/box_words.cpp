#include "platform/win32/box_words.h"

#include <windows.h>

namespace kelvaro::win32 {

std::wstring BoxButtonWord(int id, unsigned short language) {
  struct Words {
    WORD primary;
    bool traditional;  // Chinese only: the traditional script
    const wchar_t* ok;
    const wchar_t* cancel;
  };
  // The languages whose players this game meets first; the words are the ones their
  // Windows puts on its own boxes.
  static const Words kWords[] = {
      {LANG_CHINESE, false, L"确定", L"取消"},      {LANG_CHINESE, true, L"確定", L"取消"},
      {LANG_JAPANESE, false, L"OK", L"キャンセル"}, {LANG_KOREAN, false, L"확인", L"취소"},
      {LANG_GERMAN, false, L"OK", L"Abbrechen"},    {LANG_FRENCH, false, L"OK", L"Annuler"},
  };
  const WORD primary = PRIMARYLANGID(language), sub = SUBLANGID(language);
  const bool traditional = primary == LANG_CHINESE && (sub == SUBLANG_CHINESE_TRADITIONAL ||
                                                       sub == SUBLANG_CHINESE_HONGKONG || sub == SUBLANG_CHINESE_MACAU);
  for (const Words& w : kWords)
    if (w.primary == primary && w.traditional == traditional) return id == IDOK ? w.ok : w.cancel;
  return id == IDOK ? L"OK" : L"Cancel";
}

std::wstring BoxButtonWord(int id) {
  // MB_GetString is user32's, unnamed in its headers: used where it is there and
  // answers (Windows), never relied on (Wine has none).
  using GetString = LPCWSTR(WINAPI*)(UINT);
  static const auto get = reinterpret_cast<GetString>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "MB_GetString")));
  if (const LPCWSTR text = get ? get(UINT(id - 1)) : nullptr; text && *text) return text;
  return BoxButtonWord(id, GetUserDefaultUILanguage());
}

}  // namespace kelvaro::win32
