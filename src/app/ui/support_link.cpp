/*
 * Reads the support site's address from the settings, accepts only http or https with a host, and
 * builds the new-ticket page from it; otherwise the result is an empty URL.
 */
#include "app/ui/support_link.h"

#include <QString>
#include <string>

#include "store/settings.h"

namespace cenzurka {

QUrl supportTicketUrl() {
  const QString text =
      QString::fromStdString(readSettingText(kSekcjaCenzurka, kAdresWsparcia)).trimmed();
  QUrl base(text, QUrl::StrictMode);
  const QString scheme = base.scheme().toLower();
  if (!base.isValid() || (scheme != "http" && scheme != "https") || base.host().isEmpty()) {
    return {};
  }
  // Resolving replaces what follows the last slash: /pomoc would become /index.php, while /pomoc/
  // gives /pomoc/index.php.
  if (!base.path().endsWith('/')) {
    base.setPath(base.path() + '/');
  }
  base.setQuery(QString());
  base.setFragment(QString());
  return base.resolved(QUrl(QStringLiteral("index.php?a=add&catid=11")));
}

}  // namespace cenzurka
