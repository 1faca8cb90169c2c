#pragma once

#include <QUrl>
#include <string_view>

namespace cenzurka {

// The support site is a setting of cenzurka.ini (section cenzurka): the site's base address,
// http or https. No site is built in.
inline constexpr std::string_view kAdresWsparcia = "AdresWsparcia";

// The new-ticket page of the support site; empty when no usable address is set.
QUrl supportTicketUrl();

}  // namespace cenzurka
