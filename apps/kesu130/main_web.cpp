// kesu130, the standard edition 1.30, in a web page: the game lives as long as the page.
#include "editions/kesu130/kesu130_form.h"
#include "platform/web/web_host.h"
#include "store/registry.h"

int main() {
  static kelvaro::web::WebHost host;
  static kelvaro::store::Registry registry(kelvaro::store::Registry::DefaultPath());
  static kelvaro::editions::Kesu130Form form(host, registry);
  host.Run(form);
}
