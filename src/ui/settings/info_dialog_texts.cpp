/*
 * Holds the information dialog's wording in Romanian and English and chooses the CLEO badge for a
 * folder's state. Each language fills its own InfoTexts, built once and then handed out by
 * reference. The badge is worked out anew at each call, because its text and sentence depend on
 * both the state and the language, while its colour depends on the state alone.
 */
#include "ui/settings/info_dialog_texts.h"

#include "ui/settings/dialog_palette.h"

namespace korvane::ui {

namespace {

// Sets the fields by name, so one that is left out stays an empty string without any compile
// error. A field added to InfoTexts therefore needs a line both here and in english_texts().
InfoTexts romanian_texts()
{
    InfoTexts texts;
    texts.window_title = QStringLiteral("Info & Cerințe");
    texts.title = QStringLiteral("INFO & CERINȚE");
    texts.subtitle = QStringLiteral("Informații despre MultiProcess, CLEO Korvane și metodele de conectare.");
    texts.multiprocess_title = QStringLiteral("MULTIPROCESS");
    texts.multiprocess_badge = QStringLiteral("INSTANȚE MULTIPLE");
    // The line break works because the label takes this as plain text. Adding markup would make
    // Qt's automatic detection treat it as rich text, where a newline counts as a mere space.
    texts.multiprocess_text = QStringLiteral("Permite deschiderea mai multor instanțe GTA SA/SA:MP.\n"
                                             "Este necesar doar când pornești mai multe conturi simultan.");
    texts.multiprocess_note = QStringLiteral("Această cerință este separată de CLEO Korvane.");
    // This text and close_button go on push buttons, where a single "&" would mark a shortcut key
    // instead of being shown; the titles go on labels and the window frame.
    texts.instructions_button = QStringLiteral("Cum activezi");
    texts.cleo_text = QStringLiteral("Detectează momentul în care dialogul de login este pregătit și permite "
                                     "aplicației să introducă parola salvată fără să depindă de un delay fix.");
    texts.cleo_warning = QStringLiteral("CLEO Korvane nu activează MultiProcess.");
    texts.fallback_title = QStringLiteral("TIMER DE REZERVĂ");
    texts.fallback_text = QStringLiteral(
        "Dacă CLEO Korvane nu este disponibil, aplicația poate folosi timerul salvat ca metodă de conectare.");
    texts.warning_text = QStringLiteral("Unele configurații Modloader pot afecta MultiProcess. Folosește doar "
                                        "moduri și versiuni din surse de încredere.");
    texts.close_button = QStringLiteral("Închide");
    // In English on purpose: whoever needs this button may not read the Romanian around it. The
    // English set has its tooltip in Romanian.
    texts.language_tooltip = QStringLiteral("Switch to English");
    texts.instructions_title = QStringLiteral("Activează MultiProcess");
    // The file name and the multiprocess=false and multiprocess=true settings are literal and must
    // stay the same in both languages; only the words around them are translated.
    texts.instructions_text = QStringLiteral("SAMPFUNCS MultiProcess\n"
                                             "\n"
                                             "1. Intră în folderul SAMPFUNCS.\n"
                                             "2. Deschide .page.sampfuncs-settings.\n"
                                             "3. Schimbă multiprocess=false în multiprocess=true.\n"
                                             "4. Salvează fișierul.\n"
                                             "\n"
                                             "Alternativ, poți folosi Fixes.asi.");
    return texts;
}

// The counterpart of romanian_texts(), with the same fields in the same order, which makes the two
// easy to compare side by side.
InfoTexts english_texts()
{
    InfoTexts texts;
    texts.window_title = QStringLiteral("Info & Requirements");
    texts.title = QStringLiteral("INFO & REQUIREMENTS");
    texts.subtitle = QStringLiteral("Information about MultiProcess, CLEO Korvane, and login methods.");
    texts.multiprocess_title = QStringLiteral("MULTIPROCESS");
    texts.multiprocess_badge = QStringLiteral("MULTIPLE INSTANCES");
    texts.multiprocess_text = QStringLiteral("Allows multiple GTA SA/SA:MP instances to run at the same time.\n"
                                             "Required only when launching multiple accounts simultaneously.");
    texts.multiprocess_note = QStringLiteral("This requirement is separate from CLEO Korvane.");
    texts.instructions_button = QStringLiteral("How to enable");
    texts.cleo_text = QStringLiteral("Detects when the login dialog is ready and lets the app enter the saved "
                                     "password without relying on a fixed launch delay.");
    texts.cleo_warning = QStringLiteral("CLEO Korvane does not enable MultiProcess.");
    texts.fallback_title = QStringLiteral("TIMER FALLBACK");
    texts.fallback_text =
        QStringLiteral("If CLEO Korvane is unavailable, the app can use the saved timer as the login method.");
    texts.warning_text = QStringLiteral("Some Modloader configurations can interfere with MultiProcess. Use only "
                                        "trusted mods and compatible versions.");
    texts.close_button = QStringLiteral("Close");
    texts.language_tooltip = QStringLiteral("Comută în română");
    texts.instructions_title = QStringLiteral("Enable MultiProcess");
    texts.instructions_text = QStringLiteral("SAMPFUNCS MultiProcess\n"
                                             "\n"
                                             "1. Open the SAMPFUNCS folder.\n"
                                             "2. Open .page.sampfuncs-settings.\n"
                                             "3. Change multiprocess=false to multiprocess=true.\n"
                                             "4. Save the file.\n"
                                             "\n"
                                             "Alternatively, you can use Fixes.asi.");
    return texts;
}

} // namespace

const InfoTexts& info_texts(InfoLanguage language)
{
    // Both sets are built at the first call, whichever language it asks for, and live until the
    // program ends. A caller may therefore hold the reference across a language switch or a nested
    // event loop, as the instructions box does.
    static const InfoTexts romanian = romanian_texts();
    static const InfoTexts english = english_texts();
    return language == InfoLanguage::romanian ? romanian : english;
}

// Maps a state to the badge's short text, its colour and the sentence under the card's texts. For
// example, missing_script in English gives "TIMER ACTIVE" in #e5c07b with "CLEO is available, but
// Korvane is not installed."
InfoCleoBadge info_cleo_badge(integration::CleoState state, InfoLanguage language)
{
    using integration::CleoState;
    const bool ro = language == InfoLanguage::romanian;
    // Shared by the three states in which the dialog points to the timer login: missing_script,
    // missing_requirements and bundle_missing.
    const QString timer = ro ? QStringLiteral("TIMER ACTIV") : QStringLiteral("TIMER ACTIVE");
    const QString attention = QString::fromLatin1(status_color::ATTENTION);
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a state added later. Until it has a case, such a state falls through to the neutral badge
    // after the switch.
    switch (state) {
    case CleoState::ready:
    // Both ready states look the same here; the dialog does not tell the user that one of them is
    // unverified.
    case CleoState::ready_unverified:
        return {ro ? QStringLiteral("GATA") : QStringLiteral("READY"), QString::fromLatin1(status_color::READY),
            ro ? QStringLiteral("CLEO Korvane este instalat și pregătit.")
               : QStringLiteral("CLEO Korvane is installed and ready.")};
    case CleoState::outdated:
        // "UPDATE" is used in both languages; only the sentence is translated.
        return {QStringLiteral("UPDATE"), attention,
            ro ? QStringLiteral("În folderul GTA este instalată o altă versiune Korvane.")
               : QStringLiteral("A different Korvane version is installed in the selected GTA folder.")};
    case CleoState::missing_script:
        return {timer, attention,
            ro ? QStringLiteral("CLEO este disponibil, dar Korvane nu este instalat.")
               : QStringLiteral("CLEO is available, but Korvane is not installed.")};
    case CleoState::missing_requirements:
        return {timer, attention,
            ro ? QStringLiteral("Lipsesc cerințe pentru CLEO Korvane. Va fi folosit loginul prin timer.")
               : QStringLiteral("CLEO Korvane requirements are missing. Timer login will be used instead.")};
    case CleoState::bundle_missing:
        // The same timer text as the two cases above but in the failure colour: what is missing
        // here is part of the program itself, not something in the GTA folder.
        return {timer, QString::fromLatin1(status_color::FAILURE),
            ro ? QStringLiteral("CLEO Korvane nu este disponibil în această versiune. Va fi folosit timerul.")
               : QStringLiteral("CLEO Korvane is unavailable in this build. Timer login will be used instead.")};
    case CleoState::invalid_folder:
        // Leaves the switch for the return below, which also gives the function a result for a
        // value that matches no case.
        break;
    }
    return {ro ? QStringLiteral("NEVERIFICAT") : QStringLiteral("NOT CHECKED"), QString::fromLatin1(status_color::NEUTRAL),
        ro ? QStringLiteral("Selectează un folder GTA valid în Settings pentru a verifica CLEO Korvane.")
           : QStringLiteral("Select a valid GTA folder in Settings to check CLEO Korvane.")};
}

} // namespace korvane::ui
