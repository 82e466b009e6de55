// kesu130, the standard edition 1.30.
#include <QApplication>

#include "editions/kesu130/kesu130_form.h"
#include "platform/qt/qt_host.h"
#include "store/registry.h"

int main(int argc, char** argv) {
  // Docks group the window under its menu entry by these names (WM_CLASS, app id).
  QApplication::setApplicationName(QStringLiteral("kesu130"));
  QApplication::setDesktopFileName(QStringLiteral("org.kelvaro.kesu130"));
  QApplication app(argc, argv);
  kelvaro::qt::QtHost host;
  kelvaro::store::Registry registry(kelvaro::store::Registry::DefaultPath());
  kelvaro::editions::Kesu130Form form(host, registry);
  return host.Run(form);
}
