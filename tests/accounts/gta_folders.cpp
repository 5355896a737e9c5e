/*
 * Builds folders that imitate a GTA installation in different stages of CLEO setup. Each kind adds
 * files to those of the stage before it, except NotGta, which gets only a readme.
 */
#include "gta_folders.h"

#include "support/cleo_fixture.h"

namespace korvane::testing {

GtaFolders::GtaFolders()
{
    // The program's own copy must exist before a test asks for bundled_script().
    m_scratch.writeFile("program/korvane.cs", compiled_script('a'));
}

QString GtaFolders::path(const std::string& relative) const
{
    return QString::fromStdString(m_scratch.child(relative));
}

QString GtaFolders::make(const std::string& name, GtaFolderKind kind) const
{
    const auto add = [&](const char* file, const std::string& content = "x") {
        m_scratch.writeFile(name + "/" + file, content);
    };
    if (kind == GtaFolderKind::NotGta) {
        add("readme.txt");
        return path(name);
    }
    add("gta_sa.exe");
    add("samp.exe");
    if (kind != GtaFolderKind::MissingRequirements) {
        add("CLEO.asi");
        add("SAMPFUNCS.asi");
        add("CLEO/IniFiles.cleo");
    }
    // The same 'a' script as the program's copy, so the installed one matches it.
    if (kind == GtaFolderKind::Ready)
        add("CLEO/korvane.cs", compiled_script('a'));
    return path(name);
}

} // namespace korvane::testing
