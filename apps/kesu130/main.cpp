// kesu130, the standard edition 1.30.
#include <QApplication>

#include "editions/kesu130/kesu130_form.h"
#include "platform/qt/desktop.h"
#include "platform/qt/early_start.h"
#include "platform/qt/qt_host.h"

int main(int argc, char** argv) {
  // Docks group the window under its menu entry by these names (WM_CLASS, app id).
  QApplication::setApplicationName(QStringLiteral("kesu130"));
  QApplication::setDesktopFileName(QStringLiteral("org.kelvaro.kesu130"));
  kelvaro::qt::PreferX11(argc, argv);
  kelvaro::qt::StartFontconfigEarly();
  auto opening = kelvaro::qt::OpenStoreEarly();
  QApplication app(argc, argv);
  kelvaro::qt::QtHost host;
  const auto registry = opening.get();
  kelvaro::editions::Kesu130Form form(host, *registry);
  return host.Run(form);
}
