#pragma once
// What the page's script does for the host (platform/web/kelvaro.js): draw on
// the window's canvas, open the boxes, run the timers, ring the beep. Texts go
// over as UTF-8; coordinates are device pixels of the canvas, colours 0xRRGGBB.
// The calls marked "waits" return only once the player or the clock is done,
// with the browser running meanwhile (Asyncify).
#include <cstdint>

extern "C" {

// --- the window --------------------------------------------------------------
// The canvas becomes `deviceWidth` × `deviceHeight` pixels, shown at the device's
// pixel ratio; the caption is the page's title.
void kw_window(int deviceWidth, int deviceHeight, const char* caption);
double kw_ratio();
int kw_screen_width();  // CSS pixels

// --- drawing, each clipped to (cx, cy, cw, ch) ----------------------------
void kw_fill(int x, int y, int w, int h, std::uint32_t rgb, int cx, int cy, int cw, int ch);
// The picture of an asset: an id to draw with; -1 where the page carries none; -2 while the
// browser decodes it, after which the host is asked to draw everything anew (kelvaro_redraw).
int kw_picture(const char* asset);
// A frame is painted: the page shows the window once a frame has all its pictures.
void kw_painted();
int kw_picture_width(int id);
int kw_picture_height(int id);
std::uint32_t kw_picture_corner(int id);
void kw_draw_picture(int id, int x, int y, int w, int h, int cx, int cy, int cw, int ch);
int kw_line_spacing(const char* face, int px, int bold, int italic);
// layout: 0 top left on one line, 1 top left wrapped, 2 centred on one line.
// `stroke` > 0: the glyphs' outline stroked that wide, round joins (the halo).
void kw_text(const char* text, const char* face, int px, int bold, int italic, int x, int y, int w, int h, int layout,
             std::uint32_t rgb, int alpha, int stroke, int cx, int cy, int cw, int ch);
void kw_line(int x1, int y1, int x2, int y2, std::uint32_t rgb, int pen, int cx, int cy, int cw, int ch);
void kw_bevel(int x, int y, int w, int h, int enabled, int pressed, int focused, double ratio, int cx, int cy, int cw,
              int ch);
void kw_focus_cue(int x, int y, int w, int h, double ratio, int cx, int cy, int cw, int ch);

// --- the platform ------------------------------------------------------------
void kw_message_box(const char* text, const char* title, int style);  // waits
char* kw_input_box(const char* prompt, const char* title);            // waits; malloc'ed
void kw_pause(int ms);                                                // waits
void kw_beep();
int kw_weekday();  // 1 to 7, Sunday = 1

// --- timers: ticks come back as kelvaro_tick(slot, epoch) -------------------
void kw_timer_start(int slot, double epoch, int intervalMs);
void kw_timer_stop(int slot);

// --- diagnostics ---------------------------------------------------------------
int kw_log_enabled(const char* category);
void kw_log(const char* category, const char* line);
}
