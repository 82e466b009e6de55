// kesu, edition 1.33.
#include <QApplication>

#include "editions/kesu/kesu_form.h"
#include "platform/qt/qt_host.h"
#include "store/registry.h"

int main(int argc, char** argv) {
  // Docks group the window under its menu entry by these names (WM_CLASS, app id).
  QApplication::setApplicationName(QStringLiteral("kesu"));
  QApplication::setDesktopFileName(QStringLiteral("org.kelvaro.kesu"));
  QApplication app(argc, argv);
  kelvaro::qt::QtHost host;
  kelvaro::store::Registry registry(kelvaro::store::Registry::DefaultPath());
  kelvaro::editions::KesuForm form(host, registry);
  return host.Run(form);
}
