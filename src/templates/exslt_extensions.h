#pragma once

#include <libxml/tree.h>

#include "store/status.h"

namespace cenzurka {

// Makes the EXSLT extensions (exsl:node-set, str:tokenize, ...) available when the stylesheet
// `doc` declares one of their namespaces, before it is compiled. libexslt is opened then, once:
// it brings libgcrypt, whose loading would slow every start of the program, and the delivered
// templates do without it. The failure says why the library cannot be used.
Status enableExsltFor(const xmlDoc* doc);

}  // namespace cenzurka
