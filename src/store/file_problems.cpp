/*
 * Turns the result code of a failed file operation into a short German phrase without showing
 * anything, unlike ErrorBox.
 */
#include "store/file_problems.h"

namespace store {

std::string FileProblem(platform::IoResult code) {
    switch (code) {
        case platform::kFileNotFound: return "nicht gefunden";
        case platform::kPathNotFound:
        case platform::kInvalidDrive: return "Verzeichnis nicht gefunden";
        case platform::kAccessDenied: return "Zugriff verweigert";
        case platform::kReadBeyondEnd: return "zu kurz, keine gültige Datei";
        // Codes without their own phrase keep their number; 0 is not caught beforehand and would
        // give "nicht lesbar (Fehler 0)".
        default: return "nicht lesbar (Fehler " + std::to_string(code) + ")";
    }
}

}  // namespace store
