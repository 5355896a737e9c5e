#pragma once

// GTA folders in each CLEO state the account table tells apart, next to one program copy of the
// script, for the status, selector and action tests.

#include "support/scratch_folder.h"

#include <QString>

#include <string>

namespace korvane::testing {

enum class GtaFolderKind {
    Ready,               // game, requirements and the program's script installed
    MissingScript,       // game and requirements: the script can be installed
    MissingRequirements, // game files only
    NotGta,              // a folder without the game
};

class GtaFolders {
public:
    GtaFolders();

    // A new folder of that kind, named `name` inside the scratch folder.
    [[nodiscard]] QString make(const std::string& name, GtaFolderKind kind) const;
    [[nodiscard]] std::string bundled_script() const { return m_scratch.child("program/korvane.cs"); }
    [[nodiscard]] QString path(const std::string& relative) const;

private:
    ScratchFolder m_scratch;
};

} // namespace korvane::testing
