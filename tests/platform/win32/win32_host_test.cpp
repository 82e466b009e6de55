// The Win32 host, run under Wine by CTest: partial repaints against full
// ones, how keys and clicks reach the game, the boxes, the faces that draw
// the game's texts, and the embedded pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "editions/kesu/kesu_layout.h"
#include "editions/kesu130/kesu130_layout.h"
#include "platform/looks.h"
#include "tests/platform/idle_form.h"
#include "ui/fonts.h"
// Last: <windows.h> defines names the game's headers use.
#include "platform/win32/box_words.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_host.h"

#include <aclapi.h>
#include <imm.h>

namespace kelvaro::win32 {
namespace {

// Handles what is queued (paints, posted ticks) for about `ms` milliseconds.
void Pump(int ms) {
  const DWORD end = GetTickCount() + DWORD(ms);
  MSG msg;
  while (GetTickCount() < end) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
}

struct Win32Host_ : ::testing::Test {
  Win32Host host;
  testing::IdleForm form{host, "kesu"};
  FormView* view = nullptr;
  void SetUp() override {
    view = &host.Attach(form);
    host.Load();
  }
  void TearDown() override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  std::vector<std::uint32_t> Screen() const {
    const Surface& s = view->Screen();
    return {s.pixels(), s.pixels() + std::size_t(s.width()) * std::size_t(s.height())};
  }
  void Press(UINT message, int x, int y) { SendMessageW(view->hwnd(), message, 0, MAKELPARAM(x, y)); }
};

TEST_F(Win32Host_, the_client_area_has_the_designed_size_inside_the_frame) {
  RECT client{};
  GetClientRect(view->hwnd(), &client);
  EXPECT_EQ(474, client.right);
  EXPECT_EQ(316, client.bottom);
  EXPECT_TRUE(GetWindowLongW(view->hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) << "SetTopmost at load";
  EXPECT_EQ(L"Kelvaro", [&] {
    wchar_t text[64];
    return std::wstring(text, std::size_t(GetWindowTextW(view->hwnd(), text, 64)));
  }());
}

// Repainting only what changed must give the same picture as painting everything.
TEST_F(Win32Host_, every_kind_of_change_leaves_the_same_screen_as_a_full_paint) {
  auto changes = testing::LookChanges(form);
  changes.emplace_back("letter moved", [&] {
    form.element("letter").Caption = "q";
    form.element("letter").Left = 3000;
    form.element("letter").Top += 150;
  });
  changes.emplace_back("window picture", [&] { form.Picture = form.element("idleBackground").Picture; });
  for (const auto& [what, change] : changes) {
    change();
    view->Refresh();
    EXPECT_TRUE(Screen() == view->Render()) << what << ": the partly repainted screen differs";
  }
}

TEST_F(Win32Host_, typed_characters_reach_the_game_with_their_8_bit_codes) {
  const struct {
    std::vector<wchar_t> units;
    std::vector<int> codes;
  } cases[] = {
      {{L'a'}, {97}},
      {{L'A'}, {65}},
      {{L'\r'}, {13}},
      {{L'\t'}, {9}},
      {{0xE9}, {0xE9}},               // é: its 8-bit code
      {{0x4E2D}, {0x4E2D}},           // 中: above 255, no 8-bit code
      {{0xD83D, 0xDE00}, {0x1F600}},  // a character beyond 16 bits: one code
      {{0xDE00}, {}},                 // half a character is nothing
  };
  for (const auto& c : cases) {
    form.keys.clear();
    for (wchar_t u : c.units) SendMessageW(view->hwnd(), WM_CHAR, WPARAM(u), 0);
    EXPECT_EQ(c.codes, form.keys) << "first unit " << int(c.units.front());
  }
  form.keys.clear();
  view->session().SetInputBlocked(true);
  SendMessageW(view->hwnd(), WM_CHAR, WPARAM(L'a'), 0);
  EXPECT_TRUE(form.keys.empty()) << "a key while a box is open";
}

// Some third-party input methods compose in the game window although it has no input
// context: the window then gets VK_PROCESSKEY for the letter and the composition's
// messages, never the letter itself. The composition is dropped and the key typed.
TEST_F(Win32Host_, a_key_an_input_method_took_for_a_composition_still_reaches_the_game) {
  const auto scanOf = [](UINT vk) { return LPARAM(MapVirtualKeyW(vk, 0 /* MAPVK_VK_TO_VSC */)) << 16 | 1; };
  HWND w = view->hwnd();
  SendMessageW(w, WM_IME_STARTCOMPOSITION, 0, 0);
  SendMessageW(w, WM_KEYDOWN, VK_PROCESSKEY, scanOf('K'));
  SendMessageW(w, WM_IME_COMPOSITION, 0, 0x0008 /* GCS_COMPSTR */);
  SendMessageW(w, WM_KEYUP, 'K', scanOf('K') | LPARAM(0xC0000000));
  SendMessageW(w, WM_KEYDOWN, VK_PROCESSKEY, scanOf('4'));
  SendMessageW(w, WM_IME_ENDCOMPOSITION, 0, 0);
  SendMessageW(w, WM_IME_CHAR, WPARAM(0x53EF), 1);  // what the composition would have given: 可
  EXPECT_EQ((std::vector<int>{'k', '4'}), form.keys) << "the letters typed, nothing composed";
}

// Space and Return reach the model as keys, so that the focused button takes
// them and their characters; other keys only as characters.
TEST_F(Win32Host_, keys_go_down_and_up_to_the_model_beside_their_characters) {
  form.element("begin").SetFocus();
  for (const auto& [vk, unit] : {std::pair{VK_SPACE, L' '}, std::pair{VK_RETURN, L'\r'}}) {
    SendMessageW(view->hwnd(), WM_KEYDOWN, WPARAM(vk), 0);
    SendMessageW(view->hwnd(), WM_CHAR, WPARAM(unit), 0);
    SendMessageW(view->hwnd(), WM_KEYUP, WPARAM(vk), 0);
  }
  EXPECT_EQ((std::vector<std::string>{"begin", "begin"}), form.clicks);
  EXPECT_TRUE(form.keys.empty()) << "the button's characters do not reach the game";
}

// The click comes with the release, only when the pointer is still over
// what the press was on; a button held looks pressed only while it is.
TEST_F(Win32Host_, a_click_needs_the_press_and_the_release_on_the_same_button) {
  Press(WM_LBUTTONDOWN, 436, 260);  // on begin
  EXPECT_TRUE(form.clicks.empty()) << "nothing on the press";
  EXPECT_TRUE(form.ShowsPressed(form.element("begin")));
  SendMessageW(view->hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 150));
  EXPECT_FALSE(form.ShowsPressed(form.element("begin"))) << "slid off";
  Press(WM_LBUTTONUP, 100, 150);
  EXPECT_TRUE(form.clicks.empty()) << "released off the button";

  Press(WM_LBUTTONDOWN, 436, 260);
  Press(WM_LBUTTONUP, 440, 262);
  EXPECT_EQ(std::vector<std::string>{"begin"}, form.clicks);

  form.clicks.clear();
  Press(WM_LBUTTONDOWN, 100, 150);
  Press(WM_LBUTTONUP, 600, 150);  // released beyond the window
  EXPECT_TRUE(form.clicks.empty());

  Press(WM_LBUTTONUP, 100, 150);  // a release without a press
  EXPECT_TRUE(form.clicks.empty());
}

// WM_KEYDOWN's bit 30 marks the keyboard's auto-repeat: a held Space clicks
// once, when it comes up, and its repeated characters are nobody's.
TEST_F(Win32Host_, a_held_space_clicks_once_on_its_release_and_tab_moves_the_focus) {
  const HWND w = view->hwnd();
  SendMessageW(w, WM_KEYDOWN, VK_TAB, 0);
  SendMessageW(w, WM_CHAR, L'\t', 0);
  SendMessageW(w, WM_KEYUP, VK_TAB, 0);
  SendMessageW(w, WM_KEYDOWN, VK_TAB, 0);
  SendMessageW(w, WM_CHAR, L'\t', 0);
  SendMessageW(w, WM_KEYUP, VK_TAB, 0);
  EXPECT_EQ(form.Focused(), &form.element("begin")) << "focusButton, then begin";
  SendMessageW(w, WM_KEYDOWN, VK_SPACE, 1);
  SendMessageW(w, WM_CHAR, L' ', 1);
  for (int i = 0; i < 10; ++i) {
    SendMessageW(w, WM_KEYDOWN, VK_SPACE, LPARAM(1) << 30 | 1);
    SendMessageW(w, WM_CHAR, L' ', LPARAM(1) << 30 | 1);
  }
  EXPECT_TRUE(form.clicks.empty()) << "held, not released";
  SendMessageW(w, WM_KEYUP, VK_SPACE, LPARAM(3) << 30 | 1);
  EXPECT_EQ(std::vector<std::string>{"begin"}, form.clicks);
  EXPECT_TRUE(form.keys.empty());
}

// The window losing the focus gives up a press of Space, and the button is
// drawn released at once.
TEST_F(Win32Host_, a_button_held_by_space_is_drawn_released_when_the_focus_leaves) {
  const ui::Element& begin = form.element("begin");
  view->session().Deliver([&] { form.element("begin").SetFocus(); });
  SendMessageW(view->hwnd(), WM_KEYDOWN, VK_SPACE, 1);
  ASSERT_TRUE(form.ShowsPressed(begin));
  const std::vector<std::uint32_t> held = Screen();
  ASSERT_TRUE(held == view->Render());
  SendMessageW(view->hwnd(), WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(form.ShowsPressed(begin));
  EXPECT_FALSE(Screen() == held) << "the button is still drawn held";
  EXPECT_TRUE(Screen() == view->Render()) << "the screen differs from a full paint";
}

// On a display at 200 % (192 DPI) the window keeps its layout on twice the
// pixels: the doubled pictures at their natural size, clicks found at twice
// the distance, and partial repaints still the same as a full one. Here the
// change comes as the system announces it when the window moves to such a
// monitor; in a prefix at 192 DPI the program opens that way (tests/wine/dpi.sh).
TEST_F(Win32Host_, at_192_dpi_the_window_doubles_and_shows_the_doubled_pictures) {
  RECT outer{};
  GetWindowRect(view->hwnd(), &outer);
  RECT suggested{outer.left, outer.top, outer.left + 2 * (outer.right - outer.left),
                 outer.top + 2 * (outer.bottom - outer.top)};
  SendMessageW(view->hwnd(), 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(192, 192), LPARAM(&suggested));
  ASSERT_EQ(192, view->Dpi());
  RECT client{};
  GetClientRect(view->hwnd(), &client);
  EXPECT_EQ(948, client.right);
  EXPECT_EQ(632, client.bottom);
  ASSERT_EQ(948, view->Screen().width());
  ASSERT_EQ(632, view->Screen().height());

  // A patch of the window's own picture that no element covers shows the
  // doubled picture pixel for pixel, not the plain one blown up.
  const Scale scale{192};
  PictureCache pictures;
  const std::string asset = form.Picture.get()->asset;
  const Bitmap* doubled = pictures.Get(platform::DoubledAsset(asset));
  const Bitmap* plain = pictures.Get(asset);
  ASSERT_NE(nullptr, doubled);
  ASSERT_NE(nullptr, plain);
  ASSERT_EQ(2 * form.Picture.get()->width, doubled->width);
  constexpr int kPatch = 40;
  PxRect patch;
  for (int y = 0; y + kPatch <= 632 && patch.Empty(); y += 8) {
    for (int x = 0; x + kPatch <= 948 && patch.Empty(); x += 8) {
      const PxRect candidate{x, y, kPatch, kPatch};
      bool covered = false;
      for (const ui::Element* e : form.PaintOrder()) covered |= e->Visible && scale.Bounds(*e).Intersects(candidate);
      if (!covered) patch = candidate;
    }
  }
  ASSERT_FALSE(patch.Empty()) << "no part of the window's picture is free of elements";
  int fromDoubled = 0, fromPlain = 0;
  for (int y = patch.y; y < patch.y + patch.h; ++y) {
    for (int x = patch.x; x < patch.x + patch.w; ++x) {
      const std::uint32_t shown = view->Screen().Pixel(x, y) & 0xFFFFFF;
      fromDoubled +=
          shown == (doubled->pixels[std::size_t(y) * std::size_t(doubled->width) + std::size_t(x)] & 0xFFFFFF);
      fromPlain +=
          shown == (plain->pixels[std::size_t(y / 2) * std::size_t(plain->width) + std::size_t(x / 2)] & 0xFFFFFF);
    }
  }
  EXPECT_EQ(kPatch * kPatch, fromDoubled) << "patch at " << patch.x << "," << patch.y;
  EXPECT_LT(fromPlain, kPatch * kPatch * 3 / 4) << "the plain picture, doubled, would show the same";

  // The Begin button, at 436,260 in the design, is now at twice that.
  Press(WM_LBUTTONDOWN, 872, 520);
  Press(WM_LBUTTONUP, 872, 520);
  EXPECT_EQ(std::vector<std::string>{"begin"}, form.clicks);
  form.clicks.clear();
  Press(WM_LBUTTONDOWN, 436, 260);
  Press(WM_LBUTTONUP, 436, 260);
  EXPECT_NE(std::vector<std::string>{"begin"}, form.clicks);

  for (const auto& [what, change] : testing::LookChanges(form)) {
    change();
    view->Refresh();
    EXPECT_TRUE(Screen() == view->Render()) << what << ": the partly repainted screen differs at 192 DPI";
  }
}

TEST_F(Win32Host_, timers_tick_while_enabled_and_stop_when_switched_off) {
  ui::Timer& fall = form.timer("fallTimer");
  fall.Enabled = true;
  view->session().Deliver([] {});
  EXPECT_TRUE(view->TimerRunning(fall));
  Pump(400);
  const auto ticks = std::count(form.ticks.begin(), form.ticks.end(), "fallTimer");
  EXPECT_GE(ticks, 2) << "a 50 ms timer in 400 ms";
  fall.Enabled = false;
  view->session().Deliver([] {});
  EXPECT_FALSE(view->TimerRunning(fall));
  form.ticks.clear();
  Pump(200);
  EXPECT_EQ(0, std::count(form.ticks.begin(), form.ticks.end(), "fallTimer"));
}

// The system timer is raised only while a fast timer runs in a window that is not
// minimised: idle, the countdown alone or minimised, the machine keeps its power.
TEST_F(Win32Host_, the_timer_resolution_is_raised_only_while_a_fast_timer_runs) {
  const int before = TimerBridge::PeriodsHeld();
  ui::Timer& fall = form.timer("fallTimer");
  ui::Timer& countdown = form.timer("countdownTimer");
  ui::Timer& animation = form.timer("animationTimer");
  const auto set = [&](ui::Timer& t, bool on) {
    t.Enabled = on;
    view->session().Deliver([] {});
  };
  const auto held = [&] { return TimerBridge::PeriodsHeld() - before; };
  EXPECT_EQ(0, held()) << "idle";
  set(countdown, true);
  EXPECT_EQ(0, held()) << "the second-long countdown alone";
  set(fall, true);
  EXPECT_EQ(1, held()) << "a round";
  ShowWindow(view->hwnd(), SW_MINIMIZE);
  EXPECT_EQ(0, held()) << "a round, minimised";
  ShowWindow(view->hwnd(), SW_RESTORE);
  EXPECT_EQ(1, held()) << "a round, restored";
  set(fall, false);
  set(countdown, false);
  EXPECT_EQ(0, held()) << "after the round";
  set(animation, true);
  EXPECT_EQ(1, held()) << "a transition";
  {
    Win32Host other;
    testing::IdleForm otherForm{other, "kesu"};
    other.Attach(otherForm);
    other.Load();
    otherForm.timer("fallTimer").Enabled = true;
    other.view()->session().Deliver([] {});
    EXPECT_EQ(2, held()) << "each window holds its own";
  }
  EXPECT_EQ(1, held()) << "a closed window gives its period back";
  set(animation, false);
  EXPECT_EQ(0, held());
}

// The endings switch every timer off and then pace their slides with 16 ms pauses.
// Wine sleeps to the millisecond; Windows at its default 15.6 ms tick sleeps two ticks,
// so the ending would play at half speed unless the pause holds the fine resolution.
TEST_F(Win32Host_, a_paced_step_holds_the_fine_timer_resolution_while_it_sleeps) {
  // Idle: no timer runs, as in the endings.
  const int before = TimerBridge::PeriodsHeld();
  std::atomic<bool> done{false};
  std::atomic<int> most{0};
  std::thread watch([&] {
    while (!done) {
      most = std::max(most.load(), TimerBridge::PeriodsHeld() - before);
      Sleep(1);
    }
  });
  for (int step = 0; step < 20; ++step) host.Pause(16);
  done = true;
  watch.join();
  EXPECT_EQ(1, most.load()) << "held while the steps slept";
  EXPECT_EQ(0, TimerBridge::PeriodsHeld() - before) << "and given back after them";
}

// A parent who installs through UAC runs the installer as another account, and fast
// user switching puts the game in another session: the running mark must let everyone
// wait on it, or the installer's open fails (access denied) and it installs over the game.
TEST(Win32RunningMark, everyone_may_wait_on_the_running_mark) {
  const RunningMark running;
  HANDLE mark = OpenMutexW(READ_CONTROL, FALSE, RunningMark::kName);
  ASSERT_NE(mark, nullptr) << "error " << GetLastError();
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  ASSERT_EQ(DWORD(ERROR_SUCCESS),
            GetSecurityInfo(mark, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr, &sd));
  CloseHandle(mark);
  BYTE everyone[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof everyone;
  ASSERT_TRUE(CreateWellKnownSid(WinWorldSid, nullptr, everyone, &size));
  ACCESS_MASK allowed = 0;
  for (DWORD i = 0; dacl != nullptr && i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace) || static_cast<ACE_HEADER*>(ace)->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    auto* allow = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    if (EqualSid(&allow->SidStart, everyone)) allowed |= allow->Mask;
  }
  LocalFree(sd);
  ASSERT_NE(dacl, nullptr) << "an access list of its own";
  EXPECT_EQ(ACCESS_MASK(SYNCHRONIZE), allowed & (SYNCHRONIZE | MUTEX_MODIFY_STATE | WRITE_DAC))
      << "everyone may wait on it, and no more";
}

// What the box tests do once the box is up, from a thread timer that the
// box's own message loop runs.
std::function<void(HWND box)> onBox;
Win32Host* boxHost = nullptr;
void CALLBACK BoxTimer(HWND, UINT, UINT_PTR id, DWORD) {
  if (!boxHost || boxHost->OpenBoxes().empty() || !boxHost->OpenBoxes().back()) return;
  KillTimer(nullptr, id);
  const auto action = onBox;  // which may set up the next box's action
  action(boxHost->OpenBoxes().back());
}
void WhenBoxIsUp(Win32Host& host, std::function<void(HWND)> action) {
  boxHost = &host;
  onBox = std::move(action);
  SetTimer(nullptr, 0, 30, &BoxTimer);
}
std::wstring TextOf(HWND w) {
  std::wstring text(std::size_t(GetWindowTextLengthW(w)) + 1, L'\0');
  text.resize(std::size_t(GetWindowTextW(w, text.data(), int(text.size()))));
  return text;
}

TEST_F(Win32Host_, the_name_box_returns_the_typed_text_or_nothing_on_cancel) {
  std::wstring title, prompt;
  bool ownerEnabled = false;
  WhenBoxIsUp(host, [&](HWND box) {
    title = TextOf(box);
    prompt = TextOf(GetDlgItem(box, 100));
    ownerEnabled = IsWindowEnabled(view->hwnd());
    SetDlgItemTextW(box, 101, L"李白 ");
    SendMessageW(box, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ("李白 ", host.InputBox("~~~ 海到无边天作岸\r《 恭喜 阁下 》\r打字成绩排在第一", "最佳排名"));
  EXPECT_EQ(L"最佳排名", title);
  EXPECT_EQ(Wide("~~~ 海到无边天作岸\r\n《 恭喜 阁下 》\r\n打字成绩排在第一"), prompt)
      << "carriage returns break the lines";
  EXPECT_FALSE(ownerEnabled) << "a click on the game window could take the activation from the box";
  EXPECT_TRUE(IsWindowEnabled(view->hwnd())) << "the game window is enabled again after the box";

  WhenBoxIsUp(host, [&](HWND box) {
    SetDlgItemTextW(box, 101, L"typed");
    SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ("", host.InputBox("name?", "最佳排名"));
  EXPECT_TRUE(host.OpenBoxes().empty());
}

// A box opened while another is up (the program's boxes can nest: a tick's box over an
// open one) is learned as a box of its own, and no hook outlives the outer box.
TEST_F(Win32Host_, a_box_inside_a_box_is_learned_and_leaves_no_hook_behind) {
  const int before = Win32Host::BoxHooksHeld();
  HWND outerBox = nullptr, innerBox = nullptr;
  WhenBoxIsUp(host, [&](HWND outer) {
    outerBox = outer;
    WhenBoxIsUp(host, [&](HWND inner) {
      innerBox = inner;
      SendMessageW(inner, WM_COMMAND, IDOK, 0);
    });
    host.MsgBox("inside", "Game Over", Platform::kInformation);
    SendMessageW(outer, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ("", host.InputBox("name?", "最佳排名"));
  EXPECT_NE(nullptr, innerBox);
  EXPECT_NE(outerBox, innerBox);
  EXPECT_TRUE(host.OpenBoxes().empty());
  EXPECT_EQ(0, Win32Host::BoxHooksHeld() - before) << "hooks left behind";
}

// Moved to a monitor of another DPI, the name box is laid out again for that DPI (the
// system's own rescaling of the dialog would undo its layout and its face).
TEST_F(Win32Host_, the_name_box_is_laid_out_again_for_a_new_dpi) {
  int before = 0, after = 0;
  WhenBoxIsUp(host, [&](HWND box) {
    RECT edit{}, outer{};
    GetWindowRect(GetDlgItem(box, 101), &edit);
    before = edit.bottom - edit.top;
    GetWindowRect(box, &outer);
    SendMessageW(box, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(192, 192), LPARAM(&outer));
    GetWindowRect(GetDlgItem(box, 101), &edit);
    after = edit.bottom - edit.top;
    SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ("", host.InputBox("name?", "最佳排名"));
  EXPECT_GT(after, before * 3 / 2) << "the name field at 192 DPI: " << after << " px, at 96: " << before;
}

// A player's Pinyin left on in Chinese mode must not take the falling letters:
// the game window has no input context; the name box's edit has one, for names.
TEST_F(Win32Host_, only_the_name_box_takes_input_method_text) {
  HIMC game = ImmGetContext(view->hwnd());
  EXPECT_EQ(nullptr, game) << "the game window has an input context";
  if (game) ImmReleaseContext(view->hwnd(), game);
  bool editHasOne = false;
  WhenBoxIsUp(host, [&](HWND box) {
    HWND edit = GetDlgItem(box, 101);
    if (HIMC imc = ImmGetContext(edit)) {
      editHasOne = true;
      ImmReleaseContext(edit, imc);
    }
    SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
  });
  host.InputBox("name?", "最佳排名");
  EXPECT_TRUE(editHasOne) << "the name box's edit has no input context";
}

// The caption and the taskbar's small icons show the icon's own 16-pixel image, not the
// 32-pixel one shrunk (this test program carries kesu's icon as the programs do).
TEST_F(Win32Host_, the_window_shows_the_icon_at_the_systems_two_sizes) {
  const auto size = [&](WPARAM which) {
    const auto icon = reinterpret_cast<HICON>(SendMessageW(view->hwnd(), WM_GETICON, which, 0));
    ICONINFO ii{};
    if (!icon || !GetIconInfo(icon, &ii)) return std::string("none");
    BITMAP bm{};
    GetObjectW(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    return std::to_string(bm.bmWidth) + "x" + std::to_string(bm.bmHeight);
  };
  const std::string little =
      std::to_string(GetSystemMetrics(SM_CXSMICON)) + "x" + std::to_string(GetSystemMetrics(SM_CYSMICON));
  const std::string big =
      std::to_string(GetSystemMetrics(SM_CXICON)) + "x" + std::to_string(GetSystemMetrics(SM_CYICON));
  EXPECT_EQ(little, size(ICON_SMALL));
  EXPECT_EQ(big, size(ICON_BIG));
  EXPECT_NE(little, big);
}

TEST(Win32BoxWords, the_name_box_buttons_speak_the_users_language) {
  struct Case {
    unsigned short language;
    const wchar_t* ok;
    const wchar_t* cancel;
  } cases[] = {
      {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), L"确定", L"取消"},
      {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SINGAPORE), L"确定", L"取消"},
      {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), L"確定", L"取消"},
      {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_HONGKONG), L"確定", L"取消"},
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"OK", L"Cancel"},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), L"OK", L"Abbrechen"},
      {MAKELANGID(LANG_SWAHILI, SUBLANG_DEFAULT), L"OK", L"Cancel"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.ok, BoxButtonWord(IDOK, c.language)) << std::hex << c.language;
    EXPECT_EQ(c.cancel, BoxButtonWord(IDCANCEL, c.language)) << std::hex << c.language;
  }
}

// The live box under the user's language (CTest runs it under a Chinese and an
// English one): what the system lends, else the words for that language.
TEST_F(Win32Host_, the_name_box_buttons_carry_the_words_of_the_users_language) {
  std::wstring ok, cancel;
  WhenBoxIsUp(host, [&](HWND box) {
    ok = TextOf(GetDlgItem(box, IDOK));
    cancel = TextOf(GetDlgItem(box, IDCANCEL));
    SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
  });
  host.InputBox("name?", "最佳排名");
  const LANGID language = GetUserDefaultUILanguage();
  EXPECT_EQ(BoxButtonWord(IDOK, language), ok) << std::hex << language;
  EXPECT_EQ(BoxButtonWord(IDCANCEL, language), cancel) << std::hex << language;
  if (PRIMARYLANGID(language) == LANG_CHINESE && SUBLANGID(language) == SUBLANG_CHINESE_SIMPLIFIED) {
    EXPECT_EQ(L"确定", ok);
  }
}

TEST_F(Win32Host_, the_message_box_shows_the_text_in_lines_under_the_title) {
  std::wstring title, text;
  WhenBoxIsUp(host, [&](HWND box) {
    title = TextOf(box);
    text = TextOf(GetDlgItem(box, 0xFFFF));
    SendMessageW(box, WM_COMMAND, IDOK, 0);
  });
  host.MsgBox(" 12 分\r再接再厉", "郑重宣布", Platform::kInformation);
  EXPECT_EQ(L"郑重宣布", title);
  EXPECT_EQ(Wide(" 12 分\r\n再接再厉"), text);
}

// Closing the game window ends the open box as Cancel, and no box opens after it.
TEST_F(Win32Host_, closing_the_window_ends_the_open_box_and_every_later_one) {
  WhenBoxIsUp(host, [&](HWND) { PostMessageW(view->hwnd(), WM_CLOSE, 0, 0); });
  EXPECT_EQ("", host.InputBox("name?", "最佳排名"));
  EXPECT_TRUE(view->Closing());
  bool shown = false;
  WhenBoxIsUp(host, [&](HWND box) {
    shown = true;
    SendMessageW(box, WM_COMMAND, IDOK, 0);
  });
  host.MsgBox("after", "Game Over", Platform::kInformation);
  EXPECT_EQ("", host.InputBox("again?", "最佳排名"));
  Pump(100);
  EXPECT_FALSE(shown);
  boxHost = nullptr;
}

// Logging off during a box ends the program as its close does, though the box keeps
// the game window disabled; a log off that another program cancels ends nothing.
TEST_F(Win32Host_, the_session_s_end_during_a_box_ends_the_box_and_the_program) {
  struct Case {
    const char* box;
    bool sessionEnds;
  };
  for (const Case c : {Case{"message", true}, Case{"name", true}, Case{"message", false}}) {
    SCOPED_TRACE(std::string(c.box) + (c.sessionEnds ? " box, the session ends" : " box, the log off is cancelled"));
    Win32Host other;
    testing::IdleForm otherForm{other, "kesu"};
    FormView& window = other.Attach(otherForm);
    other.Load();
    LRESULT agreed = FALSE;
    bool ownerEnabled = true, boxLeftOpen = false;
    WhenBoxIsUp(other, [&](HWND box) {
      ownerEnabled = IsWindowEnabled(window.hwnd());
      agreed = SendMessageW(window.hwnd(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
      SendMessageW(window.hwnd(), WM_ENDSESSION, c.sessionEnds, ENDSESSION_LOGOFF);
      boxLeftOpen = IsWindow(box) && IsWindowVisible(box);
      if (boxLeftOpen) SendMessageW(box, WM_COMMAND, IDOK, 0);
    });
    if (std::string(c.box) == "name") {
      EXPECT_EQ("", other.InputBox("name?", "最佳排名"));
    } else {
      other.MsgBox("text", "Game Over", Platform::kInformation);
    }
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(agreed) << "the game stands in the way of the log off";
    EXPECT_EQ(!c.sessionEnds, boxLeftOpen);
    EXPECT_EQ(c.sessionEnds, window.Closing());
    EXPECT_TRUE(other.OpenBoxes().empty());
    MSG quit;
    EXPECT_EQ(c.sessionEnds, PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE)
        << "the program's loop ends when the session does";
    boxHost = nullptr;
  }
}

// Every character the game draws has a face that draws it: no missing glyphs.
TEST(Win32Fonts, every_design_font_draws_the_game_s_texts) {
  Fonts fonts;
  const ui::Font designFonts[] = {ui::design::kLetter,
                                  ui::design::kPanel,
                                  ui::design::kVersion,
                                  ui::design::kRankScore,
                                  ui::design::kButton,
                                  ui::design::kDefault,
                                  {"MS Sans Serif", 9.75, false, false}};
  const std::wstring text =
      Wide("第一高手  Ada李白 沙滩排球 一字千金 花太香 得分时间总分排名取消 Ver 1.33 Begin 0123456789 分");
  HDC dc = CreateCompatibleDC(nullptr);
  for (const ui::Font& font : designFonts) {
    std::vector<bool> drawn(text.size(), false);
    for (HFONT f : fonts.Chain(font)) {
      SelectObject(dc, f);
      std::vector<WORD> glyphs(text.size());
      ASSERT_NE(GDI_ERROR,
                GetGlyphIndicesW(dc, text.c_str(), int(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS));
      for (std::size_t i = 0; i < text.size(); ++i)
        if (glyphs[i] != 0xFFFF) drawn[i] = true;
    }
    std::wstring missing;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (!drawn[i]) missing += text[i];
    EXPECT_TRUE(missing.empty()) << font.face << " " << font.points << ": no face draws " << Utf8(missing);
  }
  DeleteDC(dc);
}

// Where a module holds no icon group the icon is made from the window model's picture, and
// destroyed with the icons; the resources' icons are the system's shared ones and stay.
TEST(Win32Icons, an_icon_made_from_the_picture_goes_with_the_icons_and_a_shared_one_stays) {
  const ui::PictureRef picture = std::make_shared<ui::PictureData>(ui::PictureData{"kesu/icon.png", 32, 32});
  const auto alive = [](HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return false;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return true;
  };
  HICON made = nullptr, shared = nullptr;
  {
    const ProgramIcons fromPicture = LoadProgramIcons(picture, GetModuleHandleW(L"ntdll.dll"));
    ASSERT_NE(nullptr, fromPicture.made) << "ntdll.dll holds an icon group; the picture was not needed";
    made = fromPicture.big;
    EXPECT_EQ(made, fromPicture.little);
    ASSERT_TRUE(alive(made));
    const ProgramIcons fromResources = LoadProgramIcons(picture);
    ASSERT_EQ(nullptr, fromResources.made);
    shared = fromResources.big;
    ASSERT_TRUE(alive(shared));
  }
  EXPECT_FALSE(alive(made)) << "the icon made from the picture outlives its owner";
  EXPECT_TRUE(alive(shared)) << "a shared icon of the resources was destroyed";
}

// Every picture the window tables name is embedded and decodes at its designed size.
TEST(Win32Pictures, every_picture_of_both_editions_is_embedded_at_its_size) {
  PictureCache pictures;
  for (const ui::WindowDef* window : {&editions::KesuLayout(), &editions::Kesu130Layout()}) {
    std::vector<ui::PictureDef> defs = {window->picture, window->icon};
    for (const ui::ElementDef& e : window->elements) defs.push_back(e.picture);
    for (const ui::PictureDef& d : defs) {
      if (!d.asset) continue;
      const Bitmap* bitmap = pictures.Get(d.asset);
      ASSERT_NE(nullptr, bitmap) << d.asset;
      EXPECT_EQ(d.width, bitmap->width) << d.asset;
      EXPECT_EQ(d.height, bitmap->height) << d.asset;
    }
  }
}

}  // namespace
}  // namespace kelvaro::win32

int main(int argc, char** argv) {
  // WIC needs COM on the thread, as the programs have it through their host.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
