#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace Qwyn {

inline constexpr const char* kJournals[] = {"adjust", "facebook", "gameanalytics", "publisher"};

/// The lines of an analytics journal, such as "adjust"; none when there is no such file.
inline std::vector<std::string> ReadJournal(const std::filesystem::path& dataFolder, const std::string& name) {
    std::istringstream text(ReadFile(dataFolder / "analytics" / (name + ".jsonl")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

}  // namespace Qwyn
