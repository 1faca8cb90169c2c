#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cenzurka {

// All text in memory is UTF-8; these are the only conversions to and from file-system paths.
std::filesystem::path fsPath(std::string_view utf8);
std::string utf8(const std::filesystem::path& path);

// The data root: one global folder that every path of the store is built from.
const std::filesystem::path& dataRoot();
void setDataRoot(const std::filesystem::path& root);

// `relative` uses "\" or "/" between its parts, as the stored names do.
std::filesystem::path underDataRoot(std::string_view relative);

// Folder of the running executable: the data root when none is given.
std::filesystem::path executableFolder();

// Names of the fixed folders and files under the data root.
inline constexpr std::string_view kSwiadectwa = "świadectwa";
inline constexpr std::string_view kSzablony = "szablony";
inline constexpr std::string_view kCenzurkaIni = "cenzurka.ini";
inline constexpr std::string_view kRecentIni = "recent.ini";
inline constexpr std::string_view kCommonIni = "common.ini";
inline constexpr std::string_view kPusteSwiadectwo = "puste_swiadectwo.xml";

std::filesystem::path unitFolder(std::string_view unit);
std::filesystem::path classFolder(std::string_view unit, std::string_view klasa);

}  // namespace cenzurka
