#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// One item of a designer field list: what the list shows and the page script texts that create
// the field ("{" and "}" of the file already read as "<" and ">").
struct PoleListy {
  std::string name;
  std::string function;
  std::string id;  // the field-name part of the new element's id
  std::string position;
  std::string czcionka;
};

// A group of a field list; the list itself is the unnamed top group.
struct GrupaPol {
  std::string name;
  std::vector<GrupaPol> groups;
  std::vector<PoleListy> items;
};

// The group of the data-field list that is loaded only on request.
inline constexpr std::string_view kGrupaArkuszy = "arkusze ocen";

// Reads a field list (`pola_stale.xml`, `pola_z_danymi.xml`); groups named "arkusze ocen" are
// left out unless `zArkuszami`.
Status WczytajListePol(const std::filesystem::path& file, bool zArkuszami, GrupaPol& lista);

// The next free number for a field name among the page's ids: the largest number after the
// last "_" of the ids whose part before it equals `nazwa`, plus 1; ids with another tail count
// for nothing.
int NastepnyNumerPola(const std::vector<std::string>& ids, std::string_view nazwa);

// The page script calls that add a list item's field, in the order they run.
struct DodaniePola {
  std::string id;  // the new element's id
  std::string utworzenie;
  std::string styl;         // empty when the item has no `czcionka`
  std::string polozenie;    // empty when the item has no `position`
  bool zObrazkiem = false;  // the item asks for a picture file ("<image_source>")
};

// Builds the calls for an item; nothing when it has no function or no id. `obrazek` replaces
// "<image_source>" (a "../../../pictures/…" reference); `left` and `top` (mm) stand for "<left>"
// and "<top>", 50 and 5 for "<width>" and "<height>".
std::optional<DodaniePola> DodaniePolaZListy(const PoleListy& item, int numer, double left,
                                             double top, std::string_view obrazek = {});

}  // namespace cenzurka
