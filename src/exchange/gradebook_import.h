#pragma once

#include <string>
#include <string_view>

#include "exchange/database_import.h"

namespace cenzurka {

class Rozmowa;
class TXMLParser;

// The check after the gradebook's connection step: the database holds the gradebook's grades.
// False after its message.
bool SprawdzOcenyDziennika(FirebirdAttachment& DBMain, Rozmowa& rozmowa);

// The fields of one gradebook student (S, the register of `poziom`): details, behaviour, year
// grades into the gradebook slots and the achievements of the school year.
void zapiszUczniaDziennika(CzytnikBazy& baza, TXMLParser& doc, std::int64_t S, int poziom);

}  // namespace cenzurka
