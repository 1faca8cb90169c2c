#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "exchange/edu_import.h"
#include "store/status.h"

namespace cenzurka {

class PytaniaImportu;
class Rozmowa;

// The HTML table exported by QNT as XML text in UTF-8: the head cut off, the table closed, the
// letters QNT writes in a wrong encoding repaired and the heading row dropped.
Status qntDoXml(std::string_view html, const std::string& fileName, std::string& xml);

// The QNT import: every student row into the unit of its unit code (the unit's name asked once
// per code) and its class, after the declension dialog and the automatic archive "Import z QNT".
// The whole file is checked before anything is written. Done means the closing message asked the
// user to start the program again: the caller ends it.
ImportOutcome importujQnt(const std::filesystem::path& file, PytaniaImportu& pytania,
                          Rozmowa& rozmowa);

}  // namespace cenzurka
