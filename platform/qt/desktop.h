#pragma once
// What the game asks of the player's desktop session before and after Qt starts.
class QCoreApplication;
class QLocale;

namespace kelvaro::qt {

// The game places its window and keeps it on top of the others, which a Wayland
// client cannot do: X11 is asked for first (XWayland in a Wayland session), Wayland
// only where there is no X server. A platform the player chose (QT_QPA_PLATFORM or
// -platform) is left alone. Call before the QApplication exists.
void PreferX11(int argc, char** argv);

// Installs Qt's own translations for `locale` into `app`, so that the boxes'
// buttons speak the player's language as every other Qt program's do. Returns
// whether a translation was found (English needs none).
bool SpeakLanguage(QCoreApplication& app, const QLocale& locale);
// The same for the desktop's language, unless a language was chosen already. Done
// when the first box opens rather than on the way to the first frame.
void SpeakDesktopLanguage(QCoreApplication& app);

}  // namespace kelvaro::qt
