// kesu, edition 1.33, in a web page: the game lives as long as the page.
#include "editions/kesu/kesu_form.h"
#include "platform/web/web_host.h"
#include "store/registry.h"

int main() {
  static kelvaro::web::WebHost host;
  static kelvaro::store::Registry registry(kelvaro::store::Registry::DefaultPath());
  static kelvaro::editions::KesuForm form(host, registry);
  host.Run(form);
}
