// kesu, edition 1.33.
#include <QApplication>

#include "editions/kesu/kesu_form.h"
#include "platform/qt/desktop.h"
#include "platform/qt/early_start.h"
#include "platform/qt/qt_host.h"

int main(int argc, char** argv) {
  // Docks group the window under its menu entry by these names (WM_CLASS, app id).
  QApplication::setApplicationName(QStringLiteral("kesu"));
  QApplication::setDesktopFileName(QStringLiteral("org.kelvaro.kesu"));
  kelvaro::qt::PreferX11(argc, argv);
  kelvaro::qt::StartFontconfigEarly();
  auto opening = kelvaro::qt::OpenStoreEarly();
  QApplication app(argc, argv);
  kelvaro::qt::QtHost host;
  const auto registry = opening.get();
  kelvaro::editions::KesuForm form(host, *registry);
  return host.Run(form);
}
