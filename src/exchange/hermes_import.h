#pragma once

#include <filesystem>

#include "exchange/edu_import.h"

namespace cenzurka {

class PytaniaImportu;
class Rozmowa;

// The Hermes import: every school (S) of the file into its unit, every class (O) into the class
// of the level asked (TFoPytanieOPoziom) followed by its name, after the declension dialog and
// the automatic archive "Import z Hermesa". The whole file is checked before anything is written.
ImportOutcome importujHermes(const std::filesystem::path& file, PytaniaImportu& pytania,
                             Rozmowa& rozmowa);

}  // namespace cenzurka
