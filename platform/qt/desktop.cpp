#include "platform/qt/desktop.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace kelvaro::qt {

void PreferX11(int argc, char** argv) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return;
  // An X server where the session names one (XWayland in a Wayland session), with
  // Wayland behind it; Wayland alone where there is none, so that Qt does not print
  // about a failed X connection on the way. Either way Qt is never sent looking for a
  // Wayland plugin that a pure X11 desktop does not have.
  if (!qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
  else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "wayland");
}

namespace {
const char* const kTranslatorName = "kelvaro-qt-translations";
bool languageChosen = false;
}  // namespace

bool SpeakLanguage(QCoreApplication& app, const QLocale& locale) {
  languageChosen = true;
  // One translator for the whole run: replaced, not stacked, when asked again.
  for (QTranslator* old : app.findChildren<QTranslator*>(QString::fromLatin1(kTranslatorName))) {
    QCoreApplication::removeTranslator(old);
    delete old;
  }
  auto* translator = new QTranslator(&app);
  translator->setObjectName(QString::fromLatin1(kTranslatorName));
  // qtbase_* holds the standard buttons' words (OK, Cancel) of every Qt box.
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

void SpeakDesktopLanguage(QCoreApplication& app) {
  if (!languageChosen) SpeakLanguage(app, QLocale::system());
}

}  // namespace kelvaro::qt
