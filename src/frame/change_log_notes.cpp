/*
 * Reports to the user, as a series of notes, what the start of the change log found. The checks
 * run in a fixed order: whether the log can be written, which interrupted change was completed,
 * whether log and bookings disagree, and whether the chain of entries is intact. They don't
 * exclude one another, so several notes can follow each other, each waiting for a key.
 */
#include "frame/change_log_notes.h"

#include "frame/data_files.h"
#include "store/books_location.h"
#include "store/data_state.h"
#include "store/error_box.h"

namespace frame {

namespace {

Text CompletedLine(const store::ChangeLogStart& start) {
    if (start.completed == store::kLogMasterData)
        return Text(" Die Stammdaten wurden gespeichert."_cp);
    if (start.completed == store::kLogSort)
        return Text(" Die Buchungen wurden nach dem Datum sortiert."_cp);
    // A range is named only when it spans more than one booking: first 12 and number 15 give "Nr.
    // 12 bis 15", while 15 and 15 fall through to the single-booking text below.
    if (start.completedFirst < start.completedNumber)
        return " Die Buchungen Nr. " + std::to_string(start.completedFirst) + " bis " +
               std::to_string(start.completedNumber) + " wurden geschrieben.";
    return " Die Buchung Nr. " + std::to_string(start.completedNumber) + " wurde geschrieben.";
}

}  // namespace

void ShowChangeLogNotes(const store::ChangeLogStart& start) {
    // The books stay open whatever the log shows.
    if (start.unavailable)
        ShowNote(Text(" Das Änderungsprotokoll ist nicht zu schreiben (Fehler "_cp) +
                     std::to_string(start.code) + ")!",
                 Text(" Änderungen werden ohne Protokoll gespeichert."_cp));
    else
        store::ErrorBox(start.code);
    if (!start.completed.empty())
        ShowNote(" Eine unterbrochene Änderung wurde beim Start vollendet:"_cp,
                 CompletedLine(start));
    // A disagreement that the completion met is told once, as that.
    const Text disagree = " Achtung: Protokoll und " + store::FileNameOf(store::BookingsPath) +
                          Text(" stimmen nicht überein!"_cp);
    // A booking number takes precedence over the free text, so at most one of the two notes
    // appears under this heading; 0 means that no number was given.
    if (start.disagreeing != 0)
        ShowNote(disagree, " Die Buchung Nr. " + std::to_string(start.disagreeing) +
                               " wurde beim Start nicht vollendet.");
    else if (!start.disagreement.empty())
        ShowNote(disagree, " " + start.disagreement);
    if (!start.check.intact)
        ShowNote(Text(" Achtung: Das Änderungsprotokoll "_cp) +
                     store::ChangeLogName("", store::YearText) + Text(" wurde verändert!"_cp),
                 " Erster fehlerhafter " + store::DescribeFirstBadEntry(start.check));
}

}  // namespace frame
