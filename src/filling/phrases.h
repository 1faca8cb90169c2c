#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// Tones of a phrase: the grade it suits.
inline constexpr std::string_view kToneWeak = "0";
inline constexpr std::string_view kToneAverage = "1";
inline constexpr std::string_view kToneGood = "2";

// Class levels a phrase suits.
inline constexpr std::string_view kClassAll = "wszystkie";
inline constexpr std::string_view kClassLevels[] = {"wszystkie", "pierwsze", "drugie", "trzecie"};

inline constexpr std::string_view kDefaultGroup = "wspólne";

// One phrase of a group file: "phrase;tone;class;".
struct TFraza {
  std::string text;
  std::string tone;
  std::string classLevels;
  bool operator==(const TFraza&) const = default;
};

// One group file <data root>/frazy/<group>.csv held in memory.
class TCsvFrazy {
 public:
  // Records of the file; a file that does not exist loads as an empty group.
  static TCsvFrazy load(const std::filesystem::path& file);
  // Records of the file's text (Windows-1250, one phrase a line); lines that do not give
  // exactly three items are skipped.
  static TCsvFrazy parse(std::string_view bytes);

  // Index of the first record whose phrase equals `text` exactly, or -1.
  int find(std::string_view text) const;
  // Every record with a phrase, in order, as the file holds them; the file is replaced.
  Status save(const std::filesystem::path& file) const;

  std::vector<TFraza> records;
};

// The items of one line: split at ";", leading spaces of an item skipped, ";" inside a stretch
// opened by a single or double quote and closed by the same quote does not split, empty items
// dropped.
std::vector<std::string> phraseLineItems(std::string_view line);

// A phrase as it is stored: line breaks become spaces, ";" becomes "," and a quote that the
// reading rule would leave open (swallowing the rest of the line, so the phrase would be lost)
// becomes its typographic form.
std::string phraseForStorage(std::string_view text);

// <data root>/frazy and the file of a group (its name made file-safe).
std::filesystem::path phrasesFolder();
std::filesystem::path groupFile(std::string_view group);

// Group names: the *.csv files of the folder less the extension, hidden ones skipped, sorted.
std::vector<std::string> listGroups();
TCsvFrazy loadGroup(std::string_view group);

Status addPhrase(std::string_view group, std::string_view phrase, std::string_view classLevels,
                 std::string_view tone);
// Moves the record to `newGroup` when the group changed; otherwise replaces the first record
// with the old phrase (nothing when there is none).
Status editPhrase(std::string_view oldGroup, std::string_view oldPhrase,
                  std::string_view newClassLevels, std::string_view newTone,
                  std::string_view newPhrase, std::string_view newGroup);
// The first record with exactly this phrase is dropped; false when there was none.
Status deletePhrase(std::string_view group, std::string_view phrase, bool* deleted = nullptr);
// Deletes the file of every group without records.
Status tidyGroups();

// Start-up: frazy.ini (when the folder frazy is new) and frazy/*.txt become group files.
Status migrateOldPhraseFormats();
// Start-up: phrase files left by a restore (frazy/*.cs_) are merged into the group files.
Status mergeRestoredPhrases();

// A phrase as the filling view pastes it: with `removeUczen` the first "uczeń " and then the
// first "Uczeń " are removed and the first letter upper-cased; then the phrase typography.
std::string phraseForInsertion(std::string_view text, bool removeUczen);

}  // namespace cenzurka
