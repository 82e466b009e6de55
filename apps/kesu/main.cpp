// kesu, edition 1.33.
#include <QApplication>

#include "editions/kesu/kesu_form.h"
#include "platform/qt/qt_host.h"
#include "store/registry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kelvaro::qt::QtHost host;
  kelvaro::store::Registry registry(kelvaro::store::Registry::DefaultPath());
  kelvaro::editions::KesuForm form(host, registry);
  return host.Run(form);
}
